/*
 * Archives one app setting by key and restores it; both methods have to use the same keys. An
 * unset appID or openID is not written and comes back unset.
 */
#include "Register/AppSettingItem.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(AppSettingItem);

namespace {

std::optional<std::string> appSettingItemText(NSCoder& coder, const std::string& key) {
    const Value value = coder.decodeValueForKey(key);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace

void AppSettingItem::encodeWithCoder(NSCoder& coder) const {
    if (appID) coder.encodeString("appID", *appID);
    if (openID) coder.encodeString("openID", *openID);
    coder.encodeInteger("flag", static_cast<std::int64_t>(flag));
    coder.encodeBool("appAddedByUser", appAddedByUser);
}

void AppSettingItem::initWithCoder(NSCoder& coder) {
    appID = appSettingItemText(coder, "appID");
    openID = appSettingItemText(coder, "openID");
    // encodeWithCoder widened the flag to 64 bits, so its full 32-bit range, up to 4294967295,
    // survives this cast.
    flag = static_cast<std::uint32_t>(coder.decodeIntegerForKey("flag"));
    appAddedByUser = coder.decodeBoolForKey("appAddedByUser");
}
