/*
 * Writes a registered app's record to a keyed archive, reads it back and prints a short form of
 * it. The two coder methods mirror each other and are joined just by their key strings, so a key
 * changed in one has to change in the other, and archives already written still hold the old key.
 * Unset texts are left out and come back unset; flags and numbers are written every time.
 */
#include "Register/AppRegisterInfo.h"

#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(AppRegisterInfo);

namespace {

// Fetches the raw value first so its type can be tested: whatever is not a string becomes nullopt,
// while a stored empty string comes back as a set, empty text.
std::optional<std::string> appRegisterInfoText(NSCoder& coder, const std::string& key) {
    const Value value = coder.decodeValueForKey(key);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace

// Several keys differ from the member names: appAddedByUser is stored as "added", appInstallUrl as
// "appurl", and needUpdateWatermark with a capital M. Renaming a member is harmless to archives;
// renaming its key is not.
void AppRegisterInfo::encodeWithCoder(NSCoder& coder) const {
    coder.encodeBool("added", appAddedByUser);
    // The test is needed before the dereference, and leaving the key out keeps an unset text
    // distinct from an empty one.
    if (appID) coder.encodeString("appID", *appID);
    if (appIdentifier) coder.encodeString("appIdentifier", *appIdentifier);
    if (appName) coder.encodeString("appName", *appName);
    if (appName4ZhTw) coder.encodeString("appName4ZhTw", *appName4ZhTw);
    if (appName4EnUs) coder.encodeString("appName4EnUs", *appName4EnUs);
    if (appDescription) coder.encodeString("description", *appDescription);
    if (appDescription4EnUs) coder.encodeString("description4EnUs", *appDescription4EnUs);
    if (appDescription4ZhTw) coder.encodeString("description4ZhTw", *appDescription4ZhTw);
    if (appInstallUrl) coder.encodeString("appurl", *appInstallUrl);
    coder.encodeBool("needUpdateInfo", needUpdateInfo);
    coder.encodeBool("needUpdateIcon", needUpdateIcon);
    coder.encodeBool("needUpdateWaterMark", needUpdateWatermark);
    // The archive integer is signed, so a version above the signed range is stored as a negative
    // number: 2^64-1 goes out as -1, and the cast in initWithCoder turns it back into 2^64-1.
    coder.encodeInteger("appInfoVer", static_cast<std::int64_t>(appInfoVer));
    if (appIconUrl) coder.encodeString("appiconurl", *appIconUrl);
    if (appWatermarkUrl) coder.encodeString("appwatermarkurl", *appWatermarkUrl);
    coder.encodeInteger("lastUpdateInfoTime", static_cast<std::int64_t>(lastUpdateInfoTime));
    coder.encodeInteger("lastUpdateWatermarkTime", static_cast<std::int64_t>(lastUpdateWatermarkTime));
    coder.encodeInteger("lastUpdateIconTime", static_cast<std::int64_t>(lastUpdateIconTime));
    if (appTypeList) coder.encodeString("apptypelist", *appTypeList);
    if (appDevInfo) coder.encodeString("appdevinfo", *appDevInfo);
    coder.encodeInteger("appinfoflag", static_cast<std::int64_t>(appInfoFlag));
    coder.encodeInteger("appupdateversion", static_cast<std::int64_t>(appUpdateVersion));
    coder.encodeBool("appcanshownew", appCanShowNew);
    coder.encodeBool("isnewapp", isNewApp);
    if (appDownloadUrl) coder.encodeString("appdownloadurl", *appDownloadUrl);
    if (appDownloadUrlMD5) coder.encodeString("appdownloadurlmd5", *appDownloadUrlMD5);
    coder.encodeInteger("nextupdateinfotime", static_cast<std::int64_t>(nextUpdateInfoTime));
}

// Assigns every archived member, so an object that is reused keeps no old text: a key without a
// string resets its member to nullopt. rankWeight keeps whatever it held before, 0 in a new
// object.
void AppRegisterInfo::initWithCoder(NSCoder& coder) {
    appAddedByUser = coder.decodeBoolForKey("added");
    appID = appRegisterInfoText(coder, "appID");
    appIdentifier = appRegisterInfoText(coder, "appIdentifier");
    appName = appRegisterInfoText(coder, "appName");
    appName4ZhTw = appRegisterInfoText(coder, "appName4ZhTw");
    appName4EnUs = appRegisterInfoText(coder, "appName4EnUs");
    appDescription = appRegisterInfoText(coder, "description");
    appDescription4EnUs = appRegisterInfoText(coder, "description4EnUs");
    appDescription4ZhTw = appRegisterInfoText(coder, "description4ZhTw");
    appInstallUrl = appRegisterInfoText(coder, "appurl");
    needUpdateInfo = coder.decodeBoolForKey("needUpdateInfo");
    needUpdateIcon = coder.decodeBoolForKey("needUpdateIcon");
    needUpdateWatermark = coder.decodeBoolForKey("needUpdateWaterMark");
    appInfoVer = static_cast<std::uint64_t>(coder.decodeIntegerForKey("appInfoVer"));
    appIconUrl = appRegisterInfoText(coder, "appiconurl");
    appWatermarkUrl = appRegisterInfoText(coder, "appwatermarkurl");
    // The cast keeps the low 32 bits: 4294967297 would become 1. Values written by encodeWithCoder
    // came from 32-bit members and return unchanged.
    lastUpdateInfoTime = static_cast<std::uint32_t>(coder.decodeIntegerForKey("lastUpdateInfoTime"));
    lastUpdateWatermarkTime = static_cast<std::uint32_t>(coder.decodeIntegerForKey("lastUpdateWatermarkTime"));
    lastUpdateIconTime = static_cast<std::uint32_t>(coder.decodeIntegerForKey("lastUpdateIconTime"));
    appTypeList = appRegisterInfoText(coder, "apptypelist");
    appDevInfo = appRegisterInfoText(coder, "appdevinfo");
    appInfoFlag = static_cast<std::uint32_t>(coder.decodeIntegerForKey("appinfoflag"));
    appUpdateVersion = static_cast<std::uint32_t>(coder.decodeIntegerForKey("appupdateversion"));
    appCanShowNew = coder.decodeBoolForKey("appcanshownew");
    isNewApp = coder.decodeBoolForKey("isnewapp");
    appDownloadUrl = appRegisterInfoText(coder, "appdownloadurl");
    appDownloadUrlMD5 = appRegisterInfoText(coder, "appdownloadurlmd5");
    nextUpdateInfoTime = static_cast<std::uint32_t>(coder.decodeIntegerForKey("nextupdateinfotime"));
}

// An unset text prints as "(null)" and an empty one as nothing: id "px1" without a name gives "{
// name:(null) appid:px1}".
std::string AppRegisterInfo::description() const {
    return "{ name:" + appName.value_or("(null)") + " appid:" + appID.value_or("(null)") + "}";
}
