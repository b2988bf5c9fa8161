/*
 * Plays the far side of a share or sign-in. openURL tries an incoming URL as a sign-in, then as a
 * share, and keeps what is neither in otherURLs_. A request joins its list first, then is answered
 * at once by the set behaviour or shown on a screen whose callback calls the same answer methods.
 * Answers go to the last request, which stays in the list. Replies leave through openReply, which
 * records the URL and opens it.
 */
#include "PeerIMApp.h"

#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "core/ValueObject.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "uikit/UIPasteboard.h"
#include "PeerShareScreen.h"
#include "PeerSignInScreen.h"
#include "PeerLumioShareScreen.h"

namespace {
// The row index is the API level and a row holds just the schemes that level adds, so a row put in
// the middle shifts the later levels.
const std::vector<std::vector<std::string>>& peerIMSchemeLevels() {
    static const std::vector<std::vector<std::string>> levels{
        {"mzk"},
        {"mzkapi", "mzkwpa", "mzkOpensdkSSoLogin"},
        {"mzkopensdkapiV2"},
        {"mzkapiwallet", "mzkopensdkfriend"},
        {"mzkopensdkapiV4"},
        {"mzkopensdkdataline", "mzkopensdkgrouptribeshare", "mzkgamebindinggroup"},
        {"velmorapi.zk.reqContent"},
    };
    return levels;
}
}  // namespace

PeerIMApp::PeerIMApp(int apiLevel) : OtherApp(kBundleIdentifier, schemesForLevel(apiLevel)) {}

std::vector<std::string> PeerIMApp::schemesForLevel(int apiLevel) {
    std::vector<std::string> schemes;
    const auto& levels = peerIMSchemeLevels();
    // Rows add up from 0: level 1 gives "mzk" and the three schemes of the second row. A negative
    // level gives none, one above 6 the full list.
    for (int level = 0; level <= apiLevel && level < static_cast<int>(levels.size()); ++level) {
        schemes.insert(schemes.end(), levels[level].begin(), levels[level].end());
    }
    return schemes;
}

void PeerIMApp::setApiLevel(int apiLevel) { setSchemes(schemesForLevel(apiLevel)); }

void PeerIMApp::openURL(const NSURL& url, const std::string& sourceBundleIdentifier) {
    if (auto signIn = PeerSignInRequest::read(url, sourceBundleIdentifier)) {
        takeSignIn(std::move(*signIn));
        return;
    }
    auto share = PeerShareRequest::read(url, sourceBundleIdentifier);
    if (!share) {
        otherURLs_.push_back(url.absoluteString());
        return;
    }
    shares_.push_back(std::move(*share));
    if (behavior_ != Behavior::ShowScreen) {
        answer(behavior_);
        return;
    }
    const auto& last = shares_.back();
    // The app owns the screen and the screen owns this callback, so a strong reference to the app
    // would make a cycle.
    Weak<PeerIMApp> weakSelf = selfRef<PeerIMApp>();
    // Compared as written in the URL, without the Base64 decoding that title and description get.
    // A share without "shareType" goes on to the friend screen.
    if (last.item("shareType") == std::optional<std::string>("1")) {
        lumioScreen_ = New<PeerLumioShareScreen>(account_.name, last.text("title").value_or(""),
                                                 last.text("description").value_or(""),
                                                 last.largeBytes("previewimagedata").value_or(Bytes{}),
                                                 [weakSelf](bool posted) {
                                                     if (auto self = weakSelf.lock()) {
                                                         self->answer(posted ? Behavior::Send : Behavior::Cancel);
                                                     }
                                                 });
        showWindow(lumioScreen_);
        return;
    }
    screen_ = New<PeerShareScreen>(last.text("title").value_or(""), last.text("description").value_or(""),
                                   last.largeBytes("previewimagedata").value_or(Bytes{}),
                                   [weakSelf](bool sent, const std::string&) {
                                       if (auto self = weakSelf.lock()) self->answer(sent ? Behavior::Send : Behavior::Cancel);
                                   });
    showWindow(screen_);
}

bool PeerIMApp::answer(Behavior behavior) {
    if (shares_.empty()) return false;
    const auto callback = shares_.back().item("callback_name");
    if (!callback || callback->empty()) return false;
    std::string url = *callback + "://response_from_zk?source=zk&source_scheme=mzkapi&version=1&error=";
    if (behavior == Behavior::Fail) {
        // Base64 text can hold "+", "/" and "=", which carry meaning in a query, so it is
        // percent-encoded on top.
        url += "-1&error_description=" + str::percentEncode(base64Encode("发送失败"), "+/=");
    } else {
        url += behavior == Behavior::Cancel ? "-4" : "0";
    }
    return openReply(url);
}

bool PeerIMApp::forgeReply(const std::string& scheme, const std::string& error) {
    return openReply(scheme + "://response_from_zk?source=zk&source_scheme=mzkapi&version=1&error=" + error);
}

bool PeerIMApp::replayLastReply() { return !replies_.empty() && openReply(replies_.back()); }

bool PeerIMApp::openReply(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed) return false;
    // In a replay, url refers to an element of replies_, which push_back may move, so url must not
    // be used after this line; parsed serves from here on.
    replies_.push_back(url);
    // Dropped before the app opens, so that a screen set while openAppURL runs is not cleared. The
    // sign-in screen is left to answerSignIn.
    screen_ = nullptr;
    lumioScreen_ = nullptr;
    return openAppURL(*parsed);
}

void PeerIMApp::takeSignIn(PeerSignInRequest request) {
    signIns_.push_back(std::move(request));
    if (signInBehavior_ != SignInBehavior::ShowScreen) {
        answerSignIn(signInBehavior_);
        return;
    }
    const auto& last = signIns_.back();
    std::vector<std::string> permissions;
    for (const auto& name : str::components(last.text("scope"), ",")) {
        if (!name.empty()) permissions.push_back(name);
    }
    Weak<PeerIMApp> weakSelf = selfRef<PeerIMApp>();
    signInScreen_ = New<PeerSignInScreen>(last.text("app_name"), permissions, account_.name, [weakSelf](bool approved) {
        if (auto self = weakSelf.lock()) self->answerSignIn(approved ? SignInBehavior::Approve : SignInBehavior::Cancel);
    });
    showWindow(signInScreen_);
}

// Once the POST ends, finish stores the token in account_ and calls answerSignIn again for the
// reply. signIns_ must not be empty, which answerSignIn checks first.
bool PeerIMApp::approveWithGrant() {
    // With grantURL_ empty while the request runs, the answerSignIn call in finish builds the
    // reply itself instead of starting another request.
    const std::string url = std::move(grantURL_);
    Weak<PeerIMApp> weakSelf = selfRef<PeerIMApp>();
    auto finish = [weakSelf, url](const Value& granted) {
        auto self = weakSelf.lock();
        if (!self) return;
        // Errors and replies of another type arrive as a null Value, so the object test comes
        // before any lookup. Without a token the account is left untouched.
        if (granted.is_object() && granted.value("access_token", std::string()) != "") {
            self->account_.accessToken = granted.value("access_token", std::string());
            self->account_.openId = granted.value("openid", std::string());
            // A reply without a lifetime keeps the account's earlier one, whereas a missing open
            // id is stored as empty text.
            if (granted.contains("expires_in")) self->account_.expiresIn = granted["expires_in"];
        }
        self->answerSignIn(SignInBehavior::Approve);
        // Put back only after the answer: restored earlier, it would send answerSignIn into a new
        // request each time.
        self->grantURL_ = url;
    };
    if (!grantClient_) grantClient_ = HTTPRequestOperationManager::manager();
    grantClient_->POST(
        url, Value{{"client_id", signIns_.back().text("app_id")}, {"uin", grantUin_}, {"skey", grantTicket_ ? grantTicket_() : std::string()}},
        [finish](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto plain = std::dynamic_pointer_cast<ValueObject>(reply);
            finish(plain ? plain->value : Value());
        },
        [finish](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { finish(Value()); });
    // Tells that the request was started, not whether the app took the answer.
    return true;
}

bool PeerIMApp::answerSignIn(SignInBehavior behavior) {
    if (signIns_.empty()) return false;
    if ((behavior == SignInBehavior::Approve || behavior == SignInBehavior::ShowScreen) && !grantURL_.empty()) {
        return approveWithGrant();
    }
    const auto& request = signIns_.back();
    Value answer = Value::object();
    switch (behavior) {
        case SignInBehavior::Approve:
        case SignInBehavior::ShowScreen:
            answer["openid"] = account_.openId;
            answer["access_token"] = account_.accessToken;
            if (!account_.expiresIn.is_null()) answer["expires_in"] = account_.expiresIn;
            // Both values are made from the open id: "AB12" gives "eAB12" and "pAB12".
            answer["encrytoken"] = "e" + account_.openId;
            answer["pay_token"] = "p" + account_.openId;
            break;
        case SignInBehavior::Cancel:
            answer["user_cancelled"] = "YES";
            break;
        case SignInBehavior::Fail:
            answer["error"] = "100044";
            break;
        case SignInBehavior::NoOpenId:
            answer["access_token"] = account_.accessToken;
            answer["expires_in"] = "7200";
            break;
        case SignInBehavior::EmptyBoard:
            break;
    }
    signInScreen_ = nullptr;
    if (behavior == SignInBehavior::EmptyBoard) {
        // Clears what an earlier answer may have left, which the app could otherwise read as this
        // one. On the general board just the request's type goes; a named board goes as a whole.
        if (request.generalBoard) {
            UIPasteboard::generalPasteboard()->removeDataForPasteboardType(request.board);
        } else {
            UIPasteboard::removePasteboardWithName(request.board);
        }
        return openReply(PeerSignInRequest::replyURL(request.appScheme, request.board, request.generalBoard));
    }
    return openReply(request.writeAnswer(answer));
}

bool PeerIMApp::forgeSignInReply(const std::string& appScheme, const std::string& board, bool generalBoard,
                                 const Value& answer) {
    // signIns_ is not touched, so a later answerSignIn still answers the last request that came
    // in.
    PeerSignInRequest forged;
    forged.appScheme = appScheme;
    forged.board = board;
    forged.generalBoard = generalBoard;
    return openReply(forged.writeAnswer(answer));
}
