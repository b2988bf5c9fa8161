/*
 * Loads a user's follow list page by page and shows it in lettered sections. The first appearance
 * starts a refresh; replies go into the flat dataArray(), a background pass groups a copy of it,
 * and the result returns to the main queue as data_ and section_, which the table methods read.
 * Paging therefore counts dataArray(), while rows come from data_. Section 0 is an empty place for
 * the search symbol, so section numbers match title positions and lie one above group positions.
 */
#include "social/corps/OVCorpsFollowListVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "core/DispatchQueue.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCorpsScreens.h"
#include "social/corps/OVCropsInviteJoinCell.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewHeaderFooterView.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

constexpr const char* kFollowListRowIdentifier = "OVCropsInviteJoinCell";
constexpr const char* kFollowListHeaderIdentifier = "OVAttenHeaderView";

}  // namespace

const Ref<UISearchBar>& OVCorpsFollowListVC::mSearchBar() {
    // Made on first use, because the placeholder comes from a pure virtual method and so cannot be
    // fetched while the base class is being constructed.
    if (!mSearchBar_) {
        // A bar as wide as the screen and as high as bars are.
        mSearchBar_ = New<UISearchBar>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), UISearchBar::kHeight});
        mSearchBar_->setDelegate(weakSelf<OVCorpsFollowListVC>());
        mSearchBar_->setPlaceholder(searchPlaceholder());
        mSearchBar_->layer()->setBorderWidth(0.5);
        mSearchBar_->layer()->setBorderColor(UIColor_HexString::colorWithRed(220, 220, 220));
        mSearchBar_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    }
    return mSearchBar_;
}

const Ref<OVPersonalNoneReplyView>& OVCorpsFollowListVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂无好友哦~");
    }
    return noneDataView_;
}

void OVCorpsFollowListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    UIViewController_PopGesture::setInteractivePopDisabled(selfRef<UIViewController>(), true);
    const auto& table = tableView();
    table->registerHeaderFooterClass<UITableViewHeaderFooterView>(kFollowListHeaderIdentifier);
    table->registerClass<OVCropsInviteJoinCell>(kFollowListRowIdentifier);
    // The bar is the table's header view and not a row, so it scrolls with the list without
    // counting in any section.
    table->setTableHeaderView(mSearchBar());
    const Weak<OVCorpsFollowListVC> weak = weakSelf<OVCorpsFollowListVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshFollow();
    });
}

void OVCorpsFollowListVC::viewWillAppearOnce(bool animated) {
    OVBaseMoreViewController::viewWillAppearOnce(animated);
    beginingRefresh();
}

void OVCorpsFollowListVC::loadFollow(bool refresh) {
    // One load at a time: a second page asked for while the first is on its
    // way would start at the wrong place.
    if (isLoading_) return;
    isLoading_ = true;
    // The next page starts at the number of users already held: with 40 loaded, it asks from 40.
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Weak<OVCorpsFollowListVC> weak = weakSelf<OVCorpsFollowListVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_5ParamsWithuid(uid_, start, kFollowPageSize, 0), "1-5",
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared on both success and failure; if either path left it set, every later load
            // would return at once.
            self->isLoading_ = false;
            self->afterRequstBeforeReloadData();
            // A reply of another type leaves the list, footer and background as they were.
            if (auto rsp = std::dynamic_pointer_cast<OVTweetUserAttentionModelRsp>(reply)) {
                std::vector<Ref<NSObject>> page(rsp->data.begin(), rsp->data.end());
                // The old users go only once the new page is here, so a failed refresh keeps the
                // list.
                if (refresh) self->dataArray().clear();
                self->dataArray().insert(self->dataArray().end(), page.begin(), page.end());
                // A full page means there may be more. 20 users keep the footer, 7 remove it; a
                // list of exactly 40 needs a third, empty load to find its end.
                if (static_cast<std::int64_t>(page.size()) >= kFollowPageSize) {
                    self->addFooterRefreshBlock([weak] {
                        if (auto again = weak.lock()) again->loadMoreFollow();
                    });
                } else {
                    self->removeFooterView();
                }
                // The empty-list view shows only while no user is held; a null background takes it
                // away again.
                self->tableView()->setBackgroundView(self->dataArray().empty() ? Ref<UIView>(self->noneDataView())
                                                                               : Ref<UIView>());
            }
            // Rows change only when this pass finishes, since the table reads data_ and not the
            // array just filled.
            self->buildPrepareData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoading_ = false;
            self->tableView()->setBackgroundView(self->dataArray().empty() ? Ref<UIView>(self->noneDataView())
                                                                           : Ref<UIView>());
            self->afterRequstBeforeReloadData();
        });
}

void OVCorpsFollowListVC::buildPrepareData() {
    // A snapshot for the background queue, so that later loads can change dataArray() while the
    // grouping runs.
    auto copy = std::make_shared<OVCorpsFollowGrouping::Users>();
    for (const auto& item : dataArray()) {
        if (auto user = std::dynamic_pointer_cast<OVTweetUserAttentionModel>(item)) copy->push_back(user);
    }
    // If pass 1 groups 20 users and pass 2 groups 40 but ends first, pass 1 comes back with 1
    // against a current 2 and is dropped.
    const std::uint64_t generation = ++groupingGeneration_;
    const Weak<OVCorpsFollowListVC> weak = weakSelf<OVCorpsFollowListVC>();
    // Each nickname needs a pinyin lookup, work that would otherwise hold up scrolling on the main
    // queue.
    DispatchQueue::global()->async([weak, copy, generation] {
        auto groups = std::make_shared<std::vector<OVCorpsFollowGrouping::Users>>(
            OVCorpsFollowGrouping::getAttenDataBy(*copy));
        auto titles = std::make_shared<std::vector<std::string>>(OVCorpsFollowGrouping::getAttenSectionBy(*groups));
        DispatchQueue::main()->async([weak, groups, titles, generation] {
            auto self = weak.lock();
            // An older pass that ends late must not replace a newer one.
            if (!self || generation != self->groupingGeneration_) return;
            // Both fields are replaced in the same main-queue block as the reload, so the table
            // never sees groups with the titles of another pass.
            self->data_ = std::move(*groups);
            self->section_ = std::move(*titles);
            self->tableView()->reloadData();
        });
    });
}

void OVCorpsFollowListVC::inviteFrieds(std::int64_t uid) {
    // Without a team an empty team id is passed on.
    OVCorpsScreens::inviteUser(view(), teamModel_ ? teamModel_->teamId : std::string(), uid);
}

// Section 1 maps to data_[0]. Section 0 and positions past the end give null, which callers must
// test. The pointer leads into data_, so it must not be kept beyond the current call: the next
// grouping replaces that storage.
const Ref<OVTweetUserAttentionModel>* OVCorpsFollowListVC::userAt(const NSIndexPath& indexPath) const {
    const auto section = indexPath.section();
    if (section < 1 || static_cast<std::size_t>(section) > data_.size()) return nullptr;
    const auto& group = data_[static_cast<std::size_t>(section - 1)];
    const auto row = static_cast<std::size_t>(indexPath.row());
    return row < group.size() ? &group[row] : nullptr;
}

NSInteger OVCorpsFollowListVC::numberOfSectionsInTableView(UITableView&) {
    // One more than the groups, for the search symbol's empty section: three groups make four
    // sections, matching the four titles in section_.
    return static_cast<NSInteger>(data_.size()) + 1;
}

NSInteger OVCorpsFollowListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 1 || static_cast<std::size_t>(section) > data_.size()) return 0;
    return static_cast<NSInteger>(data_[static_cast<std::size_t>(section - 1)].size());
}

Ref<UITableViewCell> OVCorpsFollowListVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCropsInviteJoinCell>(
        table.dequeueReusableCellWithIdentifier(kFollowListRowIdentifier, indexPath));
    const auto* user = userAt(indexPath);
    // With no user at this position the cell goes back unfilled.
    if (!cell || !user) return cell;
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    cell->setModel(*user, true);
    const Weak<OVCorpsFollowListVC> weak = weakSelf<OVCorpsFollowListVC>();
    // Copied by value, so the block does not depend on the `user` pointer, which a regrouping
    // would leave dangling.
    const std::int64_t uid = (*user)->uid;
    // Set on every pass, since a reused cell still carries the block of its former row.
    cell->setInviteBlcok([weak, uid](const Ref<NSObject>&) {
        if (auto self = weak.lock()) self->inviteFrieds(uid);
    });
    return cell;
}

std::optional<CGFloat> OVCorpsFollowListVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVCorpsScreens::inviteRowHeight();
}

std::optional<CGFloat> OVCorpsFollowListVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : 22;
}

Ref<UIView> OVCorpsFollowListVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (section == 0) return nullptr;
    auto header = table.dequeueReusableHeaderFooterViewWithIdentifier(kFollowListHeaderIdentifier);
    header->contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    header->textLabel()->setFont(UIFont::systemFontOfSize(14.5));
    header->textLabel()->setTextColor(UIColor::grayColor());
    const auto index = static_cast<std::size_t>(section);
    // section_ already has the search symbol at 0, so the section number is used without the shift
    // that data_ needs. Past the end the title is empty.
    header->textLabel()->setText(index < section_.size() ? section_[index] : std::string());
    return header;
}

std::vector<std::string> OVCorpsFollowListVC::sectionIndexTitlesForTableView(UITableView&) { return section_; }

NSInteger OVCorpsFollowListVC::tableViewSectionForSectionIndexTitle(UITableView&, const std::string&, NSInteger index) {
    // The search symbol leads to the search bar, not to a section.
    return index == 0 ? -1 : index;
}

void OVCorpsFollowListVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Opens the user's page for the tapped row; a position without a user is only deselected.
    if (const auto* user = userAt(indexPath)) OVCorpsScreens::pushUserHome(navigationController(), (*user)->uid);
}
