#include "esports/amateur/OVEsportFoundMatchFilterView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OVEsportFoundMatchFilterView::OVEsportFoundMatchFilterView(std::vector<std::string> optionNames)
    : optionNames_(std::move(optionNames)) {}

int OVEsportFoundMatchFilterView::columnsForWidth(double screenWidth) {
    return (static_cast<int>(screenWidth) - 10) / 75;
}

int OVEsportFoundMatchFilterView::rowsFor(int columns, std::size_t count) {
    if (columns <= 0) return 0;
    return (columns + static_cast<int>(count) - 1) / columns;
}

void OVEsportFoundMatchFilterView::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    setHidden(true);
    createSubViews();
    Weak<OVEsportFoundMatchFilterView> weak = weakSelf<OVEsportFoundMatchFilterView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->otherPlaceTap();
    }));
}

void OVEsportFoundMatchFilterView::createSubViews() {
    if (optionNames_.empty()) return;
    const int columns = columnsForWidth(UIScreen::mainScreen()->bounds().size.width);
    const int rows = rowsFor(columns, optionNames_.size());
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView_);
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(this->selfRef<UIView>());
        make.height().equalTo(rows * 40 + 20);
    });
    Weak<OVEsportFoundMatchFilterView> weak = weakSelf<OVEsportFoundMatchFilterView>();
    Ref<UIButton> previous;
    for (std::size_t i = 0; i < optionNames_.size(); ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTag(kOptionTagBase + static_cast<int>(i));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("hero_filter_button_normal.png"), UIControlStateNormal);
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("hero_filter_button_selected_noX.png"),
                                   UIControlStateSelected);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0x999999"), UIControlStateNormal);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0xef7305"), UIControlStateSelected);
        button->setTitle(optionNames_[i], UIControlStateNormal);
        button->addTarget(
            Weak<NSObject>(weak),
            [weak](UIControl& sender, UIEvent*) {
                if (auto self = weak.lock()) self->click(static_cast<UIButton&>(sender));
            },
            UIControlEventTouchUpInside);
        contentView_->addSubview(button);
        const bool sameRow = columns > 0 && i >= 1 && i / columns == (i - 1) / columns;
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.width().equalTo(65);
            make.height().equalTo(30);
            if (sameRow) {
                make.left().equalTo(previous->layoutRight()).offset(10);
                make.top().equalTo(previous->layoutTop());
            } else {
                make.left().equalTo(contentView_).offset(10);
                if (previous) {
                    make.top().equalTo(previous->layoutBottom()).offset(10);
                } else {
                    make.top().equalTo(contentView_).offset(10);
                }
            }
        });
        previous = button;
    }
    if (auto selected = optionButton(selectedIndex_)) selected->setSelected(true);
}

Ref<UIButton> OVEsportFoundMatchFilterView::optionButton(std::int64_t index) const {
    if (!contentView_ || index < 0) return nullptr;
    for (const auto& view : contentView_->subviews()) {
        if (view->tag() == kOptionTagBase + index) return std::dynamic_pointer_cast<UIButton>(view);
    }
    return nullptr;
}

void OVEsportFoundMatchFilterView::click(UIButton& button) {
    setSelectedIndex(button.tag() - kOptionTagBase);
    otherPlaceTap();
}

void OVEsportFoundMatchFilterView::otherPlaceTap() {
    if (otherPlaceClick) otherPlaceClick();
    showOrHide();
}

void OVEsportFoundMatchFilterView::setSelectedIndex(std::int64_t index) {
    if (index == selectedIndex_) return;
    if (auto old = optionButton(selectedIndex_)) old->setSelected(false);
    if (auto now = optionButton(index)) now->setSelected(true);
    selectedIndex_ = index;
    if (filterChanged) filterChanged(index);
}

void OVEsportFoundMatchFilterView::showOrHide() {
    if (isHidden()) {
        if (auto parent = superview()) parent->bringSubviewToFront(selfRef<UIView>());
        setHidden(false);
    } else {
        setHidden(true);
    }
}
