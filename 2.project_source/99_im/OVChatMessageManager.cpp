#include "99_im/OVChatMessageManager.h"

#include "99_im/OVChatMessageCodec.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/wire/OVChatWireRule.h"
#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "foundation/WholeNumber.h"
#include "foundation/ValueAccess.h"
#include "mqtt/MQTTSessionManager.h"
#include "network/NetworkClock.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "storage/NSUserDefaults.h"

namespace {
std::mutex ovChatMessageManagerMutex;
Ref<OVChatMessageManager>& ovChatMessageManagerInstance() {
    static Ref<OVChatMessageManager> manager;
    return manager;
}

constexpr std::size_t kChatSeenMessagesKept = 4096;

// Hands the session manager's callbacks to the engine without keeping it.
class OVChatMqttListener : public MQTTSessionManagerDelegate {
public:
    explicit OVChatMqttListener(Weak<OVChatMessageManager> engine) : engine_(std::move(engine)) {}
    void receiveMessage(const Bytes& data, const std::string& topic, bool retained,
                        std::function<void(bool)> kept) override {
        if (auto engine = engine_.lock()) engine->handleMessage(data, topic, retained, std::move(kept));
    }
    void messageDelivered(std::uint16_t msgId) override {
        if (auto engine = engine_.lock()) engine->messageDelivered(msgId);
    }

private:
    Weak<OVChatMessageManager> engine_;
};

Ref<OVPostLoginUserInfo> chatSignedInUser() { return OVPostApiData::sharedInstance()->userInfo(); }

bool chatIsDecimalUid(const std::string& text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A peer's clock is not ours to trust: a time after the network clock's now
// would keep its conversation on top for ever, and none (zero) would bury
// it; either is filed at now.
std::uint64_t chatFilingMillis(std::uint64_t senderMillis) {
    const double now = std::floor(NetworkClock::shared()->now() * 1000);
    const std::uint64_t nowMillis = now > 0 ? static_cast<std::uint64_t>(now) : 0;
    return senderMillis < 1000 || senderMillis > nowMillis ? nowMillis : senderMillis;
}

}  // namespace

Ref<OVChatMessageManager> OVChatMessageManager::instance() {
    std::lock_guard<std::mutex> lock(ovChatMessageManagerMutex);
    if (!ovChatMessageManagerInstance()) ovChatMessageManagerInstance() = New<OVChatMessageManager>();
    return ovChatMessageManagerInstance();
}

void OVChatMessageManager::resetForTesting() {
    Ref<OVChatMessageManager> old;
    {
        std::lock_guard<std::mutex> lock(ovChatMessageManagerMutex);
        old = std::move(ovChatMessageManagerInstance());
        ovChatMessageManagerInstance().reset();
    }
    if (old && old->manager_) {
        old->manager_->setDelegate({});
        old->manager_->disconnect();
    }
}

OVChatMessageManager::OVChatMessageManager() = default;

OVChatMessageManager::~OVChatMessageManager() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVChatMessageManager::didInit() {
    NSObject::didInit();
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->logoutNotify(note);
    });
    center.addObserver(this, messageTypeOfPostLoginSuccess, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->loginNotify(note);
    });
    // The broker's password is the esports server's token: the chat connects
    // once the esports sign-in handed one out.
    center.addObserver(this, messageTypeOfEsportPossLoginSuccess, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->connectIfIdle();
    });
    if (chatSignedInUser()) buildMessageManager();
    center.addObserver(this, kMQTTFlowDeadlineNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->messageMQTTFlowDeadline(note);
    });
}

// ---- network clock ----

void OVChatMessageManager::startNetworkClock() {
    if (networkClockStarted_) return;
    networkClockStarted_ = true;
    std::string fileText;
    if (auto path = NSBundle_Orvyn::chatBundlePathForResource("ntp", "hosts")) {
        if (auto bytes = NSFileManager::defaultManager().contentsAtPath(*path)) fileText = toString(*bytes);
    }
    // The settings' list, when they name one, takes the bundle's place.
    const int envType = OVAppConstant::sharedInstance().envTypeOf("kChatServerHost");
    NetworkClock::shared()->start(NetworkClock::configuredHosts(envType, fileText));
}

// ---- listeners ----

void OVChatMessageManager::addDelegate(const Weak<OVChatMessageManagerDelegate>& delegate) {
    if (delegate.expired()) return;
    delegateArrays_.push_back(New<OVChatMessageDelegateSub>(delegate));
}

void OVChatMessageManager::removeDelegate(const OVChatMessageManagerDelegate* delegate) {
    if (!delegate) return;
    for (auto i = delegateArrays_.size(); i-- > 0;) {
        auto live = delegateArrays_[i]->delegate.lock();
        if (!live || live.get() == delegate) delegateArrays_.erase(delegateArrays_.begin() + static_cast<long>(i));
    }
}

void OVChatMessageManager::removeAllDelegates() {
    for (auto& box : delegateArrays_) box->delegate.reset();
    delegateArrays_.clear();
}

void OVChatMessageManager::forEachDelegate(const std::function<void(OVChatMessageManagerDelegate&)>& call) {
    auto boxes = delegateArrays_;
    for (const auto& box : boxes) {
        if (auto delegate = box->delegate.lock()) call(*delegate);
    }
}

void OVChatMessageManager::messageNoReadTotalChanged(std::int64_t total) {
    forEachDelegate([total](OVChatMessageManagerDelegate& d) { d.messageNoReadHasTotalChange(total); });
}

// ---- session ----

std::string OVChatMessageManager::getDeviceId() const {
    auto user = chatSignedInUser();
    return user ? std::to_string(user->uid) : std::string();
}

void OVChatMessageManager::loginNotify(const NSNotification&) { loginDealForMessageManager(); }
void OVChatMessageManager::logoutNotify(const NSNotification&) { logoutDealForMessageManager(); }

void OVChatMessageManager::createSessionManager() {
    manager_ = New<MQTTSessionManager>();
    // A send that never ends shows failed, so that it can be sent again.
    manager_->setFlowDeadline(kSendDeadline);
    manager_->setActiveUserCheck([] { return chatSignedInUser() != nullptr; });
    // The password is the token the esports server issued (it expires): every
    // retry takes the one the session holds now; with none, nothing connects.
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    manager_->setPasswordProvider([weak] {
        auto self = weak.lock();
        return self ? self->usableToken() : std::string();
    });
    // A send or the return to the foreground connects by the chat's rule.
    manager_->setConnectionNeededHandler([weak] {
        if (auto self = weak.lock()) self->connectForPlayer();
    });
}

std::string OVChatMessageManager::usableToken() const {
    auto user = chatSignedInUser();
    if (!user) return {};
    std::string token = OVMatchApiClient::getTokenForEsportWithUid(user->uid);
    return token == refusedToken_ ? std::string() : token;
}

void OVChatMessageManager::connectWithFreshPassword() {
    auto user = chatSignedInUser();
    if (!user || !manager_) return;
    auto& settings = DeploymentSettings::shared();
    MQTTConnectParams params;
    params.host = kChatServerHost();
    const std::string port = settings.string("chatBrokerPort");
    // A port setting that is not a whole port number is as good as none.
    params.port = str::wholeNumber<int>(port, 1, 65535).value_or(8883);
    params.tls = settings.string("chatBrokerTls") != "0";
    params.caFile = settings.string("chatBrokerCaFile");
    params.keepalive = 30;
    params.clean = false;
    params.auth = true;
    params.user = std::to_string(user->uid);
    // A sign-in in the air is to hand out a new token (a renewal keeps the
    // old one until then): the old one would only be refused.
    if (OVPostApiData::sharedInstance()->isEsportLogining()) {
        waitForEsportsToken();
        return;
    }
    params.pass = usableToken();
    // No token yet (or only the refused one): the esports sign-in's success
    // connects, or the player's next action asks for one.
    if (params.pass.empty()) return;
    // No will: one on the empty topic is refused by the broker.
    params.clientId = getDeviceId();
    manager_->connectTo(params);
}

void OVChatMessageManager::connectIfIdle() {
    if (!chatSignedInUser() || !manager_) return;
    const auto state = manager_->state();
    if (state == MQTTSessionManager::State::Connected || state == MQTTSessionManager::State::Connecting) return;
    connectWithFreshPassword();
}

void OVChatMessageManager::tokenRefused() {
    // The same token would be refused again: no retries with it.
    if (manager_->lastParams()) refusedToken_ = manager_->lastParams()->pass;
    manager_->disconnect();
    if (signedInAgainForChat_) {
        Log::error("chat", "the chat broker refused the esports token again; the chat is offline until the "
                           "player's next action asks");
        return;
    }
    signedInAgainForChat_ = true;
    waitForEsportsToken();
}

void OVChatMessageManager::waitForEsportsToken() {
    if (waitingForEsportsToken_) return;
    waitingForEsportsToken_ = true;
    const std::uint64_t ask = ++esportsAsk_;
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    OVPostApiData::sharedInstance()->esportSignInAgain(
        [weak, ask](const std::optional<std::string>& token, const Ref<NSError>& why) {
            if (auto self = weak.lock()) self->esportsSignInEnded(ask, token.has_value(), why);
        });
}

void OVChatMessageManager::esportsSignInEnded(std::uint64_t ask, bool signedIn, const Ref<NSError>& why) {
    if (ask != esportsAsk_ || !waitingForEsportsToken_) return;
    waitingForEsportsToken_ = false;
    if (!chatSignedInUser() || !manager_) return;
    if (signedIn) {
        // A new token from the sign-in, even one equal to the refused one
        // (issued in the same second), is tried once: a second refusal ends
        // at the player's next action.
        refusedToken_.clear();
        connectIfIdle();
        return;
    }
    const std::string reason = why ? why->localizedDescription() : std::string("no reason");
    const bool onTheWay = why && why->domain() == OVEsportGraphQL::kErrorDomain &&
                          (why->code() == OVEsportGraphQL::kErrorSessionNotRenewed ||
                           why->code() == OVEsportGraphQL::kErrorSignInUnanswered);
    if (!onTheWay) {
        // Refused by the esports server itself: asking again on a timer would
        // renew for ever. The next esports sign-in that succeeds connects, and
        // the player's next action asks once.
        Log::error("chat", "the esports sign-in failed (" + reason + "); the chat asks at the player's next action");
        return;
    }
    Log::warning("chat", "the esports sign-in failed (" + reason + "); the chat asks again");
    // No new token was refused: the broker's next refusal asks again too.
    signedInAgainForChat_ = false;
    askAgainLater();
}

void OVChatMessageManager::askAgainLater() {
    if (askAgainTimer_) RunLoop::main().cancel(*askAgainTimer_);
    const double delay = askAgainDelay_;
    askAgainDelay_ = std::min(askAgainDelay_ * 2, MQTTSessionManager::kMaxReconnectDelay);
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    askAgainTimer_ = RunLoop::main().postAfter(delay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->askAgainTimer_.reset();
        self->askAgainNow();
    });
}

void OVChatMessageManager::askAgainNow() {
    auto user = chatSignedInUser();
    if (!user || !manager_) return;
    const auto state = manager_->state();
    if (state == MQTTSessionManager::State::Connected || state == MQTTSessionManager::State::Connecting) return;
    // Another request may have signed in meanwhile; a token it got connects.
    if (!usableToken().empty()) {
        connectWithFreshPassword();
        return;
    }
    waitForEsportsToken();
}

void OVChatMessageManager::connectForPlayer() {
    if (!chatSignedInUser() || !manager_) return;
    // Open, opening, or a failed connect whose retry is due: nothing to add.
    const auto state = manager_->state();
    if (state == MQTTSessionManager::State::Connected || state == MQTTSessionManager::State::Connecting ||
        state == MQTTSessionManager::State::Error) {
        return;
    }
    // The sign-in the chat waits for serves this need too, however many
    // messages the player writes meanwhile.
    if (waitingForEsportsToken_) return;
    // A new need: a refusal of the token asks once again.
    signedInAgainForChat_ = false;
    const bool signingIn = OVPostApiData::sharedInstance()->isEsportLogining();
    if (usableToken().empty() && !signingIn) {
        signedInAgainForChat_ = true;
        waitForEsportsToken();
        return;
    }
    // This user's last parameters: connect-to-last, whose retries start again
    // at 1 s. A sign-in in the air is waited for.
    const auto& last = manager_->lastParams();
    if (!signingIn && last && last->clientId == getDeviceId()) {
        manager_->connectToLast();
    } else {
        connectWithFreshPassword();
    }
}

void OVChatMessageManager::forgetEsportsWait() {
    ++esportsAsk_;
    waitingForEsportsToken_ = false;
    if (askAgainTimer_) RunLoop::main().cancel(*askAgainTimer_);
    askAgainTimer_.reset();
    askAgainDelay_ = 1;
}

void OVChatMessageManager::observeSessionState() {
    if (!manager_) return;
    if (stateObservation_) manager_->removeStateObserver(*stateObservation_);
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    stateObservation_ = manager_->addStateObserver(
        [weak](MQTTSessionManager::State) {
            if (auto self = weak.lock()) self->stateChanged();
        },
        true);
}

void OVChatMessageManager::stateChanged() {
    if (!manager_) return;
    switch (manager_->state()) {
        case MQTTSessionManager::State::Error:
            if (manager_->lastConnectRefused()) {
                tokenRefused();
            } else {
                manager_->connectToLast();
            }
            break;
        case MQTTSessionManager::State::Connected:
            signedInAgainForChat_ = false;
            forgetEsportsWait();
            forEachDelegate([](OVChatMessageManagerDelegate& d) { d.messageManagerConnectSuccess(); });
            if (manager_ && manager_->state() == MQTTSessionManager::State::Connected) {
                manager_->setSubscriptions({{getDeviceId(), 1}});
            }
            break;
        default:
            break;
    }
}

void OVChatMessageManager::loginDealForMessageManager() {
    if (!chatSignedInUser()) return;
    if (!manager_) createSessionManager();
    if (!mqttListener_) mqttListener_ = std::make_shared<OVChatMqttListener>(weakSelf<OVChatMessageManager>());
    // A new user starts with nothing taken.
    seen_.clear();
    seenOrder_.clear();
    // A renewed session of the same user is no new start: a new token the
    // broker refuses after it is not asked for again.
    if (!manager_->lastParams() || manager_->lastParams()->clientId != getDeviceId()) {
        signedInAgainForChat_ = false;
        refusedToken_.clear();
    }
    forgetEsportsWait();
    observeSessionState();
    manager_->setDelegate(mqttListener_);
    connectWithFreshPassword();
    reconcilePendingMessages();
}

void OVChatMessageManager::buildMessageManager() {
    if (!mqttListener_) mqttListener_ = std::make_shared<OVChatMqttListener>(weakSelf<OVChatMessageManager>());
    if (manager_) {
        manager_->connectToLast();
    } else {
        createSessionManager();
        manager_->setDelegate(mqttListener_);
        connectWithFreshPassword();
    }
    observeSessionState();
}

void OVChatMessageManager::logoutDealForMessageManager() {
    removeAllDelegates();
    seen_.clear();
    seenOrder_.clear();
    signedInAgainForChat_ = false;
    refusedToken_.clear();
    forgetEsportsWait();
    if (!manager_) return;
    manager_->disconnect();
    manager_->setDelegate({});
    if (stateObservation_) manager_->removeStateObserver(*stateObservation_);
    stateObservation_.reset();
}

// ---- sending ----

std::string OVChatMessageManager::pendingMapKey() const { return "chatMessageId" + getDeviceId(); }

Value OVChatMessageManager::readPendingMap() const {
    Value map = NSUserDefaults::standardUserDefaults()->dictionaryForKey(pendingMapKey());
    return map.is_object() ? map : Value::object();
}

// The preferences write their file in the background after every change, and
// a leaving process waits for that write: no synchronize() here, which would
// serialise the whole preferences once more on the main thread at every send
// and acknowledgement only to add a flush to the disk.
void OVChatMessageManager::writePendingMap(const Value& map) const {
    NSUserDefaults::standardUserDefaults()->setObject(pendingMapKey(), map);
}

void OVChatMessageManager::failMessage(const std::string& localMessageId) {
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    OVChatDatabaseUtil::instance()->updateMessageToSendFail(localMessageId, [weak, localMessageId](bool) {
        if (auto self = weak.lock()) {
            self->forEachDelegate([&](OVChatMessageManagerDelegate& d) {
                d.messageStatusChangeToFailWithLocalMessageId(localMessageId);
            });
        }
    });
}

void OVChatMessageManager::sendMessage(const Ref<OVChatMessageEntity>& message) { publish(message, false); }
void OVChatMessageManager::reSendMessage(const Ref<OVChatMessageEntity>& message) { publish(message, true); }

void OVChatMessageManager::publish(const Ref<OVChatMessageEntity>& message, bool isResent) {
    if (!message) return;
    // Red packets and their notices are delivered by the server; a client's
    // copy never goes on the wire (the broker would refuse it anyway).
    if (message->msgType == OVChatMessageEntity::kTypeRedPacket ||
        message->msgType == OVChatMessageEntity::kTypeRedPacketTaken) {
        return;
    }
    const std::string localId = OVChatMessageEntity::text(message->localMessageId);
    const std::string topic = OVChatMessageEntity::text(message->toUserID);
    std::uint16_t msgId = 0;
    auto wire = safeTransFromMessage(*message, isResent);
    if (manager_ && chatIsDecimalUid(topic)) {
        std::string text;
        try {
            text = wire->dump(4);
        } catch (const nlohmann::json::exception&) {
            text.clear();  // not UTF-8: cannot go on the wire
        }
        if (!text.empty()) msgId = manager_->sendData(toBytes(text), topic, 1, false);
    }
    if (msgId != 0) {
        setCacheMsg(msgId, localId);
        return;
    }
    // Refused: the row turns failed too, so that it is not left sending.
    failMessage(localId);
}

void OVChatMessageManager::setCacheMsg(std::uint64_t msgId, const std::string& localMessageId) {
    Value map = readPendingMap();
    const std::string key = std::to_string(msgId);
    const Value* previous = objectForKey(map, key);
    if (previous && previous->is_string() && previous->get<std::string>() != localMessageId) {
        // That message lost its entry, so no acknowledgement can reach it now.
        failMessage(previous->get<std::string>());
    }
    map[key] = localMessageId;
    writePendingMap(map);
}

std::optional<std::string> OVChatMessageManager::getCacheLocalMessageId(std::uint64_t msgId) const {
    Value map = readPendingMap();
    const Value* value = objectForKey(map, std::to_string(msgId));
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

void OVChatMessageManager::removeMsgId(std::uint64_t msgId) {
    Value map = readPendingMap();
    map.erase(std::to_string(msgId));
    writePendingMap(map);
}

void OVChatMessageManager::messageDelivered(std::uint16_t msgId) {
    auto localId = getCacheLocalMessageId(msgId);
    removeMsgId(msgId);
    if (!localId) return;
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    const std::string id = *localId;
    OVChatDatabaseUtil::instance()->updateMessageHasSendWithLocalMessageId(id, [weak, id](bool) {
        if (auto self = weak.lock()) {
            self->forEachDelegate([&](OVChatMessageManagerDelegate& d) { d.didSuccessSendMessage(id); });
        }
    });
}

void OVChatMessageManager::reconcilePendingMessages() {
    auto store = OVChatDatabaseUtil::instance();
    const auto inFlight = manager_ ? manager_->getAllFlowsMessageId() : std::vector<std::uint16_t>{};
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (inFlight.empty()) {
        store->updateSendingMessageToFailCompletion([](bool) {});
        defaults->removeObject(pendingMapKey());
        return;
    }
    Value map = readPendingMap();
    Value kept = Value::object();
    std::vector<std::string> pending;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string localId = it.value().is_string() ? it.value().get<std::string>() : std::string();
        // A stored key that is no whole id matches no message in flight.
        const auto id = str::wholeNumber<std::int64_t>(it.key());
        const bool flying = id && std::find(inFlight.begin(), inFlight.end(), *id) != inFlight.end();
        if (flying) {
            pending.push_back(localId);
            kept[it.key()] = it.value();
        } else if (!localId.empty()) {
            store->updateMessageToSendFail(localId, [](bool) {});
        }
    }
    if (!pending.empty()) store->updateMessageToSendFailWhichNotIn(pending, [](bool) {});
    writePendingMap(kept);
}

void OVChatMessageManager::messageMQTTFlowDeadline(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    const Value* clientId = objectForKey(info, "clientId");
    const Value* messageId = objectForKey(info, "messageId");
    auto user = chatSignedInUser();
    if (!user || !clientId || integerValue(clientId) != user->uid || !messageId) return;
    const std::int64_t msgId = integerValue(messageId);
    Value map = readPendingMap();
    const std::string key = std::to_string(msgId);
    if (const Value* local = objectForKey(map, key); local && local->is_string()) {
        const std::string localId = local->get<std::string>();
        Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
        OVChatDatabaseUtil::instance()->updateMessageToSendFail(localId, [weak, localId](bool ok) {
            if (!ok) return;
            if (auto self = weak.lock()) {
                self->forEachDelegate(
                    [&](OVChatMessageManagerDelegate& d) { d.messageStatusChangeToFailWithLocalMessageId(localId); });
            }
        });
    }
    map.erase(key);
    writePendingMap(map);
}

// ---- receiving ----

void OVChatMessageManager::handleMessage(const Bytes& data, const std::string& topic, bool retained) {
    handleMessage(data, topic, retained, [](bool) {});
}

void OVChatMessageManager::handleMessage(const Bytes& data, const std::string& topic, bool,
                                         std::function<void(bool kept)> kept) {
    // What is not filed anywhere is dropped on purpose: acknowledged.
    const std::string uid = getDeviceId();
    if (uid.empty() || topic != uid) return kept(true);
    // A message the broker would not have passed (a key given twice, a number
    // it reads otherwise) is dropped.
    if (!OVChatWireRule::read(asStringView(data))) return kept(true);
    auto parsed = JsonReader::parse(asStringView(data));
    if (!parsed || !parsed->is_object()) return kept(true);
    auto message = safeModifyMessage(*parsed);
    if (!message) return kept(true);
    // Only messages to this user from a numeric sender; anything else is not
    // filed anywhere.
    const std::string sender = OVChatMessageEntity::text(message->senderId);
    if (OVChatMessageEntity::text(message->toUserID) != uid || !chatIsDecimalUid(sender)) return kept(true);
    message->sessionId = sender;
    message->setTimeMillis(chatFilingMillis(message->orderMillis()));

    const std::string localId = OVChatMessageEntity::text(message->localMessageId);
    if (localId.empty()) {
        acceptReceivedMessage(message, {}, std::move(kept));
        return;
    }
    // A redelivery (QoS 1 allows it) is neither stored nor announced again.
    // One of a message still being stored answers with that store's outcome.
    const std::string key = sender + '\n' + localId;
    auto [seen, fresh] = seen_.try_emplace(key);
    if (!fresh) {
        if (seen->second.stored) return kept(true);
        seen->second.waiting.push_back(std::move(kept));
        return;
    }
    seenOrder_.push_back(key);
    if (seenOrder_.size() > kChatSeenMessagesKept) {
        seen_.erase(seenOrder_.front());
        seenOrder_.pop_front();
    }
    acceptReceivedMessage(message, key, std::move(kept));
}

void OVChatMessageManager::seenMessageSettled(const std::string& seenKey, bool stored) {
    auto seen = seen_.find(seenKey);
    if (seen == seen_.end()) return;
    auto waiting = std::move(seen->second.waiting);
    seen->second.waiting.clear();
    if (stored) {
        seen->second.stored = true;
    } else {
        seen_.erase(seen);
    }
    for (auto& kept : waiting) kept(stored);
}

void OVChatMessageManager::acceptReceivedMessage(const Ref<OVChatMessageEntity>& message, const std::string& seenKey,
                                                 std::function<void(bool kept)> kept) {
    // Looked up and stored in one step of the store's queue: a copy stored by
    // an earlier run is acknowledged without being announced again; one that
    // could not be stored is neither, and comes again from the broker.
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    using ReceivedStore = OVChatDatabaseUtil::ReceivedStore;
    OVChatDatabaseUtil::instance()->insertReceivedMessage(
        message, [weak, message, seenKey, kept = std::move(kept)](ReceivedStore outcome, int unreadTotal) {
            const bool stored = outcome != ReceivedStore::Failed;
            if (!stored) Log::warning("chat", "a received message could not be stored; the broker delivers it again");
            kept(stored);
            auto self = weak.lock();
            if (!self) return;
            self->seenMessageSettled(seenKey, stored);
            if (outcome != ReceivedStore::Stored) return;
            self->forEachDelegate([&](OVChatMessageManagerDelegate& d) {
                d.didReceiveMessage(message);
                d.messageNoReadHasTotalChange(unreadTotal);
            });
        });
}

// ---- broadcasts ----

void OVChatMessageManager::setMessageHasRed() {
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    OVChatDatabaseUtil::instance()->getUnReadMessagesCountCompletion([weak](int total) {
        if (auto self = weak.lock()) self->messageNoReadTotalChanged(total);
    });
}

void OVChatMessageManager::setMessageHasRed(const std::string& sessionId) {
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    OVChatDatabaseUtil::instance()->getUnReadMessagesCountCompletion([weak, sessionId](int total) {
        auto self = weak.lock();
        if (!self) return;
        self->forEachDelegate([&](OVChatMessageManagerDelegate& d) {
            d.messageNoReadHasTotalChange(total);
            d.messageHasRedForSession(sessionId);
        });
    });
}

void OVChatMessageManager::deleteChatHistoryForSessionId(const std::string& sessionId, bool isClearRecent,
                                                         std::function<void(bool ok)> completion) {
    auto store = OVChatDatabaseUtil::instance();
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    // Both store answers come on the main thread; the caller hears after the second.
    struct Outcome {
        int answers = 0;
        bool ok = true;
        std::function<void(bool)> completion;
    };
    auto outcome = std::make_shared<Outcome>();
    outcome->completion = std::move(completion);
    auto answered = [outcome](bool ok) {
        outcome->ok = outcome->ok && ok;
        if (++outcome->answers == 2 && outcome->completion) outcome->completion(outcome->ok);
    };
    store->deleteMesagesForSession(sessionId, [weak, sessionId, answered](bool ok) {
        if (auto self = weak.lock(); ok && self) {
            self->forEachDelegate([&](OVChatMessageManagerDelegate& d) { d.removeChatHistoryForSession(sessionId); });
        }
        answered(ok);
    });
    auto recentDone = [weak, sessionId, answered](bool ok) {
        if (auto self = weak.lock(); ok && self) {
            self->forEachDelegate([&](OVChatMessageManagerDelegate& d) { d.removeRecentHistroyForSession(sessionId); });
        }
        answered(ok);
    };
    if (isClearRecent) {
        store->deleteRecentMesagesForSession(sessionId, recentDone);
    } else {
        store->updateRecentMessageForSession(sessionId, recentDone);
    }
}

void OVChatMessageManager::deleteChatMessageMayChangeRecentMessage(const std::string& sessionId) {
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    // After the caller's current main-thread work.
    DispatchQueue::global()->async([weak, sessionId] {
        DispatchQueue::main()->async([weak, sessionId] {
            if (auto self = weak.lock()) {
                self->forEachDelegate(
                    [&](OVChatMessageManagerDelegate& d) { d.deleteChatMessageMayChangeRecentMessage(sessionId); });
            }
        });
    });
}

void OVChatMessageManager::notiHasUpdateContact(const Ref<OVChatUserInfoEntity>& contact) {
    Weak<OVChatMessageManager> weak = selfRef<OVChatMessageManager>();
    DispatchQueue::global()->async([weak, contact] {
        DispatchQueue::main()->async([weak, contact] {
            if (auto self = weak.lock()) {
                self->forEachDelegate([&](OVChatMessageManagerDelegate& d) { d.notiHasUpdateContact(contact); });
            }
        });
    });
}

// ---- wire form ----

std::shared_ptr<Value> OVChatMessageManager::safeTransFromMessage(const OVChatMessageEntity& message,
                                                                  bool isResent) const {
    return OVChatMessageCodec::encode(message, isResent ? std::optional<double>(NetworkClock::shared()->now())
                                                        : std::nullopt);
}

Ref<OVChatMessageEntity> OVChatMessageManager::safeModifyMessage(const Value& object) const {
    return OVChatMessageCodec::decode(object);
}

std::optional<std::string> OVChatMessageManager::dictionaryToJson(const Value& dictionary) {
    return OVChatMessageCodec::dictionaryToJson(dictionary);
}

std::shared_ptr<Value> OVChatMessageManager::dictionaryWithJsonString(const std::optional<std::string>& text) {
    return OVChatMessageCodec::dictionaryWithJsonString(text);
}
