#pragma once
// Fonts of the system's text styles at a chosen size.
#include <string>

#include "core/NSObject.h"

class UIFont;

class OVFontUtil {
public:
    // The text style names of the platform.
    static constexpr const char* kTextStyleHeadline = "UICTFontTextStyleHeadline";
    static constexpr const char* kTextStyleBody = "UICTFontTextStyleBody";
    static constexpr const char* kTextStyleSubheadline = "UICTFontTextStyleSubhead";
    static constexpr const char* kTextStyleFootnote = "UICTFontTextStyleFootnote";
    static constexpr const char* kTextStyleCaption1 = "UICTFontTextStyleCaption1";
    static constexpr const char* kTextStyleCaption2 = "UICTFontTextStyleCaption2";

    static Ref<UIFont> headLineFontOfSize(double size);
    static Ref<UIFont> bodyFontOfSize(double size);
    static Ref<UIFont> subheadlineFontOfSize(double size);
    static Ref<UIFont> footnoteFontOfSize(double size);
    static Ref<UIFont> caption1FontOfSize(double size);
    static Ref<UIFont> caption2FontOfSize(double size);
    // The system font of the text style at `size`: the headline is semibold,
    // the other styles regular (the platform's descriptors differ only in
    // weight once the size is fixed). An unknown style gives the regular font.
    static Ref<UIFont> fontWithDescriptor(const std::string& textStyle, double size);
};
