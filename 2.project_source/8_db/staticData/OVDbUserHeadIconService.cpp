/*
 * Forwards the head icon look-up to the table object of the shared database manager.
 */
#include "8_db/staticData/OVDbUserHeadIconService.h"

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/staticData/OVDbUserHeadIcon.h"

std::optional<std::string> OVDbUserHeadIconService::getUserHeadIconUrlStringById(std::int64_t iconId) {
    return OVDbManager::shareDbManager()->userHeadIcon()->getUserHeadIconUrlStringById(iconId);
}
