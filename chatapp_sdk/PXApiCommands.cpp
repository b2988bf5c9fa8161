// The command URLs the app opens in the chat app, and the reply URLs with
// which the chat app answers them.
#include "PXApi.h"

#include "Auth/WapAuthHandler.h"
#include "Objects/AddCardToPXCardPackageReq.h"
#include "Objects/AddCardToPXCardPackageResp.h"
#include "Objects/CreateChatRoomReq.h"
#include "Objects/HBReq.h"
#include "Objects/HBResp.h"
#include "Objects/JoinChatRoomReq.h"
#include "Objects/JumpToBizProfileReq.h"
#include "Objects/JumpToBizWebviewReq.h"
#include "Objects/OpenRankListReq.h"
#include "Objects/OpenRankListResp.h"
#include "Objects/OpenTempSessionReq.h"
#include "Objects/OpenTempSessionResp.h"
#include "Objects/OpenWebviewReq.h"
#include "Objects/OpenWebviewResp.h"
#include "Objects/PXChooseCardReq.h"
#include "Objects/PXChooseCardResp.h"
#include "Objects/PXChooseInvoiceReq.h"
#include "Objects/PXChooseInvoiceResp.h"
#include "Objects/PayReq.h"
#include "Objects/PayResp.h"
#include "Objects/SendAuthReq.h"
#include "Objects/SendAuthResp.h"
#include "PXApiDelegate.h"
#include "Util/PXApiURLArguments.h"
#include "Util/ParlaApiUtil.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplication.h"

namespace {

using PxKind = PXApiReplyGate::Kind;
constexpr const char* kPxCommandLogTag = "PXApi";

// Measured by characterCount and not by size(). A missing text counts 0 and passes an upper limit,
// so required fields need pxFilled as well.
std::size_t pxLength(const std::optional<std::string>& text) {
    return text ? ParlaApiUtil::characterCount(*text) : 0;
}

// Treats missing and empty alike, both for required fields and for optional ones that are to be
// left out.
bool pxFilled(const std::optional<std::string>& text) { return text && !text->empty(); }

// For a value that goes into a query as one argument. A missing text is escaped as an empty one,
// so its key stays in the URL.
std::string pxArg(const std::optional<std::string>& text) {
    return PXApiURLArguments::pxApi_stringByEscapingForURLArgument(text.value_or(""));
}

// Gives the text unescaped, for places where the path takes it as it is or where another escaper
// follows.
std::string pxRaw(const std::optional<std::string>& text) { return text.value_or(""); }

// The JSON is the whole query, with no key in front of it; command and JSON pass through the
// escaper as one string.
std::string pxJsonPath(const char* command, const Value& json) {
    return PXApiURLArguments::escapeIllegalURLCharacters(std::string(command) + json.dump(2));
}

// Leaves the key out for a missing or empty text instead of writing an empty value.
void pxPutText(Value& json, const char* key, const std::optional<std::string>& text) {
    if (pxFilled(text)) json[key] = *text;
}

}  // namespace

// ---- command builders --------------------------------------------------------

bool PXApi::auth(const Ref<SendAuthReq>& request) {
    if (!request) return false;
    if (!ParlaApiUtil::isiOS7plus()) {
        // Older systems carry the sign-in on the pasteboard.
        const auto url = packReq(request);
        // Once packReq gives a URL, the record is stored and the pending account dropped; before
        // that there is nothing to wait for.
        if (!url) return false;
        auto& gate = PXApiReplyGate::shared();
        // Armed as Auth and not as Pasteboard, because handleOpenURL takes the answering record,
        // command 2030, under Auth.
        gate.expect(PxKind::Auth, request->state);
        if (!UIApplication::sharedApplication()->openURL(*url)) {
            gate.cancel(PxKind::Auth);
            return false;
        }
        return true;
    }
    if (!pxFilled(request->scope)) return false;
    // The state also goes to the gate, since the reply must echo it; a missing one is sent as an
    // empty argument. The true drops the pending conversation account.
    return sendCommand(PxKind::Auth, "auth/?scope=" + pxArg(request->scope) + "&state=" + pxArg(request->state),
                       true, request->state);
}

bool PXApi::pay(const Ref<PayReq>& request) {
    if (!request) return false;
    // All five texts are required, and one missing or empty ends the call with nothing opened.
    // timeStamp is a number and goes out whatever it holds.
    if (!pxFilled(request->package) || !pxFilled(request->partnerId) || !pxFilled(request->prepayId) ||
        !pxFilled(request->sign) || !pxFilled(request->nonceStr))
        return false;
    // Each text is escaped on its own before joining, which leaves the query's own & and = alone.
    // The sign type is fixed, so request->sign must be a SHA1 signature.
    return sendCommand(PxKind::Pay,
                       "pay/?nonceStr=" + pxArg(request->nonceStr) + "&package=" + pxArg(request->package) +
                           "&partnerId=" + pxArg(request->partnerId) + "&prepayId=" + pxArg(request->prepayId) +
                           "&timeStamp=" + std::to_string(request->timeStamp) + "&sign=" + pxArg(request->sign) +
                           "&signType=SHA1",
                       true);
}

bool PXApi::sendHBReq(const Ref<HBReq>& request) {
    if (!request) return false;
    // Built like pay but without partner and prepay ids; the answer returns under hb/ to
    // handleHBOpenUrl.
    if (!pxFilled(request->package) || !pxFilled(request->sign) || !pxFilled(request->nonceStr)) return false;
    return sendCommand(PxKind::HB,
                       "hb/?nonceStr=" + pxArg(request->nonceStr) + "&package=" + pxArg(request->package) +
                           "&timeStamp=" + std::to_string(request->timeStamp) + "&sign=" + pxArg(request->sign) +
                           "&signType=SHA1",
                       true);
}

bool PXApi::openProfile(const Ref<JumpToBizProfileReq>& request) {
    if (!request) return false;
    // The limits are inclusive: 1024 characters pass and 1025 are refused. A missing extMsg counts
    // 0 and is left out of the path.
    if (!pxFilled(request->username) || pxLength(request->username) > 1024 || pxLength(request->extMsg) > 2048)
        return false;
    std::string path = "openprofile/?username=" + pxRaw(request->username) +
                       "&profiletype=" + std::to_string(request->profileType);
    if (pxFilled(request->extMsg)) path += "&extmsg=" + *request->extMsg;
    // No answer comes back for a profile.
    const bool opened = openChatAppURL(path);
    return opened;
}

bool PXApi::jumpToBizWebview(const Ref<JumpToBizWebviewReq>& request) {
    if (!request) return false;
    // Only webType 0 is accepted, so the path says webtype=0 whenever this command goes out.
    if (request->webType != 0 || !pxFilled(request->tousrname) || pxLength(request->tousrname) > 1024 ||
        pxLength(request->extMsg) > 2048)
        return false;
    std::string path = "jumptobizwebview/?webtype=" + std::to_string(request->webType) +
                       "&tousername=" + pxRaw(request->tousrname);
    if (pxFilled(request->extMsg)) path += "&extmsg=" + *request->extMsg;
    // Opened without a gate entry, as none of the reply parsers takes an answer to this command.
    return openChatAppURL(path);
}

bool PXApi::addCardToPXCardPackageReq(const Ref<AddCardToPXCardPackageReq>& request) {
    if (!request) return false;
    const auto& cards = request->cardAry;
    if (cards.empty() || cards.size() > 40) return false;
    // All cards are checked before the JSON is built or a card is changed, so one bad entry
    // refuses the whole request and leaves it as it was.
    for (const auto& card : cards) {
        if (!card || !pxFilled(card->cardId) || pxLength(card->cardId) > 1024 || pxLength(card->extMsg) > 2048)
            return false;
    }
    Value json = Value::object();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // This writes to the request's own card, so the caller sees the change; it also makes the
        // later dereference of extMsg valid.
        if (!pxFilled(cards[i]->extMsg)) cards[i]->extMsg = std::string();
        // The index ties a card's id to its text: two cards give id0, ext0, id1 and ext1.
        json["id" + std::to_string(i)] = *cards[i]->cardId;
        json["ext" + std::to_string(i)] = *cards[i]->extMsg;
    }
    // The false keeps the conversation account of the chat app's last record, so a later share or
    // response can still carry it.
    return sendCommand(PxKind::AddCard, pxJsonPath("cardpackage/?", json), false);
}

bool PXApi::chooseCardReq(const Ref<PXChooseCardReq>& request) {
    if (!request) return false;
    Value json = Value::object();
    // Texts go in only when filled, while shopID, canMultiSelect and timeStamp are written
    // whatever they hold.
    pxPutText(json, "appID", request->appID);
    json["shopID"] = request->shopID;
    json["canMultiSelect"] = request->canMultiSelect;
    pxPutText(json, "cardType", request->cardType);
    pxPutText(json, "cardTpID", request->cardTpID);
    pxPutText(json, "signType", request->signType);
    pxPutText(json, "cardSign", request->cardSign);
    json["timeStamp"] = request->timeStamp;
    pxPutText(json, "nonceStr", request->nonceStr);
    return sendCommand(PxKind::ChooseCard, pxJsonPath("choosecard/?", json), false);
}

bool PXApi::chooseInvoiceReq(const Ref<PXChooseInvoiceReq>& request) {
    if (!request) return false;
    Value json = Value::object();
    pxPutText(json, "appID", request->appID);
    json["shopID"] = request->shopID;
    // Unlike in chooseCardReq, multiple selection and the card type are fixed and not taken from
    // the request, and no cardTpID is sent.
    json["canMultiSelect"] = 1;
    json["cardType"] = "INVOICE";
    pxPutText(json, "signType", request->signType);
    pxPutText(json, "cardSign", request->cardSign);
    json["timeStamp"] = request->timeStamp;
    pxPutText(json, "nonceStr", request->nonceStr);
    return sendCommand(PxKind::ChooseInvoice, pxJsonPath("chooseinvoice/?", json), false);
}

bool PXApi::openTempSession(const Ref<OpenTempSessionReq>& request) {
    if (!request) return false;
    // Just an upper limit: a missing username counts 0, passes, and goes out as an empty argument.
    if (pxLength(request->username) > 1024) return false;
    return sendCommand(PxKind::TempSession,
                       "opentempsession/?username=" + pxRaw(request->username) + "&sessionFrom=" +
                           PXApiURLArguments::pxApi_stringByEscapingForURLArgumentOnly(pxRaw(request->sessionFrom)),
                       false);
}

bool PXApi::openWebview(const Ref<OpenWebviewReq>& request) {
    if (!request) return false;
    // The limit applies to the address before encoding, so the encoded one may be longer than
    // 10240 characters.
    if (pxLength(request->url) > 10240) return false;
    return sendCommand(PxKind::Webview,
                       "openwebview/?url=" + PXApiURLArguments::pxApi_stringByEncodeUrl(pxRaw(request->url)), false);
}

bool PXApi::openRankList(const Ref<OpenRankListReq>& request) {
    if (!request) return false;
    // The command has no arguments; the request's type alone selects it in sendReq.
    return sendCommand(PxKind::RankList, "openranklist/", false);
}

bool PXApi::createChatRoom(const Ref<CreateChatRoomReq>& request) {
    if (!request) return false;
    // Only groupId is required; the two names may have up to 512 characters each and extMsg up to
    // 2048.
    if (!pxFilled(request->groupId) || pxLength(request->groupId) > 1024 || pxLength(request->chatRoomName) > 512 ||
        pxLength(request->chatRoomNickName) > 512 || pxLength(request->extMsg) > 2048)
        return false;
    // The dereference needs no fallback because pxFilled has just ruled out a missing id.
    std::string path = "createchatroom/?groupid=" + *request->groupId;
    if (pxFilled(request->chatRoomName)) path += "&chatroomname=" + pxArg(request->chatRoomName);
    if (pxFilled(request->chatRoomNickName)) path += "&chatroomnickname=" + pxArg(request->chatRoomNickName);
    if (pxFilled(request->extMsg)) path += "&extmsg=" + *request->extMsg;
    // The answer comes back as a record on the pasteboard.
    return sendCommand(PxKind::CreateChatRoom, path, false);
}

bool PXApi::joinChatRoom(const Ref<JoinChatRoomReq>& request) {
    if (!request) return false;
    // The nickname may be twice as long here as in createChatRoom, 1024 characters against 512.
    if (!pxFilled(request->groupId) || pxLength(request->groupId) > 1024 ||
        pxLength(request->chatRoomNickName) > 1024 || pxLength(request->extMsg) > 2048)
        return false;
    std::string path = "joinchatroom/?groupid=" + *request->groupId;
    if (pxFilled(request->chatRoomNickName)) path += "&chatroomnickname=" + pxArg(request->chatRoomNickName);
    if (pxFilled(request->extMsg)) path += "&extmsg=" + *request->extMsg;
    // The answer is a stored record with command 2060, which handleOpenURL takes under this kind.
    return sendCommand(PxKind::JoinChatRoom, path, false);
}

// ---- reply parsers -------------------------------------------------------------

std::map<std::string, std::string> PXApi::parseURLParams(const std::string& query) {
    // The query a=1&b=2=3&c&a=4 gives a the value 4 and b the value 2: the later a wins, the 3 is
    // dropped, and c has no second part.
    std::map<std::string, std::string> params;
    for (const auto& piece : str::components(query, "&")) {
        const auto parts = str::components(piece, "=");
        if (parts.size() >= 2) params[parts[0]] = parts[1];
    }
    return params;
}

namespace {

// The reply's text after "<app id>://<path>", when the URL begins so (and,
// unless `exactAllowed`, goes on after it).
std::optional<std::string> pxReplyRest(const NSURL& url, const char* path, bool exactAllowed) {
    const auto& appId = PXApi::registeredAppId();
    if (!appId) return std::nullopt;
    const std::string prefix = *appId + "://" + path;
    const std::string text = url.absoluteString();
    // A search limited to position 0 is a plain prefix test, and it tells upper from lower case.
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    if (!exactAllowed && text.size() == prefix.size()) return std::nullopt;
    return text.substr(prefix.size());
}

std::map<std::string, std::string> pxReplyParams(const NSURL& url) { return PXApi::parseURLParams(url.query()); }

// A missing key gives nothing, while key= gives an empty text.
std::optional<std::string> pxParam(const std::map<std::string, std::string>& params, const char* key) {
    const auto it = params.find(key);
    if (it == params.end()) return std::nullopt;
    return it->second;
}

// A missing key is read as empty text and not reported; the number is narrowed to 32 bits.
std::int32_t pxIntParam(const std::map<std::string, std::string>& params, const char* key) {
    return static_cast<std::int32_t>(str::integerValue(pxParam(params, key).value_or("")));
}

// Turns the JSON array of a reply into items. Bad input does not fail the reply: a missing,
// undecodable or non-array text gives an empty list and an unfit element is skipped, so the
// response still arrives with its errCode.
template <class Item>
std::vector<Ref<Item>> pxCardList(const std::optional<std::string>& raw, bool addReply) {
    std::vector<Ref<Item>> items;
    if (!raw || raw->empty()) return items;
    // Decoded only after parseURLParams has cut the query, so an encoded & or = inside the JSON
    // does not split it.
    const auto decoded = str::percentDecode(*raw);
    if (!decoded) return items;
    const Value json = JsonReader::parse(*decoded).value_or(Value());
    if (!json.is_array()) {
        Log::debug(kPxCommandLogTag, "not array");
        return items;
    }
    for (const auto& element : json) {
        if (!element.is_object()) continue;
        // Gives a field only when it is a string; a number under card_id counts as missing.
        const auto text = [&](const char* key) -> std::optional<std::string> {
            const auto it = element.find(key);
            if (it == element.end() || !it->is_string()) return std::nullopt;
            return it->template get<std::string>();
        };
        auto item = New<Item>();
        item->cardId = text("card_id");
        // An element without an id is dropped, so the list can be shorter than the array in the
        // reply.
        if (!pxFilled(item->cardId)) continue;
        // This is a run-time choice, so both branches are compiled for each Item: PXInvoiceItem
        // needs extMsg and cardState although its caller passes false.
        if (addReply) {
            item->extMsg = text("card_ext");
            item->encryptCode = text("code");
            // The result may come as a number or as text: 1 and "1" both give cardState 1. Without
            // the key the field keeps its initial value.
            const auto succ = element.find("is_succ");
            if (succ != element.end())
                item->cardState = static_cast<std::uint32_t>(succ->is_number()
                                                                 ? succ->template get<std::int64_t>()
                                                                 : str::integerValue(text("is_succ").value_or("")));
        } else {
            item->encryptCode = text("encrypt_code");
            item->appID = text("app_id");
        }
        items.push_back(item);
    }
    return items;
}

// Serves the replies that are read just for ret and notifyStr. The prefix is tested before the
// gate, so a URL of another command spends no entry.
template <class Resp>
bool pxPlainReply(const NSURL& url, PXApiDelegate* delegate, const char* path, PxKind kind,
                  const std::string& source) {
    if (!pxReplyRest(url, path, false)) return false;
    // A false here does not end the search: handleOpenURL goes on to the later parsers and then to
    // the record.
    if (!PXApiReplyGate::shared().take(kind, source)) return false;
    const auto params = pxReplyParams(url);
    auto response = New<Resp>();
    response->errCode = pxIntParam(params, "ret");
    response->errStr = pxParam(params, "notifyStr");
    if (delegate) delegate->onResp(response);
    return true;
}

}  // namespace

bool PXApi::handleAuthOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    // The prefix has no slash, so oauth?code=x and oauth/?code=x both match. A bare oauth is
    // allowed too and, if the gate lets it through, ends as errCode -1.
    if (!pxReplyRest(url, "oauth", true)) return false;
    const auto params = pxReplyParams(url);
    const auto state = pxParam(params, "state");
    // The web sign-in's page comes back through this app's own scheme.
    const bool fromOwnPage = WapAuthHandler::shareWapAuthHandlerInstance()->isRunning() &&
                             source == NSBundle::mainBundle()->bundleIdentifier();
    // The state is read first because takeAuth judges it together with the source. A refusal
    // returns before endWapAuth, so a running web sign-in goes on.
    if (!PXApiReplyGate::shared().takeAuth(state, source, fromOwnPage)) return false;
    auto response = New<SendAuthResp>();
    const auto code = pxParam(params, "code");
    // No code gives -1, the literal authdeny gives -4 with code left unset, and any other text is
    // passed on with 0.
    if (!code) {
        response->errCode = -1;
    } else if (*code == "authdeny") {
        response->errCode = -4;
    } else {
        response->errCode = 0;
        response->code = code;
    }
    response->errStr = pxParam(params, "reason");
    response->state = state;
    response->lang = pxParam(params, "lang");
    response->country = pxParam(params, "country");
    // Ended before the delegate is told, so a delegate that starts a new web sign-in from onResp
    // does not have it closed by this call.
    WapAuthHandler::shareWapAuthHandlerInstance()->endWapAuth();
    if (delegate) delegate->onResp(response);
    return true;
}

bool PXApi::handlePayOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    if (!pxReplyRest(url, "pay/", false)) return false;
    if (!PXApiReplyGate::shared().take(PxKind::Pay, source)) return false;
    const auto params = pxReplyParams(url);
    auto response = New<PayResp>();
    // This extra field is what keeps the payment reply from going through pxPlainReply.
    response->returnKey = pxParam(params, "returnKey");
    response->errCode = pxIntParam(params, "ret");
    response->errStr = pxParam(params, "notifyStr");
    if (delegate) delegate->onResp(response);
    return true;
}

bool PXApi::handleHBOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    return pxPlainReply<HBResp>(url, delegate, "hb/", PxKind::HB, source);
}

bool PXApi::handleAddCardOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    // The reply is spelled with a capital P while the command is cardpackage/; the prefix test is
    // case-sensitive, so the two are not interchangeable.
    if (!pxReplyRest(url, "cardPackage/", false)) return false;
    if (!PXApiReplyGate::shared().take(PxKind::AddCard, source)) return false;
    const auto params = pxReplyParams(url);
    auto response = New<AddCardToPXCardPackageResp>();
    response->errCode = pxIntParam(params, "errCode");
    // The true reads card_ext, code and is_succ, the result for each card.
    response->cardAry = pxCardList<PXCardItem>(pxParam(params, "addCardInfo"), true);
    if (delegate) delegate->onResp(response);
    return true;
}

bool PXApi::handleChooseCard(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    // Card codes stay out of the log: only the step is written.
    Log::debug(kPxCommandLogTag, "handle choose card");
    if (!pxReplyRest(url, "choosecard/", false)) return false;
    if (!PXApiReplyGate::shared().take(PxKind::ChooseCard, source)) return false;
    const auto params = pxReplyParams(url);
    auto response = New<PXChooseCardResp>();
    response->errCode = pxIntParam(params, "errCode");
    // The false reads encrypt_code and app_id, since choosing gives no result for each card.
    response->cardAry = pxCardList<PXCardItem>(pxParam(params, "chooseCardInfo"), false);
    if (delegate) delegate->onResp(response);
    return true;
}

bool PXApi::handleChooseInvoice(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    // Written before the URL is tested, so the line also appears for other URLs that get this far.
    Log::debug(kPxCommandLogTag, "handle choose invoice");
    if (!pxReplyRest(url, "chooseinvoice/", false)) return false;
    if (!PXApiReplyGate::shared().take(PxKind::ChooseInvoice, source)) return false;
    const auto params = pxReplyParams(url);
    auto response = New<PXChooseInvoiceResp>();
    response->errCode = pxIntParam(params, "errCode");
    // Reads the same JSON keys as for chosen cards, card_id included, into PXInvoiceItem.
    response->cardAry = pxCardList<PXInvoiceItem>(pxParam(params, "chooseInvoiceInfo"), false);
    if (delegate) delegate->onResp(response);
    return true;
}

// Command and reply share the path opentempsession/; the reply is known by the app's own id as its
// scheme.
bool PXApi::handleOpenTempSessionOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    return pxPlainReply<OpenTempSessionResp>(url, delegate, "opentempsession/", PxKind::TempSession, source);
}

bool PXApi::handleOpenWebviewOpenUrl(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    return pxPlainReply<OpenWebviewResp>(url, delegate, "openwebview/", PxKind::Webview, source);
}

// The command goes out with nothing after openranklist/, but a reply must have more text there to
// count.
bool PXApi::handleOpenRankList(const NSURL& url, PXApiDelegate* delegate, const std::string& source) {
    return pxPlainReply<OpenRankListResp>(url, delegate, "openranklist/", PxKind::RankList, source);
}
