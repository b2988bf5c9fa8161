/*
 * Builds a three-section table comparing two teams over one round: a resources cell, a key-event
 * section that reports no rows, and a titled list of statistics. Data arrives through setModel,
 * which reloads the table if it exists; the row counts stay at zero until exactly two non-null
 * teams are present, and the cell builders rely on that before dereferencing model_. Statistic
 * cells take their content from statisticRows, which picks one team per row, and key-event cells
 * take theirs from creditedTeamOfEvent and miniterWithSec.
 */
#include "esports/matchdata/OVEsportOffGameDataTeamVC.h"

#include <algorithm>
#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "base/OVBaseCell.h"
#include "core/ClassRegistry.h"
#include "esports/matchdata/OVEsportGameOffDataResCell.h"
#include "esports/matchdata/OVEsportGameTeamDataCell.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportOffGameDataTeamVC);

namespace {
// The values are the table's section indexes, so they fix the order on screen and must stay in
// step with the count of 3 from numberOfSectionsInTableView.
enum TeamDataSection : NSInteger { kTeamDataResources = 0, kTeamDataKeyEventSection = 1, kTeamDataMvp = 2 };

// Prints up to seven significant digits and drops trailing zeros, so 12.0 reads "12" and 2.5 reads
// "2.5".
std::string teamDataFloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// Takes a fraction, not a percentage: 0.756 gives "76%". Values outside 0 to 1 are clamped first,
// so 1.2 gives "100%".
std::string teamDataPercentText(float fraction) {
    const float percent = std::clamp(fraction, 0.0f, 1.0f) * 100.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(percent));
    return text;
}

// The team whose value a row shows: the higher value; on a tie the team
// flagged as the round's winner, else the second.
template <class T>
int teamDataHolder(T first, T second, bool firstWon) {
    // With 12 against 9 the result is 0. On a tie both values are equal, so the choice affects
    // only which logo the row shows.
    if (first != second) return first > second ? 0 : 1;
    return firstWon ? 0 : 1;
}

// Ties a key event's caption and icons to the model field holding its time, through a pointer to
// member, so one cell builder serves every event. noneIcon is used when neither team achieved it.
struct TeamDataKeyEvent {
    const char* title;
    const char* icon;
    const char* noneIcon;
    std::int64_t OVEsportTeamMatchOffDataModel::*time;
};

// The order here is the row order below the section title; keyEventCell clamps its index to 0..3,
// so adding an entry means widening that clamp too.
const TeamDataKeyEvent kTeamDataKeyEvents[] = {
    {"第一滴血", "match_event_firstblood", "match_event_firstblood_unsel", &OVEsportTeamMatchOffDataModel::firstBloodTime},
    {"古伦首杀", "match_event_glkill", "match_event_glkill_unsel", &OVEsportTeamMatchOffDataModel::firstKillTime},
    {"破营号角", "match_event_barrack", "match_event_barrack_unsel", &OVEsportTeamMatchOffDataModel::firstBarrackTime},
    {"攻城拔寨", "match_event_tower", "match_event_tower_unsel", &OVEsportTeamMatchOffDataModel::firstTowerTime},
};
}  // namespace

std::vector<OVEsportOffGameDataTeamVC::StatisticRow> OVEsportOffGameDataTeamVC::statisticRows(
    const OVEsportTeamMatchOffDataModel& a, const OVEsportTeamMatchOffDataModel& b) {
    // Both helpers choose the holder first and then format only that team's value; a.isWin settles
    // ties. addFloat also takes the formatter, since some rows are fractions shown as percentages
    // and others plain numbers.
    std::vector<StatisticRow> rows;
    const auto addInteger = [&](const char* title, const char* icon, std::int64_t va, std::int64_t vb) {
        const int team = teamDataHolder(va, vb, a.isWin);
        rows.push_back({title, icon, team, std::to_string(team == 0 ? va : vb)});
    };
    const auto addFloat = [&](const char* title, const char* icon, float va, float vb, auto text) {
        const int team = teamDataHolder(va, vb, a.isWin);
        rows.push_back({title, icon, team, text(team == 0 ? va : vb)});
    };
    // The push order is the display order. The seven rows plus the title row make the 8 returned
    // by tableViewNumberOfRowsInSection, and the clamp to 0..6 in the cell method depends on the
    // same count.
    addInteger(" 最高击杀", "match_most_kill", a.killMost, b.killMost);
    addInteger(" 最高KDA", "match_most_kda", a.kdaMost, b.kdaMost);
    addFloat(" 最高参战率", "match_most_fightrate", a.fightRateMost, b.fightRateMost, teamDataPercentText);
    addInteger(" 最高GPM", "match_most_gpm", a.gpmMost, b.gpmMost);
    addInteger(" 最多补刀", "match_most_lh", a.lhMost, b.lhMost);
    addFloat(" 插眼数", "match_most_eye", a.eyes, b.eyes, teamDataFloatText);
    addFloat(" 击杀古伦数", "match_most_killgl", a.killGuLun, b.killGuLun, teamDataFloatText);
    return rows;
}

int OVEsportOffGameDataTeamVC::creditedTeamOfEvent(std::int64_t firstTime, std::int64_t secondTime) {
    // 0 means the team never achieved it.
    if (firstTime == 0 && secondTime == 0) return -1;
    // A zero must be ruled out before the times are compared, because it would otherwise count as
    // the earliest. Times 0 and 420 give 1, 300 and 420 give 0, and equal non-zero times go to the
    // second team.
    if (firstTime == 0) return 1;
    if (secondTime == 0) return 0;
    return firstTime < secondTime ? 0 : 1;
}

std::string OVEsportOffGameDataTeamVC::miniterWithSec(std::int64_t s) {
    const auto part = [](std::int64_t value, bool padded) { return (padded ? "0" : "") + std::to_string(value); };
    // Each padding test checks the remaining seconds against ten units of that part: 36000 is ten
    // hours, 600 ten minutes. For 3725 the parts are 1, 2 and 5, giving "01:02:05".
    return part(s / 3600, s < 36000) + ":" + part((s % 3600) / 60, s % 3600 < 600) + ":" + part(s % 60, s % 60 < 10);
}

void OVEsportOffGameDataTeamVC::setModel(Teams teams) {
    model_ = std::move(teams);
    // The model may be set before the table exists; the reload is then skipped and model_ is
    // simply kept for the table to read later.
    if (tableView()) tableView()->reloadData();
}

// Demands exactly two entries, both non-null; a list of one or three teams leaves the page without
// rows.
bool OVEsportOffGameDataTeamVC::hasTwoTeams() const { return model_.size() == 2 && model_[0] && model_[1]; }

void OVEsportOffGameDataTeamVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // These identifiers must match the strings passed to dequeueReusableCellWithIdentifier below,
    // and each class must match the type the dequeued cell is cast to.
    tableView()->registerClass<OVEsportGameOffDataResCell>("OVEsportGameOffDataResCell");
    tableView()->registerClass<OVEsportGameTeamDataCell>("OVEsportGameTeamDataCell");
    tableView()->registerClass<OVBaseCell>("OVBaseCell");
}

Ref<UIScrollView> OVEsportOffGameDataTeamVC::streachScrollView() { return tableView(); }

NSInteger OVEsportOffGameDataTeamVC::numberOfSectionsInTableView(UITableView&) { return 3; }

NSInteger OVEsportOffGameDataTeamVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // This guard protects the cell builders: statistic and key-event cells dereference model_[0]
    // and model_[1] without checking again.
    if (!hasTwoTeams()) return 0;
    switch (section) {
        case kTeamDataResources:
            return 1;
        case kTeamDataMvp:
            return 8;
        default:
            // The key events are kept but not listed.
            return 0;
    }
}

std::optional<CGFloat> OVEsportOffGameDataTeamVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                  const NSIndexPath& indexPath) {
    if (indexPath.section() == kTeamDataResources) return OVEsportGameOffDataResCell::cellHeight();
    // Row 0 of the remaining sections is the title cell, which has its own fixed height.
    return indexPath.row() == 0 ? 40 : OVEsportGameTeamDataCell::cellHeight();
}

// The footers act as grey gaps between sections, so the last section gets none. The key-event
// section still has its 10-point footer even with no rows.
Ref<UIView> OVEsportOffGameDataTeamVC::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    if (section == kTeamDataMvp) return nullptr;
    auto footer = New<UIView>();
    footer->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    return footer;
}

std::optional<CGFloat> OVEsportOffGameDataTeamVC::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return section == kTeamDataMvp ? 0 : 10;
}

Ref<UITableViewCell> OVEsportOffGameDataTeamVC::titleCell(UITableView& tableView, const std::string& text) {
    auto cell = std::dynamic_pointer_cast<OVBaseCell>(tableView.dequeueReusableCellWithIdentifier("OVBaseCell"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
    cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    cell->textLabel()->setText(text);
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    return cell;
}

// Row 0 is the title; row n shows event n - 1 of kTeamDataKeyEvents. Needs two non-null teams in
// model_.
Ref<UITableViewCell> OVEsportOffGameDataTeamVC::keyEventCell(UITableView& tableView, NSInteger row) {
    if (row == 0) return titleCell(tableView, "关键事件");
    auto cell = std::dynamic_pointer_cast<OVEsportGameTeamDataCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGameTeamDataCell"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    const auto index = static_cast<std::size_t>(std::clamp<NSInteger>(row - 1, 0, 3));
    const TeamDataKeyEvent& event = kTeamDataKeyEvents[index];
    const auto& a = *model_[0];
    const auto& b = *model_[1];
    cell->setTitle(event.title, event.icon);
    // Only the credited team's side is filled, with its logo and its own time. A missing team
    // record passes nullopt as the logo, and -1 switches the title to the variant icon for an
    // event nobody achieved.
    switch (creditedTeamOfEvent(a.*event.time, b.*event.time)) {
        case 0:
            cell->setLeftImage(a.team ? std::optional<std::string>(a.team->logo) : std::nullopt,
                               miniterWithSec(a.*event.time));
            break;
        case 1:
            cell->setRightImg(b.team ? std::optional<std::string>(b.team->logo) : std::nullopt,
                              miniterWithSec(b.*event.time));
            break;
        default:
            cell->setUnselTitle(event.title, event.noneIcon);
            break;
    }
    return cell;
}

Ref<UITableViewCell> OVEsportOffGameDataTeamVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
    if (indexPath.section() == kTeamDataResources) {
        auto cell = std::dynamic_pointer_cast<OVEsportGameOffDataResCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGameOffDataResCell"));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        if (hasTwoTeams()) cell->setLeftData(*model_[0], *model_[1]);
        return cell;
    }
    if (indexPath.section() == kTeamDataKeyEventSection) return keyEventCell(tableView, indexPath.row());
    if (indexPath.row() == 0) return titleCell(tableView, "MVP LIST");

    auto cell = std::dynamic_pointer_cast<OVEsportGameTeamDataCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGameTeamDataCell"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The whole list is rebuilt for each cell, so nothing cached has to be invalidated when
    // setModel replaces the teams.
    const auto rows = statisticRows(*model_[0], *model_[1]);
    // Skips the title row: table row 1 reads rows[0] and row 7 reads rows[6].
    const auto index = static_cast<std::size_t>(std::clamp<NSInteger>(indexPath.row() - 1, 0, 6));
    const StatisticRow& row = rows[index];
    cell->setTitle(row.title, row.icon);
    // Cells are recycled, so both sides are set explicitly. The holder's logo goes on the left and
    // its value on the right; the right image, left text and time are blanked or hidden.
    cell->rightImg()->setHidden(true);
    cell->leftInfoLabel()->setText("");
    cell->setTimeHidden(true);
    cell->leftImg()->setHidden(false);
    // row.team is 0 or 1 by construction in teamDataHolder, so it can index model_ directly.
    const auto& holder = model_[static_cast<std::size_t>(row.team)];
    OVEsportGameTeamDataCell::loadLogo(cell->leftImg(),
                                       holder->team ? std::optional<std::string>(holder->team->logo) : std::nullopt);
    cell->rightInfoLabel()->setText(row.value);
    cell->rightInfoLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    return cell;
}
