/*
 * Shows one paged charm list for a user, a team or the overall ranking, over one of three periods.
 * The uid, list type and period must be set before the view loads, because the first request
 * starts in viewDidLoad(). Header and footer blocks both lead to loadPage(), whose reply replaces
 * or extends dataArray_ and then decides which of the two controls stay. The table reads that
 * array directly: section 0 is the column headings and section 1 the records.
 */
#include "social/charm/OVCharmContriListViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetGiftOtherSendOrderModel.h"
#include "community/model/OVTweetGiftOtherSendOrderModelRsp.h"
#include "container/OVSegmentPageViewController.h"
#include "container/OVSegmentStripeStyle.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "social/charm/OVCharmContriListCell.h"
#include "social/gift/OVGiftSendDetailViewController.h"
#include "uikit/ConstraintMaker.h"
#include "social/gift/OVScreenTipHud.h"
#include "uikit/ProgressHUD.h"
#include "uikit/RefreshAutoStateFooter.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

std::string charmListText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Returns 0 when nobody is signed in. A page without a user also has uid 0, so callers must rule
// out 0 before they take equal uids to mean "my own list".
std::int64_t charmListSignedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}

}  // namespace

OVCharmContriListViewController::OVCharmContriListViewController() = default;
OVCharmContriListViewController::~OVCharmContriListViewController() = default;

void OVCharmContriListViewController::styleSegmentBar(OVSegmentPageViewController& container) {
    const auto& bar = container.segmentControl();
    // Without a segment bar there is nothing to style.
    if (!bar) return;
    const auto blue = UIColor_HexString::colorWithHexString("0x36a6fa");
    // The bar spans the container's view (laid out later, so not its own bounds).
    OVSegmentStripeStyle::applyUnderTitles(*bar, container.view()->bounds().width(), blue, 3,
                                           {UIFont::systemFontOfSize(16), UIColor_HexString::colorWithHexString("0x333333")},
                                           {UIFont::systemFontOfSize(16), blue});
    OVSegmentStripeStyle::addBaseLine(*bar, blue);
}

// Makes three pages that differ only in title and period. titleKeys must hold three keys; period 1
// takes titleKeys[0] and period 3 takes titleKeys[2].
std::vector<Ref<UIViewController>> OVCharmContriListViewController::periodPages(std::int64_t listType,
                                                                                std::int64_t uid,
                                                                                const char* const titleKeys[3]) {
    std::vector<Ref<UIViewController>> pages;
    for (int period = 1; period <= 3; ++period) {
        auto page = New<OVCharmContriListViewController>();
        page->setTitle(charmListText(titleKeys[period - 1]));
        page->setUid(uid);
        page->setCharmType(period);
        page->setListType(listType);
        pages.push_back(page);
    }
    return pages;
}

// Built on first use, so any method may call it without caring whether the view has loaded.
const Ref<UITableView>& OVCharmContriListViewController::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor::clearColor());
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        auto self = selfRef<OVCharmContriListViewController>();
        // Passed as weak references because the controller owns the table; strong ones would keep
        // both alive.
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        // Registering the class lets the table create record cells by itself when none is free for
        // reuse.
        tableView_->registerClass<OVCharmContriListCell>(kCellIdentifier);
    }
    return tableView_;
}

// Built once, so the list type, the uid and the signed-in user as they stand at the first empty
// result fix the inset for good.
const Ref<UIView>& OVCharmContriListViewController::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<UIView>();
        auto inner = New<OVPersonalNoneReplyView>();
        inner->tip1()->setText(charmListText("tip_none_charm"));
        noneDataView_->addSubview(inner);
        double inset = 0;
        // On a user's contributor list the tip starts 145 points down for the signed-in user's own
        // page and 200 for someone else's, or when uid_ is 0. Other lists use 0.
        if (listType_ == kListUserContributors) inset = uid_ == charmListSignedInUid() && uid_ != 0 ? 145 : 200;
        makeConstraints(inner, [&](ConstraintMaker& make) {
            make.top().equalTo(inset);
            make.left().right().bottom().equalTo(noneDataView_);
        });
    }
    return noneDataView_;
}

Ref<UIScrollView> OVCharmContriListViewController::streachScrollView() { return tableView(); }

void OVCharmContriListViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    view()->addSubview(tableView());
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    const Weak<OVCharmContriListViewController> weak = weakSelf<OVCharmContriListViewController>();
    // The table holds the header and the header its block, so a strong capture would keep the page
    // alive in a cycle.
    auto header = OVRefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->loadPage(true);
    });
    UIScrollView_Refresh::setHeader(*tableView(), header);
    // Starts the first load through the header's block; nothing else here requests the first page.
    // No footer is added yet, as it is not known whether there is a second page.
    header->beginRefreshing();
}

void OVCharmContriListViewController::addTableViewFooter() {
    // A footer already in place is kept, so one full page after another does not rebuild it.
    if (UIScrollView_Refresh::footer(*tableView())) return;
    const Weak<OVCharmContriListViewController> weak = weakSelf<OVCharmContriListViewController>();
    auto footer = OVMoreFooter::footerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->loadPage(false);
    });
    footer->setBackgroundColor(UIColor::clearColor());
    UIScrollView_Refresh::setFooter(*tableView(), footer);
}

void OVCharmContriListViewController::removeTableViewFooter() { UIScrollView_Refresh::setFooter(*tableView(), nullptr); }

// The tip is the table's background, so the heading row stays visible above it even when there are
// no records.
void OVCharmContriListViewController::updateBackgroundView() {
    tableView()->setBackgroundView(dataArray_.empty() ? noneDataView() : nullptr);
}

void OVCharmContriListViewController::showAutoHideTip(const std::string& text) {
    OVScreenTipHud::showAutoHideTip(hud_, view(), text);
}

// Requests one page. A refresh starts at 0 and any other load at the number of records held, so
// with 40 rows the next request starts at 40.
void OVCharmContriListViewController::loadPage(bool isRefresh) {
    const std::int64_t start = isRefresh ? 0 : static_cast<std::int64_t>(dataArray_.size());
    Value params;
    std::string method;
    // The list type selects both the parameter builder and the matching method name, which have to
    // stay paired. The ranking is not tied to a user, so it sends no uid.
    switch (listType_) {
        case kListUserContributors:
            params = OVTweetApiClient::buildV2_7_3ParamsWithUid(uid_, start, kPageSize, charmType_);
            method = "7-3";
            break;
        case kListTeamContributors:
            params = OVTweetApiClient::buildV2_12_5ParamWithUid(uid_, start, kPageSize, charmType_);
            method = "12-5";
            break;
        case kListRanking:
            params = OVTweetApiClient::buildV2_7_6ParamsWithStart(start, kPageSize, charmType_);
            method = "7-6";
            break;
        default:
            return;
    }
    // A request may outlast the page; its reply is then dropped instead of keeping the page alive.
    const Weak<OVCharmContriListViewController> weak = weakSelf<OVCharmContriListViewController>();
    OVTweetApiClient::basePostWithParam(
        params, method,
        [weak, isRefresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            auto& table = *self->tableView();
            // The spinner is stopped before the reply is examined, so a refused reply ends it too.
            if (isRefresh) {
                if (auto header = UIScrollView_Refresh::header(table)) header->endRefreshing();
            } else if (auto footer = UIScrollView_Refresh::footer(table)) {
                footer->endRefreshing();
            }
            const auto rsp = std::dynamic_pointer_cast<OVTweetGiftOtherSendOrderModelRsp>(reply);
            // A reply of another type counts as a failure, like a non-zero code. The server's own
            // message is shown if it has one, otherwise the general text.
            if (!rsp || rsp->code != 0) {
                self->showAutoHideTip(rsp && !rsp->msg.empty() ? rsp->msg : charmListText("hud_requestFail"));
                // A refused first page may be pulled again.
                if (isRefresh) self->updateBackgroundView();
                return;
            }
            if (isRefresh) {
                // A first page replaces the rows, while later pages are appended in the order they
                // arrive.
                self->dataArray_ = rsp->data;
            } else {
                self->dataArray_.insert(self->dataArray_.end(), rsp->data.begin(), rsp->data.end());
            }
            table.reloadData();
            // A full page suggests that more follow, and a shorter one is the last. If the total
            // is an exact multiple of the page size, one more request returns no rows and then
            // removes the footer.
            if (static_cast<std::int64_t>(rsp->data.size()) >= kPageSize) {
                self->addTableViewFooter();
            } else {
                self->removeTableViewFooter();
            }
            if (isRefresh) {
                // Once the first page has arrived the header goes, so the list can no longer be
                // pulled to refresh; after a failure it stays for another try.
                UIScrollView_Refresh::setHeader(table, nullptr);
                // Needed only for a first page: appending to a list that has rows cannot change
                // whether it is empty.
                self->updateBackgroundView();
            }
        },
        [weak, isRefresh](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // Nothing in dataArray_ changes on a failed request, so a repeated footer load asks
            // for the same start again.
            auto self = weak.lock();
            if (!self) return;
            auto& table = *self->tableView();
            if (isRefresh) {
                if (auto header = UIScrollView_Refresh::header(table)) header->endRefreshing();
                self->updateBackgroundView();
            } else if (auto footer = UIScrollView_Refresh::footer(table)) {
                footer->endRefreshing();
            }
            self->showAutoHideTip(charmListText("hud_requestFail"));
        });
}

NSInteger OVCharmContriListViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVCharmContriListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // The heading row is there even when the list is empty.
    return section == 0 ? 1 : static_cast<NSInteger>(dataArray_.size());
}

Ref<UITableViewCell> OVCharmContriListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        // No class is registered in tableView() for this identifier, so the cell is built by hand
        // when none can be reused. A reused one returns as it is, because its texts do not depend
        // on a record.
        auto cell = table.dequeueReusableCellWithIdentifier(kTitleCellIdentifier);
        if (cell) return cell;
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, kTitleCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        auto content = cell->contentView();
        // The ranking shows a total, the other lists a contribution, so only the third heading
        // varies.
        const char* third = listType_ == kListRanking ? "charmValue" : "charm_contribution";
        const std::pair<const char*, NSTextAlignment> columns[] = {
            {"rank", NSTextAlignment::Left}, {"name", NSTextAlignment::Center}, {third, NSTextAlignment::Right}};
        // All three labels span the same full width less 10 points on each side; only their
        // alignment puts them left, centre and right.
        for (const auto& [key, alignment] : columns) {
            auto label = New<UILabel>();
            label->setText(charmListText(key));
            label->setFont(UIFont::systemFontOfSize(14));
            label->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
            label->setTextAlignment(alignment);
            content->addSubview(label);
            makeConstraints(label, [&](ConstraintMaker& make) {
                make.top().bottom().equalTo(content);
                make.left().equalTo(10);
                make.right().equalTo(-10);
            });
        }
        auto line = New<UIView>();
        line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xcccccc"));
        content->addSubview(line);
        makeConstraints(line, [&](ConstraintMaker& make) {
            make.left().right().bottom().equalTo(content);
            make.height().equalTo(0.5);
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVCharmContriListCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // The bounds check keeps a row number beyond the current records from reading past the array.
    if (cell && row < dataArray_.size()) cell->dispDataWithData(dataArray_[row]);
    return cell;
}

std::optional<CGFloat> OVCharmContriListViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                       const NSIndexPath& indexPath) {
    // The 55 points match the record cell's layout: a 45-point avatar with 5 above and 5 below.
    return indexPath.section() == 0 ? 30 : 55;
}

void OVCharmContriListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Taps on the heading row are ignored, and so is a row that no longer has a record.
    if (indexPath.section() != 1 || row >= dataArray_.size()) return;
    const auto& record = dataArray_[row];
    Ref<UIViewController> page;
    // If uid_ is 7 and user 7 is signed in, tapping giver 12 opens the gifts sent from 12 to 7.
    // For any other viewer the same tap opens 12's home page. The check for 0 keeps a signed-out
    // viewer of a page without a uid from passing as its owner.
    if (uid_ != 0 && uid_ == charmListSignedInUid()) {
        auto records = New<OVGiftSendDetailViewController>();
        records->setUserName(record->nickname);
        records->setSenderUid(record->uid);
        records->setReceiverUid(uid_);
        // Only the team list marks the receiver as a team.
        records->setIsClan(listType_ == kListTeamContributors ? 1 : 0);
        page = records;
    } else {
        page = OVTweetHomeVC::getUserOrClanHomeVCWithUid(record->uid);
    }
    // The lookup may give no page, and then the tap has no effect.
    if (!page) return;
    page->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}
