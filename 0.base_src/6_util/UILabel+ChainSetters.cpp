/*
 * Wraps label setters as free functions that pass the label through, a null one included, so calls
 * can be nested; the innermost call runs first. The two colour setters take hexadecimal texts.
 */
#include "6_util/UILabel+ChainSetters.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace UILabel_ChainSetters {

Ref<UILabel> fontSize(const Ref<UILabel>& label, CGFloat size) {
    if (label) label->setFont(UIFont::systemFontOfSize(size));
    return label;
}

Ref<UILabel> titleColor(const Ref<UILabel>& label, std::string_view hex) {
    // A text of the wrong length does not keep the old colour: colorWithHexString answers grey,
    // and that is set.
    if (label) label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

Ref<UILabel> numberLines(const Ref<UILabel>& label, CGFloat lines) {
    if (label) label->setNumberOfLines(static_cast<int>(lines));
    return label;
}

Ref<UILabel> textAlign(const Ref<UILabel>& label, NSTextAlignment alignment) {
    if (label) label->setTextAlignment(alignment);
    return label;
}

Ref<UILabel> backColor(const Ref<UILabel>& label, std::string_view hex) {
    if (label) label->setBackgroundColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

}  // namespace UILabel_ChainSetters
