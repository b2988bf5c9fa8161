/*
 * Draws a sample four-team row whose texts and badge are set once and are not filled from a match.
 * setupLayout creates the views and layoutSubviews stacks them downwards from the base card:
 * title, time, two pairings, note. Each position derives from the one above it, so the steps of
 * the layout must keep their order.
 */
#include "esports/schedule/OVMatchSchedule4Cell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVMatchSchedule4Cell);

OVMatchSchedule4Cell::OVMatchSchedule4Cell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVMatchScheduleCardCell(style, std::move(reuseIdentifier)) {}

void OVMatchSchedule4Cell::setupLayout() {
    // The base adds the white card here, so the views added afterwards lie in front of it.
    OVMatchScheduleCardCell::setupLayout();
    matchStatu_ = New<UIImageView>();
    matchStatu_->setImage(UIImage_Orvyn::ovImageNamed("match_schedule_statu_bisaizhong.png"));
    auto label = [](const char* colour, CGFloat size, const char* text) {
        auto l = New<UILabel>();
        l->setTextColor(UIColor_HexString::colorWithHexString(colour));
        l->setFont(UIFont::systemFontOfSize(size));
        l->setText(text);
        return l;
    };
    groupNameLabel_ = label("0x333333", 15, "胜者组");
    matchtTimeLabel_ = label("0x999999", 10, "比赛时间：3月19日");
    noteLabel_ = label("0xcccccc", 10, "注：胜者组胜者直接进入四强，败者进入败者组第二轮！");
    pk1SubView_ = New<OVMatchSchedulePKSubView>();
    pk2SubView_ = New<OVMatchSchedulePKSubView>();
    for (const auto& view : {Ref<UIView>(matchStatu_), Ref<UIView>(groupNameLabel_),
                             Ref<UIView>(matchtTimeLabel_), Ref<UIView>(pk1SubView_), Ref<UIView>(pk2SubView_),
                             Ref<UIView>(noteLabel_)}) {
        contentView()->addSubview(view);
    }
}

void OVMatchSchedule4Cell::layoutSubviews() {
    OVMatchScheduleCardCell::layoutSubviews();
    const CGRect card = cardFrame();
    // The badge overhangs the card's corner by 2 points: with the card at (5, 10) it starts at (3,
    // 8).
    placeAtImageSize(matchStatu_, CGPoint{card.minX() - 2, card.minY() - 2});
    // Centres a label on the card at its text size and returns the frame, from which the next row
    // takes its top.
    auto centred = [&](const Ref<UILabel>& l, CGFloat top) {
        const CGSize size = l->intrinsicContentSize();
        const CGRect frame{card.minX() + (card.width() - size.width) / 2, top, size.width, size.height};
        l->setFrame(frame);
        return frame;
    };
    const CGRect group = centred(groupNameLabel_, card.minY() + 10);
    const CGRect time = centred(matchtTimeLabel_, group.maxY() + 5);
    // Each pairing's guessing button reaches 10 points past its 70-point box.
    const CGRect first{card.minX() + 30, time.maxY() + 5, card.width() - 50, 70};
    // In a row 375 wide the card spans 5 to 370, so the pairing runs from 35 to 350, 30 points in
    // from the left and 20 from the right.
    pk1SubView_->setFrame(first);
    pk2SubView_->setFrame(CGRect{first.minX(), first.maxY(), first.width(), 70});
    centred(noteLabel_, pk2SubView_->frame().maxY() + 5);
}
