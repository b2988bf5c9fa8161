#pragma once
// The entry conditions of a PVE map as lines of text. The JSON comes from a
// database row written by the update server: it is read with the checked
// parser, anything but an object means no conditions, and item and map codes
// are used only as whole numbers.
#include <optional>
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class OVPveConditionsText {
public:
    // The lines joined by "\n"; "Rpg_detailNoneCondition" when no line
    // remains; nullopt when the text is missing or not JSON (the label then
    // keeps what it shows).
    static std::optional<std::string> textForConditions(const OptString& json);
};
