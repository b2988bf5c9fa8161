/*
 * Turns the JSON entry conditions of a map into display lines in a fixed order: strength, scores,
 * item, map to unlock. A condition that is absent, of the wrong type or without a database name is
 * left out and doesn't stop the ones after it.
 */
#include "gamedata/browser/pve/OVPveConditionsText.h"

#include <vector>

#include "6_util/NSBundle+Orvyn.h"
#include "8_db/pve/OVDBPveService.h"
#include "core/JsonReader.h"
#include "core/Value.h"

namespace {

// A number stored as a float, such as 3.0, or a string such as "3" gives nullopt, so neither is
// rounded or parsed into a code.
std::optional<std::int64_t> wholeNumber(const Value& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

// The pointer leads into the object itself, so it is valid only while the parsed document lives.
const Value* member(const Value& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> OVPveConditionsText::textForConditions(const OptString& json) {
    if (!json) return std::nullopt;
    auto parsed = JsonReader::parse(*json);
    if (!parsed) return std::nullopt;
    std::vector<std::string> lines;
    if (parsed->is_object()) {
        const Value& conditions = *parsed;
        if (const Value* strength = member(conditions, "NeedStrength")) {
            auto value = wholeNumber(*strength);
            // Strength 0 or below adds no line; 1 is the smallest requirement shown.
            if (value && *value >= 1) {
                lines.push_back(std::to_string(*value) + NSBundle_Orvyn::ovLocalizedString("Rpg_detailNeedStrength"));
            }
        }
        if (const Value* score = member(conditions, "NeedScore"); score && score->is_object()) {
            static const std::pair<const char*, const char*> kScores[] = {{"KFScore", "Rpg_detailPower1*"},
                                                                         {"TGScore", "Rpg_detailPower2*"},
                                                                         {"SXScore", "Rpg_detailPower3*"}};
            for (const auto& [key, label] : kScores) {
                const Value* value = member(*score, key);
                if (!value) continue;
                std::string shown;
                // Whole numbers and strings are shown as they are and fractions as their JSON
                // text, so 1500, "1500" and 12.5 all give a line. Null, booleans, arrays and
                // objects are skipped.
                if (auto number = wholeNumber(*value)) {
                    shown = std::to_string(*number);
                } else if (value->is_string()) {
                    shown = value->get<std::string>();
                } else if (value->is_number()) {
                    shown = value->dump();
                } else {
                    continue;
                }
                lines.push_back(shown + NSBundle_Orvyn::ovLocalizedString(label));
            }
        }
        if (const Value* item = member(conditions, "NeedItem")) {
            if (auto code = wholeNumber(*item)) {
                // A code without a row, or a row without a name, adds no line.
                if (auto found = OVDBPveService::getItemByCode(*code); found && found->name) {
                    lines.push_back(NSBundle_Orvyn::ovLocalizedString("Rpg_detailNeedItem") + *found->name);
                }
            }
        }
        if (const Value* map = member(conditions, "NeedUnlockMap")) {
            if (auto code = wholeNumber(*map)) {
                if (auto found = OVDBPveService::getMapByItem(*code); found && found->name) {
                    lines.push_back(NSBundle_Orvyn::ovLocalizedString("Rpg_detailConditon") + *found->name);
                }
            }
        }
    }
    // Valid JSON that isn't an object, such as [], also ends up here with no lines.
    if (lines.empty()) return NSBundle_Orvyn::ovLocalizedString("Rpg_detailNoneCondition");
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}
