#include "8_db/favor/OVDBFavorService.h"

#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/favor/OVDbFavor.h"
#include "8_db/favor/OVFavorManager.h"

namespace {
// The praise key of the comment for the signed-in user; none when there is
// no comment id or nobody is signed in.
OptString keyFor(const OptString& commentId) {
    if (!FZDbBase::nonEmpty(commentId)) return std::nullopt;
    auto uid = OVDbSignedInUser::uid();
    if (!uid) return std::nullopt;
    return OVDbFavor::praiseKey(*commentId, *uid);
}
}  // namespace

bool OVDBFavorService::isFavorExist(const OptString& commentId) {
    auto key = keyFor(commentId);
    return key && OVFavorManager::shareDbManager()->favorDb()->isFavorExist(key);
}

bool OVDBFavorService::saveFavor(const OptString& commentId) {
    auto key = keyFor(commentId);
    return key && OVFavorManager::shareDbManager()->favorDb()->saveFavor(key);
}
