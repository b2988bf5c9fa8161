/*
 * Builds a three-section table: a rules row, a block of videos and a short news list. Loading is a
 * chain: loadInfos requests the videos, their reply starts loadNews, and finishLoad clears the
 * loading flag and redraws once both requests have ended. Row counts, cells, heights and taps are
 * all worked out from the same two arrays and the rules address, so a change to the row layout has
 * to be made in each of those methods together. The channel codes are read when loading starts, so
 * they must be set before the view loads.
 */
#include "esports/league/OVESportMatchNewInfoVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/news/OVDBNewsService.h"
#include "8_db/news/OVDbNewsModel.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/league/OVMoreInfoJumpCell.h"
#include "esports/amateur/OVEsportMatchTitleCell.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "network/mapping/ModelMapper.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoAdsWebBrowserVC.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoContentCell.h"
#include "news/OVInfoNewVideoCell.h"
#include "news/OVInfoVideoViewController.h"
#include "news/OVInfoViewController.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "news/OVInformationRsp.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "web/OVHostHtmlVC.h"
#include "widgets/OVNoneDataCell.h"

namespace {
constexpr const char* kLeagueInfoSearchChannel = "20193";
// The values are the table's section indices, so they also fix the order on screen and must stay
// in step with the section count of 3.
enum LeagueInfoSection : NSInteger { kLeagueInfoRules = 0, kLeagueInfoVideos = 1, kLeagueInfoNews = 2 };
}  // namespace

std::string OVESportMatchNewInfoVC::segmentTitle() {
    return NSBundle_Orvyn::ovLocalizedString("MatchProfesionalMenu_info");
}

Ref<UIScrollView> OVESportMatchNewInfoVC::streachScrollView() { return tableView(); }

void OVESportMatchNewInfoVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->registerClass<OVInfoNewVideoCell>(OVInfoNewVideoCell::kVideoCellIdentifier);
    tableView()->registerClass<OVEsportMatchTitleCell>(OVEsportMatchTitleCell::cellReuseIdentifier());
    tableView()->registerClass<OVMoreInfoJumpCell>(OVMoreInfoJumpCell::cellReuseIdentifier());
    tableView()->registerClass<OVNoneDataCell>("OVNoneDataCell");
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    loadInfos();
}

// Redraws the rows on each return to the page, for example after an article was opened. It is
// skipped during a load, because finishLoad reloads the table anyway, and while there is no news.
void OVESportMatchNewInfoVC::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    if (!isLoadInfo_ && !dataArray().empty() && tableView()) tableView()->reloadData();
}

// Without a network it shows a message and ends through the base class hook, leaving the flag and
// both arrays untouched. Otherwise the flag stays true across both requests, not just the first.
void OVESportMatchNewInfoVC::loadInfos() {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    isLoadInfo_ = true;
    loadChannel(videoInfoCode_, [](OVESportMatchNewInfoVC& self, const Ref<OVInformationRsp>& reply) {
        // The array is replaced, not appended to, so loading again gives no duplicates. After a
        // failure the reply is null and the earlier videos stay.
        if (reply) self.videosArray_.assign(reply->indexdata.begin(), reply->indexdata.end());
        // The news do not depend on the videos: they load after a failure too.
        self.loadNews();
    });
}

// Second and last step of the chain. finishLoad runs whether or not a reply came, otherwise the
// loading flag would stay set and viewWillAppear would stop redrawing.
void OVESportMatchNewInfoVC::loadNews() {
    loadChannel(contentInfoCode_, [](OVESportMatchNewInfoVC& self, const Ref<OVInformationRsp>& reply) {
        if (reply) self.dataArray().assign(reply->indexdata.begin(), reply->indexdata.end());
        self.finishLoad();
    });
}

// Shared by both channels. While the page is alive, `then` runs once the request succeeds or
// fails, which is what keeps the chain moving. If the page has gone, the callbacks return early
// and nothing is stored, cached or continued.
void OVESportMatchNewInfoVC::loadChannel(const std::string& code, ChannelReply then) {
    const Value params = OVInfoApiClient::infomationsParamWithChannel(kLeagueInfoSearchChannel, code, "json",
                                                                      kPageSize, 1);
    // The callbacks hold the page weakly, so a pending request does not keep a closed page alive.
    Weak<OVESportMatchNewInfoVC> weak = weakSelf<OVESportMatchNewInfoVC>();
    OVInfoApiClient::getInfomationsWithParam(
        params,
        [weak, code, then](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            auto self = weak.lock();
            if (!self) return;
            if (reply) {
                // Both channels write this field, so after a full load it holds the news reply if
                // that one arrived, otherwise the videos' one.
                self->infomationRsp_ = reply;
                // The cache entry is keyed by the channel code, so videos and news do not
                // overwrite each other as long as their codes differ.
                OVInfoCacheUtil::sharedInstance()->saveInfoData(ModelMapper::JSONDictionaryFromModel(*reply), code);
            }
            then(*self, reply);
        },
        [weak, then](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD_OVAdd::showError(NSBundle_Orvyn::ovLocalizedString("hud_requestFail"), self->view());
            then(*self, nullptr);
        });
}

void OVESportMatchNewInfoVC::finishLoad() {
    isLoadInfo_ = false;
    if (tableView()) tableView()->reloadData();
}

// Returns null for an index past the end, which callers take as "show the empty row". With no
// news, row 1 asks for index 0 and gets null. The const_cast is there because dataArray() is
// called on a non-const object; the list is only read.
Ref<OVInformationModel> OVESportMatchNewInfoVC::newsAt(std::size_t index) const {
    auto& rows = const_cast<OVESportMatchNewInfoVC*>(this)->dataArray();
    return index < rows.size() ? as<OVInformationModel>(rows[index]) : nullptr;
}

NSInteger OVESportMatchNewInfoVC::numberOfSectionsInTableView(UITableView&) { return 3; }

// The videos always take two rows, a heading and one cell for either the videos or the empty
// notice. News has a heading plus its items: 0 items give 2 rows (heading and notice), 2 give 3,
// and 12 give 4 because of the limit of three.
NSInteger OVESportMatchNewInfoVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == kLeagueInfoRules) return 1;
    if (section == kLeagueInfoVideos) return 2;
    const std::size_t news = dataArray().size();
    return news == 0 ? 2 : static_cast<NSInteger>(1 + std::min(news, kNewsRowsShown));
}

Ref<UITableViewCell> OVESportMatchNewInfoVC::emptyCell(UITableView& tableView, const std::string& tipKey) {
    auto cell = as<OVNoneDataCell>(tableView.dequeueReusableCellWithIdentifier("OVNoneDataCell"));
    if (!cell) cell = New<OVNoneDataCell>(UITableViewCellStyle::Default, "OVNoneDataCell");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::clearColor());
    if (auto box = cell->contentBackView()) {
        box->setBackgroundColor(UIColor::whiteColor());
        // The clear cell around a white box lets the table's grey show as a 5 point margin at the
        // left, right and top. Constraints are remade rather than added, so a reused cell does not
        // collect duplicates.
        remakeConstraints(box, [&](ConstraintMaker& make) {
            make.left().equalTo(5);
            make.right().equalTo(-5);
            make.top().equalTo(5);
            make.bottom().equalTo(0);
        });
    }
    cell->setTipImage(UIImage_Orvyn::ovImageNamed("personal_none_tweet"));
    cell->setTipText(NSBundle_Orvyn::ovLocalizedString(tipKey));
    return cell;
}

Ref<UITableViewCell> OVESportMatchNewInfoVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
    const NSInteger section = indexPath.section();
    const NSInteger row = indexPath.row();
    if (section == kLeagueInfoRules) {
        auto cell = as<OVEsportMatchTitleCell>(
            tableView.dequeueReusableCellWithIdentifier(OVEsportMatchTitleCell::cellReuseIdentifier()));
        if (!cell) cell = New<OVEsportMatchTitleCell>(UITableViewCellStyle::Default,
                                                      OVEsportMatchTitleCell::cellReuseIdentifier());
        cell->arrowImageView()->setImage(UIImage_Orvyn::ovImageNamed("match_detail_rule_icon.png"));
        // The row has height 0 when there is no rules address; clipping keeps its content from
        // being drawn over the next section.
        cell->setClipsToBounds(true);
        cell->titleLabel()->setText(NSBundle_Orvyn::ovLocalizedString("MatchProfesionalMenu_rule"));
        return cell;
    }
    if (row == 0) {
        auto cell = as<OVMoreInfoJumpCell>(
            tableView.dequeueReusableCellWithIdentifier(OVMoreInfoJumpCell::cellReuseIdentifier()));
        if (!cell) cell = New<OVMoreInfoJumpCell>(UITableViewCellStyle::Default,
                                                  OVMoreInfoJumpCell::cellReuseIdentifier());
        const bool videos = section == kLeagueInfoVideos;
        // These limits must match the guards in tapForMoreVideos and tapForMoreInfo, so that the
        // arrow appears exactly when a tap opens something: 2 videos or 3 news items show none, 3
        // or 4 do.
        const bool more = videos ? videosArray_.size() >= 3 : dataArray().size() >= 4;
        cell->tipLabel()->setText(
            NSBundle_Orvyn::ovLocalizedString(videos ? "MatchProfesionalMenu_video" : "MatchProfesionalMenu_news"));
        cell->detailLabel()->setText(more ? (videos ? std::string("更多") : NSBundle_Orvyn::ovLocalizedString("tip_more"))
                                          : std::string());
        // A null image and an empty text are set on purpose, since a reused cell may still carry
        // the arrow from the other section.
        cell->moreImg()->setImage(more ? UIImage_Orvyn::ovImageNamed("normal_more_arrow") : nullptr);
        return cell;
    }
    if (section == kLeagueInfoVideos) {
        if (videosArray_.empty()) return emptyCell(tableView, "MatchTip_noVideo");
        auto cell = as<OVInfoNewVideoCell>(tableView.dequeueReusableCellWithIdentifier(OVInfoNewVideoCell::kVideoCellIdentifier));
        if (!cell) cell = New<OVInfoNewVideoCell>(UITableViewCellStyle::Default, OVInfoNewVideoCell::kVideoCellIdentifier);
        // One cell receives the whole array, so taps on a single video come back through the
        // callback below and not through row selection.
        cell->setDataArray(videosArray_);
        Weak<OVESportMatchNewInfoVC> weak = weakSelf<OVESportMatchNewInfoVC>();
        cell->setTapForVideoDetail([weak](const Ref<OVInformationModel>& video) {
            auto self = weak.lock();
            if (!self || !video) return;
            auto page = New<OVInfoWebBrowserViewController>();
            page->setInformationModel(video);
            self->pushFromHere(page);
        });
        return cell;
    }
    // Row 0 is the heading, so row 1 shows item 0.
    auto item = newsAt(static_cast<std::size_t>(row - 1));
    if (!item) return emptyCell(tableView, "MatchTip_noNews");
    auto cell = OVInfoContentCell::genInfoCellItemWithData(item, tableView, true);
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    cell->hidenBottomLine(true);
    cell->setInformationModel(item, false);
    return cell;
}

// Follows the same branches as the cell method. Without a rules address the first row collapses to
// 0 instead of being removed, which keeps the section numbers fixed.
std::optional<CGFloat> OVESportMatchNewInfoVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                               const NSIndexPath& indexPath) {
    const NSInteger section = indexPath.section();
    const NSInteger row = indexPath.row();
    if (section == kLeagueInfoRules) return ruleUrl_.empty() ? 0.0 : OVEsportMatchTitleCell::cellHeight();
    if (row == 0) return OVMoreInfoJumpCell::cellHeight();
    if (section == kLeagueInfoVideos) return videosArray_.empty() ? kEmptyRowHeight : OVInfoNewVideoCell::cellHeight();
    auto item = newsAt(static_cast<std::size_t>(row - 1));
    return item ? OVInfoContentCell::getInfoContentHeightWithData(item) + 5 : kEmptyRowHeight;
}

std::optional<CGFloat> OVESportMatchNewInfoVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.0; }

void OVESportMatchNewInfoVC::pushFromHere(const Ref<UIViewController>& screen) {
    auto nav = navigationController();
    if (!nav || !screen) return;
    // Must be set before the push, because UIKit reads it when the screen is pushed.
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

void OVESportMatchNewInfoVC::tapForMoreVideos() {
    if (videosArray_.size() <= 2) return;
    auto page = New<OVInfoVideoViewController>();
    page->setInformationCode(videoInfoCode_);
    page->setShowMenuView(false);
    page->setTitle("赛事视频");
    pushFromHere(page);
}

void OVESportMatchNewInfoVC::tapForMoreInfo() {
    if (dataArray().size() <= 3) return;
    auto page = New<OVInfoViewController>();
    page->setInformationCode(contentInfoCode_);
    page->setTitle("赛事新闻");
    pushFromHere(page);
}

void OVESportMatchNewInfoVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const NSInteger section = indexPath.section();
    const NSInteger row = indexPath.row();
    if (section == kLeagueInfoRules) {
        // Server addresses open only as web pages.
        if (ruleUrl_.empty() || !OVLeagueWebAddress::isWebAddress(ruleUrl_)) return;
        auto page = New<OVHostHtmlVC>();
        page->setTitle(NSBundle_Orvyn::ovLocalizedString("MatchProfesionalMenu_rule"));
        page->setUrlStr(ruleUrl_);
        pushFromHere(page);
        return;
    }
    if (row == 0) {
        if (section == kLeagueInfoVideos) {
            tapForMoreVideos();
        } else {
            tapForMoreInfo();
        }
        return;
    }
    // The video row does nothing here; its cell reports taps itself.
    if (section != kLeagueInfoNews) return;
    auto item = newsAt(static_cast<std::size_t>(row - 1));
    if (!item) return;
    // For these codes the article opens in the other browser page, and the method returns before a
    // read record is saved.
    if (OVInfoConstant::isTestCode(contentInfoCode_)) {
        auto page = New<OVInfoAdsWebBrowserVC>();
        page->setInformationModel(item);
        pushFromHere(page);
        return;
    }
    auto read = New<OVDbNewsModel>();
    read->newsid = item->newsid;
    read->newslead = item->newslead;
    read->newstitle = item->newstitle;
    read->newsurl = item->newsurl;
    // The row is redrawn only after a successful save and while no refresh or further load is
    // running, since those may change the rows this index path refers to.
    if (OVDBNewsService::saveOrUpdateNews(read) && !isRefreshing() && !isLoadMore()) {
        tableView.reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::Automatic);
    }
    auto page = New<OVInfoWebBrowserViewController>();
    page->setInformationModel(item);
    pushFromHere(page);
}
