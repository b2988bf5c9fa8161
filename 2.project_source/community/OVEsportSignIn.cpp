#include "community/OVEsportSignIn.h"

#include "community/OVPostApiData.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "session/OVSession.h"
#include "storage/NSError.h"

OVEsportSignIn::OVEsportSignIn(Weak<OVPostApiData> owner) : owner_(std::move(owner)) {}

std::optional<OVEsportSignIn::Credentials> OVEsportSignIn::ownerCredentials() const {
    const auto owner = owner_.lock();
    const auto& user = owner ? owner->userInfo() : nullptr;
    if (!user) return std::nullopt;
    return Credentials{user->uid, user->sid, user->userName, user->photoUrl};
}

void OVEsportSignIn::signIn(Block block, bool sessionJustIssued) {
    const auto credentials = ownerCredentials();
    if (!credentials) {
        fail(OVEsportGraphQL::signedOutError());
        return;
    }
    if (block) blocks_.push_back(std::move(block));
    if (state_ == State::RenewingSession) return;
    // The sign-in in the air, or the one that replaces it, carries the issued session.
    if (sessionJustIssued) sessionJustIssued_ = true;
    if (state_ == State::SigningIn && running_ == credentials) return;
    start(*credentials);
}

void OVEsportSignIn::waitForToken(TokenWaiter done) {
    if (done) tokenWaiters_.push_back(std::move(done));
}

void OVEsportSignIn::start(const Credentials& credentials) {
    state_ = State::SigningIn;
    running_ = credentials;
    const std::uint64_t attempt = ++attempt_;
    Weak<OVEsportSignIn> weak = weakSelf<OVEsportSignIn>();
    OVMatchApiClient::doEsportLoginWithSid(
        credentials.sid, credentials.userName, credentials.photoUrl, credentials.uid,
        [weak, attempt](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            self->signInReplied(attempt, raw ? raw->value : Value());
        },
        [weak, attempt](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
            auto self = weak.lock();
            if (self && self->attempt_ == attempt && self->state_ == State::SigningIn) {
                self->fail(OVEsportGraphQL::signInUnansweredError(
                    error ? std::optional<std::string>(error->localizedDescription()) : std::nullopt));
            }
        });
}

void OVEsportSignIn::signInReplied(std::uint64_t attempt, const Value& reply) {
    if (attempt != attempt_ || state_ != State::SigningIn) return;
    const auto owner = owner_.lock();
    if (!owner) return;
    const auto token = OVMatchApiClient::tokenFromLoginReply(reply);
    if (!token) {
        if (!OVMatchApiClient::loginRefusedInReply(reply)) {
            // A reply that neither signs in nor refuses says nothing about
            // the session: renewing it would end it under the community
            // requests that carry it.
            fail(OVEsportGraphQL::signInUnansweredError(std::nullopt));
        } else if (!sessionJustIssued_ && OVSession::sharedInstance()->isLogin()) {
            // The server refused the session: it may have ended, so it is
            // renewed, once, whoever asked; otherwise nobody would renew it
            // until a community request happened to be refused.
            renewSession();
        } else {
            fail(OVEsportGraphQL::tokenRefusedError());
        }
        return;
    }
    // Kept before the callers hear: what they send next carries it.
    owner->setIsEsportPossLogin(true);
    owner->setEsportToken(token);
    std::vector<Block> blocks;
    std::vector<TokenWaiter> waiters;
    endAttempt(blocks, waiters);
    for (const auto& block : blocks) block(true, std::string("登录成功"));
    handToken(std::move(waiters), token, nullptr);
    NSNotificationCenter::defaultCenter().post(messageTypeOfEsportPossLoginSuccess);
}

void OVEsportSignIn::renewSession() {
    state_ = State::RenewingSession;
    sessionJustIssued_ = true;
    running_.reset();
    const std::uint64_t attempt = ++attempt_;
    Weak<OVEsportSignIn> weak = weakSelf<OVEsportSignIn>();
    if (auto owner = owner_.lock()) {
        owner->postLoginWithBlock([weak, attempt](bool success, const std::optional<std::string>& message) {
            if (auto self = weak.lock()) self->renewalEnded(attempt, success, message);
        });
    }
}

void OVEsportSignIn::renewalEnded(std::uint64_t attempt, bool success, const std::optional<std::string>& message) {
    if (attempt != attempt_ || state_ != State::RenewingSession) return;
    if (!success) {
        // The community server failed, not the esports server: the waiters
        // hear so, and what the transport said when it failed there. The
        // next need signs in, and renews, again.
        const auto owner = owner_.lock();
        const auto transport = owner ? owner->loginTransportFailure() : std::nullopt;
        fail(OVEsportGraphQL::sessionNotRenewedError(transport ? transport : message));
        return;
    }
    const auto credentials = ownerCredentials();
    if (!credentials) {
        fail(OVEsportGraphQL::signedOutError());
        return;
    }
    // The renewed session signs in at once; the esports sign-in the
    // community sign-in asks right after carries the same session and joins.
    start(*credentials);
}

void OVEsportSignIn::fail() { fail(OVEsportGraphQL::tokenRefusedError()); }

void OVEsportSignIn::fail(const Ref<NSError>& why) {
    if (auto owner = owner_.lock()) {
        owner->setIsEsportPossLogin(false);
        owner->setEsportToken(std::string());
    }
    endWithout(why);
}

void OVEsportSignIn::signedOut() { endWithout(OVEsportGraphQL::signedOutError()); }

void OVEsportSignIn::endWithout(const Ref<NSError>& why) {
    std::vector<Block> blocks;
    std::vector<TokenWaiter> waiters;
    endAttempt(blocks, waiters);
    // A failed sign-in calls no block: the one who asked may ask again.
    handToken(std::move(waiters), std::nullopt, why);
}

void OVEsportSignIn::endAttempt(std::vector<Block>& blocks, std::vector<TokenWaiter>& waiters) {
    // Whatever is in the air answers late now.
    ++attempt_;
    state_ = State::Idle;
    sessionJustIssued_ = false;
    running_.reset();
    blocks.swap(blocks_);
    waiters.swap(tokenWaiters_);
}

void OVEsportSignIn::handToken(std::vector<TokenWaiter> waiters, const std::optional<std::string>& token,
                               const Ref<NSError>& why) {
    for (auto& waiter : waiters) {
        DispatchQueue::main()->async([waiter = std::move(waiter), token, why] { waiter(token, why); });
    }
}
