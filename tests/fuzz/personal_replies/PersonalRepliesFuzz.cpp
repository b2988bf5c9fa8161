// The community answers the personal centre reads as raw JSON: the code and
// message of the name, profile, sign-in, default-area and upload answers, the
// area list's rows, and the profile answer ("1-4") copied into the profile
// cache. Any bytes: no crash, a message is never empty, success needs a code,
// an area row is a decimal id with a text name, and a profile is stored
// exactly when its "data" is an object.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/OVPersonalInfosCache.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "personal/area/OVPersonalDefaultServerVC.h"
#include "personal/info/OVPersonalProfileForm.h"
#include "personal/name/OVPersonalReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    const Value reply = OVPersonalReply::rawOf(New<ValueObject>(*parsed));
    if (reply != *parsed) __builtin_trap();
    if (OVPersonalReply::succeeded(reply) && !(reply.is_object() && reply.contains("code"))) __builtin_trap();
    if (OVPersonalReply::messageOr(reply, "修改失败").empty()) __builtin_trap();

    if (reply.is_object() && reply.contains("data")) {
        const Value areas = OVPersonalDefaultServerVC::areasOf(reply["data"]);
        if (!areas.is_object() || (reply["data"].is_object() && areas.size() > reply["data"].size())) __builtin_trap();
        for (const auto& [id, name] : areas.items()) {
            if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || !name.is_string()) {
                __builtin_trap();
            }
        }
    }

    const bool dataIsObject = reply.is_object() && reply.contains("data") && reply["data"].is_object();
    if (OVPersonalProfileForm::storeProfile(reply) != dataIsObject) __builtin_trap();
    if (dataIsObject) {
        const Value& profile = reply["data"];
        const auto name = profile.find("username");
        if (name != profile.end() && name->is_string() &&
            OVPersonalInfosCache::instance()->userName() != name->get<std::string>()) {
            __builtin_trap();
        }
    }
    return 0;
}
