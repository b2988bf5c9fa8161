#pragma once
// Pictures named by game database rows. The rows come from the update
// server, so a name reaches the bundle lookup only when it is a plain file
// name: no folder separator, no "..", no NUL; anything else shows nothing.
#include <cstdint>
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class UIImage;

class OVPvePictures {
public:
    static bool isPlainFileName(const std::string& name);
    // The bundle picture of a database name; null for an unsafe or missing name.
    static Ref<UIImage> imageNamed(const OptString& name);
    // A boss picture is named by its code in decimal.
    static Ref<UIImage> bossImage(std::int64_t code);
};
