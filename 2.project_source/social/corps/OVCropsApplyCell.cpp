/*
 * Builds one application row and fills it from a record. setupLayout has to run first: it takes
 * the common views from OVCorpsCardKit, hangs two pairs of title and info labels below the time
 * label and places the answer buttons under the last pair. The two fill methods only write into
 * those views. Taps travel the other way, through a weak reference to the cell and on to its
 * delegate, which receives the cell itself.
 */
#include "social/corps/OVCropsApplyCell.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportTeamApplyJoinModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/corps/OVCorpsCardKit.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// Titles pass 1 for lines; the info labels pass 0, which lets a label wrap to as many lines as its
// text needs.
Ref<UILabel> ovCropsApplyLine(const char* hex, int lines) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setTextAlignment(NSTextAlignment::Left);
    label->setNumberOfLines(lines);
    return label;
}

}  // namespace

void OVCropsApplyCell::setupLayout() {
    const Weak<OVCropsApplyCell> weak = weakSelf<OVCropsApplyCell>();
    // Takes a pointer to a delegate method, so that avatar, refuse and agree taps share one path.
    // The delegate is looked up at tap time: one set after the layout still gets the event, and
    // without one the tap does nothing.
    auto report = [weak](void (OVCropsApplyCellDelegate::*event)(OVCropsApplyCell&)) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) ((*d).*event)(*self);
    };
    auto card = OVCorpsCardKit::buildCard(*this, [report] { report(&OVCropsApplyCellDelegate::appleyCellDidSelectAvatar); });
    backView_ = card.backView;
    avatarView_ = card.avatarView;
    nameLabel_ = card.nameLabel;
    timeLabel_ = card.timeLabel;
    refuseBtn_ = card.refuseBtn;
    agreeBtn_ = card.agreeBtn;

    Ref<UIView> above = timeLabel_;
    for (const char* title : {"擅长位置:", "擅长英雄:"}) {
        auto titleLabel = ovCropsApplyLine("0x666666", 1);
        titleLabel->setText(title);
        auto info = ovCropsApplyLine("0x333333", 0);
        backView_->addSubview(titleLabel);
        backView_->addSubview(info);
        makeConstraints(titleLabel, [&](ConstraintMaker& make) {
            make.width().equalTo(64);
            make.left().equalTo(nameLabel_->layoutLeft());
            make.top().equalTo(above->layoutBottom()).offset(6);
        });
        makeConstraints(info, [&](ConstraintMaker& make) {
            make.left().equalTo(titleLabel->layoutRight()).offset(5);
            make.top().equalTo(titleLabel->layoutTop());
            make.height().greaterThanOrEqualTo(titleLabel->layoutHeight());
            make.right().lessThanOrEqualTo(backView_->layoutRight()).offset(-10);
        });
        titles_.push_back(titleLabel);
        infos_.push_back(info);
        // The next pair hangs from this info label, not from its title, so a position text that
        // wraps pushes the heroes and the buttons down.
        above = info;
    }
    OVCorpsCardKit::placeAnswerButtons(
        card, above, weak, [report] { report(&OVCropsApplyCellDelegate::appleyCellDidSelectRefuse); },
        [report] { report(&OVCropsApplyCellDelegate::appleyCellDidSelectAgree); });
}

// A null record leaves the row as it was, while a record with a null user blanks the applicant's
// fields.
void OVCropsApplyCell::setApplyJoinData(const Ref<OVEsportTeamApplyJoinModel>& record) {
    if (!record) return;
    timeLabel_->setText(OVCorpsCardKit::timeText(record->timeStamp));
    setApplyJoinUserData(record->user);
}

void OVCropsApplyCell::setApplyJoinUserData(const Ref<OVEsportUserModel>& user) {
    nameLabel_->setText(user ? user->name : std::string());
    OVCorpsCardKit::showAvatar(avatarView_, user ? user->avatar : std::string());
    // Relies on the order of the titles in setupLayout: index 0 is the position, index 1 the
    // heroes.
    infos_[0]->setText(user ? user->adeptPosition : std::string());
    infos_[1]->setText(user ? user->adeptHero : std::string());
}
