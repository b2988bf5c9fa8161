#pragma once
// Class operations the IM library leans on: device and bundle facts, the SDK
// information sent with every call, URL building, hashing, the access-token
// text decoder and sliding the app's windows out of and into the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "uikit/Geometry.h"

class UIView;
class UIWindow;

class KwApiTool {
public:
    // "sdkv", "sdkp", "status_os", "status_machine", "status_version".
    static Value SDKInfo();
    static std::string KWOSDKdeviceMachine();
    static double systemVersion();
    static std::string systemVersionString();
    static std::string getAppDisplayName();
    // The bundle's "velmorSDKResource" dictionary, or null.
    static Value getAppDefinePath();
    static bool isRegistSchemeInfoPlistFile(const std::string& scheme);
    // The URL with "?k=v&k=v…" appended in the dictionary's order, values
    // escaped; none for an absent URL.
    static std::optional<std::string> GetURLWithParam(const std::optional<std::string>& url, const Value& params);
    static std::optional<std::string> md5(const std::optional<std::string>& text);
    // 2 to 16 lower-case hexadecimal digits, an even count, from the
    // cryptographic random source.
    static std::string random16Str();
    static std::optional<std::string> decodeAccessToken(const std::optional<std::string>& hex, const std::string& key);
    static int NSString16toNSNumber(const std::string& twoDigits);

    static CGRect calcFrameByOrientation(bool toTheRight, const Ref<UIView>& view);
    static void MoveAllWindowOutOfScreen(const std::vector<Ref<UIWindow>>& leaveAlone, bool animated);
    static void MoveAllWindowIntoScreen(const std::vector<Ref<UIWindow>>& leaveAlone, bool animated);
    static void MoveAllWindowWithAnimationActionType(int type, const std::vector<Ref<UIWindow>>& leaveAlone,
                                                     bool animated);
    static void MoveWindowAnimation(const Ref<UIView>& view, int animationId, const CGRect& frame, double seconds);
};
