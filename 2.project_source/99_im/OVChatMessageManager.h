#pragma once
// The chat engine: one per process, made at launch. It holds the signed-in
// user's MQTT session, publishes and receives chat messages, keeps the map of
// messages waiting for the broker's acknowledgement, and tells its listeners
// (held weakly) what happened. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "99_im/OVChatMessageDelegateSub.h"
#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class MQTTSessionManager;
class MQTTSessionManagerDelegate;
class NSError;
class NSNotification;
class OVChatMessageEntity;
class OVChatUserInfoEntity;

class OVChatMessageManager : public NSObject {
public:
    // Session-manager states the engine follows.
    static constexpr int kStateStarting = 0;
    static constexpr int kStateConnecting = 1;
    static constexpr int kStateError = 2;
    static constexpr int kStateConnected = 3;
    static constexpr int kStateClosing = 4;
    static constexpr int kStateClosed = 5;
    // Seconds (run-loop time) a message waits for the broker's acknowledgement
    // before it shows failed: longer than the longest wait for a reconnect
    // (a connection closed soon after it came up is retried after 64 s).
    static constexpr double kSendDeadline = 120;

    static Ref<OVChatMessageManager> instance();
    // A fresh engine (tests).
    static void resetForTesting();

    OVChatMessageManager();
    ~OVChatMessageManager() override;

    // Starts the shared network clock with the chat bundle's host list (once).
    void startNetworkClock();
    bool isNetworkClockStarted() const { return networkClockStarted_; }

    // Listeners. Adding the same one twice makes it hear everything twice;
    // removing drops every box of it and every box whose listener is gone.
    void addDelegate(const Weak<OVChatMessageManagerDelegate>& delegate);
    void removeDelegate(const OVChatMessageManagerDelegate* delegate);
    void removeAllDelegates();
    const std::vector<Ref<OVChatMessageDelegateSub>>& delegateArrays() const { return delegateArrays_; }
    std::size_t delegateCount() const { return delegateArrays_.size(); }

    // Session life cycle.
    void loginNotify(const NSNotification& notification);
    void logoutNotify(const NSNotification& notification);
    void loginDealForMessageManager();
    void logoutDealForMessageManager();
    void buildMessageManager();
    // The client id: the signed-in uid as text; empty when nobody is signed in.
    std::string getDeviceId() const;
    const Ref<MQTTSessionManager>& manager() const { return manager_; }
    // The state observer: follows the session manager's current state.
    void observeSessionState();
    // A player's action needs the chat (a send, the return to the foreground,
    // opening a conversation): connects with the token the session holds, or,
    // with none the broker would take, asks for a new esports sign-in, once
    // for this need (joining one in the air). Never called on a timer.
    void connectForPlayer();

    // Sending.
    void sendMessage(const Ref<OVChatMessageEntity>& message);
    void reSendMessage(const Ref<OVChatMessageEntity>& message);
    // The pending map ("chatMessageId" + uid in the user defaults).
    void setCacheMsg(std::uint64_t msgId, const std::string& localMessageId);
    std::optional<std::string> getCacheLocalMessageId(std::uint64_t msgId) const;
    void removeMsgId(std::uint64_t msgId);
    // The broker acknowledged this message id.
    void messageDelivered(std::uint16_t msgId);
    // An outgoing flow passed its deadline ("messageId", "clientId").
    void messageMQTTFlowDeadline(const NSNotification& notification);

    // Receiving.
    void handleMessage(const Bytes& data, const std::string& topic, bool retained);
    // `kept` hears whether the message is stored (or meant to be dropped);
    // the broker gets its acknowledgement only then.
    void handleMessage(const Bytes& data, const std::string& topic, bool retained,
                       std::function<void(bool kept)> kept);

    // Broadcasts after screens changed the store.
    void setMessageHasRed();
    void setMessageHasRed(const std::string& sessionId);
    // `completion` (optional) hears once whether the messages and the recent
    // row were both dealt with.
    void deleteChatHistoryForSessionId(const std::string& sessionId, bool isClearRecent,
                                       std::function<void(bool ok)> completion = {});
    void deleteChatMessageMayChangeRecentMessage(const std::string& sessionId);
    void notiHasUpdateContact(const Ref<OVChatUserInfoEntity>& contact);
    // Tells every live listener the unread total.
    void messageNoReadTotalChanged(std::int64_t total);

    // Wire form.
    std::shared_ptr<Value> safeTransFromMessage(const OVChatMessageEntity& message, bool isResent) const;
    Ref<OVChatMessageEntity> safeModifyMessage(const Value& object) const;
    // Compact JSON with "\/" written as "/"; nil when it cannot be written.
    static std::optional<std::string> dictionaryToJson(const Value& dictionary);
    // The parsed JSON; nil for nil or text that does not parse.
    static std::shared_ptr<Value> dictionaryWithJsonString(const std::optional<std::string>& text);

protected:
    void didInit() override;

private:
    void forEachDelegate(const std::function<void(OVChatMessageManagerDelegate&)>& call);
    void publish(const Ref<OVChatMessageEntity>& message, bool isResent);
    void createSessionManager();
    // The esports token the session holds, empty when it has none or the
    // broker refused that one.
    std::string usableToken() const;
    void connectWithFreshPassword();
    // Connects when a token is there and no connection is open or opening.
    void connectIfIdle();
    // The broker refused the token: one new esports sign-in, then offline.
    void tokenRefused();
    // Waits for the esports sign-in in the air, or starts one; once per wait.
    void waitForEsportsToken();
    void esportsSignInEnded(std::uint64_t ask, bool signedIn, const Ref<NSError>& why);
    // A sign-in that failed on the way (the community did not renew the
    // session, the esports server did not answer) is asked again after the
    // reconnect backoff; one refused stays refused until the next success.
    void askAgainLater();
    void askAgainNow();
    // Forgets the wait, the retry and its backoff (a new sign-in, sign-out).
    void forgetEsportsWait();
    void reconcilePendingMessages();
    // Stores a received message (one not stored yet), then acknowledges and
    // announces it; `seenKey` empty for a message without an id.
    void acceptReceivedMessage(const Ref<OVChatMessageEntity>& message, const std::string& seenKey,
                               std::function<void(bool kept)> kept);
    // The store of a message taken in this sign-in answered: its redeliveries
    // waiting for that answer get it; one not stored is forgotten.
    void seenMessageSettled(const std::string& seenKey, bool stored);
    void failMessage(const std::string& localMessageId);
    void stateChanged();
    std::string pendingMapKey() const;
    Value readPendingMap() const;
    void writePendingMap(const Value& map) const;

    bool networkClockStarted_ = false;
    // A new esports sign-in was asked for after the broker refused the token,
    // or for a player's action; cleared once a connection comes up, at the
    // player's next action, or when the sign-in failed without a new token
    // (the next refusal is not of a new one).
    bool signedInAgainForChat_ = false;
    // The last token the broker refused (kept in memory only): not offered
    // again, by the engine or by the session manager's retries.
    std::string refusedToken_;
    // The number of the chat's wait for an esports token; an answer to an
    // older one is dropped.
    std::uint64_t esportsAsk_ = 0;
    bool waitingForEsportsToken_ = false;
    std::optional<std::uint64_t> askAgainTimer_;
    double askAgainDelay_ = 1;
    std::optional<std::uint64_t> stateObservation_;
    std::vector<Ref<OVChatMessageDelegateSub>> delegateArrays_;
    Ref<MQTTSessionManager> manager_;
    std::shared_ptr<MQTTSessionManagerDelegate> mqttListener_;
    // A message taken in this sign-in, by sender and id: a redelivery is
    // recognised before the store answers. Until it answers, the answers of
    // the redeliveries wait: one that came on a newer connection would
    // otherwise be acknowledged there before the message is known to be kept.
    struct SeenMessage {
        bool stored = false;
        std::vector<std::function<void(bool kept)>> waiting;
    };
    std::deque<std::string> seenOrder_;
    std::map<std::string, SeenMessage> seen_;
};
