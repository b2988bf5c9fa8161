/*
 * Shows the week's free heroes as a grid in section 0 and a paged news feed in section 1. Both
 * start from caches and are then refreshed from the network, each on its own path. Hero lists are
 * parsed and looked up in the database on a background queue, then handed to showWeek on the main
 * queue, which keeps them in week_. The table callbacks derive the grid from week_ through
 * gridForToday each time, so a change of day takes effect at the next reload without a new
 * download.
 */
#include "gamedata/browser/free/OVFreeHeroViewController.h"

#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/free/OVFreeHeroScriptClient.h"
#include "gamedata/browser/free/OVFreeHeroWeek.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoContentCell.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "news/OVInformationRsp.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVFreeHeroViewController);

namespace {

// Starting from an explicit array stores an empty list as an array and not as null.
Value freeHeroNameArray(const std::vector<std::string>& names) {
    Value array = Value::array();
    for (const auto& name : names) array.push_back(name);
    return array;
}
}  // namespace

// The free-hero code is the default; the screen builder below may replace it before the view
// loads, and viewDidLoad already uses it for the cache lookup.
OVFreeHeroViewController::OVFreeHeroViewController() : informationCode_(OVInfoConstant::sharedInstance()->freeCode()) {}

// Cached content is requested first, so the page can fill before the network answers. The refresh
// block is installed before beginingRefresh is called.
void OVFreeHeroViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    loadCacheInfo();
    loadFreeHeroCache();
    Weak<OVFreeHeroViewController> weakSelf = selfRef<OVFreeHeroViewController>();
    addHeaderRefreshBlock([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        // The hero script is fetched only for a free-week code, whereas the news feed is reloaded
        // on each refresh.
        if (OVInfoConstant::isFreeWeekHeroCode(self->informationCode_)) self->LoadFreehero();
        self->loadInfomation(true);
    });
    removeFooterView();
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setHeaderBackColor(UIColor::clearColor());
    beginingRefresh();
}

// Without a network only a message appears and the current content stays. Otherwise a refresh
// starts only if the cache helper reports this code as due.
void OVFreeHeroViewController::controllerViewScrollToShow() {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText("网络不可用");
        return;
    }
    if (OVInfoCacheUtil::sharedInstance()->shouldUpdateForInfoCode(informationCode_)) beginingRefresh();
}

void OVFreeHeroViewController::controllerViewForceUpdate() { beginingRefresh(); }

// Looks up all four lists in the database, so it is called from the background queue. The names
// are moved into the result last, because the lookups still read them.
OVFreeHeroViewController::Week OVFreeHeroViewController::resolve(OVFreeHeroLists names) {
    Week week;
    week.dbheroZmOld = OVDBHeroService::getHerosByShortNames(names.heroZmOld);
    week.dbheroZmNew = OVDBHeroService::getHerosByShortNames(names.heroZmNew);
    week.dbheroZmVipOld = OVDBHeroService::getHerosByShortNames(names.heroZmVipOld);
    week.dbheroZmVipNew = OVDBHeroService::getHerosByShortNames(names.heroZmVipNew);
    week.names = std::move(names);
    return week;
}

// Both callers are on the main queue, so the flag and week_ need no lock.
void OVFreeHeroViewController::showWeek(Week week, bool fromScript) {
    // A cache read that ends after the script's lists arrived is older than
    // them: it is dropped.
    if (!fromScript && scriptListsArrived_) return;
    if (fromScript) scriptListsArrived_ = true;
    week_ = std::move(week);
    if (tableView()) tableView()->reloadData();
}

// Goes from the download to a background queue for running the script and the lookups, then back
// to the main queue to save and show. If the download or the script fails, it stops early and
// leaves the current week and the cache untouched.
void OVFreeHeroViewController::LoadFreehero() {
    Weak<OVFreeHeroViewController> weakSelf = selfRef<OVFreeHeroViewController>();
    OVFreeHeroScriptClient::getFreeheroWithBlock([weakSelf](const std::optional<std::string>& script) {
        if (!script) return;
        DispatchQueue::global()->async([weakSelf, text = *script] {
            auto lists = OVFreeHeroLists::fromScript(text);
            if (!lists) return;
            Week week = resolve(*lists);
            // The lambda is mutable so that the captured week can be moved on into showWeek
            // instead of copied.
            DispatchQueue::main()->async([weakSelf, week = std::move(week)]() mutable {
                auto self = weakSelf.lock();
                if (!self) return;
                const auto& names = week.names;
                // Saving has to come before showWeek, because names refers into week, which is
                // moved away there.
                OVInfoCacheUtil::sharedInstance()->saveFreeHeroData(OVInfoCacheUtil::genFreeHeroDataWithZmOld(
                    freeHeroNameArray(names.heroZmOld), freeHeroNameArray(names.heroZmNew),
                    freeHeroNameArray(names.heroZmVipOld), freeHeroNameArray(names.heroZmVipNew),
                    Value(names.update)));
                self->showWeek(std::move(week), true);
            });
        });
    });
}

// Runs beside the first refresh, so either may finish first; showWeek settles which result stays.
// Cached data that is not a dictionary changes nothing.
void OVFreeHeroViewController::loadFreeHeroCache() {
    Weak<OVFreeHeroViewController> weakSelf = selfRef<OVFreeHeroViewController>();
    DispatchQueue::global()->async([weakSelf] {
        auto lists = OVFreeHeroLists::fromDictionary(OVInfoCacheUtil::sharedInstance()->getFreeHeroData());
        if (!lists) return;
        Week week = resolve(*lists);
        DispatchQueue::main()->async([weakSelf, week = std::move(week)]() mutable {
            if (auto self = weakSelf.lock()) self->showWeek(std::move(week), false);
        });
    });
}

OVFreeHeroViewController::Grid OVFreeHeroViewController::gridForToday() const {
    // Row content and row height both come from here, so they always agree.
    const bool useNew = OVFreeHeroWeek::usesNewListsToday(week_.names.update);
    const auto& everyone = useNew ? week_.dbheroZmNew : week_.dbheroZmOld;
    const auto& vipHeroes = useNew ? week_.dbheroZmVipNew : week_.dbheroZmVipOld;
    const auto& vipNames = useNew ? week_.names.heroZmVipNew : week_.names.heroZmVipOld;
    Grid grid;
    // Everyone's heroes come first, so VIP hero j sits at tile everyone.size() + j.
    grid.heroes = everyone;
    grid.heroes.insert(grid.heroes.end(), vipHeroes.begin(), vipHeroes.end());
    // Bands are found by comparing short names, not positions, so the lookup may return heroes in
    // another order or leave some out. With 10 heroes for everyone, VIP names {a, b} and VIP
    // heroes {b, a}, the pairs are (11, 0) and (10, 1). A name without a hero adds no pair.
    for (std::size_t band = 0; band < vipNames.size(); ++band) {
        for (std::size_t j = 0; j < vipHeroes.size(); ++j) {
            if (vipHeroes[j] && vipHeroes[j]->short_name.value_or("") == vipNames[band]) {
                grid.bands.emplace_back(everyone.size() + j, band);
            }
        }
    }
    return grid;
}

// Loads one page of news; refresh selects between reloading and fetching a further page, and the
// pager works out the page number. The code is copied so that the reply is saved under the code it
// was requested with.
void OVFreeHeroViewController::loadInfomation(bool refresh) {
    const std::int64_t pageNo = pager_.pageNoFor(refresh);
    Weak<OVFreeHeroViewController> weakSelf = selfRef<OVFreeHeroViewController>();
    const std::string code = informationCode_;
    OVInfoFeedPager::fetchPage(
        code, pageNo,
        [weakSelf, refresh, pageNo, code](const Ref<OVInformationRsp>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Called before the null check, and in the failure block too, so the request is
            // wrapped up even when there is nothing to show.
            self->afterRequstBeforeReloadData();
            if (!reply) return;
            self->infomationRsp_ = reply;
            const bool more = self->pager_.applyReply(self->dataArray(), *reply, refresh, pageNo);
            // Only the reply to a refresh is cached; further pages would otherwise overwrite the
            // start of the feed that loadCacheInfo shows at the next opening.
            if (refresh) {
                Value dictionary = ModelMapper::JSONDictionaryFromModel(*reply);
                if (dictionary.is_object()) OVInfoCacheUtil::sharedInstance()->saveInfoData(dictionary, code);
            }
            self->updateFooter(more);
            self->tableView()->reloadData();
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->afterRequstBeforeReloadData();
        });
}

// Feeds the saved reply through the pager, much as a network reply, so rows and footer are set
// before the first request returns. Without a usable cache it does nothing.
void OVFreeHeroViewController::loadCacheInfo() {
    auto reply = OVInfoFeedPager::replyFromCache(OVInfoCacheUtil::sharedInstance()->getInfoDataWithCode(informationCode_));
    if (!reply) return;
    infomationRsp_ = reply;
    const bool more = pager_.applyCache(dataArray(), *reply);
    tableView()->reloadData();
    updateFooter(more);
}

// The footer exists only while more pages are expected, so its presence is what allows
// loadInfomation(false) to be triggered.
void OVFreeHeroViewController::updateFooter(bool more) {
    if (more) {
        Weak<OVFreeHeroViewController> weakSelf = selfRef<OVFreeHeroViewController>();
        addFooterRefreshBlock([weakSelf] {
            if (auto self = weakSelf.lock()) self->loadInfomation(false);
        });
    } else {
        removeFooterView();
    }
}

void OVFreeHeroViewController::freeHeroCellDidSelectHeroModel(OVFreeHeroCell&, const Ref<OVHeroModel>& hero) {
    auto detail = New<OVGameHeroDetailViewController>(hero);
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

NSInteger OVFreeHeroViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

// The grid section has its one row even with no heroes; the cell then shows its title above empty
// space.
NSInteger OVFreeHeroViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVFreeHeroViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                             const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        auto cell = std::dynamic_pointer_cast<OVFreeHeroCell>(
            tableView.dequeueReusableCellWithIdentifier(OVFreeHeroCell::kReuseIdentifier));
        if (!cell) {
            cell = New<OVFreeHeroCell>(UITableViewCellStyle::Default, OVFreeHeroCell::kReuseIdentifier);
            cell->setBackgroundColor(UIColor::clearColor());
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            // Set once at creation, since a reused cell keeps its delegate. It is weak, so the
            // cell does not keep the page alive.
            cell->setDelegate(Weak<OVFreeHeroCellDelegate>(selfRef<OVFreeHeroViewController>()));
        }
        const auto grid = gridForToday();
        // setData must precede the bands: it replaces the tiles that the band indexes refer to.
        cell->setData(grid.heroes);
        for (const auto& [tile, band] : grid.bands) cell->setVIPAtIndex(tile, band);
        return cell;
    }
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row past the end, or an entry of another type, gives a null item, which is passed on to
    // the cell factory.
    auto item = row < dataArray().size() ? std::dynamic_pointer_cast<OVInformationModel>(dataArray()[row]) : nullptr;
    auto cell = OVInfoContentCell::genInfoCellItemWithData(item, tableView);
    if (cell) {
        cell->setInformationModel(item);
        cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    }
    return cell;
}

std::optional<CGFloat> OVFreeHeroViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                 const NSIndexPath& indexPath) {
    // The hero count comes from the same grid as the cell's tiles, so 18 heroes reserve five tile
    // rows.
    if (indexPath.section() == 0) return OVFreeHeroCell::getHeightForHeroNum(gridForToday().heroes.size());
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto item = row < dataArray().size() ? std::dynamic_pointer_cast<OVInformationModel>(dataArray()[row]) : nullptr;
    return OVInfoContentCell::getInfoContentHeightWithData(item);
}

void OVFreeHeroViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Taps in the grid section are handled by the tiles' own recognizers and arrive through
    // freeHeroCellDidSelectHeroModel.
    if (indexPath.section() != 1) return;
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= dataArray().size()) return;
    auto browser = New<OVInfoWebBrowserViewController>();
    browser->setHidesBottomBarWhenPushed(true);
    browser->setInformationModel(std::dynamic_pointer_cast<OVInformationModel>(dataArray()[row]));
    if (auto nav = navigationController()) nav->pushViewController(browser, true);
}

// The router's "/freeweek" screen.
OV_JUMP_SCREEN_BUILDER(OVFreeHeroViewController, [](const OVJumpScreenRequest& request) {
    auto page = New<OVFreeHeroViewController>();
    page->setTitle(request.text("title"));
    // An absent code leaves the constructor's default in place instead of replacing it with an
    // empty one.
    if (!request.text("informationCode").empty()) page->setInformationCode(request.text("informationCode"));
    page->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(page);
});
