#pragma once
// Praised comments of the signed-in user.
#include "8_db/dbManager/FZDbBase.h"

class OVDBFavorService {
public:
    // False for an empty id or when nobody is signed in.
    static bool isFavorExist(const OptString& commentId);
    static bool saveFavor(const OptString& commentId);
};
