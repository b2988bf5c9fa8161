/*
 * Builds the comic page's header from fixed texts and lays it out with constraints. Each part is
 * created on first use, and setupLayout asks for the visible ones during didInit, adds them and
 * ties them together from top to bottom. Taps leave through the two blocks, which the owner sets.
 * The owner also calls back in to change the button titles when the order or the reading position
 * changes. The height is computed apart from the constraints and has to agree with them.
 */
#include "gamedata/comic/OVCartoonHeaderView.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {

// Shared by the header's labels, which differ in size, colour and text; further settings are made
// by the getter that needs them.
Ref<UILabel> textLabel(CGFloat size, const char* colour, const char* text) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(colour));
    label->setText(text);
    return label;
}

}  // namespace

void OVCartoonHeaderView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::clearColor());
    setupLayout();
}

const Ref<UIImageView>& OVCartoonHeaderView::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        imageView_->setBackgroundColor(UIColor::lightGrayColor());
        // Aspect fill keeps the cover's proportions but can exceed the 96 by 135 frame, hence the
        // clipping below.
        imageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
        imageView_->setClipsToBounds(true);
    }
    return imageView_;
}

const Ref<UILabel>& OVCartoonHeaderView::nameLabel() {
    if (!nameLabel_) nameLabel_ = textLabel(18, "0x000000", kTitle);
    return nameLabel_;
}

const Ref<UILabel>& OVCartoonHeaderView::typeLabel() {
    if (!typeLabel_) typeLabel_ = textLabel(15, "0x333333", kType);
    return typeLabel_;
}

const Ref<UILabel>& OVCartoonHeaderView::authorLabel() {
    if (!authorLabel_) authorLabel_ = textLabel(15, "0x333333", kAuthor);
    return authorLabel_;
}

const Ref<UIButton>& OVCartoonHeaderView::beginButton() {
    if (!beginButton_) {
        beginButton_ = New<UIButton>();
        beginButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x2ca0e1"));
        beginButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        beginButton_->setTitle(kBeginTitle, UIControlStateNormal);
        beginButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        beginButton_->setImage(UIImage_Orvyn::ovImageNamed("cartoon_begin_icon.png"), UIControlStateNormal);
        // The header owns the button, so a strong capture in the handler would keep the header
        // alive through its own child.
        Weak<OVCartoonHeaderView> weak = selfRef<OVCartoonHeaderView>();
        beginButton_->addTarget(Weak<NSObject>(weak), [weak](UIControl&, UIEvent*) {
            if (auto header = weak.lock()) header->beginClick();
        }, UIControlEventTouchUpInside);
    }
    return beginButton_;
}

const Ref<UIButton>& OVCartoonHeaderView::shareButton() {
    if (!shareButton_) shareButton_ = New<UIButton>();
    return shareButton_;
}

const Ref<UILabel>& OVCartoonHeaderView::profileLabel() {
    if (!profileLabel_) {
        profileLabel_ = textLabel(14, "0x666666", kProfile);
        // Zero lifts the line limit, so the blurb wraps over as many lines as it needs.
        profileLabel_->setNumberOfLines(0);
    }
    return profileLabel_;
}

const Ref<UILabel>& OVCartoonHeaderView::contentsLabel() {
    if (!contentsLabel_) {
        contentsLabel_ = textLabel(18, "0x333333", "－ 目录 －");
        contentsLabel_->setTextAlignment(NSTextAlignment::Center);
    }
    return contentsLabel_;
}

// The button starts without title or image; showOrderButtonType supplies both, so it looks empty
// until the owner has called that once.
const Ref<UIButton>& OVCartoonHeaderView::orderButton() {
    if (!orderButton_) {
        orderButton_ = New<UIButton>();
        orderButton_->setTitleColor(UIColor_HexString::colorWithHexString("0x666666"), UIControlStateNormal);
        orderButton_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        Weak<OVCartoonHeaderView> weak = selfRef<OVCartoonHeaderView>();
        orderButton_->addTarget(Weak<NSObject>(weak), [weak](UIControl&, UIEvent*) {
            if (auto header = weak.lock()) header->orderClick();
        }, UIControlEventTouchUpInside);
    }
    return orderButton_;
}

void OVCartoonHeaderView::setupLayout() {
    auto self = selfRef<OVCartoonHeaderView>();
    auto cover = imageView();
    auto name = nameLabel();
    auto type = typeLabel();
    auto author = authorLabel();
    auto begin = beginButton();
    auto profile = profileLabel();
    auto contents = contentsLabel();
    auto order = orderButton();
    auto band = New<UIView>();
    band->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The parts have to be in the view tree before the constraints below link them. The order
    // button comes after the contents label, whose full width it overlaps, so it lies on top and
    // can be tapped.
    for (const Ref<UIView>& part : {Ref<UIView>(cover), Ref<UIView>(name), Ref<UIView>(type), Ref<UIView>(author),
                                    Ref<UIView>(begin), Ref<UIView>(profile), band, Ref<UIView>(contents),
                                    Ref<UIView>(order)}) {
        addSubview(part);
    }
    makeConstraints(cover, [&](ConstraintMaker& make) {
        make.left().top().equalTo(self).offset(10);
        make.size().equalTo(CGSize{96, 135});
    });
    // Places one text line to the right of the cover, directly under the line above it. With no
    // line above, it starts level with the cover's top.
    auto column = [&](const Ref<UIView>& view, const Ref<UIView>& above, CGFloat height) {
        makeConstraints(view, [&](ConstraintMaker& make) {
            make.left().equalTo(cover->layoutRight()).offset(10);
            make.right().equalTo(self->layoutRight()).offset(-10);
            if (above) {
                make.top().equalTo(above->layoutBottom());
            } else {
                make.top().equalTo(cover);
            }
            make.height().equalTo(height);
        });
    };
    // Counted from the header's top, the cover spans 10 to 145, the name 10 to 40, the type 40 to
    // 60 and the author 60 to 80.
    column(name, nullptr, 30);
    column(type, name, 20);
    column(author, type, 20);
    makeConstraints(begin, [&](ConstraintMaker& make) {
        make.left().equalTo(cover->layoutRight()).offset(10);
        // Bottom-aligned with the cover, so the 30-point button spans 115 to 145 and stays clear
        // of the author line, which ends at 80.
        make.bottom().equalTo(cover);
        make.size().equalTo(CGSize{120, 30});
    });
    // No height is set: the text decides it, and the parts below move down with it. This is the
    // one variable part of the header's height.
    makeConstraints(profile, [&](ConstraintMaker& make) {
        make.top().equalTo(cover->layoutBottom()).offset(10);
        make.left().equalTo(self).offset(10);
        make.right().equalTo(self).offset(-10);
    });
    makeConstraints(band, [&](ConstraintMaker& make) {
        make.top().equalTo(profile->layoutBottom()).offset(10);
        make.left().right().equalTo(self);
        make.height().equalTo(10);
    });
    makeConstraints(contents, [&](ConstraintMaker& make) {
        make.top().equalTo(band->layoutBottom());
        // The label spans the full width, so its centred text stays in the middle of the header
        // whatever the order button beside it takes up.
        make.left().right().equalTo(self);
        make.height().equalTo(40);
    });
    makeConstraints(order, [&](ConstraintMaker& make) {
        make.right().equalTo(self);
        make.centerY().height().equalTo(contents);
        make.width().equalTo(60);
    });
}

void OVCartoonHeaderView::beginClick() {
    // The owner may leave the block unset; the tap is then ignored.
    if (beginClickBlock) beginClickBlock();
}

void OVCartoonHeaderView::orderClick() {
    if (orderClickBlock) orderClickBlock();
}

void OVCartoonHeaderView::showOrderButtonType(bool normal) {
    // The flag describes the order that the next tap will bring, not the one on show, so the owner
    // passes the opposite of its current state.
    orderButton()->setTitle(normal ? "正序" : "逆序", UIControlStateNormal);
    orderButton()->setImage(UIImage_Orvyn::ovImageNamed(normal ? "cartoon_nixu_icon.png" : "cartoon_zhengxu_icon.png"),
                            UIControlStateNormal);
}

// The number is shown as given, so it counts from 1: a caller holding a 0-based index adds 1
// first. The begin icon and title are both replaced, and the header has no method that brings them
// back.
void OVCartoonHeaderView::setContinueTitleWithIndex(std::int64_t chapterNumber) {
    beginButton()->setImage(UIImage_Orvyn::ovImageNamed("cartoon_continue_icon.png"), UIControlStateNormal);
    beginButton()->setTitle(" 续看" + std::to_string(chapterNumber) + "章", UIControlStateNormal);
}

CGFloat OVCartoonHeaderView::heightForProfile(const std::string&) {
    // The blurb is inset by 10 on both sides, so it has to be measured at the same reduced width
    // and font as it is drawn, or the line breaks would differ.
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    // The 10000 is just a ceiling high enough not to cut the measured text.
    const CGRect rect = TextMetrics::boundingRectWithSize(kProfile, UIFont::systemFontOfSize(14), CGSize{width, 10000},
                                                          NSStringDrawingUsesLineFragmentOrigin);
    // The 215 is the sum of the fixed parts: 10 above the cover, 135 for the cover, 10 to the
    // blurb, 10 to the band, 10 for the band and 40 for the contents line. A text height of 50.2
    // is rounded up to 51, giving 266. A change to the constraints in setupLayout must be matched
    // here.
    return std::ceil(rect.height()) + 215;
}
