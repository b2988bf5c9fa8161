/*
 * Holds two colour pairs and repaints text and background from one of them whenever the selection
 * changes.
 */
#include "widgets/OVNormalMenuDownCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UILabel.h"

void OVNormalMenuDownCell::setupLayout() {
    // These are defaults; the menu overwrites them with whichever colours it has set itself.
    lightTextColor = UIColor_HexString::colorWithHexString("0xffffff");
    lightBackColor = UIColor_HexString::colorWithHexString("0x2775b0");
    normalTextColor = UIColor_HexString::colorWithHexString("0x7d878e");
    normalBackColor = UIColor_HexString::colorWithHexString("0xffffff");
}

void OVNormalMenuDownCell::setSelected(bool selected, bool animated) {
    OVBaseCell::setSelected(selected, animated);
    setTextAndBackForLight(selected);
}

// The caller's animated flag is dropped and the base gets true.
void OVNormalMenuDownCell::setHighlighted(bool highlighted, bool) { OVBaseCell::setHighlighted(highlighted, true); }

void OVNormalMenuDownCell::setTextAndBackForLight(bool light) {
    textLabel()->setTextColor(light ? lightTextColor : normalTextColor);
    setBackgroundColor(light ? lightBackColor : normalBackColor);
}
