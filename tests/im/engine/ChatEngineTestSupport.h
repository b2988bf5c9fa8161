#pragma once
// The chat engine of a signed-in user against the real chat broker (TLS,
// tokens, the uid ACL), and a bare MQTT peer standing for the other user.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "99_im/OVChatMessageManager.h"
#include "99_im/OVChatMessageManagerDelegate.h"
#include "core/Value.h"
#include "mqtt/MQTTSessionManager.h"
#include "support/servers/MosquittoBroker.h"

namespace chattest {

inline constexpr std::int64_t kOwnUid = 3101;
inline constexpr std::int64_t kPeerUid = 3202;

struct RecordingChatListener : OVChatMessageManagerDelegate {
    int connects = 0;
    std::vector<std::string> received;  // localMessageId of each announced message
    std::vector<std::int64_t> totals;
    std::vector<std::string> sent;
    std::vector<std::string> failed;
    std::vector<std::string> events;
    void messageManagerConnectSuccess() override { ++connects; }
    void didReceiveMessage(const Ref<OVChatMessageEntity>& message) override;
    void didSuccessSendMessage(const std::string& id) override { sent.push_back(id); }
    void messageNoReadHasTotalChange(std::int64_t total) override { totals.push_back(total); }
    void messageStatusChangeToFailWithLocalMessageId(const std::string& id) override { failed.push_back(id); }
    void removeChatHistoryForSession(const std::string& s) override { events.push_back("history " + s); }
    void removeRecentHistroyForSession(const std::string& s) override { events.push_back("recent " + s); }
    void messageHasRedForSession(const std::string& s) override { events.push_back("read " + s); }
};

// The other user: its own MQTT session on its uid topic.
class ChatPeer : public MQTTSessionManagerDelegate, public std::enable_shared_from_this<ChatPeer> {
public:
    ChatPeer(std::int64_t uid, const testsupport::MosquittoBroker& broker);
    ~ChatPeer() override;
    static std::shared_ptr<ChatPeer> make(std::int64_t uid, const testsupport::MosquittoBroker& broker) {
        return std::make_shared<ChatPeer>(uid, broker);
    }
    void connect();
    // Connected, and the broker confirmed its subscription.
    bool connectAndWait();
    bool connected() const;
    // Publishes a wire object from this peer to `toUid`; the MQTT id.
    std::uint16_t send(std::int64_t toUid, const std::string& messageId, const std::string& text,
                       double sendSeconds);
    std::uint16_t sendRaw(const std::string& topic, const std::string& payload);
    void handleMessage(const Bytes& data, const std::string& topic, bool retained) override;
    void messageDelivered(std::uint16_t) override { ++delivered; }

    std::vector<Value> received;
    int delivered = 0;
    Ref<MQTTSessionManager> session;

private:
    std::int64_t uid_;
    const testsupport::MosquittoBroker& broker_;
};

// Starts the chat broker on its clock's now and points the settings at it;
// false with the reason when the broker cannot run here.
bool startChatBroker(testsupport::MosquittoBroker& broker, std::string* why);
// A token of `uid` as the esports server issues it, valid for an hour of the
// run loop's clock.
std::string chatPeerToken(std::int64_t uid);
// Points the chat settings at a broker already running (another process's).
void pointSettingsAtBroker(int port, const std::string& caFile);

// A fresh engine on a started broker for each test; skipped where the broker
// cannot run.
class ChatEngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Starts the chat broker and points the settings at it; false with the
    // reason when the broker cannot run here.
    bool startBroker(std::string* why);
    // Signs the own user in (store opened, then the sign-in notification).
    void signIn(std::int64_t uid = kOwnUid);
    void signOut();
    Ref<OVChatMessageEntity> ownMessage(const std::string& text);
    // The stored messages of the conversation with the peer, oldest first.
    std::vector<Ref<OVChatMessageEntity>> storedMessages(const std::string& sessionId);
    Value pendingMap() const;

    testsupport::MosquittoBroker broker;
    std::shared_ptr<RecordingChatListener> listener = std::make_shared<RecordingChatListener>();
};

}  // namespace chattest
