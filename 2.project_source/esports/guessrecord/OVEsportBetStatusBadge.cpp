/*
 * Stateless helpers that give a card its state badge and fold arrow. The card owns the views:
 * build creates them and hands them back through its reference parameters, and show later fills
 * the same pair for each status, so build has to run first.
 */
#include "esports/guessrecord/OVEsportBetStatusBadge.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVEsportBetStatusBadge::build(const Ref<UIView>& card, Ref<UIImageView>& badge, Ref<UILabel>& label) {
    using namespace UILabel_ChainSetters;
    badge = New<UIImageView>();
    card->addSubview(badge);
    makeConstraints(badge, [&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(10);
        // The negative offset lets the badge stick out over the card's top edge; a card that clips
        // to its bounds would cut those 2 points off.
        make.top().equalTo(card).offset(-2);
        make.size().equalTo(CGSize{38, 31});
    });
    label = textAlign(titleColor(fontSize(New<UILabel>(), 10), "0xffffff"), NSTextAlignment::Center);
    badge->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) { make.edges().equalTo(badge); });
}

void OVEsportBetStatusBadge::show(const Ref<UIImageView>& badge, const Ref<UILabel>& label, std::int64_t status) {
    const char* text = nullptr;
    const char* image = nullptr;
    switch (status) {
        case -1: text = "竞猜中"; image = "esport_bet_staring"; break;
        case 0: text = "未开始"; image = "esport_bet_notstart"; break;
        case 2: text = "结算中"; image = "esport_bet_ending"; break;
        case 3: text = "已结算"; image = "esport_bet_end"; break;
        case 4: text = "已取消"; image = "esport_bet_end"; break;
        // Returning here keeps text and image from being used while null; 1, for example, has no
        // case and changes nothing. States 3 and 4 differ only in the text.
        default: return;
    }
    label->setText(text);
    badge->setImage(UIImage_Orvyn::ovImageNamed(image));
}

void OVEsportBetStatusBadge::showFold(const Ref<UIButton>& indicator, bool folded) {
    auto image = UIImage_Orvyn::ovImageNamed(folded ? "match_guess_pull_up" : "match_guess_pull_down");
    // Tinting needs a source picture, so a failed lookup skips it and the button is given no
    // image.
    if (image) image = UIImage_OVTinted::tintedImageWithColor(image, UIColor_HexString::colorWithHexString("0x999999"));
    indicator->setImage(image, UIControlStateNormal);
    // The spoken label names the change still to come, not the present state: a folded card reads
    // "展开".
    indicator->setAccessibilityLabel(folded ? "展开" : "收起");
}
