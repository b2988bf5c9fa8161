#pragma once
// The IM app on the device. Its API level (0 to 6) decides the schemes it
// registers, so the share library's probes see an older or newer app. A
// share URL ("mzkapi://share/...") is read with its large data from the
// board it names; then, by its behaviour, the app shows "发送给好友" and waits
// for the person, or at once sends, cancels or fails. It answers on the
// URL's callback scheme with host "response_from_zk". Tests can also make it
// forge an answer nobody asked for, or replay the last one.
#include <optional>
#include <string>
#include <vector>

#include "PeerShareRequest.h"
#include "device/apps/OtherApp.h"

class PeerShareScreen;

class PeerIMApp : public OtherApp {
public:
    static constexpr const char* kBundleIdentifier = "com.velmor.zk";
    enum class Behavior { ShowScreen, Send, Cancel, Fail };

    explicit PeerIMApp(int apiLevel = 6);
    static std::vector<std::string> schemesForLevel(int apiLevel);
    void setApiLevel(int apiLevel);
    void setBehavior(Behavior behavior) { behavior_ = behavior; }

    void openURL(const NSURL& url, const std::string& sourceBundleIdentifier) override;

    const std::vector<PeerShareRequest>& shares() const { return shares_; }
    const std::vector<std::string>& otherURLs() const { return otherURLs_; }
    const std::vector<std::string>& replies() const { return replies_; }
    Ref<PeerShareScreen> screen() const { return screen_; }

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
};
