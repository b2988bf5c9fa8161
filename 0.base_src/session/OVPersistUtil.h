#pragma once
// Marks of things already done, kept in the user defaults as the number 1:
// plain marks under their key, personal marks under "<uid>_<key>" of the
// signed-in community user (without one, personal marks are neither written
// nor found).
#include <string>

class OVPersistUtil {
public:
    // The hint that invites the user to change the nickname was shown.
    static bool isHasTipChangeName();
    static void setHasTipChangeName();

    static void setExistPersonalUserDefalutForKey(const std::string& key);
    static void setExistUserDefaultForKey(const std::string& key);
    static bool isExistPersonalUserDefaultForKey(const std::string& key);
    // Any value under the key counts.
    static bool isExistUserDefaultForKey(const std::string& key);
};
