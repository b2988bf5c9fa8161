#include "social/corps/OVCorpsAddMemberVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "esports/model/OVEsportTeamModel.h"
#include "device/popgesture/FullscreenPopGesture.h"
#include "social/corps/OVCorpMemberSearchVC.h"
#include "social/corps/OVCorpsScreens.h"
#include "social/corps/OVCropsInviteJoinCell.h"
#include "social/corps/OVSearchMembersObject.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewHeaderFooterView.h"
#include "uikit/UITableViewIndex.h"
#include "uikit/UITextField.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVCorpsAddMemberVC);

namespace {

constexpr const char* kAddMemberRowIdentifier = "OVCropsInviteJoinCell";
constexpr const char* kAddMemberHeaderIdentifier = "OVAttenHeaderView";
constexpr const char* kAddMemberSuggestionIdentifier = "UITableViewCell";

}  // namespace

const Ref<UISearchBar>& OVCorpsAddMemberVC::mSearchBar() {
    if (!mSearchBar_) {
        // A bar as wide as the screen and as high as bars are.
        mSearchBar_ = New<UISearchBar>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), UISearchBar::kHeight});
        mSearchBar_->setDelegate(weakSelf<OVCorpsAddMemberVC>());
        mSearchBar_->setPlaceholder("请搜索随纪全称/随纪UID/角色名称/游戏ID");
        mSearchBar_->layer()->setBorderWidth(0.5);
        mSearchBar_->layer()->setBorderColor(UIColor_HexString::colorWithRed(220, 220, 220));
        mSearchBar_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    }
    return mSearchBar_;
}

const Ref<UISearchDisplayController>& OVCorpsAddMemberVC::displayer() {
    if (!displayer_) {
        displayer_ = New<UISearchDisplayController>(mSearchBar(), weakSelf<UIViewController>());
        displayer_->setDelegate(weakSelf<OVCorpsAddMemberVC>());
        displayer_->setSearchResultsDataSource(weakSelf<OVCorpsAddMemberVC>());
        displayer_->setSearchResultsDelegate(weakSelf<OVCorpsAddMemberVC>());
        displayer_->searchResultsTableView()->registerClass<UITableViewCell>(kAddMemberSuggestionIdentifier);
    }
    return displayer_;
}

const Ref<OVPersonalNoneReplyView>& OVCorpsAddMemberVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂无好友哦~");
    }
    return noneDataView_;
}

void OVCorpsAddMemberVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("添加新成员");
    UIViewController_PopGesture::setInteractivePopDisabled(selfRef<UIViewController>(), true);
    const auto& table = tableView();
    table->registerHeaderFooterClass<UITableViewHeaderFooterView>(kAddMemberHeaderIdentifier);
    table->registerClass<OVCropsInviteJoinCell>(kAddMemberRowIdentifier);
    table->setTableHeaderView(mSearchBar());
    displayer();
    const Weak<OVCorpsAddMemberVC> weak = weakSelf<OVCorpsAddMemberVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshFollow();
    });
}

void OVCorpsAddMemberVC::viewWillAppearOnce(bool animated) {
    OVBaseMoreViewController::viewWillAppearOnce(animated);
    beginingRefresh();
}

void OVCorpsAddMemberVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    if (displayer_ && displayer_->isActive()) displayer_->setActive(false, true);
}

void OVCorpsAddMemberVC::loadFollow(bool refresh) {
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const Weak<OVCorpsAddMemberVC> weak = weakSelf<OVCorpsAddMemberVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_5ParamsWithuid(uid_, start, kFollowPageSize, 0), "1-5",
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            if (auto rsp = std::dynamic_pointer_cast<OVTweetUserAttentionModelRsp>(reply)) {
                std::vector<Ref<NSObject>> page(rsp->data.begin(), rsp->data.end());
                if (refresh) self->dataArray().clear();
                self->dataArray().insert(self->dataArray().end(), page.begin(), page.end());
                if (static_cast<std::int64_t>(page.size()) >= kFollowPageSize) {
                    self->addFooterRefreshBlock([weak] {
                        if (auto again = weak.lock()) again->loadMoreFollow();
                    });
                } else {
                    self->removeFooterView();
                }
                self->tableView()->setBackgroundView(self->dataArray().empty() ? Ref<UIView>(self->noneDataView())
                                                                               : Ref<UIView>());
            }
            self->buildPrepareData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->tableView()->setBackgroundView(self->dataArray().empty() ? Ref<UIView>(self->noneDataView())
                                                                           : Ref<UIView>());
            self->afterRequstBeforeReloadData();
        });
}

void OVCorpsAddMemberVC::buildPrepareData() {
    auto copy = std::make_shared<OVCorpsFollowGrouping::Users>();
    for (const auto& item : dataArray()) {
        if (auto user = std::dynamic_pointer_cast<OVTweetUserAttentionModel>(item)) copy->push_back(user);
    }
    const std::uint64_t generation = ++groupingGeneration_;
    const Weak<OVCorpsAddMemberVC> weak = weakSelf<OVCorpsAddMemberVC>();
    DispatchQueue::global()->async([weak, copy, generation] {
        auto groups = std::make_shared<std::vector<OVCorpsFollowGrouping::Users>>(
            OVCorpsFollowGrouping::getAttenDataBy(*copy));
        auto titles = std::make_shared<std::vector<std::string>>(OVCorpsFollowGrouping::getAttenSectionBy(*groups));
        DispatchQueue::main()->async([weak, groups, titles, generation] {
            auto self = weak.lock();
            // An older pass that ends late must not replace a newer one.
            if (!self || generation != self->groupingGeneration_) return;
            self->data_ = std::move(*groups);
            self->section_ = std::move(*titles);
            self->tableView()->reloadData();
        });
    });
}

void OVCorpsAddMemberVC::inviteFrieds(std::int64_t uid) {
    OVCorpsScreens::inviteUser(view(), teamModel_ ? teamModel_->teamId : std::string(), uid);
}

std::vector<Ref<OVSearchMembersObject>> OVCorpsAddMemberVC::searchResultFilter(const std::string& text) const {
    auto entries = OVSearchMembersObject::getSectionArray();
    for (const auto& entry : entries) {
        entry->info += text;
        entry->keyWord = text;
    }
    return entries;
}

void OVCorpsAddMemberVC::clearSearchingTableView() {
    resultSearchArray_.clear();
    if (displayer_) displayer_->searchResultsTableView()->reloadData();
}

bool OVCorpsAddMemberVC::isSuggestionTable(const UITableView& table) const {
    return displayer_ && &table == displayer_->searchResultsTableView().get();
}

// ---- tables ----

NSInteger OVCorpsAddMemberVC::numberOfSectionsInTableView(UITableView& table) {
    if (isSuggestionTable(table)) return 1;
    return static_cast<NSInteger>(data_.size()) + 1;
}

NSInteger OVCorpsAddMemberVC::tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) {
    if (isSuggestionTable(table)) return static_cast<NSInteger>(resultSearchArray_.size());
    if (section < 1 || static_cast<std::size_t>(section) > data_.size()) return 0;
    return static_cast<NSInteger>(data_[static_cast<std::size_t>(section - 1)].size());
}

Ref<UITableViewCell> OVCorpsAddMemberVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                        const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isSuggestionTable(table)) {
        auto cell = table.dequeueReusableCellWithIdentifier(kAddMemberSuggestionIdentifier, indexPath);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
        cell->textLabel()->setText(row < resultSearchArray_.size() ? resultSearchArray_[row]->info : std::string());
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVCropsInviteJoinCell>(
        table.dequeueReusableCellWithIdentifier(kAddMemberRowIdentifier, indexPath));
    const auto& group = data_[static_cast<std::size_t>(indexPath.section() - 1)];
    const auto& user = group[row];
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    cell->setModel(user, true);
    const Weak<OVCorpsAddMemberVC> weak = weakSelf<OVCorpsAddMemberVC>();
    const std::int64_t uid = user->uid;
    cell->setInviteBlcok([weak, uid](const Ref<NSObject>&) {
        if (auto self = weak.lock()) self->inviteFrieds(uid);
    });
    return cell;
}

std::optional<CGFloat> OVCorpsAddMemberVC::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
    if (isSuggestionTable(table)) return 44;
    return OVCorpsScreens::inviteRowHeight();
}

std::optional<CGFloat> OVCorpsAddMemberVC::tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) {
    if (isSuggestionTable(table) || section == 0) return 0;
    return 22;
}

Ref<UIView> OVCorpsAddMemberVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (isSuggestionTable(table) || section == 0) return nullptr;
    auto header = table.dequeueReusableHeaderFooterViewWithIdentifier(kAddMemberHeaderIdentifier);
    header->contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    header->textLabel()->setFont(UIFont::systemFontOfSize(14.5));
    header->textLabel()->setTextColor(UIColor::grayColor());
    const auto index = static_cast<std::size_t>(section);
    header->textLabel()->setText(index < section_.size() ? section_[index] : std::string());
    return header;
}

std::vector<std::string> OVCorpsAddMemberVC::sectionIndexTitlesForTableView(UITableView& table) {
    if (isSuggestionTable(table)) return {};
    return section_;
}

NSInteger OVCorpsAddMemberVC::tableViewSectionForSectionIndexTitle(UITableView&, const std::string&, NSInteger index) {
    // The search symbol leads to the search bar, not to a section.
    return index == 0 ? -1 : index;
}

void OVCorpsAddMemberVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isSuggestionTable(table)) {
        if (row >= resultSearchArray_.size()) return;
        auto search = resultSearchArray_[row];
        search->type = row == 0 ? OVSearchMembersObject::kTypeUsers : OVSearchMembersObject::kTypeGameAccounts;
        pushMemberSearch(search);
        return;
    }
    const auto& group = data_[static_cast<std::size_t>(indexPath.section() - 1)];
    if (row < group.size()) OVCorpsScreens::pushUserHome(navigationController(), group[row]->uid);
}

void OVCorpsAddMemberVC::pushMemberSearch(const Ref<OVSearchMembersObject>& search) {
    auto screen = New<OVCorpMemberSearchVC>();
    screen->setSearchObj(search);
    screen->setTeamId(teamModel_ ? teamModel_->teamId : std::string());
    screen->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- search ----

void OVCorpsAddMemberVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    if (searchText.empty()) {
        clearSearchingTableView();
        return;
    }
    resultSearchArray_ = searchResultFilter(searchText);
    keyWord_ = searchText;
}

bool OVCorpsAddMemberVC::searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController&,
                                                                                const std::string& searchString) {
    resultSearchArray_ = searchString.empty() ? std::vector<Ref<OVSearchMembersObject>>{}
                                              : searchResultFilter(searchString);
    return !resultSearchArray_.empty();
}

void OVCorpsAddMemberVC::searchBarSearchButtonClicked(UISearchBar&) {
    displayer()->setActive(false, true);
    if (keyWord_.empty()) return;
    auto search = New<OVSearchMembersObject>();
    search->sectionId = -1;
    search->keyWord = keyWord_;
    search->type = OVSearchMembersObject::kTypeBoth;
    pushMemberSearch(search);
}

void OVCorpsAddMemberVC::searchDisplayControllerDidEndSearch(UISearchDisplayController&) {
    clearSearchingTableView();
}
