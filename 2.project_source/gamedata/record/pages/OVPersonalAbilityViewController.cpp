/*
 * Shows a player's results in one game mode as a table of six sections with one row each. The
 * totals and the evaluation come from the score model handed over by the opener, while the chart,
 * the good positions and the most used heroes come from an answer queried here. viewDidLoad
 * creates the long-lived views and starts the refresh; queryDataInGameMode stores the answer in
 * dataInGameRsp_, and reloadGameData redraws the table and offers sharing. The cell callbacks
 * place those views in their rows and refill them from the stored answer.
 */
#include "gamedata/record/pages/OVPersonalAbilityViewController.h"

#include <set>
#include <vector>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVHeroPositionModel.h"
#include "gamedata/OVDataInGameModel.h"
#include "gamedata/OVDataInGameRadarDataModel.h"
#include "gamedata/OVDataInGameRsp.h"
#include "gamedata/OVDataInGameUsedMostHerosModel.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "gamedata/record/cells/OVGameAllGainsCell.h"
#include "gamedata/record/cells/OVGameEvlCell.h"
#include "gamedata/record/pages/OVRecordPageRows.h"
#include "gamedata/record/pages/OVRecordShare.h"
#include "gamedata/record/views/OVSkillChartUtil.h"
#include "render/RadarChartView.h"
#include "render/TableSnapshot.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

namespace {

// The values are section indexes in page order. The comparisons with kAbilityTotals below rely on
// the player and card sections, which have no header, coming first.
enum AbilitySection : NSInteger { kAbilityPlayer, kAbilityCard, kAbilityTotals, kAbilityChart, kAbilityEvl, kAbilityHeroes };
// Indexed by section minus kAbilityTotals: section 2 uses element 0 and section 5 element 3. A
// section added after the totals needs a title at the matching place.
constexpr const char* kAbilityHeaders[] = {"总战绩", "能力", "游戏评价", "常用英雄"};

Ref<UILabel> abilityTextLabel() {
    const unsigned device = UIDevice_Category::currentResolution();
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(device == 6 ? 15 : (device == 7 ? 16 : 13)));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

}  // namespace

OVPersonalAbilityViewController::OVPersonalAbilityViewController() = default;
OVPersonalAbilityViewController::~OVPersonalAbilityViewController() = default;

// Codes without a case of their own take the default title; 1107, which the record page can open
// here, is one of them. The result serves both as the page title and in the share call.
std::string OVPersonalAbilityViewController::modeTitle(std::int64_t mode) {
    switch (mode) {
        case 1101: return "苍澜石阵";
        case 1102: return "裂风谷地";
        case 1106: return "名宿角斗";
        default: return "晚霞要塞";
    }
}

// Joins up to three different position names, each followed by a space. Names A, B, A, C, D give
// "A B C ". An unknown hero or one without positions gives an empty string, and unnamed positions
// are passed over.
std::string OVPersonalAbilityViewController::goodPositionsText(std::int64_t heroType) {
    const auto hero = OVDBHeroService::getDetailByCode(heroType);
    std::string text;
    if (!hero || !hero->heroPositions) return text;
    std::set<std::string> seen;
    int count = 0;
    // The hero's own order, each name once.
    for (const auto& position : *hero->heroPositions) {
        if (!position || !position->name || position->name->empty()) continue;
        // insert reports false for a name already seen. Skipping it before the counter keeps
        // repeats from using up one of the three places.
        if (!seen.insert(*position->name).second) continue;
        text += *position->name + " ";
        if (++count == 3) break;
    }
    return text;
}

// The card, the hero view and both labels are created here and not in the cell callbacks, which
// use them without a null check. They have to exist before the refresh at the end can lead to a
// table reload.
void OVPersonalAbilityViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle(modeTitle(gameMode_));
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    const Weak<OVPersonalAbilityViewController> weak = weakSelf<OVPersonalAbilityViewController>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->queryDataInGameMode();
    });
    removeFooterView();
    cardView_ = New<OVPersonalGameCardView>(OVPersonalGameCardView::kCompactType);
    heroView_ = New<OVPersonalNormalUseHeroExtendView>();
    heroView_->setDelegate(weakSelf<OVPersonalAbilityViewController>());
    goodsLabel_ = abilityTextLabel();
    goodsLabel_->setAdjustsFontSizeToFitWidth(true);
    goodsLabel_->setText("擅长位置: ");
    skillLabelDesc_ = abilityTextLabel();
    skillLabelDesc_->setNumberOfLines(0);
    skillLabelDesc_->setText(kFewGamesText);
    beginingRefresh();
}

// Shows the navigation bar again on each appearance, so that it is back even if a page visited in
// between has hidden it.
void OVPersonalAbilityViewController::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Creates the chart on first use and keeps it. With a top of 10 and a height of 160 it ends at 170
// in a row 200 high, which leaves 30 below for the positions label. The flexible width lets it
// follow later changes of its parent's width.
const Ref<RadarChartView>& OVPersonalAbilityViewController::skillChart() {
    if (!skillChart_) {
        skillChart_ = OVSkillChartUtil::sharedInstance()->buildSkillChartWithFrame(
            CGRect{0, 10, view()->bounds().width(), 160});
        skillChart_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    }
    return skillChart_;
}

// Both callbacks hold the page weakly and end the refresh first, whatever the outcome. An error or
// a reply of another type leaves the earlier answer in place, so the page goes on showing it.
void OVPersonalAbilityViewController::queryDataInGameMode() {
    const Weak<OVPersonalAbilityViewController> weak = weakSelf<OVPersonalAbilityViewController>();
    OVPersonalGameApiClient::queryDataInGameModeWithOpenId(
        roleUserId_, serverId_, gameMode_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->endingRefresh();
            if (auto answer = std::dynamic_pointer_cast<OVDataInGameRsp>(reply)) {
                self->dataInGameRsp_ = answer;
                self->reloadGameData();
            }
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->endingRefresh();
        });
}

// An answer without data stops here, leaving the table and the navigation bar as they are. The
// share button therefore appears only once an answer with data has arrived.
void OVPersonalAbilityViewController::reloadGameData() {
    if (!dataInGameRsp_ || !dataInGameRsp_->data) return;
    tableView()->reloadData();
    const Weak<OVPersonalAbilityViewController> weak = weakSelf<OVPersonalAbilityViewController>();
    navigationItem()->setRightBarButtonItem(OVRecordPageRows::shareItem(weak, [weak] {
        if (auto self = weak.lock()) self->shareGains();
    }));
}

// The two callbacks copy the table handle and the mode instead of using this, since they run
// later. Mode 1101 reports one event, and the other modes share the second.
void OVPersonalAbilityViewController::shareGains() {
    const auto table = tableView();
    const auto mode = gameMode_;
    // The table is drawn once, after the wait.
    OVRecordShare::shareAfterDelay(
        selfRef<OVPersonalAbilityViewController>(), kShareDelay,
        [table] { return table_snapshot::imageOfWholeTable(table, UIScreen::mainScreen()->scale()); },
        [mode] {
            if (mode == 1101) evnetShareCLSZ();
            else evnetShareLFGD();
        },
        "战绩分享", modeTitle(mode));
}

void OVPersonalAbilityViewController::normalHeroViewDidSelectHeroModel(OVPersonalNormalUseHeroExtendView&,
                                                                       const Ref<OVHeroModel>& hero) {
    OVRecordPageRows::openHero(navigationController(), hero);
}

// Refills the chart and the positions label from the stored answer. The radar values are
// multiplied by 100, so 0.5 is drawn as 50, and passed as a single series. Without radar data the
// chart keeps what it had, while the label goes back to its bare prefix. Only the first of the
// most used heroes determines the positions.
void OVPersonalAbilityViewController::refreshChartAndPositions() {
    const auto data = dataInGameRsp_ ? dataInGameRsp_->data : nullptr;
    if (data && data->radarData) {
        std::vector<double> values;
        for (const double value : data->radarData->chartValues()) values.push_back(static_cast<float>(value) * 100.0f);
        OVSkillChartUtil::sharedInstance()->skillChartSetSkillDatas(skillChart(), std::vector<std::vector<double>>{values});
    }
    std::string positions;
    if (data && !data->usedMostHeros.empty() && data->usedMostHeros.front()) {
        positions = goodPositionsText(data->usedMostHeros.front()->heroType);
    }
    goodsLabel_->setText("擅长位置: " + positions);
}

// ---- table ----

NSInteger OVPersonalAbilityViewController::numberOfSectionsInTableView(UITableView&) { return 6; }
NSInteger OVPersonalAbilityViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 1; }

// Cells are looked up by an identifier made from the index path. The card, chart, label and hero
// views belong to the page and are placed in their rows, so what they show does not depend on a
// cell being recreated.
Ref<UITableViewCell> OVPersonalAbilityViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                    const NSIndexPath& indexPath) {
    const auto identifier = OVRecordPageRows::cellIdentifier(indexPath);
    switch (indexPath.section()) {
        case kAbilityPlayer: return OVRecordPageRows::playerCell(tableView, indexPath, userHomeModel_);
        case kAbilityCard:
            return OVRecordPageRows::cardCell(tableView, indexPath, cardView_, baseProfileModel_, serverId_);
        case kAbilityTotals: {
            auto cell = std::dynamic_pointer_cast<OVGameAllGainsCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
            if (!cell) {
                cell = New<OVGameAllGainsCell>(UITableViewCellStyle::Default, identifier);
                cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
                cell->setBackgroundColor(UIColor::whiteColor());
            }
            cell->setProfileData(scoreModel_);
            if (scoreModel_) cell->setProfileLevel(scoreModel_->Score);
            return cell;
        }
        case kAbilityChart: {
            // No content view is passed because this row holds several views, which are placed by
            // hand below.
            auto cell = OVRecordPageRows::holderCell(tableView, indexPath, nullptr);
            auto content = cell->contentView();
            // The label's parent shows whether this cell has been set up. Reuse of the same cell
            // skips the block, so the constraints are not added twice.
            if (goodsLabel_->superview() != content) {
                content->addSubview(goodsLabel_);
                makeConstraints(goodsLabel_, [&](ConstraintMaker& make) {
                    make.left().equalTo(content).offset(20);
                    make.right().equalTo(content).offset(-20);
                    make.bottom().equalTo(content).offset(-10);
                });
                skillChart()->setBackgroundColor(UIColor::clearColor());
                // Decided once, from the games the opener handed over.
                if (!scoreModel_ || scoreModel_->TotalGames <= kFewGames) {
                    content->addSubview(skillLabelDesc_);
                    makeConstraints(skillLabelDesc_, [&](ConstraintMaker& make) {
                        make.top().equalTo(content);
                        make.left().equalTo(content).offset(20);
                        make.right().equalTo(content).offset(-20);
                        make.height().equalTo(170);
                    });
                    skillChart()->setHidden(true);
                }
            }
            // Runs outside the setup block, and also for a hidden chart: the chart stays in the
            // row and still receives data, but is not seen.
            if (skillChart()->superview() != content) content->addSubview(skillChart());
            return cell;
        }
        case kAbilityEvl: {
            auto cell = std::dynamic_pointer_cast<OVGameEvlCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
            if (!cell) {
                cell = New<OVGameEvlCell>(UITableViewCellStyle::Default, identifier);
                cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
                cell->setBackgroundColor(UIColor::whiteColor());
                // Filled only at creation, because the evaluation uses the opener's score model
                // and not the answer queried here, so a reload brings nothing new for it.
                cell->setData(scoreModel_);
            }
            return cell;
        }
        default: break;
    }
    auto cell = OVRecordPageRows::holderCell(tableView, indexPath, heroView_);
    cell->setBackgroundColor(UIColor::clearColor());
    // Without an answer the hero view is left as it is. The row is still built, so the section
    // keeps its place and height.
    const auto data = dataInGameRsp_ ? dataInGameRsp_->data : nullptr;
    if (data) {
        std::vector<Ref<NSObject>> heros;
        for (const auto& hero : data->usedMostHeros) {
            if (!hero) continue;
            // Writes the mode's number of games into the hero objects of the stored answer itself,
            // or 0 without a score model. It has to happen before the list is handed to the hero
            // view.
            hero->total = scoreModel_ ? scoreModel_->TotalGames : 0;
            heros.push_back(hero);
        }
        heroView_->setNormalUseHeros(std::move(heros));
    }
    return cell;
}

// The chart row's 200 has to hold the chart, which ends at 170, and the positions label at the
// bottom. The evaluation and hero rows take the default of 120.
std::optional<CGFloat> OVPersonalAbilityViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                         const NSIndexPath& indexPath) {
    switch (indexPath.section()) {
        case kAbilityPlayer:
        case kAbilityCard: return 100;
        case kAbilityTotals:
        case kAbilityChart: return 200;
        default: return 120;
    }
}

std::optional<CGFloat> OVPersonalAbilityViewController::tableViewHeightForHeaderInSection(UITableView&,
                                                                                          NSInteger section) {
    return section >= kAbilityTotals ? 35 : 0;
}

std::optional<CGFloat> OVPersonalAbilityViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return 0;
}

// The range check keeps the index into the four titles between 0 and 3; the player and card
// sections get no header view, in line with their header height of 0.
Ref<UIView> OVPersonalAbilityViewController::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                             NSInteger section) {
    if (section < kAbilityTotals || section > kAbilityHeroes) return nullptr;
    return OVRecordPageRows::sectionHeader(kAbilityHeaders[section - kAbilityTotals], tableView.bounds().width());
}

// The card row coming into view is the signal to refill the chart and the positions, which sit in
// a later section. This works even if the chart row is not on screen, because both views are
// members of the page; a reload that displays the card again brings in the new answer.
void OVPersonalAbilityViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell&,
                                                               const NSIndexPath& indexPath) {
    if (indexPath.section() == kAbilityCard) refreshChartAndPositions();
}

void OVPersonalAbilityViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
