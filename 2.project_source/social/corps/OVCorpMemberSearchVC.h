/*
 * Declares the result screen of a member search, which lists users, game accounts or both. It
 * depends on state handed in from outside: pushMemberSearch sets the search object and the team id
 * before it pushes the screen, so both are in place when the view loads. First pages and later
 * pages share one entry point, searchIsRefresh. The private queries take a keyword, an offset and
 * the refresh flag, and report back through callbacks.
 */
#pragma once
// The member search: people to invite into a team found by a keyword,
// users of the app, game accounts of one realm, or both over all realms;
// every row has "邀请组队". The keyword field is the navigation bar's title.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "uikit/UITextFieldDelegate.h"

// Forward declarations are enough here because the class holds these types through Ref; code that
// calls their methods has to include the full headers.
class OVEsportUserGameAccount;
class OVEsportUserModel;
class OVPersonalNoneReplyView;
class OVSearchMembersObject;
class OVSearchTextField;

class OVCorpMemberSearchVC : public OVBaseMoreViewController, public UITextFieldDelegate {
public:
    static constexpr std::int64_t kSearchPageSize = 20;

    const Ref<OVSearchMembersObject>& searchObj() const { return searchObj_; }
    void setSearchObj(const Ref<OVSearchMembersObject>& search) { searchObj_ = search; }
    const std::string& teamId() const { return teamId_; }
    void setTeamId(const std::string& teamId) { teamId_ = teamId; }
    const std::vector<Ref<OVEsportUserGameAccount>>& gameUserArray() const { return gameUserArray_; }
    const Ref<OVSearchTextField>& searchTextField();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    // This and the next method just fix the refresh flag and forward, so work common to both cases
    // belongs in searchIsRefresh.
    void refreshSearchWithKeyWord(const std::string& keyWord) { searchIsRefresh(true, keyWord); }
    void loadMoreSearchWithKeyWord(const std::string& keyWord) { searchIsRefresh(false, keyWord); }
    void searchIsRefresh(bool refresh, const std::string& keyWord);
    void inviteFrieds(std::int64_t uid);
    void cancelClick();

    void viewDidLoad() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool textFieldShouldReturn(UITextField& textField) override;

private:
    using Done = std::function<void()>;
    void localQuery(const std::string& key, std::int64_t offset, bool refresh, Done complete, Done failure);
    void gamesQuery(const std::string& key, std::int64_t sectionId, std::int64_t offset, bool refresh, Done complete);
    void endWithReload();
    void endWithFailure();
    std::size_t userRows() const;
    std::size_t accountRows() const;

    // Shared with whoever set it, not copied. When a suggestion opened the screen, this Ref keeps
    // the entry alive after the suggestion list is emptied.
    Ref<OVSearchMembersObject> searchObj_;
    // An empty string when the opening screen had no team model.
    std::string teamId_;
    std::vector<Ref<OVEsportUserGameAccount>> gameUserArray_;
    Ref<OVSearchTextField> searchTextField_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
