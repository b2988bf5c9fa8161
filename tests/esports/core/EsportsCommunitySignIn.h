#pragma once
// The whole sign-in of player 42 ("open-42") for tests whose community
// session must end: the app signs in at the esports fake's community server
// ("17-1", "17-2" for a cached session), which runs on the run loop's clock,
// so the session ends as the test moves the clock, and the esports sign-in
// follows. Renewals and the esports server's session checks (so its
// sign-ins) can be held at the server until release(), and the community
// sign-ins can fail (refused, or the server out of reach). The destructor
// puts the server's clock and the app's settings back.
#include <atomic>
#include <cstddef>
#include <memory>

namespace testsupport {
class FakeCommunityServer;
}

namespace esportstest {

// What the community server does with the app's sign-ins and renewals.
enum class CommunityHealth { Well, Refusing, Unreachable };

class EsportsCommunitySignIn {
public:
    EsportsCommunitySignIn();
    ~EsportsCommunitySignIn();
    EsportsCommunitySignIn(const EsportsCommunitySignIn&) = delete;
    EsportsCommunitySignIn& operator=(const EsportsCommunitySignIn&) = delete;

    testsupport::FakeCommunityServer& community();
    // The community sign-in and the esports sign-in it starts; true when both succeeded.
    bool signIn();
    // While on, renewals ("17-2") wait at the server.
    void holdRenewals(bool hold);
    // While on, the esports server's sign-ins wait for the community's answer.
    void holdSessionChecks(bool hold);
    // While off, "17-1" hands out session ids the community server does not
    // know, so the esports server refuses the sign-in that follows.
    void confirmNewSessions(bool confirm);
    // Refusing: "17-1" and "17-2" answer 10058 (busy). Unreachable: the app's
    // community requests go to a loopback port nobody listens on.
    void setHealth(CommunityHealth health);
    // Replies waiting at the server now.
    std::size_t held();
    // Sends every held reply and holds nothing more.
    void release();

private:
    struct Switches {
        std::atomic<bool> holdRenewals{false};
        std::atomic<bool> confirmNewSessions{true};
        std::atomic<bool> refuseSignIns{false};
    };
    // Shared with the server's routes, which outlive this object.
    std::shared_ptr<Switches> switches_ = std::make_shared<Switches>();
};

}  // namespace esportstest
