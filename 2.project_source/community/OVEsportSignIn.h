#pragma once
// The one owner of the esports sign-in of the signed-in community user
// (owned by OVPostApiData). It is in one of three states, and whoever needs
// the sign-in waits on it instead of starting one of its own:
//
//   idle              nothing runs; the next sign-in starts at once.
//   renewing session  the esports server refused the sign-in while callers
//                     waited for a token, so the community session may have
//                     ended: it is renewed (once), and every caller, new ones
//                     included, waits for the renewal and the one sign-in
//                     that follows it.
//   signing in        a sign-in is in the air; callers wait for it. A sign-in
//                     asked with another session id, name or avatar (a rename,
//                     a new community session) replaces it and takes over its
//                     callers.
//
// A refusal after the renewal, a failed renewal and a sign-in without reply
// fail every waiter; sign-out in any state fails them too, and the replies
// of what was in the air are dropped. The token and the signed-in flag stay
// as they were while the session is renewed, so that requests made meanwhile
// are refused and wait (esportSignInAgain) instead of failing at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVPostApiData;

class OVEsportSignIn : public NSObject {
public:
    enum class State { Idle, RenewingSession, SigningIn };
    using Block = std::function<void(bool success, const std::optional<std::string>& message)>;
    using TokenWaiter = std::function<void(const std::optional<std::string>& token)>;

    explicit OVEsportSignIn(Weak<OVPostApiData> owner);

    State state() const { return state_; }

    // Signs the owner's user in, or waits for the sign-in that serves it (see
    // above). `block` hears only success, after the token is stored.
    void signIn(Block block);
    // `done` hears the token of the sign-in in the air, or none when it
    // fails or the player signs out; on the main queue. Starts nothing.
    void waitForToken(TokenWaiter done);
    // Not signed in (no reply, a refusal): every waiter hears it, the owner
    // keeps no token.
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
    void signInReplied(std::uint64_t attempt, const std::optional<std::string>& token);
    void renewSession();
    void renewalEnded(std::uint64_t attempt, bool success);
    // Back to idle, what is in the air dropped; its callers move to
    // `blocks` and `waiters` for the caller to answer.
    void endAttempt(std::vector<Block>& blocks, std::vector<TokenWaiter>& waiters);
    static void handToken(std::vector<TokenWaiter> waiters, const std::optional<std::string>& token);

    Weak<OVPostApiData> owner_;
    State state_ = State::Idle;
    // The number of what is in the air (a sign-in or a renewal); a reply of
    // any other number is late and dropped.
    std::uint64_t attempt_ = 0;
    // The running sign-in follows a renewal: its refusal is final.
    bool renewed_ = false;
    std::optional<Credentials> running_;
    std::vector<Block> blocks_;
    std::vector<TokenWaiter> tokenWaiters_;
};
