/*
 * Runs a private conversation with one peer, from loading its history to sending, re-sending and
 * deleting messages. Messages live in dataList_, newest first, while the table shows the oldest at
 * the top, so rows and indexes run in opposite directions and messageAtRow converts between them.
 * An outgoing message is created in the sending state, shown and stored, and an image or voice is
 * uploaded before the message manager gets it. The manager's delegate calls then find the message
 * by its localMessageId and set the state shown. The peer's uid must be set before the view loads,
 * because the contact lookup, the profile request and the drafts use it.
 */
#include "99_im/chat/OVChatMainVC.h"

#include <algorithm>
#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/chat/OVChatImageCell.h"
#include "99_im/chat/OVChatMatchShareCell.h"
#include "99_im/chat/OVChatReceiveTipCell.h"
#include "99_im/chat/OVChatRedPacketCell.h"
#include "99_im/chat/OVChatTextCell.h"
#include "99_im/chat/OVChatUnknowCell.h"
#include "99_im/chat/OVChatVoiceCell.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "99_im/input/OVMessageInputView.h"
#include "99_im/msgcenter/OVChatSettingVC.h"
#include "99_im/voice/AudioManager.h"
#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "foundation/Crypto.h"
#include "network/NetworkClock.h"
#include "session/OVAppConstant.h"
#include "storage/NSFileManager.h"
#include "uikit/UIImage.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/model/OVTweetUserHomeModelRsp.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSIndexPath.h"
#include "uikit/RefreshNormalHeader.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIPasteboard.h"
#include "uikit/UIScrollView+Refresh.h"

OV_REGISTER_CLASS(OVChatMainVC);

namespace {

// The link router, the home pages and the share helper open the screen by name.
OV_JUMP_SCREEN_BUILDER(OVChatMainVC, [](const OVJumpScreenRequest& request) {
    // The uid goes in before the screen is returned, since viewDidLoad already reads it.
    auto screen = New<OVChatMainVC>();
    screen->setUid(request.integer("uid"));
    screen->setIsFromTweetHome(request.text("isFromTweetHome") == "1");
    return screen;
});

// Each identifier returned here must also be registered in viewDidLoad. A new message kind needs a
// case here, one in chatRowHeightFor and a registration; until then it falls to the unknown cell.
const char* chatCellIdentifierFor(std::uint64_t type) {
    switch (type) {
        case OVChatMessageEntity::kTypeText:
            return OVChatTextCell::kReuseIdentifier;
        case OVChatMessageEntity::kTypeImage:
            return OVChatImageCell::kReuseIdentifier;
        case OVChatMessageEntity::kTypeVoice:
            return OVChatVoiceCell::kReuseIdentifier;
        case OVChatMessageEntity::kTypeRedPacket:
            return OVChatRedPacketCell::kReuseIdentifier;
        case OVChatMessageEntity::kTypeRedPacketTaken:
            return OVChatReceiveTipCell::kReuseIdentifier;
        case OVChatMessageEntity::kTypeShareCard:
            return OVChatMatchShareCell::kReuseIdentifier;
        default:
            return OVChatUnknowCell::kReuseIdentifier;
    }
}

// The cases must pair each type with the same cell class as chatCellIdentifierFor, or a row would
// get the height of another kind of cell. The previous message is the older one in the row above,
// null for the top row.
double chatRowHeightFor(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous) {
    switch (message->msgType) {
        case OVChatMessageEntity::kTypeText:
            return OVChatTextCell::cellHeightWithObj(message, previous);
        case OVChatMessageEntity::kTypeImage:
            return OVChatImageCell::cellHeightWithObj(message, previous);
        case OVChatMessageEntity::kTypeVoice:
            return OVChatVoiceCell::cellHeightWithObj(message, previous);
        case OVChatMessageEntity::kTypeRedPacket:
            return OVChatRedPacketCell::cellHeightWithObj(message, previous);
        case OVChatMessageEntity::kTypeRedPacketTaken:
            return OVChatReceiveTipCell::cellHeightWithObj(message, previous);
        case OVChatMessageEntity::kTypeShareCard:
            return OVChatMatchShareCell::cellHeightWithObj(message, previous);
        default:
            return OVChatUnknowCell::cellHeightWithObj(message, previous);
    }
}

// The kinds shown in a bubble with an avatar (the others are centred notices).
bool chatTypeHasBubble(std::uint64_t type) {
    // Decides whether a cell gets the avatar tap, the re-send handler and the long-press menu, and
    // whether a message has any menu titles at all.
    return type == OVChatMessageEntity::kTypeText || type == OVChatMessageEntity::kTypeImage ||
           type == OVChatMessageEntity::kTypeVoice || type == OVChatMessageEntity::kTypeRedPacket ||
           type == OVChatMessageEntity::kTypeShareCard;
}

// Ties the factory to the cell class's own reuse identifier, so the name used for dequeuing and
// the class that is built cannot drift apart.
template <class Cell>
void registerChatCell(UITableView& table) {
    table.registerClass([](const std::string&) -> Ref<UITableViewCell> { return New<Cell>(); },
                        Cell::kReuseIdentifier);
}

// Takes medals either as objects with an "id" or as bare numbers: [{"id": 3}, 7] gives 3 and 7.
// Anything but an array gives an empty list.
std::vector<std::int64_t> chatMedalIdsOf(const Value& medals) {
    std::vector<std::int64_t> ids;
    if (!medals.is_array()) return ids;
    for (const auto& medal : medals) {
        ids.push_back(medal.is_object() ? integerForKey(medal, "id") : integerValue(&medal));
    }
    return ids;
}

}  // namespace

OVChatMainVC::~OVChatMainVC() {
    // A screen whose view never loaded has no table and was never registered with the manager,
    // hence both checks. The manager is given the plain pointer because a weak reference can no
    // longer be locked during destruction.
    if (myTableView_) {
        myTableView_->setDataSource({});
        myTableView_->setDelegate({});
    }
    if (registered_) OVChatMessageManager::instance()->removeDelegate(this);
}

// ---- opening and appearing ----

void OVChatMainVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("聊天");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    // The closures below are kept by objects this screen owns or by requests that may outlast it.
    // A weak reference avoids an ownership cycle and lets a late callback see that the screen has
    // gone.
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    navigationItem()->setRightBarButtonItem(
        New<UIBarButtonItem>("设置", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->settingAction();
        }));

    auto store = OVChatDatabaseUtil::instance();
    // A profile handed over by the opener is used at once and saved as a contact. Without one, the
    // stored contact fills the title until the server's reply arrives.
    if (userInfoEntity_) {
        if (userInfoEntity_->nickname) setTitle(*userInfoEntity_->nickname);
        store->insertUsers({userInfoEntity_}, [](const Ref<NSError>&) {});
    } else {
        store->getUserFromID(uid_, [weak](const Ref<OVChatUserInfoEntity>& contact) {
            auto self = weak.lock();
            // If the profile request answered before this lookup, userInfoEntity_ is already set
            // and the stored copy must not replace it.
            if (!self || !contact || self->userInfoEntity_) return;
            self->userInfoEntity_ = contact;
            if (contact->nickname) self->setTitle(*contact->nickname);
            if (self->myTableView_) self->myTableView_->reloadData();
        });
    }
    // Asked for even when a contact is already known, so that a changed nickname or avatar reaches
    // the title, the rows and the store.
    loadUserHomeInfo();

    OVChatMessageManager::instance()->addDelegate(weakSelf<OVChatMainVC>());
    // Tells the destructor that there is a registration to take back.
    registered_ = true;
    // The player opened a conversation: an offline chat comes back for it.
    OVChatMessageManager::instance()->connectForPlayer();

    myTableView_ = New<OVTouchTableView>(view()->bounds(), UITableViewStyle::Plain);
    myTableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    myTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    myTableView_->setDataSource(weakSelf<OVChatMainVC>());
    myTableView_->setDelegate(weakSelf<OVChatMainVC>());
    myTableView_->setTouchDelegate(weakSelf<OVChatMainVC>());
    myTableView_->setAccessibilityIdentifier("chatMessageList");
    registerChatCell<OVChatTextCell>(*myTableView_);
    registerChatCell<OVChatImageCell>(*myTableView_);
    registerChatCell<OVChatVoiceCell>(*myTableView_);
    registerChatCell<OVChatRedPacketCell>(*myTableView_);
    registerChatCell<OVChatReceiveTipCell>(*myTableView_);
    registerChatCell<OVChatMatchShareCell>(*myTableView_);
    registerChatCell<OVChatUnknowCell>(*myTableView_);
    view()->addSubview(myTableView_);
    makeConstraints(myTableView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });

    // Pulling down at the top fetches older messages. It passes false so that the list does not
    // jump to the newest message while the user is reading back.
    auto header = RefreshNormalHeader::headerWithRefreshingBlock<RefreshNormalHeader>([weak] {
        if (auto self = weak.lock()) self->loadMoreMessage(false);
    });
    header->lastUpdatedTimeLabel()->setHidden(true);
    header->stateLabel()->setHidden(true);
    UIScrollView_Refresh::setHeader(*myTableView_, header);

    // Both calls need the table: setUpInputBar changes its insets without a null check, and the
    // history callback reloads it.
    setUpInputBar();
    loadMoreMessage(true);
}

void OVChatMainVC::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    attachInputBar();
    // Tries the profile again if no contact has been found so far. On the first appearance the
    // request from viewDidLoad may still be running, and isLoadingUserInfo_ then turns this call
    // into a no-op.
    if (!userInfoEntity_) loadUserHomeInfo();
}

void OVChatMainVC::viewDidAppear(bool animated) {
    OVBaseViewController::viewDidAppear(animated);
    if (myTableView_) myTableView_->reloadData();
}

void OVChatMainVC::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    detachInputBar();
    // This also runs when another screen is pushed on top, such as the settings or a home page,
    // not just when the chat is closed.
    AudioManager::shared()->stopAll();
    // The session id is copied into the callback rather than read through the screen, which may be
    // gone by then. The manager hears of the read state only after the store has accepted it.
    const std::string session = sessionId();
    OVChatDatabaseUtil::instance()->setUnReadMessageAsHasReadForSessionId(session, [session](bool ok) {
        if (ok) OVChatMessageManager::instance()->setMessageHasRed(session);
    });
}

// ---- history and profile ----

void OVChatMainVC::loadMoreMessage(bool scrollToBottom) {
    // The number of messages already in the list is the offset of the next page: with 25 loaded,
    // the page starts after the 25 newest. Messages sent or received since opening count too,
    // because they sit in the same list.
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVChatDatabaseUtil::instance()->loadMessageForSessionID(
        sessionId(), kPageSize, static_cast<std::int64_t>(dataList_.size()),
        [weak, scrollToBottom](const OVChatDatabaseUtil::Messages& page) {
            auto self = weak.lock();
            if (!self) return;
            // Ends the pull-down spinner for an empty page as well, when there is nothing older to
            // add.
            if (auto header = UIScrollView_Refresh::header(*self->myTableView_)) header->endRefreshing();
            // The page is appended without sorting, so the store has to deliver it newest first.
            // Its older messages land at the end of dataList_, which is the top of the table.
            self->dataList_.insert(self->dataList_.end(), page.begin(), page.end());
            self->myTableView_->reloadData();
            if (scrollToBottom) self->scrollToBottomAnimated(false);
        });
}

void OVChatMainVC::loadUserHomeInfo() {
    // Lets one profile request run at a time. Both the success and the failure callback clear the
    // flag; if either did not, no later appearance could ask again.
    if (isLoadingUserInfo_) return;
    isLoadingUserInfo_ = true;
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_3ParamsWithuid(uid_, 0), "0-3", ModelClass::of<OVTweetUserHomeModelRsp>(),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoadingUserInfo_ = false;
            // A reply of another type or without data leaves the current profile alone. The flag
            // is already cleared by then, so a later try stays possible.
            const auto rsp = std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(reply);
            if (rsp && rsp->data) self->applyUserHome(*rsp->data);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->isLoadingUserInfo_ = false;
        });
}

void OVChatMainVC::applyUserHome(const OVTweetUserHomeModel& home) {
    auto entity = New<OVChatUserInfoEntity>(uid_, home.avatar, home.followtype, home.nickname, home.sign(),
                                            chatMedalIdsOf(home.medal));
    if (userInfoEntity_) {
        // A missing stored avatar compares as an empty string, so a first avatar counts as a
        // change. An empty avatar in the reply never does, which spares a needless reload.
        const bool avatarChanged = !home.avatar.empty() && home.avatar != userInfoEntity_->avatar.value_or("");
        if (!home.nickname.empty() && home.nickname != userInfoEntity_->nickname.value_or("")) setTitle(home.nickname);
        userInfoEntity_ = entity;
        if (avatarChanged && myTableView_) myTableView_->reloadData();
    } else {
        setTitle(home.nickname);
        userInfoEntity_ = entity;
        if (myTableView_) myTableView_->reloadData();
    }
    // A reply without a nickname is neither stored nor announced, so the saved contact keeps the
    // name it had.
    if (!home.nickname.empty()) {
        OVChatDatabaseUtil::instance()->insertUsers({entity}, [](const Ref<NSError>&) {});
        OVChatMessageManager::instance()->notiHasUpdateContact(entity);
    }
}

void OVChatMainVC::scrollToBottomAnimated(bool animated) {
    // An empty list would ask for row -1. Callers must reload the table before calling this, so
    // that the last row, which holds the newest message, already exists there.
    if (!myTableView_ || dataList_.empty()) return;
    myTableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<NSInteger>(dataList_.size()) - 1, 0),
                                         UITableViewScrollPosition::Bottom, animated);
}

void OVChatMainVC::settingAction() {
    auto nav = navigationController();
    if (!nav) return;
    auto settings = New<OVChatSettingVC>();
    settings->setUid(uid_);
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    // The settings screen reports back once the history has been cleared, and the list on this
    // screen has to follow.
    settings->setClearChatCompelete([weak] {
        if (auto self = weak.lock()) self->historyCleared();
    });
    nav->pushViewController(settings, true);
}

void OVChatMainVC::historyCleared() {
    // Only the list in memory is emptied here; the stored history is the business of whoever calls
    // this, either the settings callback or the manager's notice.
    dataList_.clear();
    if (myTableView_) myTableView_->reloadData();
}

// ---- the list ----

Ref<OVChatMessageEntity> OVChatMainVC::messageAtRow(NSInteger row) const {
    // Flips the order: with three messages, row 0 gives index 2, the oldest, and row 2 gives index
    // 0, the newest. A row outside the list gives null, which callers rely on when they ask for
    // the message above row 0.
    const auto count = static_cast<NSInteger>(dataList_.size());
    if (row < 0 || row >= count) return nullptr;
    return dataList_[static_cast<std::size_t>(count - 1 - row)];
}

NSInteger OVChatMainVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataList_.size());
}

std::optional<CGFloat> OVChatMainVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto message = messageAtRow(indexPath.row());
    if (!message) return 0;
    // For the top row this asks for row -1 and gets null, meaning that there is no older message
    // to compare with.
    return chatRowHeightFor(message, messageAtRow(indexPath.row() - 1));
}

std::vector<std::string> OVChatMainVC::menuTitlesFor(const OVChatMessageEntity& message) {
    // A sent text offers both delete and copy, a text still being sent only copy, and an image
    // still being sent nothing. Kinds without a bubble get an empty list.
    std::vector<std::string> titles;
    if (!chatTypeHasBubble(message.msgType)) return titles;
    // A message in the sending state cannot be deleted, because its upload or delivery is still
    // under way and will come back to it.
    if (message.state != OVChatMessageEntity::kStateSending) titles.emplace_back("删除");
    if (message.msgType == OVChatMessageEntity::kTypeText) titles.emplace_back("拷贝");
    return titles;
}

Ref<UITableViewCell> OVChatMainVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) {
    auto message = messageAtRow(indexPath.row());
    if (!message) return nullptr;
    auto cell = std::dynamic_pointer_cast<OVChatBaseCell>(
        tableView.dequeueReusableCellWithIdentifier(chatCellIdentifierFor(message->msgType)));
    if (!cell) return nullptr;
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    const bool hasFrame = chatTypeHasBubble(message->msgType);
    if (hasFrame) {
        // Handlers are set again each time a cell is dequeued, since a reused cell still carries
        // those of the message it showed before.
        cell->setTapUserIconBlock([weak](std::int64_t tapped) {
            if (auto self = weak.lock()) self->openHomePage(tapped);
        });
        cell->setResendMessageBlock([weak](const Ref<OVChatMessageEntity>& failed) {
            if (auto self = weak.lock()) self->showAlertToResendMessage(failed);
        });
        // The menu holds the message weakly, so a cell waiting for reuse does not keep a deleted
        // message alive.
        const Weak<OVChatMessageEntity> weakMessage = message;
        // The titles are worked out when the cell is built. A message that has just been sent or
        // has failed gains its delete entry only through the reload that follows the state change.
        cell->bgImgView()->addLongPressMenu(
            std::make_shared<std::vector<std::string>>(menuTitlesFor(*message)),
            [weak, weakMessage](long, const std::string& title) {
                auto self = weak.lock();
                auto chosen = weakMessage.lock();
                if (self && chosen) self->menuItemChosen(chosen, title);
            });
    }
    const long row = static_cast<long>(indexPath.row());
    if (auto image = std::dynamic_pointer_cast<OVChatImageCell>(cell)) {
        // The reload is queued on the main queue instead of running inside the cell's callback,
        // which could come while the table is still building its rows. It also measures the rows
        // again, now that the image is there.
        image->setImageDownloadFinish([weak] {
            DispatchQueue::main()->async([weak] {
                if (auto self = weak.lock(); self && self->myTableView_) self->myTableView_->reloadData();
            });
        });
    } else if (auto packet = std::dynamic_pointer_cast<OVChatRedPacketCell>(cell)) {
        // The row is the one the cell had when it was built, while the message comes from the tap
        // itself.
        packet->setTapForRedPacket([weak, row](const Ref<OVChatMessageEntity>& tapped) {
            auto self = weak.lock();
            if (!self || !tapped) return;
            // A packet whose sender is the peer is meant for the player; one the player sent is
            // not.
            const bool forMe = tapped->senderUid() == self->uid_;
            self->queryRedPacketStatusWithMessage(tapped, row, forMe);
        });
    } else if (auto notice = std::dynamic_pointer_cast<OVChatReceiveTipCell>(cell)) {
        notice->setTapForRedDetail([weak](const Ref<OVChatMessageEntity>& tapped) {
            if (auto self = weak.lock(); self && tapped) self->showRedPacketDetailForNotice(tapped);
        });
    } else if (auto card = std::dynamic_pointer_cast<OVChatMatchShareCell>(cell)) {
        card->setTapForShareDetail([weak](const std::string& link) {
            if (auto self = weak.lock()) OVAppInnerJumpHelper::jumpUrlString(link, self->navigationController());
        });
    }
    // The newest bubble can be found by scripts (a long press on it).
    const bool newest = indexPath.row() == static_cast<NSInteger>(dataList_.size()) - 1;
    // Other bubbles get an empty identifier, because a reused cell could otherwise keep the name
    // and scripts would find two matches.
    if (hasFrame) cell->bgImgView()->setAccessibilityIdentifier(newest ? "chatLastBubble" : "");
    // The cell is filled after its handlers are set, so a callback fired while filling reaches
    // this row's handler and not one left from earlier use.
    cell->setCurPriMsg(message, messageAtRow(indexPath.row() - 1), userInfoEntity_);
    return cell;
}

void OVChatMainVC::openHomePage(std::int64_t tapped) {
    auto home = OVAppInnerJumpHelper::screenFor(
        {"OVTweetHomeVC", {{"uid", std::to_string(tapped)}, {"isFromChatVC", "1"}}, {}, {}});
    if (!home || !navigationController()) return;
    // Must be set before the push, because the navigation controller reads it as the screen goes
    // on the stack.
    home->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(home, true);
}

void OVChatMainVC::tableViewTouchesBegan(OVTouchTableView&) { closeInputBar(); }

void OVChatMainVC::scrollViewWillBeginDragging(UIScrollView&) { closeInputBar(); }

// ---- sending ----

Ref<OVChatMessageEntity> OVChatMainVC::newOutgoingMessage(std::uint64_t type) const {
    // Builds the part all outgoing kinds share; the caller adds the content or the file. The
    // peer's id serves as both the session and the recipient. With no user logged in, the sender
    // fields stay unset.
    auto message = New<OVChatMessageEntity>();
    const std::string peer = sessionId();
    message->msgType = type;
    message->sessionId = peer;
    message->toUserID = peer;
    if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) {
        message->senderId = std::to_string(user->uid);
        message->userName = user->userName;
        message->userAvatar = user->photoUrl;
    }
    // Turns seconds into whole milliseconds: 1700000000.1239 becomes 1700000000123. The lower
    // bound of zero matters because a negative double cannot be converted to an unsigned integer
    // in a defined way.
    message->setTimeMillis(static_cast<std::uint64_t>(std::max(0.0, std::floor(NetworkClock::shared()->now() * 1000))));
    message->state = OVChatMessageEntity::kStateSending;
    // This id is how the message is found again later: by the delivery callbacks in the list, and
    // by the store when its content or state is updated.
    message->localMessageId = Crypto::uuidString();
    return message;
}

void OVChatMainVC::storeMessage(const Ref<OVChatMessageEntity>& message) {
    // Two writes are needed: one for the history that loadMoreMessage pages through, one for the
    // conversation's row among the recent ones.
    auto store = OVChatDatabaseUtil::instance();
    store->insertMessages({message}, [] {}, [](const std::string&) {});
    store->insertRecentMessage({message}, [] {}, [](const std::string&) {});
}

void OVChatMainVC::showNewMessage(const Ref<OVChatMessageEntity>& message) {
    // The front of dataList_ is the newest place, so the message appears in the last row. The
    // reload has to come before the scroll, which would otherwise aim at a row the table does not
    // know.
    dataList_.insert(dataList_.begin(), message);
    if (!myTableView_) return;
    myTableView_->reloadData();
    scrollToBottomAnimated(true);
}

void OVChatMainVC::sendPrivateMessage(const std::string& text) {
    auto message = newOutgoingMessage(OVChatMessageEntity::kTypeText);
    message->msgContent = text;
    // The user's own text never counts as unread for the user.
    message->isRead = 1;
    // The message is in the list before the manager gets it, so that a quick success or failure
    // callback can find it by its localMessageId.
    storeMessage(message);
    showNewMessage(message);
    sendPrivateMessageWithMsg(message);
}

void OVChatMainVC::dealSendImage(const Ref<UIImage>& image) {
    auto message = newOutgoingMessage(OVChatMessageEntity::kTypeImage);
    message->msgContent = std::string();
    message->isRead = 1;
    showNewMessage(message);
    const std::string name = Crypto::uuidString();
    const std::string path = OVChat_PathUtil::chatResourcePath() + "/" + name;
    // Keeps a copy on disk that uploadImage reads back, which lets a later re-send work from the
    // message alone. If the write fails, info stays unset, uploadImage finds no file and the
    // message ends up marked as failed.
    if (image && NSFileManager::defaultManager().writeAtomically(path, UIImagePNGRepresentation(image))) {
        Value info = Value::object();
        // Only the file name is recorded, not the full path; the resource directory is put in
        // front of it at each read.
        info["local"] = name;
        message->info = std::make_shared<Value>(std::move(info));
    }
    message->local = name;
    storeMessage(message);
    uploadImage(message, false);
}

void OVChatMainVC::dealSendVoice(const std::string& path, double duration) {
    auto message = newOutgoingMessage(OVChatMessageEntity::kTypeVoice);
    message->msgContent = std::string();
    message->isRead = 1;
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // The dot must come after the last slash to belong to the file name: "/tmp/rec.amr" gives
    // "amr", while "/tmp/a.b/rec" gives an empty extension.
    const std::string extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(dot + 1) : "";
    const std::string name = Crypto::uuidString() + "." + extension;
    message->local = name;
    // The field holds whole seconds while info keeps the fraction: a recording of 3.7 seconds is
    // stored as 3 here and as 3.7 there.
    message->duration = static_cast<std::int64_t>(std::max(0.0, std::floor(duration)));
    message->played = 1;
    const std::string target = OVChat_PathUtil::chatResourcePath() + "/" + name;
    // The recording is moved, not copied, so the path passed in is no longer valid afterwards. If
    // the move fails, the upload finds no file and the message is marked as failed.
    if (NSFileManager::defaultManager().moveItem(path, target)) {
        Value info = Value::object();
        info["local"] = name;
        info["duration"] = duration;
        info["played"] = 1;
        message->info = std::make_shared<Value>(std::move(info));
    }
    showNewMessage(message);
    storeMessage(message);
    uploadVoice(message, false);
}

void OVChatMainVC::uploadImage(const Ref<OVChatMessageEntity>& message, bool isResent) {
    if (!message || !message->local) return;
    auto data = NSFileManager::defaultManager().contentsAtPath(OVChat_PathUtil::chatResourcePath() + "/" +
                                                               *message->local);
    // The stored picture is decoded and packed again as a JPEG of medium quality just for the
    // upload; the local file stays as it is. A file that is missing or cannot be decoded yields no
    // bytes, which uploadMedia turns into a failure.
    auto image = data ? UIImage::imageWithData(*data) : nullptr;
    auto bytes = image ? std::optional<Bytes>(UIImageJPEGRepresentation(image, 0.5)) : std::nullopt;
    uploadMedia(message, "image", "0", std::move(bytes), isResent);
}

void OVChatMainVC::uploadVoice(const Ref<OVChatMessageEntity>& message, bool isResent) {
    if (!message) return;
    // The recording goes up unchanged. Without a local name or file the value stays empty, and
    // uploadMedia still gets it so that the message is marked as failed.
    std::optional<Bytes> bytes;
    if (message->local) {
        bytes = NSFileManager::defaultManager().contentsAtPath(OVChat_PathUtil::chatResourcePath() + "/" +
                                                               *message->local);
    }
    uploadMedia(message, "audio", "audio", std::move(bytes), isResent);
}

void OVChatMainVC::uploadMedia(const Ref<OVChatMessageEntity>& message, const std::string& type,
                               const std::string& keySuffix, std::optional<Bytes> bytes, bool isResent) {
    // Works in two asynchronous steps: fetch a token and a key prefix for this kind of media, then
    // upload the bytes. The message is held strongly so that it survives between the steps, the
    // screen only weakly.
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVPostAnnexesUploader::getQnUploaderKeyWithType(
        type, [weak, message, keySuffix, bytes = std::move(bytes), isResent](
                  bool ok, const std::optional<std::string>& token, const std::optional<std::string>& prefix,
                  const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            if (!ok || !token || !prefix) {
                self->markMessageFailed(message, false);
                return;
            }
            if (!bytes) {
                // Nothing to upload: the stored file is missing.
                self->markMessageFailed(message, true);
                return;
            }
            const std::string key = *prefix + keySuffix;
            // The returned key is checked against this copy: for the prefix "u/7/", "u/7/0" is
            // accepted, while "u/8/0", a shorter key or no key at all counts as a failure.
            const std::string expectedPrefix = *prefix;
            OVPostAnnexesUploader::uploaderData(
                *bytes, key, *token, [weak, message, expectedPrefix, isResent](const std::optional<std::string>& stored) {
                    auto self = weak.lock();
                    if (!self) return;
                    // The storage's key must lie under the prefix the server gave.
                    if (!stored || stored->compare(0, expectedPrefix.size(), expectedPrefix) != 0) {
                        self->markMessageFailed(message, true);
                        return;
                    }
                    // Content that is no longer empty also records that the upload is done. It is
                    // saved before sending, so if only the delivery fails, dealReSendMessage can
                    // send the address again without a second upload.
                    message->msgContent = kUploadBaseUrl() + *stored;
                    OVChatDatabaseUtil::instance()->updateMessageContent(
                        *message->msgContent, OVChatMessageEntity::text(message->localMessageId), [](bool) {});
                    if (isResent) {
                        self->reSendPrivateMessageWithMsg(message);
                    } else {
                        self->sendPrivateMessageWithMsg(message);
                    }
                });
        });
}

void OVChatMainVC::markMessageFailed(const Ref<OVChatMessageEntity>& message, bool scroll) {
    // The state changes in memory at once, but the table is redrawn only after the store has
    // confirmed the update.
    message->state = OVChatMessageEntity::kStateFailed;
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVChatDatabaseUtil::instance()->updateMessageForMessage(message, [weak, scroll](bool ok) {
        auto self = weak.lock();
        if (!ok || !self || !self->myTableView_) return;
        self->myTableView_->reloadData();
        if (scroll) self->scrollToBottomAnimated(true);
    });
}

void OVChatMainVC::sendPrivateMessageWithMsg(const Ref<OVChatMessageEntity>& message) {
    OVChatMessageManager::instance()->sendMessage(message);
}

void OVChatMainVC::reSendPrivateMessageWithMsg(const Ref<OVChatMessageEntity>& message) {
    OVChatMessageManager::instance()->reSendMessage(message);
}

// ---- delivery states, re-send, delete, copy ----

void OVChatMainVC::didReceiveMessage(const Ref<OVChatMessageEntity>& message) {
    // Messages of other conversations, and those without a session id, are not for this list.
    if (!message || !message->sessionId || *message->sessionId != sessionId()) return;
    if (dataList_.empty()) {
        dataList_.push_back(message);
    } else if (message->orderMillis() < dataList_.front()->orderMillis()) {
        // In the messages' own order, not their arrival's (a redelivery after a
        // broker restart may come after later ones).
        dataList_.push_back(message);
        // Only a message older than the newest one gets here: 25 arriving in 30, 20, 10 gives 30,
        // 25, 20, 10. The sort is stable, so among equal times the late arrival stays behind those
        // already listed and shows above them.
        std::stable_sort(dataList_.begin(), dataList_.end(),
                         [](const Ref<OVChatMessageEntity>& a, const Ref<OVChatMessageEntity>& b) {
                             return a->orderMillis() > b->orderMillis();
                         });
    } else {
        // A message as new as the front one or newer goes straight to the front, which keeps the
        // order without a sort.
        dataList_.insert(dataList_.begin(), message);
    }
    if (!myTableView_) return;
    myTableView_->reloadData();
    scrollToBottomAnimated(true);
}

std::optional<std::size_t> OVChatMainVC::indexOfLocalMessageId(const std::string& localMessageId) const {
    // Searches from the newest message on, where a message just sent is normally found at once.
    // Entries without a local id are skipped.
    for (std::size_t i = 0; i < dataList_.size(); ++i) {
        const auto& id = dataList_[i]->localMessageId;
        if (id && *id == localMessageId) return i;
    }
    return std::nullopt;
}

void OVChatMainVC::setShownState(const std::string& localMessageId, std::uint64_t state) {
    // A message that is not in the loaded list is ignored here. Only the list is changed; this
    // method does not write the state to the store.
    const auto index = indexOfLocalMessageId(localMessageId);
    if (!index) return;
    dataList_[*index]->state = state;
    if (myTableView_) myTableView_->reloadData();
}

void OVChatMainVC::didSuccessSendMessage(const std::string& localMessageId) {
    setShownState(localMessageId, OVChatMessageEntity::kStateSent);
}

void OVChatMainVC::messageStatusChangeToFailWithLocalMessageId(const std::string& localMessageId) {
    setShownState(localMessageId, OVChatMessageEntity::kStateFailed);
}

void OVChatMainVC::removeChatHistoryForSession(const std::string& session) {
    // Another conversation's history is not this list's.
    if (session != sessionId()) return;
    historyCleared();
}

void OVChatMainVC::presentConfirmation(const std::string& title, const std::string& confirm,
                                       std::function<void(OVChatMainVC&)> action) {
    // The action is handed the live screen as its argument, so callers need not capture it and
    // risk an ownership cycle. Nothing runs if the screen has gone before the button is tapped.
    auto alert = UIAlertController::alertControllerWithTitle(title, "", UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    alert->addAction(UIAlertAction::actionWithTitle(confirm, UIAlertActionStyle::Default,
                                                    [weak, action](UIAlertAction&) {
                                                        if (auto self = weak.lock()) action(*self);
                                                    }));
    presentViewController(alert, true);
}

void OVChatMainVC::showAlertToResendMessage(const Ref<OVChatMessageEntity>& message) {
    // Held strongly while the alert is open, so the message still exists when the user confirms.
    // Re-send and delete share this field, and each sets it just before asking.
    messageToResendOrDelete_ = message;
    presentConfirmation("重新发送", "发送", [](OVChatMainVC& self) {
        if (self.messageToResendOrDelete_) self.dealReSendMessage(self.messageToResendOrDelete_);
    });
}

void OVChatMainVC::dealReSendMessage(const Ref<OVChatMessageEntity>& message) {
    if (!message) return;
    // The sending below does not wait for the store; the callback only redraws the row with its
    // new state.
    message->state = OVChatMessageEntity::kStateSending;
    const std::string localId = OVChatMessageEntity::text(message->localMessageId);
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    OVChatDatabaseUtil::instance()->updateMessageToSending(localId, [weak, localId](bool ok) {
        auto self = weak.lock();
        if (!ok || !self || !self->myTableView_) return;
        // The index is looked up again here, since messages may have arrived or been deleted while
        // the store was working.
        const auto index = self->indexOfLocalMessageId(localId);
        if (!index) return;
        // The reverse of messageAtRow: with three messages, index 0 is row 2.
        const auto row = static_cast<NSInteger>(self->dataList_.size() - 1 - *index);
        // Reloading a single row the table does not yet count is an error in UIKit, so a list that
        // has grown ahead of the table is left to its own full reload.
        if (row < self->myTableView_->numberOfRowsInSection(0)) {
            self->myTableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)},
                                                       UITableViewRowAnimation::Automatic);
        }
    });
    // Content is there for a text or for media already uploaded, and then only the delivery is
    // repeated. An image or voice with empty content never finished its upload, so it starts again
    // from the local file.
    if (!OVChatMessageEntity::text(message->msgContent).empty()) {
        reSendPrivateMessageWithMsg(message);
    } else if (message->msgType == OVChatMessageEntity::kTypeImage) {
        uploadImage(message, true);
    } else if (message->msgType == OVChatMessageEntity::kTypeVoice) {
        uploadVoice(message, true);
    }
}

void OVChatMainVC::showAlertToDeleteMessage(const Ref<OVChatMessageEntity>& message) {
    messageToResendOrDelete_ = message;
    closeInputBar();
    presentConfirmation("删除后将不会出现在你的私信记录中", "确认删除", [](OVChatMainVC& self) {
        if (self.messageToResendOrDelete_) self.deletePrivateMessageWithMsg(self.messageToResendOrDelete_);
    });
}

void OVChatMainVC::deletePrivateMessageWithMsg(const Ref<OVChatMessageEntity>& message) {
    if (!message) return;
    const Weak<OVChatMainVC> weak = weakSelf<OVChatMainVC>();
    // The store deletes first. Only on success does the message leave the screen and the recent
    // row get rebuilt, so a failed deletion leaves everything as it was.
    auto removed = [weak, message](bool ok) {
        auto self = weak.lock();
        if (!ok || !self) return;
        self->removeShownMessage(message);
        self->repairRecentRow(OVChatMessageEntity::text(message->sessionId));
    };
    auto store = OVChatDatabaseUtil::instance();
    const std::string session = OVChatMessageEntity::text(message->sessionId);
    // The local id is preferred, then the store's own row number. A message with neither, such as
    // one whose autoId is 0, has nothing in the store to address, so it only leaves the list.
    if (!OVChatMessageEntity::text(message->localMessageId).empty()) {
        // The store deletes inside the conversation: its own session, not the sender.
        store->deleteMesageForLocalMessageId(*message->localMessageId, session, removed);
    } else if (message->autoId <= 0) {
        removeShownMessage(message);
    } else {
        store->deleteMesageForId(message->autoId, session, removed);
    }
}

void OVChatMainVC::removeShownMessage(const Ref<OVChatMessageEntity>& message) {
    // Compares references, not contents, so the very object from the list has to be passed in; an
    // equal copy would remove nothing.
    dataList_.erase(std::remove(dataList_.begin(), dataList_.end(), message), dataList_.end());
    if (myTableView_) myTableView_->reloadData();
}

void OVChatMainVC::repairRecentRow(const std::string& session) {
    // The latest stored message becomes the row outright (the deleted one may
    // have been newer, and older stored messages may not be loaded); with
    // none left the row goes.
    OVChatDatabaseUtil::instance()->getLastestMessageForSessionID(
        session, [session](const Ref<OVChatMessageEntity>& latest) {
            // Captures the session id and not the screen, so the repair runs to its end even if
            // the chat is closed meanwhile. Listeners are told only after the recent row has been
            // changed.
            auto announce = [session] {
                OVChatMessageManager::instance()->deleteChatMessageMayChangeRecentMessage(session);
            };
            auto store = OVChatDatabaseUtil::instance();
            // The old row goes first, so the insert cannot be held back by a deleted message that
            // was newer than the latest one left.
            store->deleteRecentMesagesForSession(session, [latest, announce](bool ok) {
                if (!latest) {
                    if (ok) announce();
                    return;
                }
                // The announcement is posted to the main queue rather than made inside the store's
                // callback.
                OVChatDatabaseUtil::instance()->insertRecentMessage(
                    {latest}, [announce] { DispatchQueue::main()->async(announce); }, [](const std::string&) {});
            });
        });
}

void OVChatMainVC::menuItemChosen(const Ref<OVChatMessageEntity>& message, const std::string& title) {
    // The rfind call with position 0 tests whether the title starts with the copy label. Both
    // labels must stay the same as those in menuTitlesFor, or the menu entry does nothing.
    if (title.rfind("拷贝", 0) == 0) {
        UIPasteboard::generalPasteboard()->setString(OVChatMessageEntity::text(message->msgContent));
    } else if (title == "删除") {
        showAlertToDeleteMessage(message);
    }
}

// ---- the input bar ----

void OVChatMainVC::setUpInputBar() {
    const std::string placeHolder = OVMessageInputView::kPrivatePlaceHolder;
    myMsgInputView_ = OVMessageInputView::messageInputViewWithPlaceHolder(&placeHolder);
    myMsgInputView_->setIsAlwaysShow(true);
    myMsgInputView_->setDelegate(weakSelf<OVChatMainVC>());
    // Drafts are kept per peer.
    myMsgInputView_->setToUid(uid_);
    // The bar lies over the bottom of the table, so the table gets that much extra room and the
    // newest message can scroll clear of it.
    const CGFloat barHeight = myMsgInputView_->frame().size.height;
    UIEdgeInsets insets = myTableView_->contentInset();
    insets.bottom = barHeight;
    myTableView_->setContentInset(insets);
    myTableView_->setScrollIndicatorInsets(insets);
    myMsgInputView_->prepareToShowAddItems();
}

void OVChatMainVC::attachInputBar() {
    // Paired with detachInputBar: the bar is prepared each time the screen appears and dismissed
    // each time it goes.
    if (myMsgInputView_) myMsgInputView_->prepareToShow();
}

void OVChatMainVC::detachInputBar() {
    if (myMsgInputView_) myMsgInputView_->prepareToDismiss();
}

void OVChatMainVC::closeInputBar() {
    if (myMsgInputView_) myMsgInputView_->isAndResignFirstResponder();
}

void OVChatMainVC::messageInputViewSendText(OVMessageInputView&, const std::string& text) { sendPrivateMessage(text); }

void OVChatMainVC::messageInputViewSendVoice(OVMessageInputView&, const std::string& path, double duration) {
    dealSendVoice(path, duration);
}

void OVChatMainVC::messageInputViewAddIndexClicked(OVMessageInputView&, int index) { inputViewAddIndex(index); }

void OVChatMainVC::messageInputViewHeightToBottomChenged(OVMessageInputView& inputView, double height) {
    if (!myTableView_) return;
    const double barHeight = inputView.frame().size.height;
    UIEdgeInsets insets = myTableView_->contentInset();
    // The inset never falls below the bar itself: with a bar of 50, a height of 300 gives 300 and
    // a height of 0 gives 50.
    insets.bottom = std::max(height, barHeight);
    myTableView_->setContentInset(insets);
    myTableView_->setScrollIndicatorInsets(insets);
    // At or below its own height the bar is resting at the bottom. Clearing the flag makes the
    // next raise save a fresh offset.
    if (height <= barHeight) {
        barRaised_ = false;
        return;
    }
    const bool wasRaised = barRaised_;
    // The resting position is saved on the first raise only. Later height changes while the bar is
    // up are measured from it, so that the lifts do not add up.
    if (!wasRaised) {
        savedContentOffset_ = myTableView_->contentOffset();
        savedBarHeight_ = barHeight;
    }
    // The empty space below short content absorbs part of the raise.
    const double gap = std::max(0.0, myTableView_->frame().size.height - myTableView_->contentSize().height -
                                         savedBarHeight_);
    // With a table of 600, content of 400 and a bar of 50, the gap is 150, so a raise to 300 lifts
    // the content by 100. Content that fills the table leaves no gap and is lifted by the full
    // 250.
    const double lift = std::max(0.0, height - savedBarHeight_ - gap);
    myTableView_->setContentOffset({savedContentOffset_.x, savedContentOffset_.y + lift});
    // The first raise scrolls with animation; further changes while the bar is up jump directly to
    // the end.
    scrollToBottomAnimated(!wasRaised);
    barRaised_ = true;
}
