#pragma once
// The reader's article settings, the night flag and the font step, kept in
// the standard user defaults, and what the article pages make of them: the
// background and text colours, the font size and the style class of the
// article's HTML.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"

class UIColor;

class OVBrowserDefaults : public NSObject {
public:
    static constexpr const char* kNightTypeKey = "OVBrowser_NightType_Key";
    static constexpr const char* kFontSizeKey = "OVBrowser_FontSize_Key";

    static Ref<OVBrowserDefaults> sharedInstance();

    // The stored flag; yes until the reader chose.
    bool nightType() const;
    void setNightType(bool night);
    // The stored step; 1 (middle) until the reader chose.
    std::int64_t fontSizeType() const;
    void setFontSizeType(std::int64_t type);

    static Ref<UIColor> getBackColorWithNightType(bool night);
    static Ref<UIColor> getFontColorWithNightType(bool night);
    // 12, 14, 16, 18 for steps 0 to 3; 14 for any other step.
    static double getFontSizeFor(std::int64_t type);
    // The step of a font size; 1 for sizes not in the table.
    static std::int64_t getFontTypeFor(double size);
    static const std::vector<std::string>& getArrayLightIndentifier();
    static const std::vector<std::string>& getArrayDarkIndentifier();
    // The style class of the current settings (the middle one for a step
    // outside 0 to 3).
    static std::string getShowModelIndentifier();
};
