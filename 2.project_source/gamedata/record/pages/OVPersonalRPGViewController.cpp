/*
 * Shows a player's PVE record as a table of seven fixed sections fed from two sources: the models
 * set by the opener and the reply fetched here. A pull runs loadRpgStatData, whose reply is stored
 * and followed by a table reload. Cells are created bare in tableViewCellForRowAtIndexPath and
 * filled in tableViewWillDisplayCell, so each reload picks up the newest reply. The game card and
 * the hero strip are long-lived views owned by the page and lent to their cells.
 */
#include "gamedata/record/pages/OVPersonalRPGViewController.h"

#include <vector>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "gamedata/OVRPGDataBattleHerosModel.h"
#include "gamedata/OVRPGDataModel.h"
#include "gamedata/OVRPGDataRPGScoresRankModel.h"
#include "gamedata/OVRPGDataRsp.h"
#include "gamedata/OVRPGDataUsedMostHerosModel.h"
#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "gamedata/record/cells/OVGameAllGainsCell.h"
#include "gamedata/record/cells/OVGameEvlCell.h"
#include "gamedata/record/cells/OVPersonalRpgHeroCell.h"
#include "gamedata/record/cells/OVPersonalRpgPowerCell.h"
#include "gamedata/record/pages/OVRecordPageRows.h"
#include "gamedata/record/pages/OVRecordShare.h"
#include "render/TableSnapshot.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

namespace {

// The values are the table's section numbers, so their order is the order on screen. Adding or
// moving one means checking the section count and each switch below, some of which leave sections
// to their default case.
enum RpgSection : NSInteger { kRpgPlayer, kRpgCard, kRpgPower, kRpgHeroes, kRpgTotals, kRpgEvl, kRpgUsed };

// The one place that decides which sections have a header: both the header height and the header
// view ask it, and nullptr means none. That keeps the two answers from drifting apart.
const char* rpgHeaderTitle(NSInteger section) {
    switch (section) {
        case kRpgPower: return "RPG副本战斗力(琥珀荒原)";
        case kRpgTotals: return "总战绩(琥珀荒原)";
        case kRpgEvl: return "游戏评价(琥珀荒原)";
        case kRpgUsed: return "常用英雄(琥珀荒原)";
        default: return nullptr;
    }
}

// Gives back a reusable cell of the wanted class, or a new one styled once. A reused cell still
// carries what it last showed, so it must be filled again before display.
template <class Cell>
Ref<Cell> rpgCell(UITableView& tableView, const NSIndexPath& indexPath) {
    const auto identifier = OVRecordPageRows::cellIdentifier(indexPath);
    // The cast yields null both when nothing is waiting for reuse and when the waiting cell is of
    // another class; either way a fresh cell is made.
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = New<Cell>(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(UIColor::whiteColor());
    }
    return cell;
}

}  // namespace

OVPersonalRPGViewController::OVPersonalRPGViewController() = default;
OVPersonalRPGViewController::~OVPersonalRPGViewController() = default;

void OVPersonalRPGViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("RPG副本");
    // Both views are made once, before the table first asks for the cells that host them, and not
    // per cell, so they keep their contents while rows are recycled.
    cardView_ = New<OVPersonalGameCardView>(OVPersonalGameCardView::kCompactType);
    heroView_ = New<OVPersonalNormalUseHeroExtendView>(CGRect());
    // Passed as a weak reference, since the page already owns the hero view and a strong one back
    // would keep both alive.
    heroView_->setDelegate(weakSelf<OVPersonalRPGViewController>());
    const Weak<OVPersonalRPGViewController> weak = weakSelf<OVPersonalRPGViewController>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadRpgStatData();
    });
    // The opening query goes out through this refresh, so the block above has to be registered
    // first.
    beginingRefresh();
    navigationItem()->setRightBarButtonItem(OVRecordPageRows::shareItem(weak, [weak] {
        if (auto self = weak.lock()) self->shareGains();
    }));
}

void OVPersonalRPGViewController::loadRpgStatData() {
    const Weak<OVPersonalRPGViewController> weak = weakSelf<OVPersonalRPGViewController>();
    // The ids are read at the moment of each call. Both callbacks hold the page weakly, so an
    // answer that arrives after the page is gone is dropped.
    OVPersonalGameApiClient::queryRPGDataUrlWithOpenId(
        roleUserId_, serverId_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Ends the refresh before looking at the reply, so the pull indicator stops even when
            // the reply turns out to be of an unexpected type.
            self->endingRefresh();
            // A reply of another type gives null here and leaves the earlier data and rows as they
            // were.
            if (auto answer = std::dynamic_pointer_cast<OVRPGDataRsp>(reply)) {
                self->rpgDataRsp_ = answer;
                self->reloadGameData();
            }
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // Only the indicator is stopped; rpgDataRsp_ isn't cleared, which is how a failed
            // query keeps the old rows.
            if (auto self = weak.lock()) self->endingRefresh();
        });
}

void OVPersonalRPGViewController::reloadGameData() { tableView()->reloadData(); }

void OVPersonalRPGViewController::shareGains() {
    const auto table = tableView();
    OVRecordShare::shareAfterDelay(
        selfRef<OVPersonalRPGViewController>(), kShareDelay,
        [table] { return table_snapshot::imageOfWholeTable(table, UIScreen::mainScreen()->scale()); },
        [] { evnetShareRPG(); }, "琥珀荒原", "琥珀荒原");
}

void OVPersonalRPGViewController::normalHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroExtendView&,
                                                                   const Ref<OVHeroModel>& hero) {
    OVRecordPageRows::openHero(navigationController(), hero);
}

// Must equal the number of values in RpgSection. Were it smaller, the last sections would vanish
// without an error.
NSInteger OVPersonalRPGViewController::numberOfSectionsInTableView(UITableView&) { return 7; }

NSInteger OVPersonalRPGViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // The other sections have one row even before any reply, so the page keeps its frame while
    // loading. Hero rows follow the reply: none without data, five for five battle heroes.
    if (section != kRpgHeroes) return 1;
    const auto data = rpgDataRsp_ ? rpgDataRsp_->data : nullptr;
    return data ? static_cast<NSInteger>(data->battleHeros.size()) : 0;
}

Ref<UITableViewCell> OVPersonalRPGViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    switch (indexPath.section()) {
        case kRpgPlayer: return OVRecordPageRows::playerCell(tableView, indexPath, userHomeModel_);
        case kRpgCard: return OVRecordPageRows::cardCell(tableView, indexPath, cardView_, baseProfileModel_, serverId_);
        case kRpgPower: return rpgCell<OVPersonalRpgPowerCell>(tableView, indexPath);
        case kRpgHeroes: {
            auto cell = rpgCell<OVPersonalRpgHeroCell>(tableView, indexPath);
            cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
            cell->hidenBottomLine(false);
            return cell;
        }
        case kRpgTotals: return rpgCell<OVGameAllGainsCell>(tableView, indexPath);
        case kRpgEvl: return rpgCell<OVGameEvlCell>(tableView, indexPath);
        // kRpgUsed comes out here: its cell merely hosts the shared heroView_, which is filled in
        // tableViewWillDisplayCell.
        default: break;
    }
    auto cell = OVRecordPageRows::holderCell(tableView, indexPath, heroView_);
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

std::optional<CGFloat> OVPersonalRPGViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                     const NSIndexPath& indexPath) {
    switch (indexPath.section()) {
        case kRpgPlayer:
        case kRpgCard: return 100;
        case kRpgPower: return 80;
        case kRpgHeroes: {
            const unsigned device = UIDevice_Category::currentResolution();
            return device == 6 ? 51 : (device == 7 ? 57 : 44);
        }
        case kRpgTotals: return 200;
        // Covers both the evaluation and the most-used heroes rows.
        default: return 120;
    }
}

std::optional<CGFloat> OVPersonalRPGViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    // The player, card and hero sections have no title and so get 0, which makes the hero rows
    // read as a continuation of the power section.
    return rpgHeaderTitle(section) ? 35 : 0;
}

std::optional<CGFloat> OVPersonalRPGViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    // A thin gap between the power row and the hero rows, which have no header to part them.
    return section == kRpgPower ? 5 : 0;
}

Ref<UIView> OVPersonalRPGViewController::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    const char* title = rpgHeaderTitle(section);
    return title ? OVRecordPageRows::sectionHeader(title, tableView.bounds().width()) : nullptr;
}

void OVPersonalRPGViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                           const NSIndexPath& indexPath) {
    // Null until a reply with data has arrived. Cases that need it test it, so rows can be
    // displayed before then.
    const auto data = rpgDataRsp_ ? rpgDataRsp_->data : nullptr;
    switch (indexPath.section()) {
        case kRpgPower: {
            auto* power = dynamic_cast<OVPersonalRpgPowerCell*>(&cell);
            if (!power) return;
            // The two halves of this cell come from different sources and are filled separately.
            // Power values can appear at once from the score model, with ranks joining after the
            // reply; a missing source leaves its half untouched.
            if (scoreModel_) {
                power->setAvePower(scoreModel_->Score);
                power->setMaxPower(scoreModel_->MaxScore);
            }
            if (data && data->RPGScoresRank) {
                power->setMaxRank(data->RPGScoresRank->MaxScoreRank);
                power->setAveRank(data->RPGScoresRank->AverageScoreRank);
            }
            return;
        }
        case kRpgHeroes: {
            auto* hero = dynamic_cast<OVPersonalRpgHeroCell*>(&cell);
            const auto row = static_cast<std::size_t>(indexPath.row());
            // The bound is checked against the data held now, not the data the row was created
            // for. With three heroes, rows 0 to 2 are filled and a row 3 would be left alone.
            if (hero && data && row < data->battleHeros.size()) hero->setData(data->battleHeros[row]);
            return;
        }
        case kRpgTotals: {
            auto* totals = dynamic_cast<OVGameAllGainsCell*>(&cell);
            if (!totals) return;
            totals->setProfileData(scoreModel_);
            // The title comes from the reply, unlike the totals above it, so it is skipped until
            // there is one.
            if (data) totals->setRankLevel(data->title);
            return;
        }
        case kRpgEvl:
            if (auto* evl = dynamic_cast<OVGameEvlCell*>(&cell)) evl->setData(scoreModel_);
            return;
        case kRpgUsed: {
            // Leaves the hero strip with what it had, so no empty list is pushed into it before
            // the first reply.
            if (!data) return;
            std::vector<Ref<NSObject>> heros;
            for (const auto& hero : data->usedMostHeros) {
                // Null entries are dropped, so the strip may get fewer heroes than the reply
                // lists.
                if (!hero) continue;
                // The reply carries the heroes but the game total comes from the score model, so
                // it is written into each hero here. With TotalGames at 40, each gets 40; with no
                // score model, 0. This changes the stored reply's own objects, and repeating it on
                // redisplay gives the same result.
                hero->total = scoreModel_ ? scoreModel_->TotalGames : 0;
                heros.push_back(hero);
            }
            // The list goes to the page's own view and not to the cell argument, because the cell
            // is only its holder.
            heroView_->setNormalUseHeros(std::move(heros));
            return;
        }
        default: return;
    }
}

void OVPersonalRPGViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                   const NSIndexPath& indexPath) {
    // Clears the highlight so that a tapped row doesn't stay selected. Rows open nothing; hero
    // taps arrive through normalHeroViewDidSelectHeroModel.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
