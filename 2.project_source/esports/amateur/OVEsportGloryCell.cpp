/*
 * Shows one honour as a white card with its date above a sentence of at most two lines.
 * setupLayout builds the views once, and setInfoWithModel then fills them for each honour, taking
 * the coloured sentence from gloryTextOf. That method needs no cell and can be called on its own.
 */
#include "esports/amateur/OVEsportGloryCell.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserGloryModel.h"
#include "forum/OVPostHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVEsportGloryCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    auto content = contentView();
    bgView_ = New<UIView>();
    bgView_->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(bgView_);
    auto card = bgView_;
    // The card leaves 5 points above and none below, so neighbouring cards are 5 points apart.
    makeConstraints(card, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop()).offset(5);
        make.left().equalTo(content->layoutLeft()).offset(6);
        make.right().equalTo(content->layoutRight()).offset(-6);
        make.bottom().equalTo(content->layoutBottom());
    });
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(13));
    timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("666666"));
    card->addSubview(timeLabel_);
    auto time = timeLabel_;
    makeConstraints(time, [&](ConstraintMaker& make) {
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.top().equalTo(card->layoutTop()).offset(10);
    });
    gloryLabel_ = New<UILabel>();
    gloryLabel_->setFont(UIFont::systemFontOfSize(15));
    gloryLabel_->setTextColor(UIColor_HexString::colorWithHexString("000000"));
    gloryLabel_->setNumberOfLines(2);
    card->addSubview(gloryLabel_);
    auto sentence = gloryLabel_;
    // Tied to both sides of the card, which gives the sentence a fixed width to wrap in.
    makeConstraints(sentence, [&](ConstraintMaker& make) {
        make.top().equalTo(time->layoutBottom()).offset(8);
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.right().equalTo(card->layoutRight()).offset(-10);
    });
}

// texts and colours run in parallel, one colour for each piece, so every insertion has to extend
// both. An honour with a place but no prize ends with four of each: black lead-in, blue title,
// black joining text, orange place.
Ref<NSAttributedString> OVEsportGloryCell::gloryTextOf(const OVEsportUserGloryModel& glory, bool isMine) {
    if (!glory.unprofessionalGame) return nullptr;
    std::vector<std::string> texts{isMine ? "我参与 " : "TA参与 ", glory.unprofessionalGame->title};
    std::vector<std::string> colours{"000000", "36a6fa"};
    if (!glory.rank.empty()) {
        texts.insert(texts.end(), {" , 获得 ", glory.rank});
        colours.insert(colours.end(), {"000000", "ff7404"});
    }
    // Tested apart from the place: with a prize alone, "! 奖金 : " follows the title directly.
    if (!glory.good.empty()) {
        texts.insert(texts.end(), {"! 奖金 : ", glory.good});
        colours.insert(colours.end(), {"000000", "ff0000"});
    }
    // Sized last, when the number of pieces is final: two, four or six entries.
    const std::vector<std::string> sizes(texts.size(), "15");
    return OVStrUtil::genAttributeStringWithStrs(texts, sizes, colours);
}

void OVEsportGloryCell::setInfoWithModel(const Ref<OVEsportUserGloryModel>& glory, bool isMine) {
    glory_ = glory;
    // A null honour and one without a match both end in an empty sentence. Clearing the label
    // matters because a reused cell would otherwise keep the previous row's text; the date still
    // appears if there is an honour.
    auto text = glory ? gloryTextOf(*glory, isMine) : nullptr;
    if (text) {
        gloryLabel_->setAttributedText(text);
    } else {
        gloryLabel_->setText("");
    }
    timeLabel_->setText(glory ? OVPostHelper::gloryTimeStringWithTime(static_cast<double>(glory->dateTime)) : "");
}
