#include "8_db/favor/OVDbFavor.h"

#include "core/Value.h"

OptString OVDbFavor::getTableName() const { return std::string("favor"); }

bool OVDbFavor::isFavorExist(const OptString& key) const {
    if (!nonEmpty(key)) return false;
    return exist(std::string("comm_uid"), key);
}

bool OVDbFavor::saveFavor(const OptString& key) const {
    if (isFavorExist(key)) return true;
    if (!nonEmpty(key)) return false;
    return save(Value{{"comm_uid", *key}});
}

std::string OVDbFavor::praiseKey(const std::string& commentId, std::int64_t userId) {
    return commentId + "_" + std::to_string(userId);
}
