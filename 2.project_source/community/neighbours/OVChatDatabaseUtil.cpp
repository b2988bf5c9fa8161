/*
 * Hands out one process-wide object and counts calls to openCurrentUserDB.
 */
#include "community/neighbours/OVChatDatabaseUtil.h"

Ref<OVChatDatabaseUtil> OVChatDatabaseUtil::instance() {
    static const Ref<OVChatDatabaseUtil> util = New<OVChatDatabaseUtil>();
    return util;
}

void OVChatDatabaseUtil::openCurrentUserDB() { ++openCount_; }
