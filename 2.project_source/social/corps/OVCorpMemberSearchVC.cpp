/*
 * Searches for players by keyword and lists them with an invite button on each row. The search
 * object holds keyword, realm and type, and the type decides whether users, game accounts or both
 * are queried. Users are kept in dataArray() and accounts in gameUserArray_; the table shows them
 * as one section, users first. A search enters through searchIsRefresh, runs localQuery,
 * gamesQuery or one after the other, and finishes in endWithReload or endWithFailure, which take
 * down the progress display and reload the table.
 */
#include "social/corps/OVCorpMemberSearchVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportUserGameAccount.h"
#include "esports/model/OVEsportUserGameAccountModelDataRsp.h"
#include "esports/model/OVEsportUserGameAccountModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUsersModelDataRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "social/corps/OVCorpsMemberInviteCell.h"
#include "social/corps/OVCorpsScreens.h"
#include "social/corps/OVSearchMembersObject.h"
#include "uikit/CALayer.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIView.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "widgets/OVSearchTextField.h"

OV_REGISTER_CLASS(OVCorpMemberSearchVC);

namespace {
constexpr const char* kMemberSearchRowIdentifier = "OVCorpsMemberInviteCell";
}  // namespace

const Ref<OVSearchTextField>& OVCorpMemberSearchVC::searchTextField() {
    if (!searchTextField_) {
        const CGFloat width = UIScreen::mainScreen()->bounds().width() - 60;
        searchTextField_ = New<OVSearchTextField>(CGRect{0, 0, width, 28}, 10, UIColor::blackColor(),
                                                  UIColor::colorWithRed(0.96, 0.96, 0.96, 1),
                                                  "请搜索随纪全称/随纪UID/角色名称/游戏ID", "", "");
        searchTextField_->layer()->setCornerRadius(5);
        searchTextField_->setPlaceHolderColor(UIColor::lightGrayColor());
        searchTextField_->setDelegate(weakSelf<OVCorpMemberSearchVC>());
        const Weak<OVCorpMemberSearchVC> weak = weakSelf<OVCorpMemberSearchVC>();
        searchTextField_->addTarget(
            weak,
            [weak](UIControl& field, UIEvent*) {
                auto self = weak.lock();
                // The keyword follows the field while the user types, so a pull to refresh
                // searches for the current text even if Return was not pressed.
                const std::string text = static_cast<UITextField&>(field).text();
                // An emptied field keeps the last keyword.
                if (self && self->searchObj_ && !text.empty()) self->searchObj_->keyWord = text;
            },
            UIControlEventAllEditingEvents);
    }
    return searchTextField_;
}

const Ref<OVPersonalNoneReplyView>& OVCorpMemberSearchVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("没有找到相关结果");
        noneDataView_->tip1()->setNumberOfLines(2);
    }
    return noneDataView_;
}

void OVCorpMemberSearchVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    // A search object set before the view loads is kept, with its keyword and type. Otherwise a
    // default one is made here, because the lines below and the refresh block use it without a
    // null check.
    if (!searchObj_) searchObj_ = New<OVSearchMembersObject>();
    searchTextField()->setPlaceholder(searchObj_->getPlaceHolder());
    searchTextField_->setText(searchObj_->keyWord);
    navigationItem()->setTitleView(searchTextField_);
    const Weak<OVCorpMemberSearchVC> weak = weakSelf<OVCorpMemberSearchVC>();
    navigationItem()->setRightBarButtonItem(
        New<UIBarButtonItem>("取消", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->cancelClick();
        }));
    // Dequeuing with an index path requires a registered class, so this has to happen before the
    // table asks for its first cell.
    tableView()->registerClass<OVCorpsMemberInviteCell>(kMemberSearchRowIdentifier);
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (self && !self->searchObj_->keyWord.empty()) self->refreshSearchWithKeyWord(self->searchObj_->keyWord);
    });
    beginingRefresh();
}

void OVCorpMemberSearchVC::cancelClick() {
    // The keyboard is dismissed first, so it does not stay up during the pop animation.
    searchTextField()->resignFirstResponder();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool OVCorpMemberSearchVC::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    const std::string text = textField.text();
    // Return on an empty field just closes the keyboard: the old keyword and the list stay.
    if (!text.empty()) {
        searchObj_->keyWord = text;
        refreshSearchWithKeyWord(text);
    }
    return true;
}

// ---- searching ----

void OVCorpMemberSearchVC::searchIsRefresh(bool refresh, const std::string& keyWord) {
    // Both early exits run afterRequstBeforeReloadData themselves, because no request starts whose
    // reply would do it. They come before the progress display is shown, so they have none to
    // hide.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    if (!searchObj_ || searchObj_->keyWord.empty()) {
        afterRequstBeforeReloadData();
        return;
    }
    // The offset is the number of entries already held, separately for each list. With 3 users and
    // 40 accounts loaded, loading more asks for users from 3 and accounts from 40, while a refresh
    // asks for both from 0.
    const std::int64_t userOffset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const std::int64_t accountOffset = refresh ? 0 : static_cast<std::int64_t>(gameUserArray_.size());
    // A sectionId of 0 is sent as -1; other values go out unchanged.
    const std::int64_t realm = searchObj_->sectionId != 0 ? searchObj_->sectionId : -1;
    ProgressHUD_OVAdd::showMessag("", view());
    const Weak<OVCorpMemberSearchVC> weak = weakSelf<OVCorpMemberSearchVC>();
    auto reload = [weak] {
        if (auto self = weak.lock()) self->endWithReload();
    };
    switch (searchObj_->type) {
        case OVSearchMembersObject::kTypeUsers:
            localQuery(keyWord, userOffset, refresh, reload, [weak] {
                if (auto self = weak.lock()) self->endWithFailure();
            });
            break;
        case OVSearchMembersObject::kTypeGameAccounts:
            // gamesQuery takes no failure block because it calls endWithFailure itself.
            gamesQuery(keyWord, realm, accountOffset, refresh, reload);
            break;
        default: {
            // The accounts follow the users, also when the users fail.
            auto accounts = [weak, keyWord, realm, accountOffset, refresh, reload] {
                if (auto self = weak.lock()) self->gamesQuery(keyWord, realm, accountOffset, refresh, reload);
            };
            // The same block serves success and failure, so a failed user search shows no message
            // of its own and the progress display stays until the accounts are done. Running them
            // in sequence also matters for the footer: localQuery removes it, and gamesQuery then
            // decides whether it comes back.
            localQuery(keyWord, userOffset, refresh, accounts, accounts);
            break;
        }
    }
}

void OVCorpMemberSearchVC::endWithReload() {
    // afterRequstBeforeReloadData is not called here, since the reply handlers have already run it
    // by the time they call complete.
    ProgressHUD::hideHUDForView(view(), true);
    tableView()->reloadData();
}

void OVCorpMemberSearchVC::endWithFailure() {
    // A request that fails on the network reaches this method without passing a reply handler, so
    // the step is made up for here.
    afterRequstBeforeReloadData();
    ProgressHUD::hideHUDForView(view(), true);
    OVHudUtil::showText("请求失败");
    tableView()->reloadData();
}

void OVCorpMemberSearchVC::localQuery(const std::string& key, std::int64_t offset, bool refresh, Done complete,
                                      Done failure) {
    const Weak<OVCorpMemberSearchVC> weak = weakSelf<OVCorpMemberSearchVC>();
    OVMatchApiClient::queryEsportUsersWithKey(
        key, offset, kSearchPageSize,
        [weak, refresh, complete, failure](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // If the screen is gone when the reply arrives, neither complete nor failure runs.
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportUsersModelRsp>(reply);
            // A reply of another class casts to null and is handled like one that carries an error
            // code. The return comes before the clearing below, so a failed refresh keeps the
            // users already listed.
            if (!rsp || rsp->esport_error != 0) {
                failure();
                return;
            }
            std::vector<Ref<NSObject>> users;
            // A reply without data counts as a success with no matches, so a refresh then empties
            // the list. The users are copied into a vector of NSObject references because that is
            // the element type used for dataArray().
            if (rsp->data) users.assign(rsp->data->users.begin(), rsp->data->users.end());
            if (refresh) self->dataArray().clear();
            self->dataArray().insert(self->dataArray().end(), users.begin(), users.end());
            // The user search answers every match at once: there is no next page.
            self->removeFooterView();
            complete();
        },
        [failure](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { failure(); });
}

void OVCorpMemberSearchVC::gamesQuery(const std::string& key, std::int64_t sectionId, std::int64_t offset,
                                      bool refresh, Done complete) {
    const Weak<OVCorpMemberSearchVC> weak = weakSelf<OVCorpMemberSearchVC>();
    OVMatchApiClient::queryEsportUsersOfGameWithKey(
        key, sectionId, offset, kSearchPageSize,
        [weak, key, refresh, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportUserGameAccountModelRsp>(reply);
            if (!rsp || rsp->esport_error != 0) {
                self->endWithFailure();
                return;
            }
            std::vector<Ref<OVEsportUserGameAccount>> accounts;
            if (rsp->data) accounts = rsp->data->usersOfGame;
            if (refresh) self->gameUserArray_.clear();
            self->gameUserArray_.insert(self->gameUserArray_.end(), accounts.begin(), accounts.end());
            // A page shorter than kSearchPageSize is the last one. If the last page happens to be
            // exactly full, the footer stays for one more request, which brings 0 accounts and
            // removes it.
            if (static_cast<std::int64_t>(accounts.size()) < kSearchPageSize) {
                self->removeFooterView();
            } else {
                // The footer keeps the keyword this page was fetched with. Text typed since then
                // does not change it, so the next page belongs to the list on screen.
                self->addFooterRefreshBlock([weak, key] {
                    if (auto again = weak.lock()) again->loadMoreSearchWithKeyWord(key);
                });
            }
            complete();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->endWithFailure();
        });
}

void OVCorpMemberSearchVC::inviteFrieds(std::int64_t uid) { OVCorpsScreens::inviteUser(view(), teamId_, uid); }

// ---- list ----

std::size_t OVCorpMemberSearchVC::userRows() const {
    // Rows below this count are users, and row r from there on is account r minus userRows(): with
    // 3 users, row 4 shows account 1. The count is 0 when the type asks for accounts alone,
    // whatever dataArray() holds. The const_cast is there to call dataArray() from a const method;
    // only its size is read.
    return searchObj_ && searchObj_->type == OVSearchMembersObject::kTypeGameAccounts
               ? 0
               : const_cast<OVCorpMemberSearchVC*>(this)->dataArray().size();
}

std::size_t OVCorpMemberSearchVC::accountRows() const {
    // The counterpart for accounts: 0 when the type asks for users alone, even if earlier accounts
    // are still held.
    return searchObj_ && searchObj_->type == OVSearchMembersObject::kTypeUsers ? 0 : gameUserArray_.size();
}

NSInteger OVCorpMemberSearchVC::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    const bool empty = dataArray().empty() && gameUserArray_.empty();
    // The table asks for the row count at each reload, so the notice for an empty result is put up
    // or taken away here, in step with the data.
    table.setBackgroundView(empty ? Ref<UIView>(noneDataView()) : Ref<UIView>());
    return static_cast<NSInteger>(userRows() + accountRows());
}

Ref<UITableViewCell> OVCorpMemberSearchVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCorpsMemberInviteCell>(
        table.dequeueReusableCellWithIdentifier(kMemberSearchRowIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Stays 0 when the row has no user object, for instance an account without a user.
    std::int64_t uid = 0;
    if (row < userRows()) {
        auto user = std::dynamic_pointer_cast<OVEsportUserModel>(dataArray()[row]);
        cell->setInfoWithModel(user);
        uid = user ? user->uid : 0;
    } else if (row - userRows() < gameUserArray_.size()) {
        const auto& account = gameUserArray_[row - userRows()];
        cell->setGameUserInfoWith(account);
        uid = account && account->user ? account->user->uid : 0;
    }
    const Weak<OVCorpMemberSearchVC> weak = weakSelf<OVCorpMemberSearchVC>();
    // Set on every pass because cells are reused: the new block replaces the one for the row shown
    // before. The uid is captured by value, so the button does not depend on row positions that
    // change with a later search.
    cell->setInviteBlcok([weak, uid](const Ref<NSObject>&) {
        if (auto self = weak.lock()) self->inviteFrieds(uid);
    });
    return cell;
}

std::optional<CGFloat> OVCorpMemberSearchVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    // User rows have a fixed height, while the height of an account row depends on its model.
    if (row < userRows()) return OVCorpsMemberInviteCell::cellHeight();
    // The row is at least userRows() here, so the unsigned subtraction cannot wrap around. An
    // index past the accounts gets height 0.
    const auto index = row - userRows();
    return index < gameUserArray_.size() ? OVCorpsMemberInviteCell::cellHeightWithModel(gameUserArray_[index]) : 0;
}

void OVCorpMemberSearchVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    std::int64_t uid = 0;
    // Finds the user in the same way as tableViewCellForRowAtIndexPath. The two must change
    // together, or a tap would open a different player than the row shows.
    if (row < userRows()) {
        auto user = std::dynamic_pointer_cast<OVEsportUserModel>(dataArray()[row]);
        uid = user ? user->uid : 0;
    } else if (row - userRows() < gameUserArray_.size()) {
        const auto& account = gameUserArray_[row - userRows()];
        uid = account && account->user ? account->user->uid : 0;
    }
    OVCorpsScreens::pushUserHome(navigationController(), uid);
}
