#pragma once
// The one owner of the esports sign-in of the signed-in community user
// (owned by OVPostApiData). It is in one of three states, and whoever needs
// the sign-in waits on it instead of starting one of its own:
//
//   idle              nothing runs; the next sign-in starts at once.
//   renewing session  the esports server refused the sign-in, so the
//                     community session may have ended: it is renewed
//                     (once per sign-in, whoever asked for it), and every
//                     caller, new ones included, waits for the renewal and
//                     the one sign-in that follows it.
//   signing in        a sign-in is in the air; callers wait for it. A sign-in
//                     asked with another session id, name or avatar (a rename,
//                     a new community session) replaces it and takes over its
//                     callers.
//
// Only a refusal (a numeric status other than 0) renews the session. A
// refusal of a session the community has just issued (after the renewal, or
// the sign-in a community sign-in asks for), a failed renewal, and a sign-in
// without a reply or with one that neither signs in nor refuses fail every
// waiter and leave the sign-in idle, so that the next need signs in, and
// renews, again; the waiters hear which of these happened. Sign-out in any
// state fails the waiters too (they hear that the player signed out), and
// the replies of what was in the air are dropped. The token and the
// signed-in flag stay as they were while the session is renewed, so that
// requests made meanwhile are refused and wait (esportSignInAgain) instead
// of failing at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "esports/api/OVEsportSessionSource.h"

class NSError;
class OVPostApiData;

class OVEsportSignIn : public NSObject {
public:
    enum class State { Idle, RenewingSession, SigningIn };
    using Block = std::function<void(bool success, const std::optional<std::string>& message)>;
    using TokenWaiter = OVEsportSessionSource::TokenDone;

    explicit OVEsportSignIn(Weak<OVPostApiData> owner);

    State state() const { return state_; }

    // Signs the owner's user in, or waits for the sign-in that serves it (see
    // above). `block` hears only success, after the token is stored.
    // `sessionJustIssued`: the community has just issued the user's session,
    // so the esports server's refusal of it is final.
    void signIn(Block block, bool sessionJustIssued = false);
    // `done` hears the token of the sign-in in the air, or none and why when
    // it fails or the player signs out; on the main queue. Starts nothing.
    void waitForToken(TokenWaiter done);
    // Not signed in: every waiter hears that the esports server refused the
    // sign-in, the owner keeps no token.
    void fail();
    // Sign-out: every waiter hears a failure, late replies are dropped.
    void signedOut();

private:
    // What the running sign-in sent.
    struct Credentials {
        std::int64_t uid = 0;
        std::string sid;
        std::string userName;
        std::string photoUrl;
        bool operator==(const Credentials&) const = default;
    };

    std::optional<Credentials> ownerCredentials() const;
    void start(const Credentials& credentials);
    // `reply`: the raw reply, null when it was not one.
    void signInReplied(std::uint64_t attempt, const Value& reply);
    void renewSession();
    void renewalEnded(std::uint64_t attempt, bool success, const std::optional<std::string>& message);
    // Not signed in; the waiters hear `why`.
    void fail(const Ref<NSError>& why);
    // Back to idle, the token and the flag as they are; the waiters hear `why`.
    void endWithout(const Ref<NSError>& why);
    // Back to idle, what is in the air dropped; its callers move to
    // `blocks` and `waiters` for the caller to answer.
    void endAttempt(std::vector<Block>& blocks, std::vector<TokenWaiter>& waiters);
    static void handToken(std::vector<TokenWaiter> waiters, const std::optional<std::string>& token,
                          const Ref<NSError>& why);

    Weak<OVPostApiData> owner_;
    State state_ = State::Idle;
    // The number of what is in the air (a sign-in or a renewal); a reply of
    // any other number is late and dropped.
    std::uint64_t attempt_ = 0;
    // The running sign-in carries a session the community has just issued
    // (a renewal's, or a sign-in's): its refusal is final.
    bool sessionJustIssued_ = false;
    std::optional<Credentials> running_;
    std::vector<Block> blocks_;
    std::vector<TokenWaiter> tokenWaiters_;
};
