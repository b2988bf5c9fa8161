/*
 * Adds searching on top of the inherited follow list. One object serves two tables: each table
 * callback first asks isSuggestionTable, answers from resultSearchArray_ for the suggestions and
 * hands everything else to the base class. Typing rebuilds the suggestions, and both a tapped
 * suggestion and the search button end in pushMemberSearch, which opens the result screen.
 */
#include "social/corps/OVCorpsAddMemberVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCorpMemberSearchVC.h"
#include "social/corps/OVSearchMembersObject.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

OV_REGISTER_CLASS(OVCorpsAddMemberVC);

namespace {
constexpr const char* kAddMemberSuggestionIdentifier = "UITableViewCell";
}  // namespace

// Builds the controller on first use and keeps it. The controller gets weak references back to
// this screen, because the screen owns it and strong ones would keep both alive. The cell class is
// registered here since the suggestion rows are dequeued by that identifier.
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

void OVCorpsAddMemberVC::viewDidLoad() {
    OVCorpsFollowListVC::viewDidLoad();
    setTitle("添加新成员");
    // Called for its side effect: the search bar needs its controller before the user starts
    // typing.
    displayer();
}

void OVCorpsAddMemberVC::viewWillDisappear(bool animated) {
    OVCorpsFollowListVC::viewWillDisappear(animated);
    // Tests the field instead of calling displayer(), so leaving the screen does not build a
    // controller just to close it. Pushing the result screen also passes through here, which
    // closes the search before the user comes back.
    if (displayer_ && displayer_->isActive()) displayer_->setActive(false, true);
}

// Drops nothing despite its name: every entry of getSectionArray comes back in its order, with the
// text appended to its label and stored as its keyword. For "ab", a label "X" becomes "Xab" and
// keyWord is "ab". The append happens in place, so it relies on entries that carry no text from an
// earlier call.
std::vector<Ref<OVSearchMembersObject>> OVCorpsAddMemberVC::searchResultFilter(const std::string& text) const {
    auto entries = OVSearchMembersObject::getSectionArray();
    for (const auto& entry : entries) {
        entry->info += text;
        entry->keyWord = text;
    }
    return entries;
}

void OVCorpsAddMemberVC::clearSearchingTableView() {
    // The array is emptied before the reload, because the reload asks for the row count again and
    // has to get 0.
    resultSearchArray_.clear();
    if (displayer_) displayer_->searchResultsTableView()->reloadData();
}

// Compares addresses, so just the controller's own table matches. Until displayer() has run the
// answer is false and callbacks go to the follow list.
bool OVCorpsAddMemberVC::isSuggestionTable(const UITableView& table) const {
    return displayer_ && &table == displayer_->searchResultsTableView().get();
}

// ---- tables ----

NSInteger OVCorpsAddMemberVC::numberOfSectionsInTableView(UITableView& table) {
    return isSuggestionTable(table) ? 1 : OVCorpsFollowListVC::numberOfSectionsInTableView(table);
}

NSInteger OVCorpsAddMemberVC::tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) {
    if (isSuggestionTable(table)) return static_cast<NSInteger>(resultSearchArray_.size());
    return OVCorpsFollowListVC::tableViewNumberOfRowsInSection(table, section);
}

Ref<UITableViewCell> OVCorpsAddMemberVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                        const NSIndexPath& indexPath) {
    if (!isSuggestionTable(table)) return OVCorpsFollowListVC::tableViewCellForRowAtIndexPath(table, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto cell = table.dequeueReusableCellWithIdentifier(kAddMemberSuggestionIdentifier, indexPath);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    // The text is set even for a row past the end, since a reused cell would otherwise keep the
    // label of its previous row.
    cell->textLabel()->setText(row < resultSearchArray_.size() ? resultSearchArray_[row]->info : std::string());
    return cell;
}

std::optional<CGFloat> OVCorpsAddMemberVC::tableViewHeightForRowAtIndexPath(UITableView& table,
                                                                            const NSIndexPath& indexPath) {
    if (isSuggestionTable(table)) return 44;
    return OVCorpsFollowListVC::tableViewHeightForRowAtIndexPath(table, indexPath);
}

std::optional<CGFloat> OVCorpsAddMemberVC::tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) {
    if (isSuggestionTable(table)) return 0;
    return OVCorpsFollowListVC::tableViewHeightForHeaderInSection(table, section);
}

Ref<UIView> OVCorpsAddMemberVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (isSuggestionTable(table)) return nullptr;
    return OVCorpsFollowListVC::tableViewViewForHeaderInSection(table, section);
}

std::vector<std::string> OVCorpsAddMemberVC::sectionIndexTitlesForTableView(UITableView& table) {
    if (isSuggestionTable(table)) return {};
    return OVCorpsFollowListVC::sectionIndexTitlesForTableView(table);
}

void OVCorpsAddMemberVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (!isSuggestionTable(table)) {
        OVCorpsFollowListVC::tableViewDidSelectRowAtIndexPath(table, indexPath);
        return;
    }
    // Done before the range check, so the highlight also fades when the row no longer exists.
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= resultSearchArray_.size()) return;
    auto search = resultSearchArray_[row];
    // The row position decides the type: row 0 searches users, every later row game accounts. This
    // ties the code to the order of getSectionArray, so a new entry placed first there would
    // change what row 0 means.
    search->type = row == 0 ? OVSearchMembersObject::kTypeUsers : OVSearchMembersObject::kTypeGameAccounts;
    pushMemberSearch(search);
}

void OVCorpsAddMemberVC::pushMemberSearch(const Ref<OVSearchMembersObject>& search) {
    auto screen = New<OVCorpMemberSearchVC>();
    // The search and the team id go in before the push, as the new screen may need them as soon as
    // its view loads. Without a navigation controller the screen is simply released.
    screen->setSearchObj(search);
    screen->setTeamId(teamModel() ? teamModel()->teamId : std::string());
    screen->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- search ----

void OVCorpsAddMemberVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    // Empty text needs its own reload here, because
    // searchDisplayControllerShouldReloadTableForSearchString returns false for it and so requests
    // none.
    if (searchText.empty()) {
        clearSearchingTableView();
        return;
    }
    resultSearchArray_ = searchResultFilter(searchText);
    keyWord_ = searchText;
}

bool OVCorpsAddMemberVC::searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController&,
                                                                                const std::string& searchString) {
    // Fills the same array as searchBarTextDidChange, from the same text, so the order in which
    // the two callbacks arrive does not matter. Returning true makes the controller reload its
    // table.
    resultSearchArray_ = searchString.empty() ? std::vector<Ref<OVSearchMembersObject>>{}
                                              : searchResultFilter(searchString);
    return !resultSearchArray_.empty();
}

void OVCorpsAddMemberVC::searchBarSearchButtonClicked(UISearchBar&) {
    // Closing the search empties the suggestions, so what follows works from keyWord_ and not from
    // resultSearchArray_.
    displayer()->setActive(false, true);
    if (keyWord_.empty()) return;
    // A fresh object, not a suggestion entry: this search covers users and game accounts together,
    // which neither kind of suggestion row does.
    auto search = New<OVSearchMembersObject>();
    search->sectionId = -1;
    search->keyWord = keyWord_;
    search->type = OVSearchMembersObject::kTypeBoth;
    pushMemberSearch(search);
}

void OVCorpsAddMemberVC::searchDisplayControllerDidEndSearch(UISearchDisplayController&) {
    clearSearchingTableView();
}
