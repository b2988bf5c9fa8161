/*
 * Stateless helpers that describe the device and the app, build query strings, decode hex text and
 * shift the app's windows sideways. The device functions feed the dictionary of SDKInfo. The
 * window functions share one routine, which computes a shifted frame for each window and sets it
 * at once or in an animation.
 */
#include "Common/Tools/KwApiTool.h"

#include <algorithm>

#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

namespace {
// Left alone by escaping: the unreserved characters, the apostrophe and "@".
constexpr const char* kKwApiToolQueryAllowed = "'@";

// The low four bits of '0' to '9' are already the value; letters need 9 more. 'a' is 0x61, plus 9
// is 0x6a, masked 10; 'F' gives 15 the same way. Other characters are not rejected but still yield
// some value from 0 to 15.
int kwApiToolHexDigit(char c) {
    int code = static_cast<unsigned char>(c);
    if (c > '9') code += 9;
    return code & 0x0f;
}
}  // namespace

Value KwApiTool::SDKInfo() {
    return Value{{"sdkv", "3.1"},
                 {"sdkp", "i"},
                 {"status_os", systemVersionString()},
                 {"status_machine", KWOSDKdeviceMachine()},
                 {"status_version", std::to_string(static_cast<long>(systemVersion()))}};
}

std::string KwApiTool::KWOSDKdeviceMachine() {
    const std::string machine = UIDevice::currentDevice()->modelIdentifier();
    return machine.empty() ? "i386" : machine;
}

double KwApiTool::systemVersion() { return str::doubleValue(systemVersionString()); }

std::string KwApiTool::systemVersionString() { return UIDevice::currentDevice()->systemVersion(); }

std::string KwApiTool::getAppDisplayName() {
    auto bundle = NSBundle::mainBundle();
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"}) {
        const Value name = bundle->objectForInfoDictionaryKey(key);
        // An empty display name is passed over like a missing one, and the bundle name is tried
        // next.
        if (name.is_string() && !name.get_ref<const std::string&>().empty()) return name.get<std::string>();
    }
    return "";
}

Value KwApiTool::getAppDefinePath() {
    Value entry = NSBundle::mainBundle()->objectForInfoDictionaryKey("velmorSDKResource");
    return entry.is_object() ? entry : Value();
}

bool KwApiTool::isRegistSchemeInfoPlistFile(const std::string& scheme) {
    if (scheme.empty()) return false;
    const auto schemes = UIApplication::declaredURLSchemes();
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

// Appends the parameters as a query: {"a": "x y"} adds "?a=x%20y". The first one follows "?", so
// the url must come without a query. Keys are added unescaped, and a value that is not a string
// leaves "key=" with nothing behind it.
std::optional<std::string> KwApiTool::GetURLWithParam(const std::optional<std::string>& url, const Value& params) {
    if (!url) return std::nullopt;
    std::string result = *url;
    if (!params.is_object()) return result;
    bool first = true;
    for (const auto& [key, value] : params.items()) {
        result += first ? "?" : "&";
        first = false;
        result += key + "=";
        if (value.is_string()) result += str::percentEncode(value.get_ref<const std::string&>(), kKwApiToolQueryAllowed);
    }
    return result;
}

std::optional<std::string> KwApiTool::md5(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return Crypto::md5Hex(*text);
}

// The first four bytes choose the length, the other sixteen supply one digit each. The length is
// even, from 2 to 16: r = 13 gives (13 % 8) * 2 + 2 = 12, so callers cannot count on 16
// characters.
std::string KwApiTool::random16Str() {
    const Bytes random = Crypto::randomBytes(4 + 16);
    const std::uint32_t r = random[0] | (random[1] << 8) | (random[2] << 16) | (std::uint32_t(random[3]) << 24);
    const std::size_t length = (r % 8) * 2 + 2;
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += digits[random[4 + i] & 0x0f];
    return text;
}

// Reads two hex digits per byte and XORs each byte with the key, which repeats when it is shorter.
// "2a" with the key "K" (0x4b) gives 0x61, "a". An odd length or an empty key gives none, an empty
// text an empty result.
std::optional<std::string> KwApiTool::decodeAccessToken(const std::optional<std::string>& hex, const std::string& key) {
    if (!hex || key.empty() || hex->size() % 2 != 0) return std::nullopt;
    std::string decoded;
    for (std::size_t i = 0; i < hex->size(); i += 2) {
        const int byte = (kwApiToolHexDigit((*hex)[i]) << 4) | kwApiToolHexDigit((*hex)[i + 1]);
        const int k = static_cast<unsigned char>(key[(i / 2) % key.size()]);
        decoded += static_cast<char>((k ^ byte) & 0xff);
    }
    return decoded;
}

// "1f" gives 31. A text of another length gives 0, the same as "00".
int KwApiTool::NSString16toNSNumber(const std::string& twoDigits) {
    if (twoDigits.size() != 2) return 0;
    return (kwApiToolHexDigit(twoDigits[0]) << 4) | kwApiToolHexDigit(twoDigits[1]);
}

// Only computes the frame, one width to the right or left of the current one; the caller applies
// it.
CGRect KwApiTool::calcFrameByOrientation(bool toTheRight, const Ref<UIView>& view) {
    if (!view) return CGRect{};
    CGRect frame = view->frame();
    frame.origin.x += toTheRight ? frame.size.width : -frame.size.width;
    return frame;
}

void KwApiTool::MoveAllWindowOutOfScreen(const std::vector<Ref<UIWindow>>& leaveAlone, bool animated) {
    MoveAllWindowWithAnimationActionType(1, leaveAlone, animated);
}

void KwApiTool::MoveAllWindowIntoScreen(const std::vector<Ref<UIWindow>>& leaveAlone, bool animated) {
    MoveAllWindowWithAnimationActionType(0, leaveAlone, animated);
}

// Type 0 shifts left, any other type right. The shift is relative to the current frame, so a move
// out must be matched by one move in with the same windows left alone; two moves out put a window
// two widths away.
void KwApiTool::MoveAllWindowWithAnimationActionType(int type, const std::vector<Ref<UIWindow>>& leaveAlone,
                                                     bool animated) {
    for (const auto& window : UIApplication::sharedApplication()->windows()) {
        if (std::find(leaveAlone.begin(), leaveAlone.end(), window) != leaveAlone.end()) continue;
        const CGRect frame = calcFrameByOrientation(type != 0, window);
        if (animated) {
            MoveWindowAnimation(window, 0, frame, 0.3);
        } else {
            window->setFrame(frame);
        }
    }
}

void KwApiTool::MoveWindowAnimation(const Ref<UIView>& view, int animationId, const CGRect& frame, double seconds) {
    if (!view) return;
    UIView::animateWithDuration(seconds, [view, animationId, frame] {
        // An id other than 0 leaves the view where it is.
        if (animationId == 0) view->setFrame(frame);
    });
}
