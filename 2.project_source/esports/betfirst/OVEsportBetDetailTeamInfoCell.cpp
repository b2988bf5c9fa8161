/*
 * Fills one table row from a bet option: fixed label colours are set once in setupLayout, then
 * each setBetOption overwrites all four texts, using the two formatters for the team's numbers.
 */
#include "esports/betfirst/OVEsportBetDetailTeamInfoCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/StringFormat.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportBetDetailTeamInfoCell);

void OVEsportBetDetailTeamInfoCell::setupLayout() {
    OVEsportBetDetailTeamHeaderCell::setupLayout();
    label1()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    label2()->setTextColor(UIColor_HexString::colorWithHexString("0xef7000"));
    label3()->setTextColor(UIColor_HexString::colorWithHexString("0x4ba255"));
    label4()->setTextColor(UIColor_HexString::colorWithHexString("0x4ba255"));
    // Blank until setBetOption runs, which sets every label.
    for (const auto& label : {label1(), label2(), label3(), label4()}) label->setText("");
}

std::string OVEsportBetDetailTeamInfoCell::winRateText(float winRate) {
    // Written as a negated test so that NaN also gives "0.00%"; 0.1234 gives "12.34%".
    if (!(winRate > 0)) return "0.00%";
    return ::format("%.2f%%", static_cast<double>(winRate * 100.0f));
}

std::string OVEsportBetDetailTeamInfoCell::avgKillText(float avgKill) {
    if (!(avgKill > 0)) return "0";
    return OVMatchGuessApi::oddsText(avgKill);
}

void OVEsportBetDetailTeamInfoCell::setBetOption(const Ref<OVEsportBetOptionModel>& option) {
    betOption_ = option;
    // A missing option or team leaves this null, and the row shows "---", "0.00%" and "0".
    const auto& team = option ? option->team : nullptr;
    label1()->setText(team && !team->name.empty() ? team->name : "---");
    label3()->setText(winRateText(team ? team->winRate : 0));
    label4()->setText(avgKillText(team ? team->avgKill : 0));
    // People come from the option, so they show even without a team.
    label2()->setText(std::to_string(option ? option->people : 0));
}
