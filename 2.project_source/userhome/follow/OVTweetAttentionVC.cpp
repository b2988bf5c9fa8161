/*
 * Pages one user's follow list from the server into dataArray, sorts a copy into letter groups on
 * a background queue and hands groups and titles back to the main thread. The table draws from the
 * groups and not from dataArray, so a change to the rows shows only after a regrouping or a
 * matching edit of the groups. Section 0 of the table is an empty place for the search symbol. A
 * tap on a row or on a search result ends in the same method, which picks the user, sends a card
 * or opens the home page, depending on what the opener has set.
 */
#include "userhome/follow/OVTweetAttentionVC.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "99_im/entity/OVChatShareModel.h"
#include "99_im/share/OVChatShareHelper.h"
#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "medal/OVBaseDefaultCell.h"
#include "pinyin/OVSpellingCenter.h"
#include "uikit/CALayer.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVAttenHeaderView.h"
#include "userhome/follow/OVAttenSearchVC.h"
#include "userhome/follow/OVUserListRow.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVTweetAttentionVC);

namespace {
// The home page's counters open the list through the router: "uid" and "title";
// the thread editor opens it as its @-picker with a pick callback.
OV_JUMP_SCREEN_BUILDER(OVTweetAttentionVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVTweetAttentionVC>();
    screen->setUid(request.integer("uid"));
    screen->setTitle(request.text("title"));
    // The request is only borrowed here, so the callback is copied into the handler, which runs on
    // a later tap. Setting the handler also turns on picker mode.
    if (auto pick = request.pickUserCallback) {
        screen->setSelectUser([pick](const Ref<OVTweetUserAttentionModel>& user) { pick(user->uid, user->nickname); });
    }
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

namespace {

constexpr CGFloat kAttentionHeaderHeight = 22;

// The sort, the grouping and the titles all read this short spelling. It is empty when the
// nickname is empty or has no spelling, and such a user lands in the "#" group.
std::string initialsOf(const std::string& nickname) {
    if (nickname.empty()) return {};
    auto unit = OVSpellingCenter::sharedCenter()->spellingForString(nickname);
    return unit ? unit->shortSpelling : std::string();
}

// The first initial as the grouping reads it: the low byte as a signed
// 8-bit value, so that non-ASCII never counts as a letter.
bool startsWithLetter(const std::string& initials) {
    if (initials.empty()) return false;
    const auto first = static_cast<signed char>(initials.front());
    return first >= 0 && std::isalpha(static_cast<unsigned char>(first));
}

// Empty without login info. A plain 0 would equal a uid_ that was never set, and the list would
// pass for the viewer's own.
std::optional<std::int64_t> viewerUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return std::nullopt;
    return user->uid;
}

}  // namespace

OVTweetAttentionVC::Users OVTweetAttentionVC::followedUsers() const {
    Users out;
    // The cast only reaches the accessor; nothing is written. Rows of another type and null rows
    // are left out, so the result can be shorter than dataArray.
    for (const auto& row : const_cast<OVTweetAttentionVC*>(this)->dataArray()) {
        if (auto user = std::dynamic_pointer_cast<OVTweetUserAttentionModel>(row)) out.push_back(user);
    }
    return out;
}

// Sorts the users by initials and cuts the sorted run wherever the first letter changes; users
// without a leading letter form one last group. Initials "zs", "ab", "1x" and "ac" sort to "1x",
// "ab", "ac", "zs" and give the groups {ab, ac}, {zs}, {1x}. No empty group is produced.
OVTweetAttentionVC::Groups OVTweetAttentionVC::getAttenDataBy(const Users& users) {
    struct Keyed {
        std::string initials;
        Ref<OVTweetUserAttentionModel> user;
    };
    // The initials are looked up once per user and kept beside the user, because a lookup inside
    // the comparison would be repeated throughout the sort. Null users are dropped. The stable
    // sort leaves users with equal initials in the order in which the server sent them.
    std::vector<Keyed> keyed;
    keyed.reserve(users.size());
    for (const auto& user : users) {
        if (user) keyed.push_back({initialsOf(user->nickname), user});
    }
    // Byte by byte as signed values; a prefix sorts first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::lexicographical_compare(a.initials.begin(), a.initials.end(), b.initials.begin(),
                                            b.initials.end(), [](char x, char y) {
                                                return static_cast<signed char>(x) < static_cast<signed char>(y);
                                            });
    });
    Groups groups;
    Users current;
    char currentLetter = 0;
    Users others;
    for (const auto& [initials, user] : keyed) {
        // Non-letters can sort before or after the letters ("1" before "a", "{" after "z"), so
        // they are collected apart and do not close the group that is open.
        if (!startsWithLetter(initials)) {
            others.push_back(user);
            continue;
        }
        if (!current.empty() && initials.front() == currentLetter) {
            current.push_back(user);
            continue;
        }
        // A new letter closes the open group. The moved-from vector gets a new value on the next
        // line, so the test after the loop reads a defined state.
        if (!current.empty()) groups.push_back(std::move(current));
        current = Users{user};
        currentLetter = initials.front();
    }
    if (!current.empty()) groups.push_back(std::move(current));
    if (!others.empty()) groups.push_back(std::move(others));
    return groups;
}

// Gives one title per group behind the search symbol, so that a title's index equals its table
// section. The first user speaks for the whole group: {ab, ac}, {zs}, {1x} become the symbol, "A",
// "Z" and "#".
std::vector<std::string> OVTweetAttentionVC::getAttenSectionBy(const Groups& groups) {
    std::vector<std::string> titles{kIndexSearchSymbol};
    for (const auto& group : groups) {
        // An empty group or a null first user still gets a title, "#", so the titles stay in step
        // with the groups.
        const std::string initials = group.empty() || !group.front() ? std::string()
                                                                      : initialsOf(group.front()->nickname);
        if (startsWithLetter(initials)) {
            titles.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(initials.front()))));
        } else {
            titles.emplace_back("#");
        }
    }
    return titles;
}

// Built on first use. The table header and the search object share this one bar.
const Ref<UISearchBar>& OVTweetAttentionVC::mSearchBar() {
    if (!mSearchBar_) {
        mSearchBar_ = New<UISearchBar>(CGRect{0, 0, 320, UISearchBar::kHeight});
        mSearchBar_->setDelegate(weakSelf<OVTweetAttentionVC>());
        mSearchBar_->setPlaceholder(NSBundle_Orvyn::ovLocalizedString("search"));
        mSearchBar_->layer()->setBorderWidth(0.5);
        mSearchBar_->layer()->setBorderColor(UIColor::colorWithRed(220 / 255.0, 220 / 255.0, 220 / 255.0, 1));
        mSearchBar_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    }
    return mSearchBar_;
}

// uid_ and the picker state are copied in when the object is first built, and later changes do not
// reach it. As viewDidLoad makes that call, the opener has to set the uid, selectUser and the
// share model before the view loads.
const Ref<OVAttenSearchVC>& OVTweetAttentionVC::searchDisplayVC() {
    if (!searchDisplayVC_) {
        searchDisplayVC_ = New<OVAttenSearchVC>();
        searchDisplayVC_->setSearchBar(mSearchBar());
        searchDisplayVC_->setParentVC(weakSelf<OVTweetAttentionVC>());
        searchDisplayVC_->setListDelegate(weakSelf<OVTweetAttentionVC>());
        searchDisplayVC_->setUid(uid_);
        // This screen owns the search object, so a strong capture would keep both alive for good.
        Weak<OVTweetAttentionVC> weak = weakSelf<OVTweetAttentionVC>();
        searchDisplayVC_->setSelectSearchResultUser([weak](const Ref<OVTweetUserAttentionModel>& user) {
            if (auto self = weak.lock()) self->clickAttentionUser(user);
        });
        searchDisplayVC_->setHideEachImg(isPickerMode());
    }
    return searchDisplayVC_;
}

const Ref<OVPersonalNoneReplyView>& OVTweetAttentionVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setNumberOfLines(0);
        noneDataView_->tip1()->setText(NSBundle_Orvyn::ovLocalizedString("Home_starotherTip"));
    }
    return noneDataView_;
}

void OVTweetAttentionVC::viewDidLoad() {
    setCellIdentifier(kCellIdentifier);
    setCellClassName("OVBaseDefaultCell");
    setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    OVBaseMoreViewController::viewDidLoad();
    tableView()->registerHeaderFooterClass<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    tableView()->setTableHeaderView(mSearchBar());
    searchDisplayVC();
    Weak<OVTweetAttentionVC> weak = weakSelf<OVTweetAttentionVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshFollow();
    });
}

void OVTweetAttentionVC::viewWillAppearOnce(bool animated) {
    OVBaseMoreViewController::viewWillAppearOnce(animated);
    beginingRefresh();
}

// Asks for one page and, once it is accepted, replaces the rows (refresh) or appends to them (load
// more). A failed request adds no rows and starts no regrouping.
void OVTweetAttentionVC::loadFollow(bool refresh) {
    // The offset is the number of rows held: with 40 loaded, the next page starts at 40. An
    // unfollow on the viewer's own list also drops the row from dataArray, which keeps the offset
    // in line with the list that has become shorter on the server.
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVTweetAttentionVC> weak = weakSelf<OVTweetAttentionVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_5ParamsWithuid(uid_, start, kFollowPageSize, 0), "1-5",
        [weak, refresh](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVTweetUserAttentionModelRsp>(reply);
            // A refused page (non-zero code) brings no list: the rows stay.
            if (rsp && rsp->code == 0) {
                std::vector<Ref<NSObject>> page(rsp->data.begin(), rsp->data.end());
                if (refresh) {
                    self->setDataArray(std::move(page));
                } else {
                    self->dataArray().insert(self->dataArray().end(), page.begin(), page.end());
                }
                // The whole list is tested and not the page, so an empty load-more page does not
                // bring up the tip behind existing rows.
                self->tableView()->setBackgroundView(self->dataArray().empty() ? Ref<UIView>(self->noneDataView())
                                                                               : Ref<UIView>());
                // A full page means that more may follow: 20 rows put the footer on, 7 take it
                // off. A list of exactly 40 costs one further request, whose empty page removes
                // the footer.
                if (static_cast<std::int64_t>(rsp->data.size()) >= kFollowPageSize) {
                    self->addFooterRefreshBlock([weak] {
                        if (auto again = weak.lock()) again->loadMoreFollow();
                    });
                } else {
                    self->removeFooterView();
                }
            }
            // There is no reload here. The table keeps drawing the old groups until the pass has
            // stored the new ones and reloads it.
            self->buildPrepareData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

void OVTweetAttentionVC::buildPrepareData() {
    // The copy is taken here: replies and unfollows change the rows on the
    // main thread while the pass runs.
    auto copy = std::make_shared<Users>(followedUsers());
    // If pass 1 is still running when pass 2 starts, the member becomes 2; pass 1 then reports
    // with 1 and its groups are dropped, whichever of them ends first.
    const std::uint64_t generation = ++groupingGeneration_;
    // Counted apart from the generation: an outdated pass still runs and lowers the count when it
    // reports, so isGrouping() turns false only after the last one.
    ++groupingPassesRunning_;
    Weak<OVTweetAttentionVC> weak = weakSelf<OVTweetAttentionVC>();
    // The background part uses only the copy and static functions, while the members are touched
    // on the main queue alone, so no lock is taken. The user objects are shared, but the pass
    // reads just their nickname, whereas followStateChanged writes followtype.
    DispatchQueue::global()->async([weak, copy, generation] {
        auto groups = std::make_shared<Groups>(getAttenDataBy(*copy));
        auto titles = std::make_shared<std::vector<std::string>>(getAttenSectionBy(*groups));
        DispatchQueue::main()->async([weak, copy, groups, titles, generation] {
            auto self = weak.lock();
            if (!self) return;
            --self->groupingPassesRunning_;
            // An older pass that ends late would bring back rows since removed.
            if (generation != self->groupingGeneration_) return;
            // All three are replaced in one main-thread step before the reload, because the table
            // callbacks read data_ and section_ by matching index.
            self->attendArray_ = *copy;
            self->data_ = *groups;
            self->section_ = *titles;
            if (self->tableView()) self->tableView()->reloadData();
        });
    });
}

// A set selectUser_ wins over a share model, and the home page opens only when neither is set. A
// null user, as userAt gives for a position outside the groups, is ignored.
void OVTweetAttentionVC::clickAttentionUser(const Ref<OVTweetUserAttentionModel>& user) {
    if (!user) return;
    // Taken before the callback runs: a callback that removes this screen could leave it without a
    // navigation controller.
    auto nav = navigationController();
    if (selectUser_) {
        selectUser_(user);
        if (nav) nav->popViewControllerAnimated(true);
        return;
    }
    if (shareModel_) {
        // The list stays below the conversation it opens.
        OVChatShareHelper::shareInfoToUid(user->uid, shareModel_, nav);
        return;
    }
    OVTweetHomeVC::pushUserOrClanHome(nav, user->uid);
}

// Turns a table position into a user, or null for section 0 and for positions outside the groups.
// Section 2, row 0 is data_[1][0].
Ref<OVTweetUserAttentionModel> OVTweetAttentionVC::userAt(const NSIndexPath& indexPath) const {
    const NSInteger group = indexPath.section() - 1;
    if (group < 0 || group >= static_cast<NSInteger>(data_.size())) return nullptr;
    const auto& users = data_[static_cast<std::size_t>(group)];
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<NSInteger>(users.size())) return nullptr;
    return users[static_cast<std::size_t>(indexPath.row())];
}

// Follows or unfollows the user of the tapped cell; the current followtype decides which request
// goes out. The user and the direction are captured with the request, so the reply applies to that
// user even if the groups were rebuilt meanwhile.
void OVTweetAttentionVC::tapEachStarImageAtDefaultCell(OVBaseDefaultCell& cell) {
    if (!tableView()) return;
    // Cells are reused and a regrouping moves users, so the position is looked up at the time of
    // the tap.
    const auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath) return;
    auto user = userAt(*indexPath);
    if (!user) return;
    ProgressHUD_OVAdd::showMessag("", view());
    const bool unfollow = OVUserListRow::isFollowing(user->followtype);
    const Value params = unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(user->uid)
                                  : OVTweetApiClient::buildV2_1_1ParamsWithuid(user->uid);
    Weak<OVTweetAttentionVC> weak = weakSelf<OVTweetAttentionVC>();
    OVTweetApiClient::basePostWithParam(
        params, unfollow ? "1-3" : "1-1",
        [weak, user, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            // The local state changes only after the server has accepted; a refusal leaves the row
            // as it was.
            if (base && base->code == 0) self->followStateChanged(user, unfollow);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) ProgressHUD::hideAllHUDsForView(self->view(), true);
        });
}

// Applies an accepted change locally, announces it and redraws. The rows and the groups hold
// references to the same user objects, so one write to followtype shows in both.
void OVTweetAttentionVC::followStateChanged(const Ref<OVTweetUserAttentionModel>& user, bool unfollowed) {
    user->followtype = OVUserListRow::followTypeAfter(user->followtype, unfollowed);
    const auto viewer = viewerUid();
    // On somebody else's list the row stays and only its control changes, since that person still
    // follows the user.
    if (unfollowed && viewer && *viewer == uid_) {
        // The own list: the user leaves it, with every copy of the row.
        auto& rows = dataArray();
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Ref<NSObject>& row) {
                                      auto other = std::dynamic_pointer_cast<OVTweetUserAttentionModel>(row);
                                      return other && other->uid == user->uid;
                                  }),
                   rows.end());
        // The groups are edited in place instead of being rebuilt in the background, so the reload
        // at the end already finds the row gone.
        removeFromGroups(user->uid);
        tableView()->setBackgroundView(rows.empty() ? Ref<UIView>(noneDataView()) : Ref<UIView>());
    }
    // Posted after followtype was updated, so listeners receive the new value. The user id travels
    // as a string.
    NSNotificationCenter::defaultCenter().post(
        OVUserListRow::kChangeFollowTypeNotification, nullptr,
        Value{{"userId", std::to_string(user->uid)}, {"followType", user->followtype}});
    tableView()->reloadData();
}

void OVTweetAttentionVC::removeFromGroups(std::int64_t uid) {
    // g moves on only when the group stays; after an erase the next group has slid into the same
    // index.
    for (std::size_t g = 0; g < data_.size();) {
        auto& users = data_[g];
        users.erase(std::remove_if(users.begin(), users.end(),
                                   [uid](const Ref<OVTweetUserAttentionModel>& u) { return u && u->uid == uid; }),
                    users.end());
        if (users.empty()) {
            // No letter header without rows.
            data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(g));
            // The title of group g sits at g + 1 behind the search symbol. Emptying group 0 under
            // the titles symbol, "A", "Z" removes "A" and leaves "Z" at 1, in line with its group,
            // now at 0.
            if (g + 1 < section_.size()) section_.erase(section_.begin() + static_cast<std::ptrdiff_t>(g + 1));
        } else {
            ++g;
        }
    }
    attendArray_.erase(std::remove_if(attendArray_.begin(), attendArray_.end(),
                                      [uid](const Ref<OVTweetUserAttentionModel>& u) { return u && u->uid == uid; }),
                       attendArray_.end());
}

bool OVTweetAttentionVC::searchBarShouldBeginEditing(UISearchBar&) {
    searchDisplayVC()->setActive(true, true);
    return true;
}

double OVTweetAttentionVC::cellHeight() { return OVUserListRow::rowHeight(); }

// The extra section 0 has neither rows nor a visible header. It lets table sections and section_
// share one index.
NSInteger OVTweetAttentionVC::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(data_.size()) + 1;
}

NSInteger OVTweetAttentionVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    const NSInteger group = section - 1;
    if (group < 0 || group >= static_cast<NSInteger>(data_.size())) return 0;
    return static_cast<NSInteger>(data_[static_cast<std::size_t>(group)].size());
}

Ref<UITableViewCell> OVTweetAttentionVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                        const NSIndexPath& indexPath) {
    auto cell = OVBaseMoreViewController::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVBaseDefaultCell>(cell);
    // Found through the groups: the row number counts within a section and is no index into
    // dataArray.
    auto user = userAt(indexPath);
    if (!row || !user) return cell;
    row->setDelegate(weakSelf<OVTweetAttentionVC>());
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    const auto viewer = viewerUid();
    row->setModel(user, viewer && *viewer == user->uid);
    // Comes after setModel, so that the control ends up hidden in a picker whatever setModel does
    // to it.
    if (isPickerMode()) row->eachImg()->setHidden(true);
    return cell;
}

std::optional<CGFloat> OVTweetAttentionVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 ? 0 : kAttentionHeaderHeight;
}

Ref<UIView> OVTweetAttentionVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (section == 0 || section >= static_cast<NSInteger>(section_.size())) return nullptr;
    auto header = std::dynamic_pointer_cast<OVAttenHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(OVAttenHeaderView::kReuseIdentifier));
    if (!header) header = New<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    header->setTitle(section_[static_cast<std::size_t>(section)]);
    return header;
}

void OVTweetAttentionVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    clickAttentionUser(userAt(indexPath));
}

std::vector<std::string> OVTweetAttentionVC::sectionIndexTitlesForTableView(UITableView&) {
    if (!isPickerMode()) return {};
    return section_;
}

NSInteger OVTweetAttentionVC::tableViewSectionForSectionIndexTitle(UITableView& table, const std::string&,
                                                                   NSInteger index) {
    if (index == 0) {
        // The search symbol: back to the search bar, no section.
        table.scrollRectToVisible(mSearchBar()->frame(), false);
        return -1;
    }
    // Titles and sections line up one to one: "Z" at index 2 leads to section 2, which holds group
    // 1.
    return index;
}
