/*
 * Drives one table whose content depends on the chosen option. A tap on the bar sets type_, then
 * either reloads the table or starts requests whose replies fill recentDict_, hornerDict_ or
 * teamsVSArray_ before the reload. The row count, cell and height methods each branch on type_ and
 * read the same stored lists, so a change to the row layout has to be made in all three. Recent
 * matches and honours take one section per team and ask for both teams together, while the other
 * two options use a single section.
 */
#include "esports/betinfo/OVEsportBetDetailAnalysisVC.h"

#include <memory>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betinfo/OVEsportAnalysisOptionsView.h"
#include "esports/betinfo/OVEsportGainsRecordCell.h"
#include "esports/betinfo/OVEsportMatchInfoCompareCell.h"
#include "esports/betinfo/OVEsportRecentRecordCell.h"
#include "esports/betinfo/OVEsportRecentRecordHeaderCell.h"
#include "esports/betinfo/OVEsportRecentRecordVC.h"
#include "esports/betinfo/OVEsportRecordMoreInfoCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "esports/model/OVEsportTeamVSModelDataRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "social/corps/OVCropsHonerCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "widgets/OVNoneDataCell.h"

OV_REGISTER_CLASS(OVEsportBetDetailAnalysisVC);

void OVEsportBetDetailAnalysisVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    // Used by the height method to measure rows, so it has to exist before the table asks for its
    // first height.
    heights_ = New<TemplateCellHeightCalculator>();
    setupConteView();
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto& table = *tableView();
    // The identifiers must match those used for dequeuing and measuring below, because the
    // dequeued cells are cast and then used without a null check.
    table.registerClass<OVEsportMatchInfoCompareCell>("OVEsportMatchInfoCompareCell");
    table.registerClass<OVCropsHonerCell>("OVCropsHonerCell");
    table.registerClass<OVEsportRecentRecordCell>("OVEsportRecentRecordCell");
    table.registerClass<OVEsportRecentRecordHeaderCell>("OVEsportRecentRecordHeaderCell");
    table.registerClass<OVEsportRecordMoreInfoCell>("OVEsportRecordMoreInfoCell");
    table.registerClass<OVNoneDataCell>("OVNoneDataCell");
    table.registerClass<OVEsportGainsRecordCell>("OVEsportGainsRecordCell");
}

void OVEsportBetDetailAnalysisVC::setupConteView() {
    auto bar = optionsView();
    // The page owns the bar, so the bar gets only a weak reference back to it.
    bar->setDelegate(Weak<OVEsportAnalysisOptionsViewDelegate>(selfRef<OVEsportBetDetailAnalysisVC>()));
    view()->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.top().equalTo(view()).offset(2);
        make.height().equalTo(50);
    });
    // The table starts below the bar at 2 + 50 + 6 = 58 from the top of the view.
    makeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.top().equalTo(bar->layoutBottom()).offset(6);
    });
}

void OVEsportBetDetailAnalysisVC::reloadData() {
    // The owner may call this while there is no table yet; the call then does nothing.
    if (tableView()) tableView()->reloadData();
}

const Ref<OVEsportAnalysisOptionsView>& OVEsportBetDetailAnalysisVC::optionsView() {
    // Created on first use, so the bar can be reached before viewDidLoad adds it to the view.
    // Later calls return the same one.
    if (!optionsView_) optionsView_ = New<OVEsportAnalysisOptionsView>();
    return optionsView_;
}

void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForDataCompare(OVEsportAnalysisOptionsView&) {
    type_ = kDataCompare;
    reloadData();
}

void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForRecentRecord(OVEsportAnalysisOptionsView&) {
    type_ = kRecentRecord;
    // Lists already loaded are shown again without a request, and one team's list is enough for
    // that. If neither team had any matches the map is still empty, and the next switch to this
    // option asks again.
    if (recentDict_.empty()) {
        requestForAllRecent();
    } else {
        reloadData();
    }
}

void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForHistory(OVEsportAnalysisOptionsView&) {
    // Unlike the two options with a list per team, the head-to-head record is asked for each time
    // this option is chosen.
    type_ = kHistory;
    loadGainsRecord();
}

void OVEsportBetDetailAnalysisVC::esportAnalysisOptionsViewDidTapForHoner(OVEsportAnalysisOptionsView&) {
    type_ = kHoner;
    // The same rule as for recent matches: a request goes out only while no honours are stored for
    // either team.
    if (hornerDict_.empty()) {
        requestForAllTeamHoner();
    } else {
        reloadData();
    }
}

std::string OVEsportBetDetailAnalysisVC::sideKeyOf(const std::string& teamId) const {
    // The conditional mixes a reference with nullptr, so it yields a temporary copy whose life
    // this const reference extends. The same form is used in the other methods that allow for a
    // missing bet.
    const auto& match = betModel_ ? betModel_->match : nullptr;
    if (!match) return {};
    if (match->leftTeam && match->leftTeam->teamId == teamId) return kLeftTeamKey;
    if (match->rightTeam && match->rightTeam->teamId == teamId) return kRightTeamKey;
    return {};
}

Ref<OVEsportTeamModel> OVEsportBetDetailAnalysisVC::teamOfSection(NSInteger section) const {
    const auto& match = betModel_ ? betModel_->match : nullptr;
    if (!match) return nullptr;
    // Section 0 is the left team and any other section the right one, the same split that
    // entryCount and the cell methods use for their keys.
    return section == 0 ? match->leftTeam : match->rightTeam;
}

namespace {

// Runs `done` once both sides have answered; a side without a team id
// counts as answered at once. Both requests go out from the main thread,
// where the client answers too.
void analysisForBothSides(const Ref<OVEsportMatchModel>& match,
                          const std::function<void(const std::string&, std::function<void()>)>& request,
                          std::function<void()> done) {
    // The counter is shared by both copies of finish and starts at 2 before the first request, so
    // an answer for the left team can't run done early. With no left id, finish drops it to 1 at
    // once and the right team's answer brings it to 0. With neither id, done runs before this
    // function returns. Each request must therefore call its callback exactly once.
    auto pending = std::make_shared<int>(2);
    auto finish = [pending, done = std::move(done)] {
        if (--*pending == 0) done();
    };
    for (const auto& team : {match->leftTeam, match->rightTeam}) {
        const std::string id = team ? team->teamId : std::string();
        if (id.empty()) {
            finish();
        } else {
            request(id, finish);
        }
    }
}

}  // namespace

void OVEsportBetDetailAnalysisVC::requestForAllRecent() {
    if (!betModel_ || !betModel_->match) return;
    // Hidden again by the closing callback below, which runs once both teams are accounted for,
    // whether their requests succeeded or failed.
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVEsportBetDetailAnalysisVC> weak = weakSelf<OVEsportBetDetailAnalysisVC>();
    analysisForBothSides(
        betModel_->match,
        [weak](const std::string& id, std::function<void()> complete) {
            // If the page is gone the request is skipped and the count never reaches 0. That
            // leaves nothing undone, as the closing callback only touches the page.
            if (auto self = weak.lock()) self->loadRecentRecordWithTeamId(id, std::move(complete));
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            self->reloadData();
        });
}

void OVEsportBetDetailAnalysisVC::loadRecentRecordWithTeamId(const std::string& teamId, std::function<void()> complete) {
    Weak<OVEsportBetDetailAnalysisVC> weak = weakSelf<OVEsportBetDetailAnalysisVC>();
    OVMatchApiClient::queryEsportSchedulesWithTeamId(
        teamId, 0, 0, 10,
        [weak, teamId, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            auto reply = std::dynamic_pointer_cast<OVEsportMatchModelRsp>(object);
            // A reply of another type, without data or with no matches stores nothing, so
            // entryCount reports -1 for that team and its section shows the no-data row.
            if (self && reply && reply->data && !reply->data->matches.empty()) {
                // The side is worked out when the reply arrives, against the bet held at that
                // moment. A reply for a team that is no longer in the match finds no key and is
                // dropped.
                const std::string key = self->sideKeyOf(teamId);
                if (!key.empty()) self->recentDict_[key] = reply->data->matches;
            }
            // Called outside the check, so that an unusable reply also counts as an answer.
            // Otherwise the progress display would stay up.
            complete();
        },
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { complete(); });
}

void OVEsportBetDetailAnalysisVC::requestForAllTeamHoner() {
    if (!betModel_ || !betModel_->match) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVEsportBetDetailAnalysisVC> weak = weakSelf<OVEsportBetDetailAnalysisVC>();
    analysisForBothSides(
        betModel_->match,
        [weak](const std::string& id, std::function<void()> complete) {
            // Works like the recent matches: both teams' requests share one counter, and the table
            // is reloaded once after the second answer.
            if (auto self = weak.lock()) self->requestForSingleTemaHoner(id, std::move(complete));
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            self->reloadData();
        });
}

void OVEsportBetDetailAnalysisVC::requestForSingleTemaHoner(const std::string& teamId, std::function<void()> complete) {
    Weak<OVEsportBetDetailAnalysisVC> weak = weakSelf<OVEsportBetDetailAnalysisVC>();
    OVMatchApiClient::queryEsportClanHonerWithTeamId(
        teamId, 0, 0, 10,
        [weak, teamId, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            auto raw = std::dynamic_pointer_cast<ValueObject>(object);
            // This reply arrives as a raw value that the honour model parses. Only a non-empty
            // result for a team still in the match is stored, so a key in hornerDict_ means there
            // is something to list.
            if (self && raw) {
                auto honours = OVEsportTeamHonorModel::honorsFromReply(raw->value);
                const std::string key = self->sideKeyOf(teamId);
                if (honours && !honours->empty() && !key.empty()) self->hornerDict_[key] = *honours;
            }
            complete();
        },
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { complete(); });
}

void OVEsportBetDetailAnalysisVC::loadGainsRecord() {
    if (!betModel_ || !betModel_->match) {
        // Without a match there is nothing to ask for, but the table still has to switch to this
        // option, where it shows the no-data row if no records are held.
        reloadData();
        return;
    }
    const auto& match = betModel_->match;
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVEsportBetDetailAnalysisVC> weak = weakSelf<OVEsportBetDetailAnalysisVC>();
    // One request covers both teams, so no counter is needed. A missing team is sent as an empty
    // id.
    OVMatchApiClient::queryTeamGameRecordsWithLeftTeam(
        match->leftTeam ? match->leftTeam->teamId : std::string(),
        match->rightTeam ? match->rightTeam->teamId : std::string(), 0, 100,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            auto reply = std::dynamic_pointer_cast<OVEsportTeamVSModelRsp>(object);
            // An empty or unusable reply leaves the records already held in place, and so does a
            // failed request.
            if (reply && reply->data && !reply->data->datas.empty()) self->teamsVSArray_ = reply->data->datas;
            self->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            self->reloadData();
        });
}

NSInteger OVEsportBetDetailAnalysisVC::entryCount(NSInteger section) const {
    const char* key = section == 0 ? kLeftTeamKey : kRightTeamKey;
    // Reads hornerDict_ for every option other than recent matches, so it is only meaningful for
    // the two options with a section per team.
    if (type_ == kRecentRecord) {
        auto found = recentDict_.find(key);
        return found == recentDict_.end() ? -1 : static_cast<NSInteger>(found->second.size());
    }
    auto found = hornerDict_.find(key);
    return found == hornerDict_.end() ? -1 : static_cast<NSInteger>(found->second.size());
}

NSInteger OVEsportBetDetailAnalysisVC::numberOfSectionsInTableView(UITableView&) {
    switch (type_) {
        case kDataCompare:
        case kHistory:
            return 1;
        case kRecentRecord:
        case kHoner:
            return 2;
        default:
            return 0;
    }
}

NSInteger OVEsportBetDetailAnalysisVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    switch (type_) {
        case kDataCompare: {
            const auto& match = betModel_ ? betModel_->match : nullptr;
            if (!match) return 0;
            // A computed height above 0 means there are figures to compare. The cell and height
            // methods repeat this test, and the three must agree. Without figures, a row appears
            // only when syncKelData is set, and that row is the no-data cell.
            if (OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(match->leftTeam, match->rightTeam) > 0) return 1;
            return match->syncKelData ? 1 : 0;
        }
        case kRecentRecord:
        case kHoner: {
            const NSInteger count = entryCount(section);
            // An absent list gives two rows, the team header and the no-data cell. Otherwise the
            // rows are header, title row and entries: 2 entries make 4 rows and 3 make 5. From 4
            // entries on there are 6 rows, with the first three entries in rows 2 to 4 and the
            // "more" row in row 5.
            if (count < 0) return 2;
            return count > 3 ? 6 : count + 2;
        }
        case kHistory:
            // Records come below a title row, so 3 records make 4 rows. With none, the single row
            // is the no-data cell.
            return teamsVSArray_.empty() ? 1 : static_cast<NSInteger>(teamsVSArray_.size()) + 1;
        default:
            return 0;
    }
}

Ref<UITableViewCell> OVEsportBetDetailAnalysisVC::createNoneDataCellWithTableView(UITableView& tableView,
                                                                                 const std::string& title) {
    auto cell = std::dynamic_pointer_cast<OVNoneDataCell>(tableView.dequeueReusableCellWithIdentifier("OVNoneDataCell"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::clearColor());
    // A reused cell has been through here before, so its constraints are replaced and not added a
    // second time.
    remakeConstraints(cell->contentBackView(), [&](ConstraintMaker& make) {
        make.edges().equalTo(cell->contentView()).insets({5, 5, 5, 5});
    });
    cell->contentBackView()->setBackgroundColor(UIColor::whiteColor());
    cell->setTipImage(UIImage_Orvyn::ovImageNamed("personal_none_tweet"));
    cell->setTipText(title);
    return cell;
}

void OVEsportBetDetailAnalysisVC::openMore(const Ref<OVEsportTeamModel>& team) {
    auto navigation = navigationController();
    // Only from a bet detail page on top of its stack.
    if (!navigation || !navigation->topViewController() ||
        navigation->topViewController()->className() != "OVEsportBetDetailNewVC") {
        return;
    }
    auto page = New<OVEsportRecentRecordVC>();
    page->setTeamModel(team);
    // The option number goes along as the type of the new page. The "more" row that leads here
    // exists only for recent matches and honours, so the title below needs just two forms.
    page->setType(static_cast<int>(type_));
    const std::string name = team ? team->name : std::string();
    page->setTitle(type_ == kRecentRecord ? name + "的战绩" : name + "的荣誉");
    navigation->pushViewController(page, true);
}

Ref<UITableViewCell> OVEsportBetDetailAnalysisVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    const NSInteger row = indexPath.row();
    const auto& match = betModel_ ? betModel_->match : nullptr;
    if (type_ == kDataCompare) {
        if (match && OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(match->leftTeam, match->rightTeam) > 0) {
            auto cell = std::dynamic_pointer_cast<OVEsportMatchInfoCompareCell>(
                tableView.dequeueReusableCellWithIdentifier("OVEsportMatchInfoCompareCell"));
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            cell->setLeftTeamInfo(match->leftTeam, match->rightTeam);
            return cell;
        }
        return createNoneDataCellWithTableView(tableView, "暂无数据!");
    }
    if (type_ == kHistory) {
        if (teamsVSArray_.empty()) return createNoneDataCellWithTableView(tableView, "暂无双方对战记录!");
        if (row == 0) {
            // The cell used for honours also serves as the title row of the head-to-head list,
            // filled by setNoneInfo and not from a record.
            auto titles = std::dynamic_pointer_cast<OVCropsHonerCell>(tableView.dequeueReusableCellWithIdentifier("OVCropsHonerCell"));
            titles->hidenBottomLine(false);
            titles->setNoneInfo();
            return titles;
        }
        auto cell = std::dynamic_pointer_cast<OVEsportGainsRecordCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGainsRecordCell"));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->hidenBottomLine(false);
        cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        cell->setBackgroundColor(UIColor::whiteColor());
        // Row 0 is the title row, so row 1 shows record 0.
        cell->displayData(teamsVSArray_[static_cast<std::size_t>(row - 1)], betModel_);
        return cell;
    }
    // Recent matches and honours: one section per side.
    const auto team = teamOfSection(indexPath.section());
    const std::string teamId = team ? team->teamId : std::string();
    if (row == 0) {
        auto header = std::dynamic_pointer_cast<OVEsportRecentRecordHeaderCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportRecentRecordHeaderCell"));
        header->displayInfoWithModel(team);
        return header;
    }
    const NSInteger count = entryCount(indexPath.section());
    // Must come before the lookups below, since at throws for a side that has no list.
    if (count <= 0) return createNoneDataCellWithTableView(tableView, type_ == kRecentRecord ? "暂无战绩!" : "暂无荣誉!");
    // Row 5 exists only when there are more than 3 entries, so it can't be mistaken for an entry
    // row.
    if (row == 5) {
        auto more = std::dynamic_pointer_cast<OVEsportRecordMoreInfoCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportRecordMoreInfoCell"));
        Weak<OVEsportBetDetailAnalysisVC> weak = weakSelf<OVEsportBetDetailAnalysisVC>();
        // Set on every use, because a reused row may still hold the other team. The page is
        // captured weakly, as it holds the table and, through it, this cell.
        more->tapForMoreInfomation = [weak, team] {
            if (auto self = weak.lock()) self->openMore(team);
        };
        return more;
    }
    const char* key = indexPath.section() == 0 ? kLeftTeamKey : kRightTeamKey;
    if (type_ == kRecentRecord) {
        auto cell = std::dynamic_pointer_cast<OVEsportRecentRecordCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportRecentRecordCell"));
        // Row 1 is the title row and passes no entry; rows 2 to 4 show entries 0 to 2. The
        // conditional evaluates only the chosen side, so row 1 never indexes with -1.
        cell->displayInfoWithInfo(row == 1 ? nullptr : recentDict_.at(key)[static_cast<std::size_t>(row - 2)], teamId);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVCropsHonerCell>(tableView.dequeueReusableCellWithIdentifier("OVCropsHonerCell"));
    cell->hidenBottomLine(false);
    cell->setNewInfoWithHonorModel(row == 1 ? nullptr : hornerDict_.at(key)[static_cast<std::size_t>(row - 2)]);
    return cell;
}

std::optional<CGFloat> OVEsportBetDetailAnalysisVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                    const NSIndexPath& indexPath) {
    // The branches follow the cell method case by case, so that each height belongs to the cell
    // really shown. The no-data cell is 120 high under every option.
    const NSInteger row = indexPath.row();
    const auto& match = betModel_ ? betModel_->match : nullptr;
    if (type_ == kDataCompare) {
        const float height =
            match ? OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(match->leftTeam, match->rightTeam) : 0;
        return height > 0 ? height : 120;
    }
    if (type_ == kHistory) {
        if (teamsVSArray_.empty()) return 120;
        if (row == 0) return 35;
        auto record = teamsVSArray_[static_cast<std::size_t>(row - 1)];
        // The height comes from filling a cell with the record and measuring it, so longer content
        // gives a taller row; the result is never below 40.
        const CGFloat measured =
            heights_->heightForCellWithIdentifier(tableView, "OVEsportGainsRecordCell", [&](UITableViewCell& cell) {
                if (auto r = dynamic_cast<OVEsportGainsRecordCell*>(&cell)) r->displayData(record);
            });
        return std::max<CGFloat>(measured, 40);
    }
    if (row == 0) return OVEsportRecentRecordHeaderCell::cellHeight();
    const NSInteger count = entryCount(indexPath.section());
    // The fixed rows are settled first: no-data, title row, then "more". Only rows 2 to 4 get past
    // these checks, which keeps the row - 2 index within the list.
    if (count <= 0) return 120;
    if (row == 1) return 35;
    if (row == 5) return OVEsportRecordMoreInfoCell::cellHeight();
    const char* key = indexPath.section() == 0 ? kLeftTeamKey : kRightTeamKey;
    const auto team = teamOfSection(indexPath.section());
    if (type_ == kRecentRecord) {
        auto entry = recentDict_.at(key)[static_cast<std::size_t>(row - 2)];
        return heights_->heightForCellWithIdentifier(tableView, "OVEsportRecentRecordCell", [&](UITableViewCell& cell) {
            if (auto r = dynamic_cast<OVEsportRecentRecordCell*>(&cell)) r->displayInfoWithInfo(entry, team ? team->teamId : "");
        });
    }
    auto honour = hornerDict_.at(key)[static_cast<std::size_t>(row - 2)];
    return heights_->heightForCellWithIdentifier(tableView, "OVCropsHonerCell", [&](UITableViewCell& cell) {
        if (auto r = dynamic_cast<OVCropsHonerCell*>(&cell)) {
            // The line is switched on here as in the cell method, so the measured cell is set up
            // like the one shown.
            r->hidenBottomLine(false);
            r->setNewInfoWithHonorModel(honour);
        }
    });
}
