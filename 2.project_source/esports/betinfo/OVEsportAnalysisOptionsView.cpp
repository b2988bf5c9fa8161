/*
 * Builds a bar of four equal buttons and keeps one of them selected. The index of a button ties
 * everything together: it picks the title, the member that holds the button, and the delegate call
 * made by tap. User touches and the public tapped methods both end in tap, which moves the
 * selection first and then tells the delegate, if one is still alive.
 */
#include "esports/betinfo/OVEsportAnalysisOptionsView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "esports/betinfo/OVEsportAnalysisOptionsViewDelegate.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

void OVEsportAnalysisOptionsView::didInit() {
    OVView::didInit();
    setupLayout();
}

void OVEsportAnalysisOptionsView::setupLayout() {
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    const auto dark = UIColor_HexString::colorWithHexString("0x1f3249");
    // The 20 leaves a margin of 10 on each side: a screen 320 wide gives (320 - 20) / 4 = 75 per
    // button. With three overlaps of 1 the row ends at 10 + 300 - 3 = 307.
    const CGFloat width = (UIScreen::mainScreen()->bounds().width() - 20) / 4;
    const char* titles[] = {"数据对比", "近期战绩", "历史交锋", "战队荣誉"};
    Ref<UIButton>* buttons[] = {&dataCompare_, &recentRecord_, &history_, &honer_};
    // The view holds the buttons and they hold these handlers, so a strong capture would keep the
    // view alive for good.
    Weak<OVEsportAnalysisOptionsView> weak = weakSelf<OVEsportAnalysisOptionsView>();
    Ref<UIButton> previous;
    for (int i = 0; i < 4; ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(titles[i], UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->setTitleColor(dark, UIControlStateNormal);
        button->setTitleColor(UIColor_HexString::colorWithHexString("0xffffff"), UIControlStateSelected);
        button->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0xffffff")),
                                   UIControlStateNormal);
        button->setBackgroundImage(UIImage_OVTinted::createImageWithColor(dark), UIControlStateSelected);
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(dark);
        // Only the two ends of the joined row are rounded.
        if (i == 0 || i == 3) {
            button->layer()->setCornerRadius(2);
            button->setClipsToBounds(true);
        }
        button->addTarget(Weak<NSObject>(), [weak, i](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->tap(i);
        }, UIControlEventTouchUpInside);
        addSubview(button);
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.width().equalTo(width);
            make.height().equalTo(30);
            make.centerY().equalTo(selfRef<UIView>());
            if (previous) {
                // Neighbouring borders overlap.
                make.left().equalTo(previous->layoutRight()).offset(-1);
            } else {
                make.left().equalTo(selfRef<UIView>()).offset(10);
            }
        });
        *buttons[i] = button;
        previous = button;
    }
    // Set directly and not through tap, so the delegate hears nothing of the initial choice.
    dataCompare_->setSelected(true);
}

void OVEsportAnalysisOptionsView::tap(int option) {
    const Ref<UIButton> buttons[] = {dataCompare_, recentRecord_, history_, honer_};
    // Leaving here keeps a repeated tap from reaching the delegate, so the page doesn't load or
    // redraw again.
    if (buttons[option]->isSelected()) return;
    for (int i = 0; i < 4; ++i) buttons[i]->setSelected(i == option);
    auto delegate = delegate_.lock();
    if (!delegate) return;
    switch (option) {
        case 0: delegate->esportAnalysisOptionsViewDidTapForDataCompare(*this); break;
        case 1: delegate->esportAnalysisOptionsViewDidTapForRecentRecord(*this); break;
        case 2: delegate->esportAnalysisOptionsViewDidTapForHistory(*this); break;
        default: delegate->esportAnalysisOptionsViewDidTapForHoner(*this); break;
    }
}
