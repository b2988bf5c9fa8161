/*
 * Draws one level as a bordered, rounded view with a centred two-line label and a button laid over
 * the whole of it. didInit builds the unselected look, setLevel fills in the text, and setSelected
 * swaps border, fill and text colour together. No tap action is attached to the button here; the
 * owner reaches it through button().
 */
#include "gamedata/browser/detail/PropertyLevelSegmentItem.h"

#include "6_util/UIColor+HexString.h"
#include "foundation/StringUtil.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
Ref<UIColor> levelItemLineColor() { return UIColor_HexString::colorWithRed(55, 68, 77); }
}  // namespace

void PropertyLevelSegmentItem::didInit() {
    OVView::didInit();
    layer()->setBorderColor(levelItemLineColor());
    layer()->setBorderWidth(1);
    setClipsToBounds(true);
    auto self = selfRef<UIView>();
    titleLabel_ = New<UILabel>();
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextColor(levelItemLineColor());
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    button_ = New<UIButton>();
    addSubview(titleLabel_);
    addSubview(button_);
    // Label and button share the same edges, so the tap area is the full item rather than just the
    // text.
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(button_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
}

void PropertyLevelSegmentItem::layoutSubviews() {
    OVView::layoutSubviews();
    // The radius depends on the final height, so it is set again on each layout pass; a square
    // item comes out as a circle.
    layer()->setCornerRadius(bounds().height() / 2);
}

void PropertyLevelSegmentItem::setLevel(const std::string& level) {
    const std::string text = level + "\nlevel";
    auto attributed = NSMutableAttributedString::withString(text);
    const auto length = str::utf16Length(text);
    NSTextAttributes small;
    small.font = UIFont::systemFontOfSize(10);
    // The last five UTF-16 units are the word "level": for "6\nlevel" the length is 7 and the
    // range starts at 2, so the number keeps the label's 15-point font.
    attributed->addAttributes(small, NSRange{length - 5, 5});
    titleLabel_->setAttributedText(attributed);
    button_->setAccessibilityLabel(level + "级");  // the button lies over the level's title
}

void PropertyLevelSegmentItem::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    if (selected) {
        layer()->setBorderColor(UIColor::clearColor());
        setBackgroundColor(UIColor_HexString::colorWithRed(24, 131, 177));
        titleLabel_->setTextColor(UIColor::whiteColor());
    } else {
        layer()->setBorderColor(levelItemLineColor());
        setBackgroundColor(UIColor::clearColor());
        titleLabel_->setTextColor(levelItemLineColor());
    }
}
