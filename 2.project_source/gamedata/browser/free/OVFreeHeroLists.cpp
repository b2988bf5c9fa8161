/*
 * Turns either a downloaded script or a cached dictionary into the same four name lists and update
 * text. Both entry points pass every value through freeHeroNames and freeHeroUpdateText, so size
 * and type limits hold for cached data as well as for fresh data.
 */
#include "gamedata/browser/free/OVFreeHeroLists.h"

#include <cmath>

#include "core/Value.h"
#include "script/ScriptContext.h"

namespace {

// Bounds on what a downloaded list may hold.
constexpr std::size_t kFreeHeroMaxNames = 200;
constexpr std::size_t kFreeHeroMaxNameBytes = 64;
constexpr std::size_t kFreeHeroMaxScriptBytes = 256 * 1024;

// Entries that are not strings or exceed 64 bytes are skipped without counting towards the 200.
// Order is kept, because a name's position in a VIP list later selects its band.
std::vector<std::string> freeHeroNames(const Value& value) {
    std::vector<std::string> names;
    if (!value.is_array()) return names;
    for (const auto& element : value) {
        if (names.size() >= kFreeHeroMaxNames) break;
        if (element.is_string() && element.get<std::string>().size() <= kFreeHeroMaxNameBytes) {
            names.push_back(element.get<std::string>());
        }
    }
    return names;
}

// A string is cut to 16 bytes, and a whole number such as 1225 becomes "1225"; other types give an
// empty text.
std::string freeHeroUpdateText(const Value& value) {
    if (value.is_string()) return value.get<std::string>().substr(0, 16);
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return "";
}

}  // namespace

std::optional<OVFreeHeroLists> OVFreeHeroLists::fromScript(const std::string& script) {
    // The size is checked before a context is created, so an oversized script costs no parsing.
    if (script.size() > kFreeHeroMaxScriptBytes) return std::nullopt;
    ScriptLimits limits;
    limits.memoryBytes = 8u * 1024u * 1024u;
    limits.timeLimitSeconds = 1.0;
    auto context = ScriptContext::create(ScriptContext::Mode::Sandboxed, limits);
    if (!context || !context->evaluate(script, "freehero.js").ok()) return std::nullopt;
    // Evaluates the bare variable name in the context where the script ran, so its globals are
    // still there. An evaluation that fails yields a null Value, which the helpers turn into an
    // empty list or text.
    auto read = [&](const char* name) {
        auto result = context->evaluate(name, "read");
        return result.ok() ? result.value() : Value();
    };
    OVFreeHeroLists lists;
    lists.heroZmOld = freeHeroNames(read("heroZmOld"));
    lists.heroZmNew = freeHeroNames(read("heroZmNew"));
    lists.heroZmVipOld = freeHeroNames(read("heroZmVipOld"));
    lists.heroZmVipNew = freeHeroNames(read("heroZmVipNew"));
    lists.update = freeHeroUpdateText(read("update"));
    return lists;
}

std::optional<OVFreeHeroLists> OVFreeHeroLists::fromDictionary(const Value& dictionary) {
    if (!dictionary.is_object()) return std::nullopt;
    // The key is tested first, so a missing one reads as null and ends up empty.
    auto field = [&](const char* key) { return dictionary.contains(key) ? dictionary[key] : Value(); };
    OVFreeHeroLists lists;
    lists.heroZmOld = freeHeroNames(field("heroZmOld"));
    lists.heroZmNew = freeHeroNames(field("heroZmNew"));
    lists.heroZmVipOld = freeHeroNames(field("heroZmVipOld"));
    lists.heroZmVipNew = freeHeroNames(field("heroZmVipNew"));
    lists.update = freeHeroUpdateText(field("update"));
    return lists;
}
