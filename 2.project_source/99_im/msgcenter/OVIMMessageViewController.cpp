#include "99_im/msgcenter/OVIMMessageViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/msgcenter/OVChatRecentMsgCell.h"
#include "99_im/msgcenter/OVIMMessageData.h"
#include "99_im/msgcenter/OVMessageTypeModel.h"
#include "99_im/msgcenter/OVTweetMessageNoReadCell.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVNormalConfirmAlertView.h"

OV_REGISTER_CLASS(OVIMMessageViewController);

namespace {
// The home pages' message buttons open the centre through the router.
OV_JUMP_SCREEN_BUILDER(OVIMMessageViewController, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVIMMessageViewController>());
});

// The team-invitation row shows only whether invitations wait, never how many.
constexpr const char* kMessageCentreDotOnlyScreen = "OVCropsInviteMeVC";
constexpr NSInteger kMessageCentreNoticeSection = 0;
constexpr NSInteger kMessageCentreChatSection = 1;

NSInteger messageCentreSearch(const std::vector<Ref<OVChatMessageEntity>>& list, const std::string& sessionId) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->sessionId && *list[i]->sessionId == sessionId) return static_cast<NSInteger>(i);
    }
    return -1;
}
}  // namespace

OVIMMessageViewController::~OVIMMessageViewController() { OVChatMessageManager::instance()->removeDelegate(this); }

const Ref<UITableView>& OVIMMessageViewController::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Grouped);
        auto self = selfRef<OVIMMessageViewController>();
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->registerClass<OVTweetMessageNoReadCell>(OVTweetMessageNoReadCell::cellReuseIdentifier());
    }
    return tableView_;
}

void OVIMMessageViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("消息");
    messageData_ = New<OVIMMessageData>();
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    messageData_->setDataChangedBlock([weak] {
        if (auto self = weak.lock()) self->tableView()->reloadData();
    });
    const auto& table = tableView();
    root->addSubview(table);
    makeConstraints(table, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    OVChatMessageManager::instance()->addDelegate(Weak<OVChatMessageManagerDelegate>(selfRef<OVIMMessageViewController>()));
}

void OVIMMessageViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    loadRecentData();
    if (messageData_) messageData_->realodInviteInfo();
}

void OVIMMessageViewController::loadRecentData() {
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    OVChatDatabaseUtil::instance()->getAllRecentMessage([weak](const OVChatDatabaseUtil::Messages& rows) {
        auto self = weak.lock();
        if (!self) return;
        self->recentMessageList_.clear();
        for (const auto& row : rows) {
            if (row) self->recentMessageList_.push_back(row);
        }
        self->tableView()->reloadData();
    });
}

NSInteger OVIMMessageViewController::indexOfSession(const std::string& sessionId) const {
    return messageCentreSearch(recentMessageList_, sessionId);
}

struct OVIMMessageViewController::SessionSearch {
    std::string sessionId;
    std::function<void(NSInteger)> apply;
    bool answered = false;  // set on the main thread
    bool known = false;
};

void OVIMMessageViewController::findSession(const std::string& sessionId, std::function<void(NSInteger)> apply) {
    // The background search reads a copy; the main thread applies by session
    // id, so a list that changed meanwhile is never written at a stale index.
    auto copy = std::make_shared<std::vector<Ref<OVChatMessageEntity>>>(recentMessageList_);
    auto search = std::make_shared<SessionSearch>();
    search->sessionId = sessionId;
    search->apply = std::move(apply);
    pendingSearches_.push_back(search);
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    DispatchQueue::global()->async([weak, copy, search] {
        const bool known = messageCentreSearch(*copy, search->sessionId) >= 0;
        DispatchQueue::main()->async([weak, search, known] {
            search->known = known;
            search->answered = true;
            if (auto self = weak.lock()) self->applyAnsweredSearches();
        });
    });
}

void OVIMMessageViewController::applyAnsweredSearches() {
    while (!pendingSearches_.empty() && pendingSearches_.front()->answered) {
        const auto search = pendingSearches_.front();
        pendingSearches_.pop_front();
        search->apply(search->known ? indexOfSession(search->sessionId) : -1);
    }
}

void OVIMMessageViewController::sortRecentList() {
    std::stable_sort(recentMessageList_.begin(), recentMessageList_.end(),
                     [](const Ref<OVChatMessageEntity>& a, const Ref<OVChatMessageEntity>& b) {
                         return a->msgTime > b->msgTime;
                     });
}

void OVIMMessageViewController::removeRecentRow(NSInteger index) {
    if (index < 0 || index >= static_cast<NSInteger>(recentMessageList_.size())) return;
    recentMessageList_.erase(recentMessageList_.begin() + index);
    tableView()->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(index, kMessageCentreChatSection)},
                                        UITableViewRowAnimation::Automatic);
}

void OVIMMessageViewController::sessionUpdate(const Ref<OVChatMessageEntity>& message) {
    if (!message) return;
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    findSession(OVChatMessageEntity::text(message->sessionId), [weak, message](NSInteger index) {
        auto self = weak.lock();
        if (!self) return;
        if (index < 0) {
            // A new partner shows up from the store's recent rows.
            self->loadRecentData();
            return;
        }
        auto& entry = self->recentMessageList_[static_cast<std::size_t>(index)];
        if (entry->userInfo) message->userInfo = entry->userInfo;
        entry = message;
        self->sortRecentList();
        self->tableView()->reloadData();
    });
}

void OVIMMessageViewController::recentRowRefresh(const std::string& sessionId) {
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    OVChatDatabaseUtil::instance()->geRecentMessageForSession(
        sessionId, [weak, sessionId](const Ref<OVChatMessageEntity>& recent) {
            auto self = weak.lock();
            if (!self) return;
            self->findSession(sessionId, [weak, recent](NSInteger index) {
                auto self = weak.lock();
                if (!self || index < 0) return;
                if (!recent) {
                    self->removeRecentRow(index);
                    return;
                }
                auto& entry = self->recentMessageList_[static_cast<std::size_t>(index)];
                if (entry->userInfo) recent->userInfo = entry->userInfo;
                entry = recent;
                self->sortRecentList();
                self->tableView()->reloadData();
            });
        });
}

void OVIMMessageViewController::didReceiveMessage(const Ref<OVChatMessageEntity>& message) { sessionUpdate(message); }

void OVIMMessageViewController::didSuccessSendMessage(const std::string& localMessageId) {
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    OVChatDatabaseUtil::instance()->loadMessageWithLocalMessageId(
        localMessageId, [weak](const Ref<OVChatMessageEntity>& message) {
            auto self = weak.lock();
            if (self && message) self->sessionUpdate(message);
        });
}

void OVIMMessageViewController::removeRecentHistroyForSession(const std::string& sessionId) {
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    findSession(sessionId, [weak](NSInteger index) {
        if (auto self = weak.lock(); self && index >= 0) self->removeRecentRow(index);
    });
}

void OVIMMessageViewController::deleteChatMessageMayChangeRecentMessage(const std::string& sessionId) {
    recentRowRefresh(sessionId);
}

void OVIMMessageViewController::messageHasRedForSession(const std::string& sessionId) {
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    findSession(sessionId, [weak](NSInteger index) {
        auto self = weak.lock();
        if (!self || index < 0) return;
        auto cell = std::dynamic_pointer_cast<OVChatRecentMsgCell>(
            self->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, kMessageCentreChatSection)));
        if (cell) cell->setNoReadCount(0);
    });
}

void OVIMMessageViewController::notiHasUpdateContact(const Ref<OVChatUserInfoEntity>& contact) {
    if (!contact) return;
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    findSession(std::to_string(contact->uid), [weak, contact](NSInteger index) {
        auto self = weak.lock();
        if (!self || index < 0) return;
        self->recentMessageList_[static_cast<std::size_t>(index)]->userInfo = contact;
        self->tableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(index, kMessageCentreChatSection)},
                                                  UITableViewRowAnimation::Automatic);
    });
}

void OVIMMessageViewController::reloadRecentRowOfUid(std::int64_t uid) {
    Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
    findSession(std::to_string(uid), [weak](NSInteger index) {
        auto self = weak.lock();
        if (!self || index < 0) return;
        self->tableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(index, kMessageCentreChatSection)},
                                                  UITableViewRowAnimation::Automatic);
    });
}

NSInteger OVIMMessageViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVIMMessageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == kMessageCentreChatSection) return static_cast<NSInteger>(recentMessageList_.size());
    if (section != kMessageCentreNoticeSection || !messageData_) return 0;
    return static_cast<NSInteger>(messageData_->messageTypes().size());
}

Ref<UITableViewCell> OVIMMessageViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (indexPath.section() == kMessageCentreChatSection) {
        auto cell = std::dynamic_pointer_cast<OVChatRecentMsgCell>(
            tableView.dequeueReusableCellWithIdentifier(OVChatRecentMsgCell::kReuseIdentifier));
        if (!cell) cell = New<OVChatRecentMsgCell>(UITableViewCellStyle::Default, OVChatRecentMsgCell::kReuseIdentifier);
        Weak<OVIMMessageViewController> weak = selfRef<OVIMMessageViewController>();
        cell->setLoadUserHomeInfoFinish([weak](std::int64_t uid) {
            if (auto self = weak.lock()) self->reloadRecentRowOfUid(uid);
        });
        if (row < recentMessageList_.size()) {
            const auto& entry = recentMessageList_[row];
            cell->setAccessibilityIdentifier("recent-chat-" + OVChatMessageEntity::text(entry->sessionId));
            cell->setMessage(entry);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<OVTweetMessageNoReadCell>(
        tableView.dequeueReusableCellWithIdentifier(OVTweetMessageNoReadCell::cellReuseIdentifier(), indexPath));
    if (!cell || !messageData_) return cell;
    const auto& types = messageData_->messageTypes();
    if (row >= types.size()) return cell;
    const auto& type = types[row];
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setIcon(UIImage_Orvyn::ovImageNamed(type->messageTypeIcon));
    cell->setName(type->messageTypeName);
    const bool dotOnly = type->className == kMessageCentreDotOnlyScreen;
    cell->setNoReadCount(dotOnly ? 0 : type->noReadCount);
    cell->setTipShow(dotOnly && type->noReadCount > 0);
    return cell;
}

bool OVIMMessageViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return indexPath.section() == kMessageCentreChatSection;
}

std::optional<std::string> OVIMMessageViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return std::string("删除");
}

void OVIMMessageViewController::tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle,
                                                             const NSIndexPath& indexPath) {
    tableView.setEditing(false, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (indexPath.section() != kMessageCentreChatSection || row >= recentMessageList_.size()) return;
    confirmDeleteSession(OVChatMessageEntity::text(recentMessageList_[row]->sessionId));
}

void OVIMMessageViewController::confirmDeleteSession(const std::string& sessionId) {
    auto alert = New<OVNormalConfirmAlertView>();
    alert->infoLabel()->setText("确认删除?");
    alert->setConfirmBlcock([sessionId] {
        // The row leaves when the engine reports the recent row gone; the
        // toast waits for the store's answer.
        OVChatMessageManager::instance()->deleteChatHistoryForSessionId(
            sessionId, true, [](bool ok) { OVHudUtil::showText(ok ? "删除成功" : "删除失败"); });
    });
    presentViewController(New<CustomAlertController>(alert), true);
}

std::optional<CGFloat> OVIMMessageViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                   const NSIndexPath& indexPath) {
    return indexPath.section() == kMessageCentreNoticeSection ? 50 : 60;
}

std::optional<CGFloat> OVIMMessageViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == kMessageCentreNoticeSection ? 10 : 0;
}

void OVIMMessageViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto nav = navigationController();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (indexPath.section() == kMessageCentreChatSection) {
        if (row >= recentMessageList_.size()) return;
        const std::string sessionId = OVChatMessageEntity::text(recentMessageList_[row]->sessionId);
        Weak<UITableViewCell> tapped = tableView.cellForRowAtIndexPath(indexPath);
        OVChatDatabaseUtil::instance()->setUnReadMessageAsHasReadForSessionId(sessionId, [tapped](bool ok) {
            auto cell = std::dynamic_pointer_cast<OVChatRecentMsgCell>(tapped.lock());
            if (ok && cell) cell->setNoReadCount(0);
        });
        OVChatMessageManager::instance()->setMessageHasRed();
        OVAppInnerJumpHelper::jumpToChatWithId(sessionId, nav);
        return;
    }
    if (!messageData_) return;
    const auto& types = messageData_->messageTypes();
    if (row >= types.size() || !nav) return;
    // The title only names the router's stand-in; the built screens set their own.
    auto screen = OVAppInnerJumpHelper::screenFor({types[row]->className, {{"title", types[row]->messageTypeName}}, {}, {}});
    if (screen) nav->pushViewController(screen, true);
}
