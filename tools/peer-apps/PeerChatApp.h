#pragma once
// The chat app on the device ("parlin"). It takes every command URL
// ("parlin://app/<app id>/<command>/?...") and records it. A "sendreq" reads
// the record the app left on the pasteboard (either layout, by the device's
// system version); a shared message then shows "选择聊天" and waits for the
// person, or at once sends, cancels or fails, by its behaviour. A sign-in
// ("auth/") answers "<app id>://oauth" with a code and the state it got.
// Answers to pasteboard requests go back as records announced by
// "<app id>://platformId=parla". Tests can also make it forge or replay an
// answer.
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "device/apps/OtherApp.h"

class PeerShareScreen;

class PeerChatApp : public OtherApp {
public:
    static constexpr const char* kBundleIdentifier = "com.parla.app";
    static constexpr const char* kAuthCode = "pxcode-0c5e7a";
    enum class Behavior { ShowScreen, Send, Cancel, Fail };

    struct Command {
        std::string appId;
        std::string name;   // "sendreq", "auth", "pay", ...
        std::string query;  // as written
        std::string source;
        std::optional<std::uint64_t> recordCommand;  // the pasteboard record's, for sendreq/sendresp
        std::string recordTitle;
        std::string recordDescription;
        std::string recordURL;
        Bytes recordThumb;
    };

    PeerChatApp();
    static const std::vector<std::string>& chatNames();

    void openURL(const NSURL& url, const std::string& sourceBundleIdentifier) override;
    void setBehavior(Behavior behavior) { behavior_ = behavior; }

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<std::string>& replies() const { return replies_; }
    Ref<PeerShareScreen> screen() const { return screen_; }
    const std::string& chosenChat() const { return chosenChat_; }

    // Answers the last share (result 0 sent, -2 cancelled, -1 failed).
    bool answerShare(Behavior behavior);
    // Answers the last sign-in: the code, "authdeny", or no code.
    bool answerAuth(Behavior behavior);
    // Opens the app with a share answer nobody asked for.
    bool forgeShareAnswer(const std::string& appId, int result = 0);
    bool replayLastReply();

private:
    bool openReply(const std::string& url);
    bool answerWithRecord(const std::string& appId, std::uint64_t command, int result);

    Behavior behavior_ = Behavior::ShowScreen;
    std::vector<Command> commands_;
    std::vector<std::string> replies_;
    Ref<PeerShareScreen> screen_;
    std::string chosenChat_;
};
