/*
 * Plays a chat app that other apps open by URL and that answers them by URL. openURL() stores each
 * request in commands_, then answers at once or shows screen_ first, as behavior_ and the kind of
 * request decide. answerShare() and answerAuth() look for the newest matching request there.
 * Answers that need a record go through answerWithRecord(), and all replies leave by openReply(),
 * which keeps them in replies_ for replayLastReply().
 */
#include "PeerChatApp.h"

#include "Format/AppCommunicate.h"
#include "Format/AppCommunicateData.h"
#include "Objects/PXMediaInternalMessage.h"
#include "Objects/SendAuthResp.h"
#include "Objects/SendMessageToPXResp.h"
#include "PeerShareScreen.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "uikit/UIApplication.h"

namespace {

// "parlin://app/<id>/<command>/?query" -> id and command; false otherwise.
bool peerChatSplit(const NSURL& url, std::string& appId, std::string& command) {
    if (str::lowercase(url.scheme()) != "parlin" || url.host() != "app") return false;
    const auto steps = str::components(url.encodedPath(), "/");
    // "/<id>/<command>/" splits into "", id, command, ...
    if (steps.size() < 2 || steps[1].empty()) return false;
    appId = steps[1];
    // A URL without a command is accepted with an empty name, which openURL() records and leaves
    // unanswered.
    command = steps.size() > 2 ? steps[2] : "";
    const auto query = command.find('?');
    if (query != std::string::npos) command.resize(query);
    return true;
}

// The first piece with the key wins; a value that cannot be decoded is returned raw, and a missing
// key gives an empty string.
std::string peerChatParam(const std::string& query, const std::string& key) {
    for (const auto& piece : str::components(query, "&")) {
        const auto equals = piece.find('=');
        if (equals != std::string::npos && piece.substr(0, equals) == key) {
            const std::string raw = piece.substr(equals + 1);
            return str::percentDecode(raw).value_or(raw);
        }
    }
    return "";
}

}  // namespace

PeerChatApp::PeerChatApp() : OtherApp(kBundleIdentifier, {"parlin"}) {}

const std::vector<std::string>& PeerChatApp::chatNames() {
    static const std::vector<std::string> names{"林小雨", "苍穹战纪交流群"};
    return names;
}

void PeerChatApp::openURL(const NSURL& url, const std::string& sourceBundleIdentifier) {
    Command command;
    command.source = sourceBundleIdentifier;
    command.query = url.query();
    if (!peerChatSplit(url, command.appId, command.name)) {
        // An unreadable URL is still recorded, with its whole text as the name; nothing answers
        // it.
        command.name = url.absoluteString();
        commands_.push_back(std::move(command));
        return;
    }
    if (command.name == "sendreq" || command.name == "sendresp") {
        if (const auto record = AppCommunicate::appCommunicateDataForAppID(command.appId)) {
            command.recordCommand = record->command;
            if (const auto message = record->mediaInternalMessage()) {
                command.recordTitle = message->title.value_or("");
                command.recordDescription = message->description.value_or("");
                command.recordURL = message->mediaUrl.value_or("");
                command.recordThumb = message->thumbData.value_or(Bytes{});
            } else if (const auto text = record->textMessage()) {
                command.recordTitle = *text;
            }
        }
    }
    commands_.push_back(command);
    const auto& last = commands_.back();
    // Record commands 1010 and 1020 count as a share and 1030 as a sign-in, which can also come as
    // the plain auth command.
    const bool share = last.name == "sendreq" && (last.recordCommand == 1010u || last.recordCommand == 1020u);
    const bool auth = last.name == "auth" || (last.name == "sendreq" && last.recordCommand == 1030u);
    if (!share && !auth) return;
    // Sign-ins do not wait on a screen: for them ShowScreen is answered as Send.
    if (behavior_ != Behavior::ShowScreen || auth) {
        if (share) answerShare(behavior_);
        else answerAuth(behavior_ == Behavior::ShowScreen ? Behavior::Send : behavior_);
        return;
    }
    // The app holds the screen and the screen is given this callback, so a strong reference here
    // could tie the two in a cycle.
    Weak<PeerChatApp> weakSelf = selfRef<PeerChatApp>();
    screen_ = New<PeerShareScreen>(last.recordTitle, last.recordDescription, last.recordThumb,
                                   [weakSelf](bool sent, const std::string& name) {
                                       auto self = weakSelf.lock();
                                       if (!self) return;
                                       self->chosenChat_ = name;
                                       self->answerShare(sent ? Behavior::Send : Behavior::Cancel);
                                   },
                                   "选择聊天", chatNames());
    showWindow(screen_);
}

// The result travels in the record stored for appId, not in the URL, so it must be stored before
// the URL opens. If either step fails, nothing is opened.
bool PeerChatApp::answerWithRecord(const std::string& appId, std::uint64_t command, int result) {
    auto record = New<AppCommunicateData>();
    record->returnFromApp = true;
    record->result = result;
    if (!record->MakeCommand(command)) return false;
    if (!AppCommunicate::setAppCommunicateData(record, appId)) return false;
    return openReply(appId + "://platformId=parla");
}

bool PeerChatApp::answerShare(Behavior behavior) {
    // Answered commands stay in the list, so a second call answers the same request again.
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        if (it->name != "sendreq" || !(it->recordCommand == 1010u || it->recordCommand == 1020u)) continue;
        const int result = behavior == Behavior::Send ? 0 : behavior == Behavior::Cancel ? -2 : -1;
        return answerWithRecord(it->appId, 2020, result);
    }
    return false;
}

bool PeerChatApp::answerAuth(Behavior behavior) {
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        if (it->name == "sendreq" && it->recordCommand == 1030u) {
            // For a record, any behavior but Send becomes -4; the URL form below marks Cancel with
            // authdeny and sends no code for the rest.
            return answerWithRecord(it->appId, 2030, behavior == Behavior::Send ? 0 : -4);
        }
        if (it->name != "auth") continue;
        std::string url = it->appId + "://oauth?";
        if (behavior == Behavior::Send) url += std::string("code=") + kAuthCode + "&";
        else if (behavior == Behavior::Cancel) url += "code=authdeny&";
        // The state is decoded and encoded again, so the asking app gets its own value back;
        // without one it is left empty.
        url += "state=" + str::percentEncode(peerChatParam(it->query, "state")) + "&lang=zh_CN&country=CN";
        return openReply(url);
    }
    return false;
}

bool PeerChatApp::forgeShareAnswer(const std::string& appId, int result) {
    return answerWithRecord(appId, 2020, result);
}

bool PeerChatApp::replayLastReply() {
    if (replies_.empty()) return false;
    // Only the URL is opened again; the stored record is not written anew.
    return openReply(replies_.back());
}

bool PeerChatApp::openReply(const std::string& url) {
    const auto parsed = NSURL::URLWithString(url);
    if (!parsed) return false;
    // url may refer into replies_, as it does from replayLastReply(), so it is parsed before this
    // push and not used after it.
    replies_.push_back(url);
    screen_.reset();
    return openAppURL(*parsed);
}
