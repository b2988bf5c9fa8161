/*
 * Shows the schedule of one match as a table with a section for each loaded round. viewDidLoad
 * starts a refresh, getUnpMatchSchedules asks the server for a page, and takePage merges the reply
 * into the base class's dataArray. The table callbacks then read that list through roundAt, so
 * section numbers are plain indexes into dataArray. Row numbers follow one rule shared by the
 * count, cell and height callbacks: matches first, then one row for bye teams. Blocks given to
 * requests, cells and buttons hold the page weakly. The match id and bracket URL should be set
 * before the view loads.
 */
#include "6_util/UIImage+Orvyn.h"
#include "esports/amateur/OVEsportUnpMatchScheduleVC.h"

#include "6_util/UIColor+HexString.h"
#include "base/OVBaseHeaderFooterView.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurListSupport.h"
#include "esports/amateur/OVEsportMatchByeClanCell.h"
#include "esports/amateur/OVEsportMatchScheduleCell.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "social/corps/OVCropsDetailVC.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "web/OVHostHtmlVC.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportUnpMatchScheduleVC);

namespace {
// A team whose status equals this value gets a message instead of its detail page, see
// toCropsDetailWithClan.
constexpr NSInteger kUnpScheduleDissolvedStatus = 2;
}  // namespace

const Ref<OVPersonalNoneReplyView>& OVEsportUnpMatchScheduleVC::noneDataView() {
    // Built on first use and then kept, so both reply handlers of getUnpMatchSchedules hand over
    // the same view.
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂时没有赛程哦~");
    }
    return noneDataView_;
}

std::vector<Ref<OVEsportMatchUnpScheduleModel>> OVEsportUnpMatchScheduleVC::rounds() {
    std::vector<Ref<OVEsportMatchUnpScheduleModel>> out;
    for (const auto& row : dataArray()) {
        // Entries of another class are skipped, so an index into this result need not equal the
        // section number; use roundAt for sections.
        if (auto round = std::dynamic_pointer_cast<OVEsportMatchUnpScheduleModel>(row)) out.push_back(round);
    }
    return out;
}

Ref<OVEsportMatchUnpScheduleModel> OVEsportUnpMatchScheduleVC::roundAt(NSInteger section) {
    // A section outside the list and an entry of another class both give null, so callers have one
    // case to test. The sign is tested before the cast because a negative number would turn into a
    // huge unsigned one.
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray().size()) return nullptr;
    return std::dynamic_pointer_cast<OVEsportMatchUnpScheduleModel>(dataArray()[static_cast<std::size_t>(section)]);
}

NSInteger OVEsportUnpMatchScheduleVC::rowsOfRound(const OVEsportMatchUnpScheduleModel& round) {
    // Three matches with bye teams make 4 rows, rows 0 to 2 for the matches and row 3 for the
    // byes. However many teams have a bye, they share that one row.
    return static_cast<NSInteger>(round.unprofessionalMatch.size()) + (round.luckyTeams.empty() ? 0 : 1);
}

UIInterfaceOrientationMask OVEsportUnpMatchScheduleVC::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

void OVEsportUnpMatchScheduleVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("赛程");
    auto table = tableView();
    // Cells must be registered before the refresh below can fill the table. The identifiers have
    // to match those dequeued in tableViewCellForRowAtIndexPath, which uses the cell it gets
    // straight away.
    table->registerClass<OVMatchSchedule8Cell>("OVMatchSchedule8Cell");
    table->registerClass<OVEsportMatchByeClanCell>(OVEsportMatchByeClanCell::cellReuseIdentifier());
    table->registerClass<OVEsportMatchScheduleCell>(OVEsportMatchScheduleCell::cellReuseIdentifier());
    table->registerHeaderFooterClass<OVBaseHeaderFooterView>(kSectionHeaderId);
    // The blocks below are kept by objects that belong to the page, so a strong reference in them
    // could keep the page alive after it is closed.
    const Weak<OVEsportUnpMatchScheduleVC> weak = weakSelf<OVEsportUnpMatchScheduleVC>();
    addHeaderRefreshBlock([weak] {
        if (auto page = weak.lock()) page->getUnpMatchSchedules(true);
    });
    removeFooterView();
    table->setBackgroundColor(UIColor::clearColor());
    beginingRefresh();
    // Tested once, while the view loads: a URL set later adds no button, though a tap on an
    // existing button reads the value current at that time.
    if (!againstPlanURL_.empty()) {
        auto item = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("esport_against_pic"), UIBarButtonItemStyle::Plain,
                                         selfRef<NSObject>(), [weak](UIBarButtonItem&) {
                                             if (auto page = weak.lock()) page->matchScheduleClicked();
                                         });
        item->setAccessibilityLabel("对阵图");
        navigationItem()->setRightBarButtonItem(item);
    }
}

void OVEsportUnpMatchScheduleVC::getUnpMatchSchedules(bool isRefresh) {
    // When loading is not allowed the method ends before anything is sent, so neither reply
    // handler runs.
    if (!OVEsportAmateurListSupport::canLoad(*this)) return;
    // The offset counts rounds, not matches. With 20 rounds loaded the next page is asked for at
    // offset 20, while a refresh starts again at 0.
    const std::int64_t offset = isRefresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Weak<OVEsportUnpMatchScheduleVC> weak = weakSelf<OVEsportUnpMatchScheduleVC>();
    // The offset is worked out when this block runs, not now, so it fits whatever the list holds
    // by then.
    const auto loadMore = [weak] {
        if (auto self = weak.lock()) self->getUnpMatchSchedules(false);
    };
    OVMatchApiClient::queryUnpMatchSchedulesWithMatchId(
        matchId_, offset, kPageSize,
        [weak, isRefresh, loadMore](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            // Runs before the list is touched, and for good, bad and failed replies alike, so that
            // each outcome finishes the request.
            page->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportMatchUnpScheduleModelRsp>(reply);
            // A reply of another class or one that is not good leaves the rounds already loaded in
            // place.
            if (rsp && rsp->isGood()) {
                // A refresh without data empties the list.
                const auto received = rsp->data ? rsp->data->unprofessionalSchedules
                                                : std::vector<Ref<OVEsportMatchUnpScheduleModel>>{};
                OVEsportAmateurListSupport::takePage(*page, received, isRefresh, kPageSize, loadMore);
            }
            // Outside the test above, because a bad reply to the first request also leaves a list
            // that may be empty.
            OVEsportAmateurListSupport::showEmptyState(*page, page->noneDataView());
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            page->afterRequstBeforeReloadData();
            // A failed request changes no rounds; only the empty state is brought up to date.
            OVEsportAmateurListSupport::showEmptyState(*page, page->noneDataView());
        });
}

void OVEsportUnpMatchScheduleVC::matchScheduleClicked() {
    // Called before the checks, so a tap counts even when no page opens.
    OVBaseViewController::eventEsportGuessDetailSchedule();
    // The bracket is a server address: a plain web page, never another scheme.
    const std::string lower = str::lowercase(againstPlanURL_);
    if (!str::hasPrefix(lower, "http://") && !str::hasPrefix(lower, "https://")) return;
    auto nav = navigationController();
    if (!nav) return;
    auto page = New<OVHostHtmlVC>();
    page->setIsNeedChangeOrigin(true);
    page->setUrlStr(againstPlanURL_);
    nav->pushViewController(page, true);
}

void OVEsportUnpMatchScheduleVC::toCropsDetailWithClan(const Ref<OVEsportTeamModel>& clan) {
    // A missing team and a team without an id share the message for a dissolved one, as there is
    // no id to open the detail page with.
    if (!clan || clan->teamId.empty() || clan->status == kUnpScheduleDissolvedStatus) {
        OVHudUtil::showText("战队已经解散");
        return;
    }
    auto nav = navigationController();
    if (!nav) return;
    auto detail = New<OVCropsDetailVC>();
    detail->setTeamId(clan->teamId);
    nav->pushViewController(detail, true);
}

NSInteger OVEsportUnpMatchScheduleVC::numberOfSectionsInTableView(UITableView&) {
    // Counts raw entries rather than rounds(), to stay in step with roundAt. An entry of another
    // class becomes a section with no rows and an empty title.
    return static_cast<NSInteger>(dataArray().size());
}

NSInteger OVEsportUnpMatchScheduleVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    auto round = roundAt(section);
    return round ? rowsOfRound(*round) : 0;
}

Ref<UITableViewCell> OVEsportUnpMatchScheduleVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
    auto round = roundAt(indexPath.section());
    const auto row = static_cast<std::size_t>(indexPath.row());
    const Weak<OVEsportUnpMatchScheduleVC> weak = weakSelf<OVEsportUnpMatchScheduleVC>();
    // Rows below the match count are matches and the one after them is the bye row.
    // tableViewHeightForRowAtIndexPath must use the same test.
    if (round && row < round->unprofessionalMatch.size()) {
        auto cell = std::dynamic_pointer_cast<OVMatchSchedule8Cell>(
            tableView.dequeueReusableCellWithIdentifier("OVMatchSchedule8Cell"));
        cell->setEsportMatchData(round->unprofessionalMatch[row], false);
        // The blocks are set each time a cell is handed out, since cells are reused. This one
        // takes the match from the cell instead of capturing an index, which a reload could make
        // stale.
        cell->matchGuessBlock = [weak](const Ref<NSObject>& shown) {
            auto page = weak.lock();
            auto match = std::dynamic_pointer_cast<OVEsportMatchModel>(shown);
            if (page && match) OVMatchScheduleRoutes::openLatestBet(page->navigationController(), match->toLatestBetUrl);
        };
        cell->liveBlock = [weak](const std::string& url) {
            auto page = weak.lock();
            if (!page) return;
            auto nav = page->navigationController();
            // Dropped while another screen is on top of the page.
            if (!nav || nav->topViewController().get() != page.get()) return;
            OVMatchScheduleRoutes::openWebPage(nav, url);
        };
        // Copies the block, so it must come after liveBlock is set; video links then get the same
        // check for a covered page.
        cell->videoBlock = cell->liveBlock;
        cell->jumpToTeamHome = [weak](std::int64_t uid) {
            if (auto page = weak.lock()) OVMatchScheduleRoutes::openTeamHome(page->navigationController(), uid);
        };
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVEsportMatchByeClanCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportMatchByeClanCell::cellReuseIdentifier()));
    // Without a round the cell gets an empty list, which also replaces the teams a reused cell
    // showed before.
    cell->showByeClans(round ? round->luckyTeams : std::vector<Ref<OVEsportTeamModel>>{});
    cell->setClanClick([weak](const Ref<OVEsportTeamModel>& team) {
        if (auto page = weak.lock()) page->toCropsDetailWithClan(team);
    });
    return cell;
}

std::optional<CGFloat> OVEsportUnpMatchScheduleVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                   const NSIndexPath& indexPath) {
    auto round = roundAt(indexPath.section());
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Same split as in tableViewCellForRowAtIndexPath: match rows take a height computed from
    // their match, the bye row a fixed one.
    if (round && row < round->unprofessionalMatch.size()) {
        return OVMatchSchedule8Cell::cellHeightWithEsportMatch(round->unprofessionalMatch[row]);
    }
    return OVEsportMatchByeClanCell::kCellHeight;
}

Ref<UIView> OVEsportUnpMatchScheduleVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    auto header = std::dynamic_pointer_cast<OVBaseHeaderFooterView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(kSectionHeaderId));
    if (!header) return nullptr;
    auto content = header->contentView();
    content->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto label = header->tipLabel();
    label->setBackgroundColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    // Headers are reused, so the constraints are made anew instead of piling up on each pass. In a
    // header 40 high the two offsets of 5 leave a white label 30 high between grey strips.
    remakeConstraints(label, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop()).offset(5);
        make.bottom().equalTo(content->layoutBottom()).offset(-5);
        make.left().right().equalTo(content);
    });
    auto round = roundAt(section);
    // Set even without a round, or a reused header would keep the name of another section.
    label->setText(round ? round->name : "");
    return header;
}

std::optional<CGFloat> OVEsportUnpMatchScheduleVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return kSectionHeaderHeight;
}
