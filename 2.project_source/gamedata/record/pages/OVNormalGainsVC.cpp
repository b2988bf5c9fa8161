/*
 * Runs one player's game record page: a table of four sections when there are roles, or a single
 * placeholder row when there are none. The entry in current_ drives loading: a refresh calls
 * loadProfileAndHistory, finishLoad stores the answer under the entry's name, and
 * reloadProfileAndHistory looks up the current entry and redraws. The table callbacks read
 * profileAndHistoryModel_ and fall back to defaults or placeholders while it is null. Picking
 * another entry or tapping the failure tip starts the same refresh again. Roles and isOther_ have
 * to be set before the view loads, because the default entry and the first load are decided there.
 */
#include "gamedata/record/pages/OVNormalGainsVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/OVPersonalInfosCache.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVProfileAndHistoryModel.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "gamedata/OVServerInfoConstant.h"
#include "gamedata/RoleInfoModel.h"
#include "gamedata/record/cells/OVGamePlayCell.h"
#include "gamedata/record/cells/OVPersonalGameModelItemCell.h"
#include "gamedata/record/cells/OVPersonalNoGainsCell.h"
#include "gamedata/record/pages/OVPersonalAbilityViewController.h"
#include "gamedata/record/pages/OVPersonalMyGainsDetailViewController.h"
#include "gamedata/record/pages/OVPersonalNoPlayVC.h"
#include "gamedata/record/pages/OVRecordPageRows.h"
#include "gamedata/record/pages/OVPersonalRPGViewController.h"
#include "gamedata/record/views/OVPersonalServerPickerView.h"
#include "gamedata/record/wealth/OVPersonalWealthViewController.h"
#include "render/TableSnapshot.h"
#include "session/OVSession.h"
#include "share/OVShareImgUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVPersonalNoLoginView.h"
#include "widgets/OVPersonalNoneDataView.h"

namespace {

// The values are the table's section indexes, so their order is the order on the page. The row
// counts, heights, headers and tap handling below all switch on them and have to change together.
enum GainsSection : NSInteger { kGainsPicker = 0, kGainsCard = 1, kGainsModes = 2, kGainsGames = 3 };
constexpr double kGainsPickerWidth = 180;

// Gives every row its own reuse identifier, so section 2, row 3 becomes "section2row3". A cell is
// therefore reused only for the row it was made for, which lets the row-specific setup run once,
// at creation.
std::string gainsCellIdentifier(const NSIndexPath& indexPath) {
    return "section" + std::to_string(indexPath.section()) + "row" + std::to_string(indexPath.row());
}

}  // namespace

OVNormalGainsVC::OVNormalGainsVC() = default;
OVNormalGainsVC::~OVNormalGainsVC() = default;

// Null roles are dropped here, which is why the other methods dereference the elements of
// roleInfos_ unchecked. Setting roles neither picks an entry nor reloads the table; viewDidLoad
// does that for a logged-in user.
void OVNormalGainsVC::setRoleInfos(std::vector<Ref<RoleInfoModel>> roles) {
    roleInfos_.clear();
    for (auto& role : roles) {
        if (role) roleInfos_.push_back(std::move(role));
    }
}

// Builds the pickable entries afresh from roleInfos_ on each call, in the order of the roles.
// Three roles in areas 1, 1 and 2, named A and B by the table, give "A", "A (2)" and "B". The
// number depends on that order, and the name is also the key of the kept answers, so reordering
// the roles would tie kept answers to other roles.
std::vector<OVNormalGainsVC::RoleEntry> OVNormalGainsVC::roleEntries() const {
    const auto table = OVServerInfoConstant::sharedInstance();
    std::vector<RoleEntry> entries;
    std::map<std::int64_t, int> perArea;
    for (const auto& role : roleInfos_) {
        const auto name = table->serverNameWithServerId(role->area_id);
        // A role whose area has no name cannot be picked. It is skipped before the counter is
        // touched, so it uses up no number.
        if (!name) continue;
        // operator[] starts a new area at 0, so the first role there gets 1 and keeps the plain
        // name.
        const int nth = ++perArea[role->area_id];
        // Each role is its own entry; a second role in an area is told apart.
        entries.push_back({nth == 1 ? *name : *name + " (" + std::to_string(nth) + ")", role->area_id, role->role_id});
    }
    return entries;
}

std::vector<std::string> OVNormalGainsVC::userHasServerNames() const {
    std::vector<std::string> names;
    for (const auto& entry : roleEntries()) names.push_back(entry.name);
    return names;
}

// Searches the raw roles and not the entries, so it also finds a role in an area the server table
// has no name for.
std::optional<std::int64_t> OVNormalGainsVC::roleIdatAredId(std::int64_t areaId) const {
    for (const auto& role : roleInfos_) {
        if (role->area_id == areaId) return role->role_id;
    }
    return std::nullopt;
}

// loadProfileAndHistory can be the first caller, before the card row has been built. The same view
// is later placed in that row, so the loading indicator and the tip set on it carry over.
const Ref<OVPersonalGameCardView>& OVNormalGainsVC::personalGameCardView() {
    if (!personalGameCardView_) {
        personalGameCardView_ = New<OVPersonalGameCardView>();
        personalGameCardView_->setDelegate(weakSelf<OVNormalGainsVC>());
    }
    return personalGameCardView_;
}

// Uses find because operator[] would insert a null answer for an entry that was never loaded, and
// could not be called from a const method.
Ref<OVProfileAndHistoryRsp> OVNormalGainsVC::keptAnswer(const std::string& entryName) const {
    const auto it = personalProfileAndHistory_.find(entryName);
    return it == personalProfileAndHistory_.end() ? nullptr : it->second;
}

// The login state is read once, here. Without a login only the notice is added: no default entry
// is chosen and no refresh block is installed.
void OVNormalGainsVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_gameGains"));
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    if (OVSession::sharedInstance()->isLogin()) {
        view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        createHadLoginView();
    } else {
        view()->setBackgroundColor(UIColor::whiteColor());
        createNoLoginView();
    }
}

void OVNormalGainsVC::viewWillAppearOnce(bool animated) {
    OVBaseMoreViewController::viewWillAppearOnce(animated);
    eventGameGains(userHomeModel_ ? userHomeModel_->nickname : std::string());
}

void OVNormalGainsVC::createNoLoginView() {
    auto noLogin = New<OVPersonalNoLoginView>(OVPersonalNoLoginView::kGameRecords);
    view()->addSubview(noLogin);
    makeConstraints(noLogin, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.centerY().equalTo(view());
    });
}

// The order matters at the end: the refresh leads to loadProfileAndHistory, which reads current_,
// so the default entry is set before the first refresh begins.
void OVNormalGainsVC::createHadLoginView() {
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    const Weak<OVNormalGainsVC> weak = weakSelf<OVNormalGainsVC>();
    // The block holds the page weakly, so a stored refresh block does not keep the page alive.
    // With no roles there is nothing to ask for, and the refresh has to be ended here because
    // finishLoad, which otherwise ends it, is not reached.
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->roleInfos_.empty()) self->endingRefresh();
        else self->loadProfileAndHistory();
    });
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setHeaderBackColor(UIColor::clearColor());
    setDefaultServerPickerId();
    if (!roleInfos_.empty()) beginingRefresh();
}

// Chooses the entry shown first. On the user's own page a cached area above 0 wins; on another
// player's page, or without such a cached area, the first role's area is taken. If the cached area
// is 5 and the roles are in areas 3, 5 and 5, the first entry of area 5 is selected. With no roles
// current_ stays as it was.
void OVNormalGainsVC::setDefaultServerPickerId() {
    const auto entries = roleEntries();
    if (roleInfos_.empty()) return;
    const auto cached = OVPersonalInfosCache::instance()->areaid();
    const std::int64_t areaId = (!isOther_ && cached > 0) ? cached : roleInfos_.front()->area_id;
    for (const auto& entry : entries) {
        if (entry.areaId == areaId) {
            current_ = entry;
            return;
        }
    }
    // The own default area may hold no role: it is shown, nothing is asked.
    const auto name = OVServerInfoConstant::sharedInstance()->serverNameWithServerId(areaId);
    // The missing role id is what tells loadProfileAndHistory to skip the request. An area without
    // a name gives an empty entry name, under which no answer is stored or looked up.
    current_ = RoleEntry{name.value_or(""), areaId, std::nullopt};
}

// Loads the answer for the current entry. The three ways out, no request, a reply and an error,
// all go through finishLoad, which hides the indicator shown here and ends the refresh; a new exit
// has to do the same.
void OVNormalGainsVC::loadProfileAndHistory() {
    personalGameCardView()->showHud();
    // Copied because the reply arrives later, when current_ may already be another entry. The
    // callbacks capture this copy and pass it on as the storage key.
    const auto entryName = current_.name;
    if (!current_.roleId || entryName.empty()) {
        // No role in the area (or an area the table does not know): no
        // request, the page shows what it has.
        finishLoad(entryName, nullptr, false);
        return;
    }
    const Weak<OVNormalGainsVC> weak = weakSelf<OVNormalGainsVC>();
    OVPersonalGameApiClient::queryProfileAndHistoryWithOpenId(
        *current_.roleId, current_.areaId,
        [weak, entryName](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The cast yields null for a missing reply or one of another type, so both count as
            // failures below along with refused answers.
            const auto answer = std::dynamic_pointer_cast<OVProfileAndHistoryRsp>(reply);
            // A refused answer (non-zero code, no body) is a failure.
            const bool usable = answer && answer->code == 0 && answer->data;
            self->finishLoad(entryName, usable ? answer : nullptr, !usable);
        },
        [weak, entryName](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->finishLoad(entryName, nullptr, true);
        });
}

// The common end of a load. A null answer leaves the map untouched, so a failed reload still shows
// the earlier answer for that entry. The tip set here is then visible only without data, since
// building the card row hides it when a model is present.
void OVNormalGainsVC::finishLoad(const std::string& entryName, const Ref<OVProfileAndHistoryRsp>& answer, bool failed) {
    endingRefresh();
    personalGameCardView()->hideHud();
    gameInfoTipText_ = failed ? kFailedTip : kNoDataTip;
    personalGameCardView()->showTipText(gameInfoTipText_);
    // Kept under the entry that was asked for, whatever is shown by now.
    if (answer && !entryName.empty()) personalProfileAndHistory_[entryName] = answer;
    // Looks up the current entry and not entryName. If A was asked for and B has been picked
    // meanwhile, A's answer is stored for later and the page goes on showing B.
    reloadProfileAndHistory();
}

// Points the page at the kept answer of the current entry, or at nothing. The share button follows
// the data: it is set when there is an answer and removed when there is none, so an empty record
// is not offered for sharing. With an empty entry name the model and the button stay as they are,
// and only the table is redrawn.
void OVNormalGainsVC::reloadProfileAndHistory() {
    if (!current_.name.empty()) {
        if (const auto answer = keptAnswer(current_.name)) {
            profileAndHistoryModel_ = answer->data;
            const Weak<OVNormalGainsVC> weak = weakSelf<OVNormalGainsVC>();
            navigationItem()->setRightBarButtonItem(OVRecordPageRows::shareItem(weak, [weak] {
                if (auto self = weak.lock()) self->shareGains();
            }));
        } else {
            profileAndHistoryModel_ = nullptr;
            navigationItem()->setRightBarButtonItem(nullptr);
        }
    }
    tableView()->reloadData();
}

// Needs serverPickerView_, which is created with the picker row; the tap that leads here comes
// from that view. During a refresh the tap is ignored, so that no other entry is picked while an
// answer is on its way.
void OVNormalGainsVC::serverPickerTap() {
    if (isRefreshing()) return;
    auto dropdown = New<OVGameServerTableView>();
    dropdown->setDelegate(weakSelf<OVNormalGainsVC>());
    dropdown->setServerDatas(userHasServerNames());
    const auto& picker = serverPickerView_;
    // Climbs to the topmost view of the hierarchy. The picker's frame is expressed in its
    // superview's coordinates, so the conversion starts from the superview and not from the picker
    // itself.
    Ref<UIView> top = picker;
    while (top->superview()) top = top->superview();
    const auto anchor = picker->superview() ? picker->superview()->convertRect(picker->frame(), top) : picker->frame();
    dropdown->showAtRect(anchor, kGainsPickerWidth);
    if (!current_.name.empty()) dropdown->setSelectedServer(current_.name);
}

// The dropdown reports only the text, so the entries are rebuilt and matched by name to get the
// area and role back. A name that matches none leaves current_ unchanged, and the refresh then
// reloads the entry already selected.
void OVNormalGainsVC::gameServerViewDidselectServer(OVGameServerTableView&, const std::string& name) {
    for (const auto& entry : roleEntries()) {
        if (entry.name != name) continue;
        current_ = entry;
        break;
    }
    if (serverPickerView_) serverPickerView_->serverLabel()->setText(current_.name);
    beginingRefresh();
}

void OVNormalGainsVC::personalGameCardViewTipViewTap(OVPersonalGameCardView&) {
    // The failure tip invites a tap to load again.
    if (gameInfoTipText_ != kFailedTip || isRefreshing() || roleInfos_.empty()) return;
    beginingRefresh();
}

// Opens only for an entry with a role, so the default area without one does nothing on a tap. The
// profile may be null when no answer has been kept; the role and area ids come from current_ and
// do not depend on the load.
void OVNormalGainsVC::personalGameCardViewClickWealth(OVPersonalGameCardView&) {
    auto nav = navigationController();
    if (!nav || !current_.roleId) return;
    auto page = New<OVPersonalWealthViewController>();
    page->setHidesBottomBarWhenPushed(true);
    page->setBaseProfileModel(profileAndHistoryModel_ ? profileAndHistoryModel_->profile : nullptr);
    page->setRoleUserId(*current_.roleId);
    page->setServerId(current_.areaId);
    nav->pushViewController(page, true);
}

void OVNormalGainsVC::shareGains() {
    eventShareZJLB();
    const auto image = table_snapshot::imageOfWholeTable(tableView(), UIScreen::mainScreen()->scale());
    OVShareImgUtil::showShareWithTitle("游戏战绩", "", "", image, selfRef<OVNormalGainsVC>());
    OVShareImgUtil::sharedInstance()->setShareIdentifierType(2);
}

// ---- table ----

NSInteger OVNormalGainsVC::numberOfSectionsInTableView(UITableView&) { return roleInfos_.empty() ? 1 : 4; }

// The games section has at least one row: with no model or an empty history, that row holds the
// "no gains" cell. The count has to agree with the row checks in the cell, height and selection
// callbacks.
NSInteger OVNormalGainsVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (roleInfos_.empty()) return 1;
    if (section == kGainsModes) return 5;
    if (section == kGainsGames) {
        const auto count = profileAndHistoryModel_ ? profileAndHistoryModel_->history.size() : 0;
        return count == 0 ? 1 : static_cast<NSInteger>(count);
    }
    return 1;
}

// Hosts a view owned by the page in the cell of one row. The view outlives the cell: if the table
// supplies a different cell, the view is moved there and pinned to its edges again, and if it is
// already in place nothing is done, which avoids adding the constraints twice.
Ref<UITableViewCell> OVNormalGainsVC::holderCell(UITableView& tableView, const NSIndexPath& indexPath,
                                                 const Ref<UIView>& content) {
    const auto identifier = gainsCellIdentifier(indexPath);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(UIColor::clearColor());
    }
    if (content && content->superview() != cell->contentView()) {
        content->removeFromSuperview();
        cell->contentView()->addSubview(content);
        makeConstraints(content, [&](ConstraintMaker& make) { make.edges().equalTo(cell->contentView()); });
    }
    return cell;
}

Ref<UITableViewCell> OVNormalGainsVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) {
    // The placeholder gets isOther_ only when its cell is created, so changing the flag later does
    // not alter a reused cell.
    if (roleInfos_.empty()) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("OVPersonalNoneDataView");
        if (!cell) {
            cell = New<UITableViewCell>(UITableViewCellStyle::Default, "OVPersonalNoneDataView");
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            cell->setBackgroundColor(UIColor::clearColor());
            auto none = New<OVPersonalNoneDataView>();
            none->setIsOther(isOther_);
            cell->contentView()->addSubview(none);
            makeConstraints(none, [&](ConstraintMaker& make) { make.edges().equalTo(cell->contentView()); });
        }
        return cell;
    }
    switch (indexPath.section()) {
        case kGainsPicker: {
            // The picker view and its tap recognizer are created once and kept in a member. Doing
            // this on each call would stack up recognizers, and one tap would open several
            // dropdowns.
            if (!serverPickerView_) {
                serverPickerView_ = New<OVPersonalServerPickerView>();
                const Weak<OVNormalGainsVC> weak = weakSelf<OVNormalGainsVC>();
                serverPickerView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
                    if (auto self = weak.lock()) self->serverPickerTap();
                }));
                serverPickerView_->setAccessibilityLabel("选择区服");
            }
            auto cell = holderCell(tableView, indexPath, serverPickerView_);
            cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
            serverPickerView_->serverLabel()->setText(current_.name);
            serverPickerView_->serverLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
            return cell;
        }
        case kGainsCard: {
            auto cell = holderCell(tableView, indexPath, personalGameCardView());
            // The model decides between data and tip each time the row is built, so data from an
            // earlier load takes precedence over the tip of a later failure.
            if (profileAndHistoryModel_) {
                personalGameCardView_->hideTip();
                personalGameCardView_->setProfileAttr(profileAndHistoryModel_, isOther_);
            } else {
                personalGameCardView_->showTipText(gameInfoTipText_);
            }
            return cell;
        }
        // Only the fixed parts are set here; the mode and its rating are filled in by
        // tableViewWillDisplayCell. The accessibility identifier can be set once because the reuse
        // identifier ties the cell to its row.
        case kGainsModes: {
            const auto identifier = gainsCellIdentifier(indexPath);
            auto cell = std::dynamic_pointer_cast<OVPersonalGameModelItemCell>(
                tableView.dequeueReusableCellWithIdentifier(identifier));
            if (!cell) {
                cell = New<OVPersonalGameModelItemCell>(UITableViewCellStyle::Default, identifier);
                cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
                cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
                cell->hidenBottomLine(false);
                cell->arrow()->setImage(UIImage_Orvyn::ovImageNamed("personal_next"));
                cell->setAccessibilityIdentifier("mode" + std::to_string(kModeCodes[indexPath.row() % 5]));
            }
            return cell;
        }
        default: break;
    }
    // One branch is a temporary, so the whole expression yields a temporary vector, copied from
    // the model if there is one. Binding it to a const reference keeps it alive to the end of the
    // method.
    const auto& history = profileAndHistoryModel_ ? profileAndHistoryModel_->history
                                                  : std::vector<Ref<OVHistoryGainsModel>>{};
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Row 0 of an empty history fails this test and falls through to the "no gains" cell.
    if (row < history.size()) {
        const auto identifier = gainsCellIdentifier(indexPath);
        auto cell = std::dynamic_pointer_cast<OVGamePlayCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = New<OVGamePlayCell>(UITableViewCellStyle::Default, identifier);
            cell->setBackgroundColor(UIColor::clearColor());
            cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
            cell->setAccessibilityIdentifier("game" + std::to_string(indexPath.row()));
        }
        cell->setData(history[row]);
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier("OVPersonalNoGainsCell");
    if (!cell) {
        cell = New<OVPersonalNoGainsCell>(UITableViewCellStyle::Default, "OVPersonalNoGainsCell");
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(UIColor::clearColor());
    }
    return cell;
}

// The choice for the games section mirrors the cell callback: 73 for a played game, and the
// placeholder's own height when the history is missing or empty.
std::optional<CGFloat> OVNormalGainsVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
    if (roleInfos_.empty()) return tableView.bounds().height() - 100;
    switch (indexPath.section()) {
        case kGainsPicker: return 40;
        case kGainsCard: return 100;
        case kGainsModes: return 70;
        default: break;
    }
    const bool hasGames = profileAndHistoryModel_ && !profileAndHistoryModel_->history.empty();
    return hasGames ? 73 : OVPersonalNoGainsCell::getHeight();
}

// The 35 has to match the height of the view built in tableViewViewForHeaderInSection.
std::optional<CGFloat> OVNormalGainsVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return (!roleInfos_.empty() && section == kGainsGames) ? 35 : 0;
}

// Leaves a gap of 5 below the card. The footer callback returns no view, so the gap is empty
// space.
std::optional<CGFloat> OVNormalGainsVC::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return (!roleInfos_.empty() && section == kGainsCard) ? 5 : 0;
}

Ref<UIView> OVNormalGainsVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    if (roleInfos_.empty() || section != kGainsGames) return nullptr;
    auto header = New<UIView>(CGRect{0, 0, tableView.bounds().width(), 35});
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto label = New<UILabel>();
    label->setText("最近战绩");
    label->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    header->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalTo(header).offset(10);
        make.top().bottom().equalTo(header);
        make.width().equalTo(150);
    });
    return header;
}

Ref<UIView> OVNormalGainsVC::tableViewViewForFooterInSection(UITableView&, NSInteger) { return nullptr; }

// Sets the white background just before display, replacing the clear colour given when the cells
// were created. The picker row and the placeholder return early and keep their own colours. Mode
// rows also get their values here, so a reload after a load updates them even if the cell is
// reused.
void OVNormalGainsVC::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
    if (roleInfos_.empty() || indexPath.section() == kGainsPicker) return;
    cell.setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    if (indexPath.section() != kGainsModes) return;
    auto* row = dynamic_cast<OVPersonalGameModelItemCell*>(&cell);
    const auto index = static_cast<std::size_t>(indexPath.row());
    if (!row || index >= 5) return;
    row->setGameMode(kModeCodes[index]);
    // The default is written first and replaced only if the model has scores for the mode. Row 2
    // is mode 1106 and shows 2200 until a score is found; without this write a reused cell would
    // keep the rating of the entry shown before.
    row->setGameRank(kDefaultRatings[index]);
    // The same (first) entry of the mode that a tap opens.
    if (profileAndHistoryModel_) {
        if (const auto scores = profileAndHistoryModel_->scoresOfMode(kModeCodes[index])) row->setGameRank(scores->Score);
    }
}

// Game rows are deselected because their cells use the gray selection style, while the mode rows
// have none. The range check also covers a tap on the "no gains" row, where row 0 meets a history
// of size 0.
void OVNormalGainsVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    if (roleInfos_.empty()) return;
    if (indexPath.section() == kGainsGames) {
        tableView.deselectRowAtIndexPath(indexPath, true);
        if (!profileAndHistoryModel_) return;
        const auto row = static_cast<std::size_t>(indexPath.row());
        if (row >= profileAndHistoryModel_->history.size()) return;
        auto page = New<OVPersonalMyGainsDetailViewController>();
        page->setGainsModel(profileAndHistoryModel_->history[row]);
        page->setHidesBottomBarWhenPushed(true);
        if (auto nav = navigationController()) nav->pushViewController(page, true);
        return;
    }
    if (indexPath.section() == kGainsModes) openMode(static_cast<std::size_t>(indexPath.row()));
}

// Picks the page for a tapped mode row. Without a model nothing opens, since it is not known
// whether the mode was played. With a model but no scores the "no play" page opens; mode 1116 has
// a page of its own, and the other four share the ability page. Row 4 is mode 1116, so it leads to
// the RPG page if scores exist.
void OVNormalGainsVC::openMode(std::size_t row) {
    if (!profileAndHistoryModel_ || row >= 5) return;
    auto nav = navigationController();
    if (!nav) return;
    const auto mode = kModeCodes[row];
    const auto scores = profileAndHistoryModel_->scoresOfMode(mode);
    const auto roleId = current_.roleId.value_or(0);
    if (!scores) {
        auto page = New<OVPersonalNoPlayVC>();
        page->setModeCode(mode);
        page->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(page, true);
        return;
    }
    if (mode == 1116) {
        auto page = New<OVPersonalRPGViewController>();
        page->setScoreModel(scores);
        page->setHidesBottomBarWhenPushed(true);
        page->setRoleUserId(roleId);
        page->setServerId(current_.areaId);
        page->setUserHomeModel(userHomeModel_);
        page->setBaseProfileModel(profileAndHistoryModel_->profile);
        nav->pushViewController(page, true);
        return;
    }
    auto page = New<OVPersonalAbilityViewController>();
    page->setScoreModel(scores);
    page->setBaseProfileModel(profileAndHistoryModel_->profile);
    page->setHidesBottomBarWhenPushed(true);
    page->setGameMode(scores->GameMode);
    page->setRoleUserId(roleId);
    page->setServerId(current_.areaId);
    page->setUserHomeModel(userHomeModel_);
    nav->pushViewController(page, true);
}
