#pragma once
// The private conversation between the signed-in user and one peer: the
// stored history newest at the bottom, paged ten at a time by pulling down,
// the input bar below the list, and what the chat engine reports while the
// screen is open (arrivals, deliveries, failures, cleared history).
//
// Openers set `uid` (required) and, when they have it, the peer's profile,
// and push the screen with the bottom bar hidden; everything else the screen
// loads itself. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManagerDelegate.h"
#include "99_im/chat/OVTouchTableView.h"
#include "99_im/input/OVMessageInputViewDelegate.h"
#include "core/Bytes.h"
#include "base/OVBaseViewController.h"
#include "uikit/UIImagePickerControllerDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVChatMessageEntity;
class OVTweetUserHomeModel;
class OVChatUserInfoEntity;
class OVMessageInputView;
class UIImage;
class UITableViewCell;

class OVChatMainVC : public OVBaseViewController,
                     public OVChatMessageManagerDelegate,
                     public OVMessageInputViewDelegate,
                     public TouchTableViewDelegate,
                     public UIImagePickerControllerDelegate,
                     public UITableViewDataSource,
                     public UITableViewDelegate {
public:
    static constexpr int kPageSize = 10;

    OVChatMainVC() = default;
    ~OVChatMainVC() override;

    // ---- set by the opener ----
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    const Ref<OVChatUserInfoEntity>& userInfoEntity() const { return userInfoEntity_; }
    void setUserInfoEntity(const Ref<OVChatUserInfoEntity>& entity) { userInfoEntity_ = entity; }
    bool isFromTweetHome() const { return isFromTweetHome_; }
    void setIsFromTweetHome(bool on) { isFromTweetHome_ = on; }

    // The conversation's id: the peer's uid as decimal text.
    std::string sessionId() const { return std::to_string(uid_); }

    // ---- state ----
    // Newest first: element 0 shows in the last row.
    const std::vector<Ref<OVChatMessageEntity>>& dataList() const { return dataList_; }
    bool isLoadingUserInfo() const { return isLoadingUserInfo_; }
    const Ref<OVTouchTableView>& myTableView() const { return myTableView_; }
    const Ref<OVMessageInputView>& myMsgInputView() const { return myMsgInputView_; }
    const Ref<OVChatMessageEntity>& messageToResendOrDelete() const { return messageToResendOrDelete_; }

    // ---- the screen's operations ----
    void loadMoreMessage(bool scrollToBottom);
    void loadUserHomeInfo();
    void scrollToBottomAnimated(bool animated);
    void settingAction();

    // Sending.
    void sendPrivateMessage(const std::string& text);
    void dealSendImage(const Ref<UIImage>& image);
    void dealSendVoice(const std::string& path, double duration);
    void uploadImage(const Ref<OVChatMessageEntity>& message, bool isResent);
    void uploadVoice(const Ref<OVChatMessageEntity>& message, bool isResent);
    void sendPrivateMessageWithMsg(const Ref<OVChatMessageEntity>& message);
    void reSendPrivateMessageWithMsg(const Ref<OVChatMessageEntity>& message);

    // Add panel, gifts and red packets.
    void inputViewAddIndex(long index);
    void queryRedPacketStatusWithMessage(const Ref<OVChatMessageEntity>& message, long row, bool isSendForMe);
    void receiveRedPacketWithMessage(const Ref<OVChatMessageEntity>& message, long row, std::int64_t status);
    void showRedPacketDetailForNotice(const Ref<OVChatMessageEntity>& notice);
    // The red-packet screen sent a packet (stored already, state sent).
    void redPacketSent(const Ref<OVChatMessageEntity>& message, bool success);

    // Delivery states, re-send, delete and copy.
    void showAlertToResendMessage(const Ref<OVChatMessageEntity>& message);
    void dealReSendMessage(const Ref<OVChatMessageEntity>& message);
    void showAlertToDeleteMessage(const Ref<OVChatMessageEntity>& message);
    void deletePrivateMessageWithMsg(const Ref<OVChatMessageEntity>& message);
    // A bubble menu item was chosen for the message.
    void menuItemChosen(const Ref<OVChatMessageEntity>& message, const std::string& title);
    // The bubble menu of a message: "删除" unless it is being sent, and
    // "拷贝" for text; none for the notices.
    static std::vector<std::string> menuTitlesFor(const OVChatMessageEntity& message);
    // The message of a table row (row 0 is the oldest loaded), or nil.
    Ref<OVChatMessageEntity> messageAtRow(NSInteger row) const;

    // ---- view controller ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- the chat engine ----
    void didReceiveMessage(const Ref<OVChatMessageEntity>& message) override;
    void didSuccessSendMessage(const std::string& localMessageId) override;
    void messageStatusChangeToFailWithLocalMessageId(const std::string& localMessageId) override;
    void removeChatHistoryForSession(const std::string& sessionId) override;

    // ---- the input bar ----
    void messageInputViewSendText(OVMessageInputView& inputView, const std::string& text) override;
    void messageInputViewSendVoice(OVMessageInputView& inputView, const std::string& path, double duration) override;
    void messageInputViewAddIndexClicked(OVMessageInputView& inputView, int index) override;
    void messageInputViewHeightToBottomChenged(OVMessageInputView& inputView, double height) override;

    // ---- the camera ----
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const MediaInfo& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

    // ---- the list ----
    void tableViewTouchesBegan(OVTouchTableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    void applyUserHome(const OVTweetUserHomeModel& home);
    void historyCleared();
    void openHomePage(std::int64_t uid);
    void setUpInputBar();
    void attachInputBar();
    void detachInputBar();
    void closeInputBar();
    Ref<OVChatMessageEntity> newOutgoingMessage(std::uint64_t type) const;
    static void storeMessage(const Ref<OVChatMessageEntity>& message);
    void showNewMessage(const Ref<OVChatMessageEntity>& message);
    void uploadMedia(const Ref<OVChatMessageEntity>& message, const std::string& type, const std::string& keySuffix,
                     std::optional<Bytes> bytes, bool isResent);
    void markMessageFailed(const Ref<OVChatMessageEntity>& message, bool scroll);
    std::optional<std::size_t> indexOfLocalMessageId(const std::string& localMessageId) const;
    void setShownState(const std::string& localMessageId, std::uint64_t state);
    void presentConfirmation(const std::string& title, const std::string& confirm,
                             std::function<void(OVChatMainVC&)> action);
    void removeShownMessage(const Ref<OVChatMessageEntity>& message);
    void repairRecentRow(const std::string& session);
    void presentPhotoPicker();
    void presentCamera();
    void dismissRedPacketOverlay();
    void pushRedPacketDetail(const Ref<OVChatMessageEntity>& message, bool isSendForMe, std::int64_t status);

    std::int64_t uid_ = 0;
    Ref<OVChatUserInfoEntity> userInfoEntity_;
    bool isFromTweetHome_ = false;
    bool isLoadingUserInfo_ = false;
    Ref<OVTouchTableView> myTableView_;
    Ref<OVMessageInputView> myMsgInputView_;
    std::vector<Ref<OVChatMessageEntity>> dataList_;
    Ref<OVChatMessageEntity> messageToResendOrDelete_;
    Ref<UIViewController> alertController_;
    bool registered_ = false;
    // The bar's last raise: whether it was up, the content offset and bar
    // height saved when it first went up.
    bool barRaised_ = false;
    CGPoint savedContentOffset_{};
    double savedBarHeight_ = 0;
};
