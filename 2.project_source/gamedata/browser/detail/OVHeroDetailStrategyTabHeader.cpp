/*
 * Builds a header with two advice rows, one for playing the hero and one for playing against it,
 * between two section titles. The hero arrives through the constructor and its texts are read
 * once, while the views are created, so later changes to the model don't reach the labels. The
 * constraints form one vertical chain from the top edge to the bottom edge, which lets the
 * header's height follow from the length of the two texts.
 */
#include "gamedata/browser/detail/OVHeroDetailStrategyTabHeader.h"

#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVHeroModel.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVHeroDetailSectionTitleView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

void OVHeroDetailStrategyTabHeader::didInit() {
    OVView::didInit();
    createSubView();
}

void OVHeroDetailStrategyTabHeader::createSubView() {
    auto self = selfRef<UIView>();
    const double titleHeight = OVGameDeviceSizes::pick(30, 35, 38);
    const double captionWidth = OVGameDeviceSizes::pick(50, 58, 64);
    // The 20 is a margin of 10 on either side. On a screen 375 wide with a caption of 58, the text
    // gets 297, a fixed width at which its lines can wrap.
    const double textWidth = UIScreen::mainScreen()->bounds().width() - 20 - captionWidth;
    auto font = UIFont::systemFontOfSize(OVGameDeviceSizes::pick(12, 14, 15));
    auto makeLabel = [&](const std::string& text, bool caption) {
        auto label = New<UILabel>();
        label->setText(text);
        label->setFont(font);
        label->setTextColor(caption ? UIColor_HexString::colorWithRed(140, 141, 145)
                                    : UIColor_HexString::colorWithRed(94, 107, 115));
        // Captions stay on one line; 0 lifts the line limit for the advice texts.
        label->setNumberOfLines(caption ? 1 : 0);
        addSubview(label);
        return label;
    };
    auto tipsTitle = New<OVHeroDetailSectionTitleView>();
    tipsTitle->titleLabel()->setText("一句话心得");
    addSubview(tipsTitle);
    auto useCaption = makeLabel("使用他：", true);
    // A missing hero or description gives an empty label, not a missing one, because the
    // constraints below need both text labels to exist.
    useText_ = makeLabel(heroModel_ ? heroModel_->use_it_desc.value_or("") : std::string(), false);
    auto counterCaption = makeLabel("对抗他：", true);
    counterText_ = makeLabel(heroModel_ ? heroModel_->defense_it_desc.value_or("") : std::string(), false);
    articlesTitle_ = New<OVHeroDetailSectionTitleView>();
    articlesTitle_->titleLabel()->setText("详细攻略");
    addSubview(articlesTitle_);
    makeConstraints(tipsTitle, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(titleHeight);
    });
    makeConstraints(useCaption, [&](ConstraintMaker& make) {
        make.top().equalTo(tipsTitle->layoutBottom());
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.width().equalTo(captionWidth);
    });
    makeConstraints(useText_, [&](ConstraintMaker& make) {
        make.top().equalTo(useCaption->layoutTop());
        make.left().equalTo(useCaption->layoutRight());
        make.width().equalTo(textWidth);
        // An empty or one-line text still takes at least the caption's height, so the next row,
        // which hangs from the text's bottom, can't slide up over the caption.
        make.height().greaterThanOrEqualTo(useCaption->layoutHeight());
    });
    makeConstraints(counterCaption, [&](ConstraintMaker& make) {
        // Hangs from the text, not from the caption beside it, since the text is the taller of the
        // two once it wraps.
        make.top().equalTo(useText_->layoutBottom()).offset(5);
        make.left().equalTo(useCaption->layoutLeft());
        make.width().equalTo(captionWidth);
    });
    makeConstraints(counterText_, [&](ConstraintMaker& make) {
        make.top().equalTo(counterCaption->layoutTop());
        make.left().equalTo(counterCaption->layoutRight());
        make.width().equalTo(textWidth);
        make.height().greaterThanOrEqualTo(counterCaption->layoutHeight());
    });
    makeConstraints(articlesTitle_, [&](ConstraintMaker& make) {
        make.top().equalTo(counterText_->layoutBottom());
        // Tying the bottom to the header closes the vertical chain. Without it the header would
        // have no height of its own to be fitted to.
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(titleHeight);
    });
    // Hiding a view leaves its constraints in force, so the header is equally high with or without
    // an article channel.
    articlesTitle_->setHidden(!heroModel_ || heroModel_->channel == 0);
}
