/*
 * Lays out one wrapping label that fills the cell and joins an honour's three parts into its text.
 */
#include "social/clan/OVClanHonorCell.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "forum/OVPostHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVClanHonorCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    const auto& content = contentView();
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(12));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    // Zero lifts the line limit, so a long title wraps.
    nameLabel_->setNumberOfLines(0);
    content->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        // Tying all four edges lets the text set the cell's height: text height plus 10 above and
        // 10 below.
        make.edges().equalTo(content).insets(UIEdgeInsets{10, 10, 10, 10});
    });
}

std::string OVClanHonorCell::honorText(const Ref<OVEsportTeamHonorModel>& honor) {
    // Four spaces are the two separators with nothing around them.
    if (!honor) return "    ";
    return OVPostHelper::gloryTimeStringWithTime(honor->dateTime) + "  " + honor->title + "  " + honor->rank;
}

void OVClanHonorCell::displayInfo(const Ref<OVEsportTeamHonorModel>& honor) { nameLabel_->setText(honorText(honor)); }
