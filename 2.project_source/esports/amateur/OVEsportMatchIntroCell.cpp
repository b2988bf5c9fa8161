/*
 * Lays out the top row of a match page and works out its height before a cell exists. The getters
 * create the subviews on first use, and setupLayout stacks title, tag and description to the right
 * of the poster. cellHeightWithName repeats the margins and font sizes used in that layout as
 * plain numbers, so a change to one has to be made in the other.
 */
#include "esports/amateur/OVEsportMatchIntroCell.h"

#include <cmath>

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchIntroCell);

namespace S = OVEsportAmateurStyle;

// The poster grows with the screen: 95 by 75 points at a width of 375, and 104.88 by 82.8 at 414.
CGFloat OVEsportMatchIntroCell::posterWidth() { return S::screenWidth() * 95 / 375; }
CGFloat OVEsportMatchIntroCell::posterHeight() { return S::screenWidth() * 75 / 375; }

const Ref<UIImageView>& OVEsportMatchIntroCell::matchImageView() {
    if (!matchImageView_) {
        matchImageView_ = New<UIImageView>();
        // Aspect fill lets the picture overflow its frame, so it is clipped to the poster's
        // bounds.
        matchImageView_->setClipsToBounds(true);
        matchImageView_->setBackgroundColor(S::color("0xe2e2e2"));
        matchImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    }
    return matchImageView_;
}

const Ref<UIImageView>& OVEsportMatchIntroCell::typeImageView() {
    if (!typeImageView_) typeImageView_ = New<UIImageView>();
    return typeImageView_;
}

const Ref<UILabel>& OVEsportMatchIntroCell::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = S::label("0x000000", 18);
        // Zero means no limit on lines, which matches the height calculation, where the whole name
        // is measured.
        nameLabel_->setNumberOfLines(0);
    }
    return nameLabel_;
}

const Ref<UILabel>& OVEsportMatchIntroCell::statuLabel() {
    if (!statuLabel_) {
        statuLabel_ = S::label("0x333333", 10);
        statuLabel_->layer()->setBorderWidth(0.5);
        statuLabel_->layer()->setCornerRadius(1);
    }
    return statuLabel_;
}

const Ref<UILabel>& OVEsportMatchIntroCell::introLabel() {
    if (!introLabel_) {
        introLabel_ = S::label("0x999999", 14);
        introLabel_->setNumberOfLines(0);
        introLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    }
    return introLabel_;
}

void OVEsportMatchIntroCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The badge comes after the poster in this list, so it is drawn on top of it.
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             matchImageView(), typeImageView(), nameLabel(), statuLabel(), introLabel()}) {
        contentView()->addSubview(view);
    }
    makeConstraints(matchImageView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(10);
        make.width().equalTo(posterWidth());
        make.height().equalTo(posterHeight());
    });
    // The badge overlaps the poster's corner.
    makeConstraints(typeImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(matchImageView_->layoutTop()).offset(-3);
        make.left().equalTo(matchImageView_->layoutLeft()).offset(-3);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(10);
        make.left().equalTo(matchImageView_->layoutRight()).offset(10);
        make.right().equalTo(-10);
    });
    makeConstraints(statuLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutLeft());
        make.top().equalTo(nameLabel_->layoutBottom()).offset(2);
        make.height().equalTo(15);
    });
    makeConstraints(introLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(statuLabel_->layoutBottom()).offset(3);
        make.left().equalTo(matchImageView_->layoutRight()).offset(10);
        make.right().equalTo(-10);
        // The description may end above the bottom margin but not below it. In a folded row this
        // limit, together with tail truncation, is what shortens the text, since the label itself
        // has no line limit.
        make.bottom().lessThanOrEqualTo(-10);
    });
}

float OVEsportMatchIntroCell::cellHeightWithName(const std::string& name, const std::string& info, bool showAllInfo) {
    // The 30 is the left margin, the gap after the poster and the right margin, 10 each. At a
    // screen width of 375 this leaves 375 - 95 - 30 = 250 for the text.
    const CGFloat width = S::screenWidth() - posterWidth() - 30;
    const auto heightOf = [width](const std::string& text, CGFloat fontSize) -> CGFloat {
        if (text.empty()) return 0;
        // Rounded up so that a fractional height does not cut the last line; the height of 1e6
        // leaves the text room to wrap freely.
        return std::ceil(TextMetrics::boundingRectWithSize(text, UIFont::systemFontOfSize(fontSize),
                                                           CGSize{width, 1e6}, NSStringDrawingUsesLineFragmentOrigin)
                             .size.height);
    };
    // When folded, a short sample is measured in place of the description, so the result is one
    // line high however long the text is. An empty description takes no height in either state.
    const CGFloat description = info.empty() ? 0 : heightOf(showAllInfo ? info : std::string("一行"), 14);
    // The 40 adds up the fixed parts of the layout: 10 above the name, 2 to the tag, 15 for the
    // tag, 3 to the description and 10 below it.
    const CGFloat height = heightOf(name, 18) + description + 40;
    // The 20 is the margin above and below the poster. At a screen width of 375 the row is at
    // least 95 high, so a name of 22 and a description of 17, which give 79, still yield 95.
    return static_cast<float>(std::max(height, posterHeight() + 20));
}
