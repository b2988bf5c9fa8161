/*
 * Holds the community session of the signed-in account and runs the sign-ins that create it. At
 * most one community sign-in, the flight, is under way: later callers wait on it, and its number
 * and openId decide whether a reply still counts. A success fills userInfo_, the profile cache and
 * the keychain, loads the roles, answers the waiting callers and then starts the esports sign-in
 * through esportSignIn_. Logout undoes this in a fixed order. OVPostApiClient reads the user from
 * here before its session requests and calls back into postLogin when there is none.
 */
#include "community/OVPostApiData.h"

#include "6_util/NSBundle+VersionString.h"
#include "community/OVEsportSignIn.h"
#include "community/OVPostApiClient.h"
#include "community/model/OVPostLoginApiModel.h"
#include "gamedata/OVGameRoleInfoApiModel.h"
#include "community/OVPersonalInfosCache.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "foundation/ValueAccess.h"
#include "network/keychain/KeychainStore.h"
#include "session/OVSession.h"
#include "storage/NSBundle.h"

namespace {
// A slot rather than a plain static object, so that resetSharedInstanceForTesting can put a new
// instance in its place.
Ref<OVPostApiData>& sharedSlot() {
    static Ref<OVPostApiData> instance;
    return instance;
}

// Kept outside the instance, so the hook can be set before the shared instance exists and survives
// its replacement. The chat hook below works the same way.
std::function<void()>& medalCatalogueRefresher() {
    static std::function<void()> refresher;
    return refresher;
}

std::function<void()>& chatStoreOpener() {
    static std::function<void()> opener;
    return opener;
}
}  // namespace

// Runs on each successful community sign-in, before the waiting callers are answered. An empty
// function switches it off.
void OVPostApiData::setMedalCatalogueRefresher(std::function<void()> refresher) {
    medalCatalogueRefresher() = std::move(refresher);
}

// Runs after the waiting callers have been answered and before the success notification is posted.
void OVPostApiData::setChatStoreOpener(std::function<void()> opener) {
    chatStoreOpener() = std::move(opener);
}

Ref<OVPostApiData> OVPostApiData::sharedInstance() {
    static std::once_flag once;
    // Nothing called from this block may call sharedInstance() again, because re-entering
    // call_once on the same flag deadlocks.
    std::call_once(once, [] {
        sharedSlot() = New<OVPostApiData>();
        OVEsportSessionSource::install(sharedSlot());
        // The provider looks into the slot on each call instead of capturing the instance, so it
        // keeps working after a reset and reflects the current user.
        OVSession::setPostUserProvider([]() -> std::optional<OVSession::PostUser> {
            const auto& user = sharedSlot() ? sharedSlot()->userInfo() : nullptr;
            if (!user) return std::nullopt;
            OVSession::PostUser record;
            record.uid = user->uid;
            record.isfirstLogin = user->isfirstLogin != 0;
            if (user->roleinfo) {
                for (const auto& role : *user->roleinfo) {
                    // Null entries are skipped, so the record may hold fewer roles than the list.
                    if (role) record.roleinfo.push_back({role->area_id, role->role_id});
                }
            }
            return record;
        });
    });
    return sharedSlot();
}

void OVPostApiData::resetSharedInstanceForTesting() {
    // Uses up the once flag first. Otherwise the first later call of sharedInstance() would
    // overwrite the instance created here.
    sharedInstance();
    sharedSlot() = New<OVPostApiData>();
    // The esports source was given the old instance and has to be pointed at the new one. The user
    // provider needs no such step, as it reads the slot.
    OVEsportSessionSource::install(sharedSlot());
}

void OVPostApiData::didInit() {
    // The observers hold weak references. With strong ones the notification center would keep this
    // object alive, and the destructor that removes them would never run.
    Weak<OVPostApiData> weak = weakSelf<OVPostApiData>();
    esportSignIn_ = New<OVEsportSignIn>(weak);
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->userLogoutNotify(n);
    });
    center.addObserver(this, messageTypeOfModifyPersonalInfo, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->messageTypeOfModifyPersonalInfoHandler(n);
    });
    center.addObserver(this, messageTypeOfModifyPersonalInfoEsportPossLogin, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->esportPossLogin();
    });
}

OVPostApiData::~OVPostApiData() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::string OVPostApiData::deviceIdentifier() { return KeychainStore::shared().deviceUUID(); }

std::string OVPostApiData::appShortVersion() {
    return NSBundle_VersionString::shortVersionString(NSBundle::mainBundle());
}

// --- session-id cache ---

std::optional<std::string> OVPostApiData::sidWithOpenId(const std::string& openId) const {
    // The openId is the keychain account, so each account on the device has its own cached sid.
    return KeychainStore::shared().stringForAccount(kSidKeychainService, openId);
}

void OVPostApiData::saveSid(const std::string& sid, const std::string& openId) {
    KeychainStore::shared().setString(sid, kSidKeychainService, openId);
}

void OVPostApiData::removeSidWithOpenId(const std::string& openId) {
    if (sidWithOpenId(openId)) KeychainStore::shared().removeItem(kSidKeychainService, openId);
}

// --- community sign-in ---

void OVPostApiData::postLogin() { postLoginWithBlock(nullptr); }

// Signs in the current account, or joins the sign-in already running for it. A cached sid is
// renewed with "17-2"; without one a fresh sign-in goes out with "17-1".
void OVPostApiData::postLoginWithBlock(Block block) {
    auto session = OVSession::sharedInstance();
    // A guest counts as a success and is answered at once, before this method returns. A block
    // must therefore not take success to mean that userInfo_ is set.
    if (!session->isLogin()) {
        if (block) block(true, std::string("游客登录"));
        return;
    }
    const std::string openId = session->selfToken();
    // A sign-in of another account is still in the air: its reply must not
    // sign this one in.
    if (flight_ && flight_->openId != openId) abandonFlight();
    if (flight_) {
        // Answered when the running sign-in ends, instead of being dropped.
        if (block) flight_->waiting.push_back(std::move(block));
        return;
    }
    // The number grows with each flight. If flight 1 is abandoned and flight 2 starts, the late
    // reply to 1 no longer matches, even when both are for the same account.
    flight_ = Flight{++flightCount_, openId, {}};
    if (block) flight_->waiting.push_back(std::move(block));
    const std::uint64_t number = flight_->number;
    const auto sid = sidWithOpenId(openId);

    Weak<OVPostApiData> weak = weakSelf<OVPostApiData>();
    // renewal records whether this flight started from a cached sid; only then may a refusal lead
    // to a second attempt.
    auto success = [weak, openId, number, renewal = sid.has_value()](const Ref<HTTPRequestOperation>&,
                                                                      const Ref<NSObject>& reply) {
        auto self = weak.lock();
        // Once this check passes, flight_ is known to be set, so the code below may use it without
        // testing again.
        if (!self || !self->acceptsReplyOf(number)) return;
        auto model = std::dynamic_pointer_cast<OVPostLoginApiModel>(reply);
        // Code 0 alone is not enough: a reply without a user or with an empty sid would leave a
        // session that cannot send requests, so it is treated as a refusal.
        if (model && model->code == 0 && model->userInfo && !model->userInfo->sid.empty()) {
            self->loginSucceeded(model->userInfo, openId);
            return;
        }
        // Has to happen before the retry below. With the sid gone, the next attempt takes the
        // "17-1" path with renewal false, so it cannot loop.
        self->removeSidWithOpenId(openId);
        // A cached session the server no longer renews (it expired, or the
        // server forgot it) says nothing of the account: the same callers
        // wait for one fresh sign-in, now without a cached session.
        if (renewal) {
            auto waiting = std::move(self->flight_->waiting);
            // The flight must be cleared first, or the new call would find it, join its queue and
            // send nothing.
            self->flight_.reset();
            self->postLoginWithBlock([waiting](bool success, const std::optional<std::string>& message) {
                for (const auto& block : waiting) block(success, message);
            });
            return;
        }
        std::optional<std::string> message;
        if (model) message = model->msg;
        self->finishLogin(false, message);
    };
    auto failure = [weak, openId, number](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
        auto self = weak.lock();
        if (!self || !self->acceptsReplyOf(number)) return;
        // A failed request drops the cached sid as well, so the next attempt is a fresh sign-in.
        self->removeSidWithOpenId(openId);
        // A reply the server sent with an unreadable code keeps its message.
        const auto serverMessage = OVPostApiEnvelope::serverMessageOf(error);
        std::optional<std::string> transport;
        if (!serverMessage && error) transport = error->localizedDescription();
        self->finishLogin(false, serverMessage.value_or("登录失败"), transport);
    };
    if (sid) {
        OVPostApiClient::replaceSidWithOldSid(*sid, success, failure);
    } else {
        OVPostApiClient::loginPostWithOpenid(openId, session->profileUrl(), session->nickName(), success, failure);
    }
}

// Tells whether a reply belongs to the running flight and its account is still the one signed in.
// It is not a pure query: if the account has changed, it ends the flight and answers its callers
// with a failure.
bool OVPostApiData::acceptsReplyOf(std::uint64_t number) {
    if (!flight_ || flight_->number != number) return false;
    auto session = OVSession::sharedInstance();
    if (session->isLogin() && session->selfToken() == flight_->openId) return true;
    abandonFlight();  // the account changed under the flight
    return false;
}

// Ends the flight and answers everyone who waited, in the order they asked. Without a flight it
// does nothing.
void OVPostApiData::finishLogin(bool success, const std::optional<std::string>& message,
                                const std::optional<std::string>& transportFailure) {
    if (!flight_) return;
    // The list is moved out and the flight cleared before any block runs, so that a block may
    // start a new sign-in without joining the finished one.
    auto blocks = std::move(flight_->waiting);
    flight_.reset();
    // Readable only while the blocks below run; it is cleared straight after them.
    loginTransportFailure_ = transportFailure;
    for (const auto& block : blocks) block(success, message);
    loginTransportFailure_.reset();
}

void OVPostApiData::abandonFlight() { finishLogin(false, std::string("登录失败")); }

void OVPostApiData::loginSucceeded(const Ref<OVPostLoginUserInfo>& user, const std::string& openId) {
    // Replies to the previous user's requests must not land in this one.
    if (userInfo_ && userInfo_->uid != user->uid) OVSession::sharedInstance()->beginAccountGeneration();
    userInfo_ = user;
    // Remembered separately so that logout can find the right keychain entry without asking the
    // session for its token.
    signedInOpenId_ = openId;
    auto cache = OVPersonalInfosCache::instance();
    // The cache is switched to this user before the photo and name are written into it.
    cache->followUser(user->uid);
    cache->setPhotoUrl(user->photoUrl);
    cache->setUserName(user->userName);
    saveSid(user->sid, openId);
    // Needs userInfo_ from above for its sid. The reply comes later, so the callers answered below
    // cannot count on the roles being there.
    getRoleInfo();
    if (const auto& refresher = medalCatalogueRefresher()) refresher();
    finishLogin(true, std::string("登录成功"));
    if (const auto& opener = chatStoreOpener()) opener();
    NSNotificationCenter::defaultCenter().post(messageTypeOfPostLoginSuccess);
    esportSignIn_->signIn(fetchProfileAfterEsportSignIn(), true);
}

void OVPostApiData::getRoleInfo() {
    Weak<OVPostApiData> weak = weakSelf<OVPostApiData>();
    // Passes no failure block: if the request fails, the user stays signed in with the roles as
    // they were.
    OVPostApiClient::getRoleInfoWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto roles = std::dynamic_pointer_cast<OVGameRoleInfoApiModel>(reply);
            if (self && roles && roles->code == 0 && self->userInfo_) self->userInfo_->roleinfo = roles->roleinfo;
        },
        nullptr);
}

// --- notifications ---

void OVPostApiData::userLogoutNotify(const NSNotification&) {
    // Moves to a new account generation before anything is cleared, so replies still on their way
    // belong to the old one.
    OVSession::sharedInstance()->beginAccountGeneration();
    // Before the community sign-in is abandoned: a renewal it ends is late.
    esportSignIn_->signedOut();
    // The next sign-in starts afresh ("17-1"): no cached session id is kept
    // for the account that signed out, nor for one whose sign-in was running.
    if (flight_) removeSidWithOpenId(flight_->openId);
    // Comes after the line above because it clears flight_, whose openId is needed there. The
    // waiting callers are answered while userInfo_ is still set.
    abandonFlight();
    if (signedInOpenId_) removeSidWithOpenId(*signedInOpenId_);
    signedInOpenId_.reset();
    userInfo_ = nullptr;
    OVPersonalInfosCache::instance()->followUser(0);
    isEsportPossLogin_ = false;
    esportToken_.reset();
    esportUserInfo_ = nullptr;
}

void OVPostApiData::messageTypeOfModifyPersonalInfoHandler(const NSNotification&) {
    // Copies from the cache into the user, the reverse of what loginSucceeded does. With nobody
    // signed in there is nothing to update.
    if (!userInfo_) return;
    auto cache = OVPersonalInfosCache::instance();
    userInfo_->photoUrl = cache->photoUrl();
    userInfo_->userName = cache->userName();
}

// --- esports sign-in ---

std::optional<OVEsportSessionSource::SignedInUser> OVPostApiData::esportSignedInUser() const {
    if (!userInfo_) return std::nullopt;
    return SignedInUser{userInfo_->uid, userInfo_->sid, userInfo_->userName, userInfo_->photoUrl};
}

bool OVPostApiData::isEsportLogining() const { return esportSignIn_->state() != OVEsportSignIn::State::Idle; }

// Gets a new esports token, either by starting a sign-in or by waiting for the running one.
// Without a community user the answer is a signed-out error, delivered later on the main queue.
void OVPostApiData::esportSignInAgain(TokenDone done) {
    if (!userInfo_) {
        if (done) DispatchQueue::main()->async([done] { done(std::nullopt, OVEsportGraphQL::signedOutError()); });
        return;
    }
    // The state is read before the callback is queued, and the callback is queued before a sign-in
    // starts, so even a sign-in that ends quickly finds it waiting.
    const bool idle = !isEsportLogining();
    esportSignIn_->waitForToken(std::move(done));
    if (idle) esportPossLogin();
}

void OVPostApiData::esportPossLogin() { esportPossLoginWithBlock(fetchProfileAfterEsportSignIn()); }

// Builds the block that loads the esports profile once the esports sign-in has succeeded. A failed
// sign-in or a missing token ends it quietly, and the profile held so far remains.
OVPostApiData::Block OVPostApiData::fetchProfileAfterEsportSignIn() {
    Weak<OVPostApiData> weak = weakSelf<OVPostApiData>();
    return [weak](bool success, const std::optional<std::string>&) {
        auto self = weak.lock();
        if (!success || !self || !self->userInfo_) return;
        // The uid is fixed at the time of the request. If user 7 asked and user 8 is signed in
        // when the reply arrives, the comparison below drops it.
        const std::int64_t uid = self->userInfo_->uid;
        const std::string token = OVMatchApiClient::getTokenForEsportWithUid(uid);
        if (token.empty()) return;
        OVMatchApiClient::queryEsportUserInfoWithToken(
            token, uid,
            [weak, uid](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                auto self = weak.lock();
                auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
                // A reply that comes after sign-out, or for another user, is dropped.
                if (!self || !self->userInfo_ || self->userInfo_->uid != uid || !self->isEsportPossLogin_) return;
                if (rsp && rsp->esport_error == 0 && rsp->data) self->esportUserInfo_ = rsp->data->user;
            },
            nullptr);
    };
}

// The caller's block takes the place of the profile fetch, so the profile is not loaded unless
// that block does it.
void OVPostApiData::esportPossLoginWithBlock(Block block) { esportSignIn_->signIn(std::move(block)); }

void OVPostApiData::esportLoginFail() { esportSignIn_->fail(); }

// Merges newer account data into the held profile. An account with another uid replaces the held
// object outright, and the passed object itself is then kept, not a copy.
void OVPostApiData::updateEsportAccount(const Ref<OVEsportUserModel>& account) {
    if (!account) return;
    if (!esportUserInfo_ || esportUserInfo_->uid != account->uid) {
        esportUserInfo_ = account;
        return;
    }
    // For the same uid the held object is updated in place, so whoever already has a reference to
    // it sees the new values. Fields not listed here keep their old content.
    OVEsportUserModel& held = *esportUserInfo_;
    held.name = account->name;
    // An account that arrives without a token must not erase the one in use.
    if (!account->token.empty()) held.token = account->token;
    held.account = account->account;
    held.earning = account->earning;
    held.rateOfReturn = account->rateOfReturn;
    held.soulGold = account->soulGold;
    held.section = account->section;
}
