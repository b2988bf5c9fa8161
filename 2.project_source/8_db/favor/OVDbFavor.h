#pragma once
// The table "favor" of "comment_favor.db": praise keys of comments.
#include "8_db/dbManager/OVDbBase.h"

class OVDbFavor : public OVDbBase {
public:
    OptString getTableName() const override;

    bool isFavorExist(const OptString& key) const;
    // True at once for a stored key; otherwise the result of the insert.
    bool saveFavor(const OptString& key) const;
    // The praise key of a comment praised by a user: "<comment id>_<user id>"
    // (with a separator, so that comment 123 of user 45 and comment 1234 of
    // user 5 get different keys).
    static std::string praiseKey(const std::string& commentId, std::int64_t userId);
};
