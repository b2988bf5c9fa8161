/*
 * Shows the two teams of a round in one table of four sections: the legend, the player pairs and
 * one ban row for each team. setModel replaces the teams and reloads, and the table callbacks read
 * everything from model_. Unless model_ holds exactly two non-null teams, the sections stay but
 * have no rows. A tap on a hero comes back from the cells through a block and opens the hero's
 * detail page.
 */
#include "esports/matchdata/OVEsportOffGameDataMemberVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/matchdata/OVEsportGameOffDataBanCell.h"
#include "esports/matchdata/OVEsportGamePersonalDataCell.h"
#include "esports/matchdata/OVEsportGamePersonalDataDescCell.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportOffGameDataMemberVC);

namespace {
// The values are the table's section numbers, so they also fix the order from top to bottom.
enum MemberDataSection : NSInteger { kMemberLegend = 0, kMemberPlayers = 1, kMemberFirstBans = 2, kMemberSecondBans = 3 };
}  // namespace

void OVEsportOffGameDataMemberVC::setModel(Teams teams) {
    model_ = std::move(teams);
    // The teams may arrive before the view has loaded. They are then only kept, and the table
    // reads them once it asks for its rows.
    if (tableView()) tableView()->reloadData();
}

// The argument is ignored; this only redraws what setModel stored.
void OVEsportOffGameDataMemberVC::setData(const Ref<NSObject>&) {
    if (tableView()) tableView()->reloadData();
}

// The null tests matter as much as the size, because the row count dereferences both teams.
bool OVEsportOffGameDataMemberVC::hasTwoTeams() const { return model_.size() == 2 && model_[0] && model_[1]; }

void OVEsportOffGameDataMemberVC::viewDidLoad() {
    // The base goes first, as the table is used below without the null check that setModel makes.
    OVBaseMoreViewController::viewDidLoad();
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Each identifier and type has to match the dequeue and cast in the cell callback; a change in
    // one place alone would leave a null cell there.
    tableView()->registerClass<OVEsportGamePersonalDataCell>("OVEsportGamePersonalDataCell");
    tableView()->registerClass<OVEsportGameOffDataBanCell>("OVEsportGameOffDataBanCell");
    tableView()->registerClass<OVEsportGamePersonalDataDescCell>("OVEsportGamePersonalDataDescCell");
}

Ref<UIScrollView> OVEsportOffGameDataMemberVC::streachScrollView() { return tableView(); }

NSInteger OVEsportOffGameDataMemberVC::numberOfSectionsInTableView(UITableView&) { return 4; }

NSInteger OVEsportOffGameDataMemberVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (!hasTwoTeams()) return 0;
    if (section == kMemberPlayers) {
        // The longer team decides: with 5 and 4 players there are 5 rows, and the last shows a
        // player on one side only.
        return static_cast<NSInteger>(std::max(model_[0]->personalData.size(), model_[1]->personalData.size()));
    }
    return 1;
}

std::optional<CGFloat> OVEsportOffGameDataMemberVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                    const NSIndexPath& indexPath) {
    switch (indexPath.section()) {
        case kMemberLegend:
            return 45;
        case kMemberPlayers:
            return OVEsportGamePersonalDataCell::cellHeight();
        default:
            return OVEsportGameOffDataBanCell::cellHeight();
    }
}

Ref<UIView> OVEsportOffGameDataMemberVC::tableViewViewForFooterInSection(UITableView&, NSInteger section) {
    // The same two sections get a height in the footer height callback, so both conditions have to
    // change together. The strips set the players and the two ban rows apart.
    if (section != kMemberPlayers && section != kMemberFirstBans) return nullptr;
    auto footer = New<UIView>();
    footer->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    return footer;
}

std::optional<CGFloat> OVEsportOffGameDataMemberVC::tableViewHeightForFooterInSection(UITableView&,
                                                                                     NSInteger section) {
    return section == kMemberPlayers || section == kMemberFirstBans ? 10 : 0;
}

void OVEsportOffGameDataMemberVC::openHero(const Ref<OVHeroModel>& hero) {
    const auto nav = navigationController();
    // Without a navigation controller there is nothing to push onto, so the tap has no effect.
    if (!hero || !nav) return;
    auto detail = New<OVGameHeroDetailViewController>(hero);
    // Has to be set before the push, which is when the navigation controller reads it.
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}

Ref<UITableViewCell> OVEsportOffGameDataMemberVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath& indexPath) {
    const auto lineColor = UIColor_HexString::colorWithHexString("0xe2e2e2");
    // The page holds the table and the table its cells, so a strong reference in the block would
    // form a cycle that keeps the page alive.
    Weak<OVEsportOffGameDataMemberVC> weak = selfRef<OVEsportOffGameDataMemberVC>();
    const auto openHeroBlock = [weak](const Ref<OVHeroModel>& hero) {
        if (auto self = weak.lock()) self->openHero(hero);
    };
    switch (indexPath.section()) {
        case kMemberLegend: {
            auto cell = std::dynamic_pointer_cast<OVEsportGamePersonalDataDescCell>(
                tableView.dequeueReusableCellWithIdentifier("OVEsportGamePersonalDataDescCell"));
            cell->hidenBottomLine(false);
            cell->setBottomLineColor(lineColor);
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            return cell;
        }
        case kMemberPlayers: {
            auto cell = std::dynamic_pointer_cast<OVEsportGamePersonalDataCell>(
                tableView.dequeueReusableCellWithIdentifier("OVEsportGamePersonalDataCell"));
            cell->hidenBottomLine(false);
            cell->setBottomLineColor(lineColor);
            cell->setLeftData(model_.size() > 0 ? model_[0].get() : nullptr,
                              model_.size() > 1 ? model_[1].get() : nullptr, indexPath.row());
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            // Set on every pass, because a dequeued cell may be new and have no block yet.
            cell->setClickHeroBlock(openHeroBlock);
            return cell;
        }
        default: {
            auto cell = std::dynamic_pointer_cast<OVEsportGameOffDataBanCell>(
                tableView.dequeueReusableCellWithIdentifier("OVEsportGameOffDataBanCell"));
            cell->hidenBottomLine(true);
            const bool first = indexPath.section() == kMemberFirstBans;
            // The conditional yields a temporary Ref, not a reference into model_; binding it to a
            // const reference keeps it alive to the end of this case. Section 2 takes model_[0]
            // and section 3 takes model_[1].
            const auto& team = model_.size() == 2 ? model_[first ? 0 : 1] : nullptr;
            if (team) cell->setTeamData(*team);
            // The same flag picks the team and the colour, so the first team's bans carry the left
            // main colour.
            cell->useLeftMainColor(first);
            cell->setClickHeroBlock(openHeroBlock);
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            return cell;
        }
    }
}
