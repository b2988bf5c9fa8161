/*
 * Reads and writes two settings in the standard user defaults and turns them into colours, sizes
 * and style class names. The object keeps no copy of the settings, so each getter sees the latest
 * stored value. The colour, size and name tables are static and take the setting as an argument;
 * getShowModelIndentifier alone joins them with the stored values.
 */
#include "news/OVBrowserDefaults.h"

#include "6_util/UIColor+HexString.h"
#include "core/Value.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIColor.h"

Ref<OVBrowserDefaults> OVBrowserDefaults::sharedInstance() {
    static const Ref<OVBrowserDefaults> instance = New<OVBrowserDefaults>();
    return instance;
}

bool OVBrowserDefaults::nightType() const {
    auto defaults = NSUserDefaults::standardUserDefaults();
    // boolForKey answers false for a missing key, so absence has to be checked apart to make night
    // the default.
    if (defaults->objectForKey(kNightTypeKey).is_null()) return true;
    return defaults->boolForKey(kNightTypeKey);
}

void OVBrowserDefaults::setNightType(bool night) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(kNightTypeKey, night);
    defaults->synchronize();
}

std::int64_t OVBrowserDefaults::fontSizeType() const {
    auto defaults = NSUserDefaults::standardUserDefaults();
    // A missing key would read as 0, which is itself a valid step (size 12).
    if (defaults->objectForKey(kFontSizeKey).is_null()) return 1;
    return defaults->integerForKey(kFontSizeKey);
}

void OVBrowserDefaults::setFontSizeType(std::int64_t type) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger(kFontSizeKey, type);
    defaults->synchronize();
}

Ref<UIColor> OVBrowserDefaults::getBackColorWithNightType(bool night) {
    return UIColor_HexString::colorWithHexString(night ? "0xe2e2e2" : "0xd7ba7e");
}

Ref<UIColor> OVBrowserDefaults::getFontColorWithNightType(bool night) {
    // White on the night background could not be read: dark grey instead.
    return night ? UIColor_HexString::colorWithHexString("0x333333") : UIColor::blackColor();
}

double OVBrowserDefaults::getFontSizeFor(std::int64_t type) {
    switch (type) {
    case 0: return 12;
    case 2: return 16;
    case 3: return 18;
    default: return 14;
    }
}

// The reverse of getFontSizeFor. Exact comparison works because these whole numbers have exact
// double values; 14 and an unlisted size such as 13 both give 1.
std::int64_t OVBrowserDefaults::getFontTypeFor(double size) {
    if (size == 12) return 0;
    if (size == 16) return 2;
    if (size == 18) return 3;
    return 1;
}

const std::vector<std::string>& OVBrowserDefaults::getArrayLightIndentifier() {
    // The position is the font step, so the order must match getFontSizeFor and the dark list.
    static const std::vector<std::string> names = {"lightyellow-content-small", "lightyellow-content-middle",
                                                   "lightyellow-content-big", "lightyellow-content-large"};
    return names;
}

const std::vector<std::string>& OVBrowserDefaults::getArrayDarkIndentifier() {
    static const std::vector<std::string> names = {"darkblue-content-small", "darkblue-content-middle",
                                                   "darkblue-content-big", "darkblue-content-large"};
    return names;
}

std::string OVBrowserDefaults::getShowModelIndentifier() {
    auto defaults = sharedInstance();
    const auto& names = defaults->nightType() ? getArrayDarkIndentifier() : getArrayLightIndentifier();
    const std::int64_t type = defaults->fontSizeType();
    // The stored step is not checked when written, so it is bounded here: 3 picks the "large"
    // name, while 5 or -1 falls back to index 1, "middle".
    return names[type >= 0 && type <= 3 ? static_cast<std::size_t>(type) : 1];
}
