/*
 * Recolours a dropdown row's text and background whenever its selected or highlighted state is
 * set, after the base class has handled the change.
 */
#include "gamedata/record/cells/OVGameServerCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UILabel.h"

void OVGameServerCell::setTextAndBackForLight(bool light) {
    textLabel()->setTextColor(UIColor_HexString::colorWithHexString(light ? "0xffffff" : "0x7d878e"));
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString(light ? "0x2775b0" : "0xffffff"));
}

void OVGameServerCell::setSelected(bool selected, bool animated) {
    OVBaseCell::setSelected(selected, animated);
    setTextAndBackForLight(selected);
}

void OVGameServerCell::setHighlighted(bool highlighted, bool) {
    // The caller's animation flag is ignored; the base always gets true.
    OVBaseCell::setHighlighted(highlighted, true);
    setTextAndBackForLight(highlighted);
}
