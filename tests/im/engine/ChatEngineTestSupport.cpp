/*
 * Gives chat tests a real broker, a signed-in engine and a second user to talk to. The fixture
 * starts the broker and points the deployment settings at it; signIn then prepares the user,
 * token, database and listener before announcing the login. ChatPeer is a separate MQTT client
 * that publishes to another uid's topic and keeps what arrives on its own. Both sides sign their
 * tokens through chatPeerToken, and the broker's clock is set from the same run loop that dates
 * them. Results are read back from the listener, the message store or the user defaults.
 */
#include "ChatEngineTestSupport.h"

#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/JsonReader.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "foundation/Crypto.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "support/servers/LoopbackPort.h"
#include "support/servers/ServerTokenKey.h"

namespace chattest {

std::string chatPeerToken(std::int64_t uid) {
    return testsupport::ServerTokenKey::sign(uid, static_cast<std::int64_t>(RunLoop::main().now()) + 3600);
}

void RecordingChatListener::didReceiveMessage(const Ref<OVChatMessageEntity>& message) {
    received.push_back(OVChatMessageEntity::text(message->localMessageId));
}

// The peer subscribes to the topic named after its own uid. The broker's port and CA file are read
// in connect, so the broker must be running by then.
ChatPeer::ChatPeer(std::int64_t uid, const testsupport::MosquittoBroker& broker) : uid_(uid), broker_(broker) {
    session = New<MQTTSessionManager>();
    session->setSubscriptions({{std::to_string(uid), 1}});
}

ChatPeer::~ChatPeer() {
    // The delegate is cleared first so that disconnecting cannot call back into a peer being
    // destroyed.
    session->setDelegate({});
    session->disconnect();
}

void ChatPeer::connect() {
    MQTTConnectParams params;
    params.host = testsupport::kLoopbackHost;
    params.port = broker_.port();
    params.tls = true;
    params.caFile = broker_.caFile();
    params.user = std::to_string(uid_);
    params.pass = chatPeerToken(uid_);
    params.clientId = std::to_string(uid_);
    // weak_from_this needs a peer already owned by a shared pointer, which is why this is done
    // here and not in the constructor.
    session->setDelegate(weak_from_this());
    session->setActiveUserCheck([] { return true; });
    // Copying the uid keeps the provider independent of this peer's lifetime, and each call signs
    // a fresh token.
    const std::int64_t uid = uid_;
    session->setPasswordProvider([uid] { return chatPeerToken(uid); });
    session->connectTo(params);
}

bool ChatPeer::connectAndWait() {
    connect();
    // Waits for the subscription, not just the connection, since a message published in between
    // could be missed.
    return testenv::waitFor([&] { return session->isSubscribed(std::to_string(uid_)); });
}

bool ChatPeer::connected() const { return session->state() == MQTTSessionManager::State::Connected; }

// Takes seconds and writes whole milliseconds: 1.5 becomes 1500, and any smaller fraction is cut
// off. The time must not be negative, as it is converted to an unsigned number.
std::uint16_t ChatPeer::send(std::int64_t toUid, const std::string& messageId, const std::string& text,
                             double sendSeconds) {
    Value wire = {{"messageId", messageId},
                  {"chatId", std::to_string(toUid)},
                  {"fromUid", std::to_string(uid_)},
                  {"toUid", std::to_string(toUid)},
                  {"userName", "Peer"},
                  {"sendTime", static_cast<std::uint64_t>(sendSeconds * 1000)},
                  {"type", 0},
                  {"content", text}};
    return sendRaw(std::to_string(toUid), wire.dump(4));
}

// Publishes the payload unchecked, so a test can also send malformed text or use a topic that
// disagrees with the body.
std::uint16_t ChatPeer::sendRaw(const std::string& topic, const std::string& payload) {
    return session->sendData(toBytes(payload), topic, 1, false);
}

void ChatPeer::handleMessage(const Bytes& data, const std::string&, bool) {
    // A payload that does not parse as JSON leaves no trace in received.
    if (auto parsed = JsonReader::parse(asStringView(data))) received.push_back(*parsed);
}

void ChatEngineFixture::SetUp() {
    OVChatMessageManager::resetForTesting();
    std::string why;
    // Skipping here bypasses the test body, but TearDown still runs, so it has to cope with a test
    // that never signed in.
    if (!startBroker(&why)) GTEST_SKIP() << why;
}

void ChatEngineFixture::TearDown() {
    // Signing out comes before the resets so that the logout notice reaches the engine and
    // database the test used; settling last runs whatever they queued.
    signOut();
    OVChatDatabaseUtil::resetForTesting();
    OVChatMessageManager::resetForTesting();
    testenv::settle();
}

// On a missing program or plugin, returns false with the reason in why, which must not be null.
bool startChatBroker(testsupport::MosquittoBroker& broker, std::string* why) {
    if (testsupport::MosquittoBroker::executablePath().empty()) {
        *why = "mosquitto is not installed";
        return false;
    }
    if (testsupport::MosquittoBroker::pluginPath().empty()) {
        *why = "the chat broker plugin is not built";
        return false;
    }
    if (!broker.startChat(why)) return false;
    broker.setClock(static_cast<std::int64_t>(RunLoop::main().now()));
    // The port is only known once the broker has started, so the settings follow it.
    pointSettingsAtBroker(broker.port(), broker.caFile());
    return true;
}

void pointSettingsAtBroker(int port, const std::string& caFile) {
    auto& settings = DeploymentSettings::shared();
    settings.setString(-1, "chatBrokerPort", std::to_string(port));
    settings.setString(-1, "chatBrokerTls", "1");
    settings.setString(-1, "chatBrokerCaFile", caFile);
    // The host is stored separately under each type from 0 to 3, while the port, TLS flag and CA
    // file are stored once under -1.
    for (int type = 0; type <= 3; ++type) settings.setString(type, "kChatServerHost", testsupport::kLoopbackHost);
}

bool ChatEngineFixture::startBroker(std::string* why) { return startChatBroker(broker, why); }

void ChatEngineFixture::signIn(std::int64_t uid) {
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    user->userName = "Own" + std::to_string(uid);
    user->photoUrl = "http://127.0.0.1:1/own.png";
    OVPostApiData::sharedInstance()->setUserInfo(user);
    // The token the esports sign-in would have handed out.
    OVPostApiData::sharedInstance()->setEsportToken(chatPeerToken(uid));
    OVChatDatabaseUtil::instance()->openCurrentUserDB();
    OVChatMessageManager::instance()->addDelegate(listener);
    // Posted last, so that observers find the user, token, open database and listener already in
    // place.
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
}

void ChatEngineFixture::signOut() {
    // Observers hear of the logout while the user and token are still set; only then are they
    // cleared.
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    OVPostApiData::sharedInstance()->setEsportToken(std::nullopt);
}

// Stores a message from the signed-in user to the peer without sending it. Call signIn first,
// because the device id becomes the sender. The row goes into both the message and the recent
// lists, and a failed insert is not reported.
Ref<OVChatMessageEntity> ChatEngineFixture::ownMessage(const std::string& text) {
    const std::string own = OVChatMessageManager::instance()->getDeviceId();
    const std::string peer = std::to_string(kPeerUid);
    auto message = New<OVChatMessageEntity>(0, 0, static_cast<std::uint64_t>(RunLoop::main().now()), peer, own,
                                            text, peer);
    message->localMessageId = Crypto::uuidString();
    message->isRead = 1;
    auto store = OVChatDatabaseUtil::instance();
    store->insertMessages({message}, [] {}, [](const std::string&) {});
    store->insertRecentMessage({message}, [] {}, [](const std::string&) {});
    return message;
}

std::vector<Ref<OVChatMessageEntity>> ChatEngineFixture::storedMessages(const std::string& sessionId) {
    std::vector<Ref<OVChatMessageEntity>> rows;
    bool done = false;
    OVChatDatabaseUtil::instance()->loadMessageForSessionID(sessionId, 100000, 0, [&](const auto& messages) {
        // Rows are handed back in the reverse of the order the store delivers them.
        rows.assign(messages.rbegin(), messages.rend());
        done = true;
    });
    testenv::waitFor([&] { return done; });
    return rows;
}

// The key ends in the current device id, so this reads the map of whoever is signed in at the time
// of the call.
Value ChatEngineFixture::pendingMap() const {
    return NSUserDefaults::standardUserDefaults()->dictionaryForKey(
        "chatMessageId" + OVChatMessageManager::instance()->getDeviceId());
}

}  // namespace chattest
