#include "hooks/OVUpwardHooks.h"

#include "99_im/db/OVChatDatabaseUtil.h"
#include "community/OVPostApiData.h"
#include "medal/OVUserMedalCache.h"

void OVUpwardHooks::install() {
    OVPostApiData::setMedalCatalogueRefresher([] { OVUserMedalCache::instance()->refreshUserMedals(); });
    // The sign-in opens the user's chat file before it announces the user.
    OVPostApiData::setChatStoreOpener([] { OVChatDatabaseUtil::instance()->openCurrentUserDB(); });
}
