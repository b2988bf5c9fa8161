#pragma once
// The chat store: the signed-in user's chat history in
// Documents/orvyn_chat/<uid>/orvynchat.sqlite, tables "message",
// "recentMessage" and "allContacts".
//
// Every operation returns at once and runs as one block on the serial
// queue "com.orvyn.chat.Database", in submission order, so an operation sees
// the effect of every one submitted before it. Opening and closing the file
// run on that queue too, so a write queued for one user never lands in the
// next user's file. Reads whose table is missing (no file open) end without
// calling back; single-statement writes then complete with false.
// Completions reach the main queue, except the callbacks of the multi-row
// inserts, which run on the store's queue.
//
// Every outside value is bound to a placeholder, the id lists and the uid
// included. Own send-state changes touch only rows sent by the signed-in
// user, and single-message deletes stay inside their conversation, because a
// peer chooses the ids of its own messages.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class DispatchQueue;
class NSError;
class NSNotification;
class OVChatMessageEntity;
class OVChatUserInfoEntity;
class SqlDatabase;
class SqlResultSet;

class OVChatDatabaseUtil : public NSObject {
public:
    using Messages = std::vector<Ref<OVChatMessageEntity>>;
    using Contacts = std::vector<Ref<OVChatUserInfoEntity>>;
    using MessagesCompletion = std::function<void(const Messages&)>;
    // nullptr when no row matched.
    using MessageCompletion = std::function<void(const Ref<OVChatMessageEntity>&)>;
    using ContactsCompletion = std::function<void(const Contacts&)>;
    using ContactCompletion = std::function<void(const Ref<OVChatUserInfoEntity>&)>;
    using BoolCompletion = std::function<void(bool)>;
    using CountCompletion = std::function<void(int)>;
    using SuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(const std::string&)>;
    // nullptr on success.
    using ErrorCompletion = std::function<void(const Ref<NSError>&)>;

    // The failure text of the multi-row message inserts.
    static constexpr const char* kInsertFailedText = "插入数据失败";

    // Created on first use (thread-safe), never released.
    static Ref<OVChatDatabaseUtil> instance();
    // Closes the store's file and starts a fresh store (tests).
    static void resetForTesting();

    OVChatDatabaseUtil();
    ~OVChatDatabaseUtil() override;
    void didInit() override;

    // ---- file, life cycle and schema ----

    // Closes any open file, then opens the signed-in user's file and brings
    // its schema up to date. Runs on the store's queue; the caller waits.
    void openCurrentUserDB();
    // Closes the open file, if any (after every block queued before).
    void closeCurrentUserDB();
    void logoutNotify(const NSNotification& notification);
    bool isOpen() const;

    // The signed-in user's file path, creating its folder (0700); none when
    // nobody is signed in.
    static std::optional<std::string> dbFilePath();
    // The signed-in user's uid as decimal text; none when nobody is signed in.
    static std::optional<std::string> CurrentUid();

    // Schema helpers; they run on the calling thread against the open
    // connection, so call them from the store's queue.
    bool createTable(const std::string& sql);
    bool alertTable(const std::string& sql);
    bool clearTable(const std::string& table);

    static Ref<OVChatMessageEntity> messageFromResult(SqlResultSet& result);
    // Null for a row whose uid is not a whole number.
    static Ref<OVChatUserInfoEntity> contactFromResult(SqlResultSet& result);

    const std::shared_ptr<DispatchQueue>& databaseMessageQueue() const { return queue_; }

    // ---- message rows ----

    // One transaction; a message already stored from the same sender with
    // the same id is skipped (a redelivery is not stored twice). success()
    // after the commit, failure(kInsertFailedText) after the rollback.
    void insertMessages(const Messages& messages, SuccessBlock success, FailureBlock failure);
    // A received message, in one transaction: unless the same sender's message
    // with the same id is stored already, it is stored, made its
    // conversation's recent row (as insertRecentMessage) and the unread total
    // counted with it. The outcome and that total (0 unless Stored) reach the
    // main queue.
    enum class ReceivedStore { Stored, AlreadyStored, Failed };
    using ReceivedStoreCompletion = std::function<void(ReceivedStore, int unreadTotal)>;
    void insertReceivedMessage(const Ref<OVChatMessageEntity>& message, ReceivedStoreCompletion completion);
    // Newest first; skips `index` newest rows.
    void loadMessageForSessionID(const std::string& sessionId, int pageCount, std::int64_t index,
                                 MessagesCompletion completion);
    void loadMessageWithLocalMessageId(const std::string& localMessageId, MessageCompletion completion);
    // The message of that sender with that id, or nullptr.
    void loadMessageWithLocalMessageId(const std::string& localMessageId, const std::string& senderId,
                                       MessageCompletion completion);
    void getLastestMessageForSessionID(const std::string& sessionId, MessageCompletion completion);
    void getLasetCommodityTypeImageForSession(const std::string& sessionId, MessageCompletion completion);
    void getMessagesCountForSessionID(const std::string& sessionId, CountCompletion completion);

    // Send state of own messages: 0 sending, 1 failed, 2 sent.
    void updateMessageHasSendWithLocalMessageId(const std::string& localMessageId, BoolCompletion completion);
    void updateMessageToSendSuccess(const std::string& localMessageId, BoolCompletion completion);
    void updateMessageToSendFail(const std::string& localMessageId, BoolCompletion completion);
    // Every own sending message whose id is not in the list becomes failed.
    void updateMessageToSendFailWhichNotIn(const std::vector<std::string>& localMessageIds,
                                           BoolCompletion completion);
    void updateSendingMessageToFailCompletion(BoolCompletion completion);
    void updateMessageToSending(const std::string& localMessageId, BoolCompletion completion);
    void updateMessageToHasPlayed(const std::string& localMessageId, BoolCompletion completion);
    void updateMessageContent(const std::string& content, const std::string& localMessageId,
                              BoolCompletion completion);
    void updateMessageForMessage(const Ref<OVChatMessageEntity>& message, BoolCompletion completion);

    void deleteMesagesForSession(const std::string& sessionId, BoolCompletion completion);
    void deleteMesageForLocalMessageId(const std::string& localMessageId, const std::string& sessionId,
                                       BoolCompletion completion);
    void deleteMesageForId(std::int64_t rowId, const std::string& sessionId, BoolCompletion completion);

    // ---- recent conversations and unread counts ----

    // Each message becomes its conversation's recent row unless that row
    // holds a newer message already.
    void insertRecentMessage(const Messages& messages, SuccessBlock success, FailureBlock failure);
    void getAllRecentMessage(MessagesCompletion completion);
    void geRecentMessageForSession(const std::string& sessionId, MessageCompletion completion);
    void deleteRecentMesagesForSession(const std::string& sessionId, BoolCompletion completion);
    // Marks the recent row cleared (type 9999).
    void updateRecentMessageForSession(const std::string& sessionId, BoolCompletion completion);
    void updateRecentMessageForMessage(const Ref<OVChatMessageEntity>& message, BoolCompletion completion);

    void getUnReadMessagesCountForSessionID(const std::string& sessionId, CountCompletion completion);
    void getUnReadMessagesCountCompletion(CountCompletion completion);
    // Waits for the queue; 0 without a user or a file. Never call it from
    // the store's queue.
    std::int64_t getUnReadMessagesCount();
    void setUnReadMessageAsHasReadForSessionId(const std::string& sessionId, BoolCompletion completion);

    // ---- chat contacts ----

    void insertUsers(const Contacts& users, ErrorCompletion completion);
    void getUserFromID(std::int64_t uid, ContactCompletion completion);
    void loadContactsCompletion(ContactsCompletion completion);
    void getAllUsers(ContactsCompletion completion);
    void insertAllUser(const Contacts& users, ErrorCompletion completion);
    void updateContacts(const Contacts& users, ErrorCompletion completion);
    void updateContact(const Ref<OVChatUserInfoEntity>& user, ErrorCompletion completion);

    // Inside the store (its sources share it).
    struct State;

private:
    // Runs on the store's queue and waits (inline when already there).
    void runOnQueueAndWait(const std::function<void()>& block);

    std::shared_ptr<State> state_;
    std::shared_ptr<DispatchQueue> queue_;
};
