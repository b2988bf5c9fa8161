#pragma once
// The IM app on the device. Its API level (0 to 6) decides the schemes it
// registers, so the share library's probes see an older or newer app. A
// share URL ("mzkapi://share/...") is read with its large data from the
// board it names; then, by its behaviour, the app shows "发送给好友" and waits
// for the person, or at once sends, cancels or fails. It answers on the
// URL's callback scheme with host "response_from_zk". Tests can also make it
// forge an answer nobody asked for, or replay the last one.
//
// A sign-in request ("mzkOpensdkSSoLogin://SSoLogin/...") shows "授权登录"
// with the asking app's name and permissions; "授权并登录" answers on the
// board the request named with the account's token, open id and lifetime.
// A social-space share shows "分享到卢米空间" with the account, and "发表".
// Tests make it cancel, fail, leave the board empty, forge or replay.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PeerShareRequest.h"
#include "PeerSignInRequest.h"
#include "device/apps/OtherApp.h"

class HTTPRequestOperationManager;
class PeerShareScreen;
class PeerSignInScreen;
class PeerLumioShareScreen;

class PeerIMApp : public OtherApp {
public:
    static constexpr const char* kBundleIdentifier = "com.velmor.zk";
    enum class Behavior { ShowScreen, Send, Cancel, Fail };
    // How a sign-in is answered: Approve with the account; Fail without a
    // token; NoOpenId with a token only; EmptyBoard by URL with nothing on the board.
    enum class SignInBehavior { ShowScreen, Approve, Cancel, Fail, NoOpenId, EmptyBoard };
    struct Account {
        std::string name = "星河旅人";
        // The demo's account; tests give a token their platform issued.
        std::string accessToken = "9D2F6A41C8E05B73A1D4F7E2C6B09A58";
        std::string openId = "8E6A1C3F5B7D49E2A0C4F6B8D1E3A5C7";
        Value expiresIn = "7776000";  // null: left out
    };

    explicit PeerIMApp(int apiLevel = 6);
    static std::vector<std::string> schemesForLevel(int apiLevel);
    void setApiLevel(int apiLevel);
    void setBehavior(Behavior behavior) { behavior_ = behavior; }
    void setSignInBehavior(SignInBehavior behavior) { signInBehavior_ = behavior; }
    void setAccount(Account account) { account_ = std::move(account); }
    // Where the app gets its account's token for the asking app (POST with
    // "client_id", "uin" and the ticket "skey" the platform gave the app at
    // its own sign-in), as on the demo's platform; "" uses the account as set.
    // The ticket is asked for at each grant: the platform renews it.
    void setGrantURL(std::string url, std::string uin, std::function<std::string()> ticket) {
        grantURL_ = std::move(url);
        grantUin_ = std::move(uin);
        grantTicket_ = std::move(ticket);
    }
    void setGrantURL(std::string url, std::string uin, std::string ticket) {
        setGrantURL(std::move(url), std::move(uin), [ticket = std::move(ticket)] { return ticket; });
    }
    const Account& account() const { return account_; }

    void openURL(const NSURL& url, const std::string& sourceBundleIdentifier) override;

    const std::vector<PeerShareRequest>& shares() const { return shares_; }
    const std::vector<std::string>& otherURLs() const { return otherURLs_; }
    const std::vector<std::string>& replies() const { return replies_; }
    Ref<PeerShareScreen> screen() const { return screen_; }
    // The social-space side's post screen (a share with "shareType" "1").
    Ref<PeerLumioShareScreen> lumioScreen() const { return lumioScreen_; }
    const std::vector<PeerSignInRequest>& signIns() const { return signIns_; }
    Ref<PeerSignInScreen> signInScreen() const { return signInScreen_; }

    // Answers the last sign-in; true when the app took the answer.
    bool answerSignIn(SignInBehavior behavior);
    // Puts `answer` on the board and opens the app's reply URL, asked or not.
    bool forgeSignInReply(const std::string& appScheme, const std::string& board, bool generalBoard,
                          const Value& answer);

    // Answers the last share: error "0" on send, "-4" on cancel, "-1" with a
    // description on failure. True when the app took the answer.
    bool answer(Behavior behavior);
    // Opens the app on the scheme with an answer to no share.
    bool forgeReply(const std::string& scheme, const std::string& error = "0");
    bool replayLastReply();

private:
    bool openReply(const std::string& url);

    Behavior behavior_ = Behavior::ShowScreen;
    std::vector<PeerShareRequest> shares_;
    std::vector<std::string> otherURLs_;
    std::vector<std::string> replies_;
    Ref<PeerShareScreen> screen_;
    SignInBehavior signInBehavior_ = SignInBehavior::ShowScreen;
    Account account_;
    std::vector<PeerSignInRequest> signIns_;
    Ref<PeerSignInScreen> signInScreen_;
    Ref<PeerLumioShareScreen> lumioScreen_;
    std::string grantURL_, grantUin_;
    std::function<std::string()> grantTicket_;
    // Kept while its request runs: a client that goes cancels its requests.
    Ref<HTTPRequestOperationManager> grantClient_;
    void takeSignIn(PeerSignInRequest request);
    // Fetches a token for the last request, then approves (with the account as set when that fails).
    bool approveWithGrant();
};
