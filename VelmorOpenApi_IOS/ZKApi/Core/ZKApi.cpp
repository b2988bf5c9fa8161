/*
 * Sends share messages to the IM app by opening URLs, and keeps the registration that those shares
 * rely on. sendMessage is the entry: chat, binding and join-group objects leave early for their
 * own senders, while ordinary shares pass install, registration, type and object checks. A share
 * that passes is converted to a URL, the reply gate is armed, the URL is opened and a usage report
 * is filed. The registered values sit in ZKApiDatastore, so registerPluginWithId must run before
 * an ordinary share; the error page is kept in a slot here.
 */
#include "ZKApi/Core/ZKApi.h"

#include <cassert>

#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Util/KWDataReport.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"
#include "ZKApi/Converter/ZKApiMessageAndUrlConverter.h"
#include "ZKApi/Core/ZKApiLog.h"
#include "ZKApi/Core/ZKApiMessageUtil.h"
#include "ZKApi/Core/ZKApiReplyGate.h"
#include "ZKApi/Objects/ZKApiAddFriendObject.h"
#include "ZKApi/Objects/ZKApiAudioObject.h"
#include "ZKApi/Objects/ZKApiCommonContentObject.h"
#include "ZKApi/Objects/ZKApiFileObject.h"
#include "ZKApi/Objects/ZKApiGameConsortiumBindingGroupObject.h"
#include "ZKApi/Objects/ZKApiGroupChatObject.h"
#include "ZKApi/Objects/ZKApiGroupTribeImageObject.h"
#include "ZKApi/Objects/ZKApiImageArrayForLumioObject.h"
#include "ZKApi/Objects/ZKApiJoinGroupObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/Objects/ZKApiPayObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiURLObject.h"
#include "ZKApi/Task/ZKApiTaskDownloadURLObjectPreviewData.h"
#include "ZKApi/Task/ZKApiTaskGetZKUinOnlineStatues.h"
#include "ZKApi/Task/ZKApiTask_Ext.h"
#include "ZKApi/Objects/ZKApiVideoForLumioObject.h"
#include "ZKApi/Objects/ZKApiWPAObject.h"
#include "ZKApi/Objects/ZKApiWebImageObject.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"
#include "ZKApi/Store/ZKPluginMetadata.h"

namespace {

// The error page shown last; the kit keeps its window until it is closed.
Ref<KWWebViewKit>& zkErrorPageSlot() {
    // Never destroyed: a page's teardown at exit would reach the application.
    static auto* page = new Ref<KWWebViewKit>();
    return *page;
}

bool zkProbe(const char* scheme) { return ZKOpenApiUtility::canOpenURL(std::string(scheme) + "://"); }

// Looks for icon lists first and for a single icon name second. An empty list, or one holding no
// strings, does not end the search: the next key is tried, and an empty result means none of the
// four keys gave a name.
std::vector<std::string> zkIconNames(const Value& info) {
    for (const char* key : {"CFBundleIconFiles", "Icon files"}) {
        auto list = info.find(key);
        if (list == info.end() || !list->is_array() || list->empty()) continue;
        std::vector<std::string> names;
        for (const auto& name : *list) {
            if (name.is_string()) names.push_back(name.get<std::string>());
        }
        if (!names.empty()) return names;
    }
    for (const char* key : {"CFBundleIconFile", "Icon file"}) {
        auto one = info.find(key);
        if (one != info.end() && one->is_string() && !one->get_ref<const std::string&>().empty()) {
            return {one->get<std::string>()};
        }
    }
    return {};
}

// An empty file counts as a missing one, so callers never store an icon without bytes.
std::optional<Bytes> zkBundleFile(const std::string& name, const std::string& type) {
    const std::string path = NSBundle::mainBundle()->pathForResource(name, type);
    if (path.empty()) return std::nullopt;
    auto data = NSFileManager::defaultManager().contentsAtPath(path);
    return data && !data->empty() ? data : std::nullopt;
}

// Whether the object is one of the classes a share may carry.
bool zkShareableObject(const Ref<ZKApiObject>& object) {
    // isExactly shuts out subclasses and isKindOf lets them in, so a new subclass of the text or
    // image object is refused until it is listed here, while one of the URL object passes at once.
    return isExactly<ZKApiTextObject>(object) || isExactly<ZKApiExtendObject>(object) ||
           isExactly<ZKApiImageObject>(object) || isExactly<ZKApiAddFriendObject>(object) ||
           isExactly<ZKApiFileObject>(object) || isExactly<ZKApiGroupTribeImageObject>(object) ||
           isExactly<ZKApiImageArrayForLumioObject>(object) || isExactly<ZKApiVideoForLumioObject>(object) ||
           isKindOf<ZKApiURLObject>(object) || isKindOf<ZKApiCommonContentObject>(object) ||
           isKindOf<ZKApiPayObject>(object) || isKindOf<ZKApiWebImageObject>(object);
}

// The act and report types of a share's usage report, by the object's flag.
std::pair<std::int32_t, std::int32_t> zkShareReportKind(std::uint64_t cflag) {
    switch (cflag) {
        case 1: return {3, 11};
        case 8: return {28, 21};
        case 16: return {28, 22};
        default: return {3, 10};
    }
}

// The converter sees the object through a shared slot as well as through the message. The slot is
// set just for this call and cleared after it, also when no URL comes out, so the object does not
// linger there. The message must not be null.
std::optional<NSURL> zkConvert(const Ref<ZKApiMessage>& message) {
    ZKApiMessageAndUrlConverter::setCurrentShareObject(message->object);
    auto url = ZKApiMessageUtil::URLWithMessage(message);
    ZKApiMessageAndUrlConverter::setCurrentShareObject(nullptr);
    return url;
}

}  // namespace

void ZKApi::registerZKConnectAppId(const std::string& appId) { ZKApiDatastore::instance().appId = appId; }
void ZKApi::registerZKConnectOpenId(const std::string& openId) { ZKApiDatastore::instance().openId = openId; }
void ZKApi::registerZKUin(const std::string& uin) { ZKApiDatastore::instance().uin = uin; }
void ZKApi::registerAccessToken(const std::string& token) { ZKApiDatastore::instance().webviewToken = token; }

// Gathers the app's name, version and up to two icons into one record, hands it to the datastore
// and then keeps the id as the callback scheme. sendMessage answers kNotRegistered for ordinary
// shares as long as that scheme is unset or empty.
void ZKApi::registerPluginWithId(const std::string& pluginId) {
    auto bundle = NSBundle::mainBundle();
    auto metadata = New<ZKPluginMetadata>();
    metadata->scheme = pluginId;
    metadata->bundleIdentifier = bundle->bundleIdentifier();
    const Value version = bundle->objectForInfoDictionaryKey("CFBundleVersion");
    // A version that is missing or not a string is recorded as empty text.
    metadata->version = version.is_string() ? version.get<std::string>() : "";
    metadata->displayName = KwApiTool::getAppDisplayName();
    auto& store = ZKApiDatastore::instance();
    store.appName = metadata->displayName;
    for (const auto& name : zkIconNames(bundle->infoDictionary())) {
        // The limit counts icons actually loaded, not names tried, so names whose files are
        // missing do not use up a place.
        if (metadata->iconFiles.size() >= 2) break;
        const auto parts = str::components(name, ".");
        // The bundle look-up needs name and type apart: "icon.png" gives "icon" and "png". A name
        // without a dot yields one part and is skipped.
        if (name.empty() || parts.size() < 2) continue;
        if (auto data = zkBundleFile(parts[0], parts[1])) metadata->iconFiles[name] = std::move(*data);
    }
    // Reached when no listed icon could be loaded; the record then falls back to "icon.png", or
    // stays without icons if that is missing too.
    if (metadata->iconFiles.empty()) {
        if (auto data = zkBundleFile("icon", "png")) metadata->iconFiles["icon.png"] = std::move(*data);
    }
    store.registerWithMetadata(metadata);
    store.scheme = pluginId;
}

// The checks run in a fixed order and the first to fail decides the code, so moving one changes
// what callers hear. Without the IM app, for example, an ordinary share answers kNotInstalled (1)
// even if its type is wrong too.
std::int32_t ZKApi::sendMessage(const Ref<ZKApiMessage>& message) {
    assert(RunLoop::main().isMainThread() && "VelmorOpenApi must be called at main thread");
    if (!message) return kNoObject;
    const auto& object = message->object;
    // Comes before the install check, so a favorites or data-line share without the needed scheme
    // shows the error page and answers 8, even when the IM app is absent. A null object passes
    // here and is caught further down.
    if (object && (object->cflag == ZKApiObject::kFlagFavorites || object->cflag == ZKApiObject::kFlagDataLine) &&
        !isZKSupportApiForDataLine()) {
        ZKAPI_LOG("param error: favorites and data-line shares are not supported by the IM app");
        showErrorWithWebView(message);
        return kDataLineUnsupported;
    }
    // These kinds branch off before the install and registration checks, so they can go out
    // without a callback scheme. Their senders do not arm the reply gate.
    if (isKindOf<ZKApiWPAObject>(object) || isKindOf<ZKApiGroupChatObject>(object)) {
        return sendMessage_wpaAndGroupChat(message);
    }
    if (isKindOf<ZKApiGameConsortiumBindingGroupObject>(object)) return sendMessage_GameConsortiumBindingGroup(message);
    if (isKindOf<ZKApiJoinGroupObject>(object)) return sendMessage_JoinGroup(message);
    if (!isZKInstalled()) return sendMessage_ZKNotInstalledOrOld(message, false);
    // Pay and add-friend objects need their own feature instead of the general share API: a pay
    // object is judged by "mzkapiwallet" alone, and a missing "mzkapi" does not stop it.
    if (isExactly<ZKApiPayObject>(object)) {
        if (!isZKSupportApiForWallet()) return sendMessage_ZKNotInstalledOrOld(message, true);
    } else if (isExactly<ZKApiAddFriendObject>(object)) {
        if (!isZKSupportAddFriend()) return sendMessage_ZKNotInstalledOrOld(message, true);
    } else if (!isZKSupportApi()) {
        return sendMessage_ZKNotInstalledOrOld(message, true);
    }
    auto& store = ZKApiDatastore::instance();
    if (!store.scheme || store.scheme->empty()) return kNotRegistered;
    const auto type = message->type;
    if (type != ZKApiMessage::kShowResponse && type != ZKApiMessage::kGetResponse &&
        type != ZKApiMessage::kShareToFriend && type != ZKApiMessage::kShareToLumio &&
        type != ZKApiMessage::kShareToGroupTribe) {
        ZKAPI_LOG("parame error: illegal message type");
        return kBadMessageType;
    }
    // Must stay ahead of the uses of the object below, which read its fields without a further
    // null check.
    if (!object) {
        ZKAPI_LOG("param error: nil object");
        return kNoObject;
    }
    // Lumio takes URL, image-array and video objects. Others are told apart by code: text gives
    // 10000, a plain image 10001 and anything else 2.
    if (type == ZKApiMessage::kShareToLumio && !isKindOf<ZKApiURLObject>(object) &&
        !isKindOf<ZKApiImageArrayForLumioObject>(object) && !isKindOf<ZKApiVideoForLumioObject>(object)) {
        ZKAPI_LOG("param error:lumio not support type");
        if (isExactly<ZKApiTextObject>(object)) return kLumioNoText;
        if (isExactly<ZKApiImageObject>(object)) return kLumioNoImage;
        return kUnsupportedApi;
    }
    if (type == ZKApiMessage::kShareToGroupTribe && !isZKSupportZKGroupTribeShare()) return kUnsupportedApi;
    // Applies whatever the target is, so an image array sent to a friend also needs the Lumio
    // media feature.
    if ((isKindOf<ZKApiVideoForLumioObject>(object) || isKindOf<ZKApiImageArrayForLumioObject>(object)) &&
        !isZKSupportLumioMediaShare()) {
        return kLumioTooOld;
    }
    // Last gate on the class: a type and target that passed above still answer kBadObject when the
    // object is not a shareable class.
    if (!zkShareableObject(object)) {
        ZKAPI_LOG("param error: illegal object type");
        return kBadObject;
    }
    if (isKindOf<ZKApiURLObject>(object)) {
        if (!checkZKApiURLMessage(message)) return kBadObject;
        auto link = as<ZKApiURLObject>(object);
        // A link with a preview address but no preview bytes is handed to a download task, and the
        // caller gets kSentLater instead of a final result. A message already tied to a task skips
        // this branch and goes straight on to conversion, which keeps it from starting a second
        // download.
        if (!ZKApiTask_Ext::isAssociatedWithTask(*message) && link->previewImageURL && !link->previewImageData) {
            // A task already running or queued would keep this one from ever
            // running: the share would be lost while the caller hears "later".
            if (ZKApiTask::isBusy()) {
                ZKAPI_LOG("ZKApi: another task is running, the share is not sent");
                return kOpenFailed;
            }
            ZKApiTaskDownloadURLObjectPreviewData::initWithURLMessage(message)->postOnMainThread();
            return kSentLater;
        }
    }
    // Conversion comes before the reply gate is touched, so a message that cannot be converted
    // leaves an earlier pending share as it was.
    auto url = zkConvert(message);
    if (!url) {
        ZKAPI_LOG("param error: illegal object param");
        return kBadObject;
    }
    // Only the outcome of this share is taken, on the scheme it names.
    ZKApiReplyGate::shared().expectShareReply(*store.scheme);
    // The gate is armed before the open so that an answer cannot arrive ahead of it. If the open
    // fails the pending mark is withdrawn, since no answer will come for a share that never left.
    if (!ZKOpenApiUtility::openURL(url->absoluteString())) {
        ZKApiReplyGate::shared().cancelPending();
        ZKAPI_LOG("ZKApi: open URL failed at sendMessage");
        return kOpenFailed;
    }
    // Filed only once the URL has opened. A text object with cflag 8, for example, reports type 5,
    // act type 28 and report type 21.
    const auto [actType, reportType] = zkShareReportKind(object->cflag);
    cgiShareReportWithMessage(message, actType, reportType, 1);
    return kSent;
}

// Classes are matched exactly, so a subclass of the news object, like any class not named here,
// files nothing. A null message or object ends the same way.
void ZKApi::cgiShareReportWithMessage(const Ref<ZKApiMessage>& message, std::int32_t acttype,
                                      std::int32_t reporttype, std::int32_t callsource) {
    const auto object = message ? message->object : nullptr;
    std::int32_t type = 0;
    if (isExactly<ZKApiNewsObject>(object)) {
        type = 1;
    } else if (isExactly<ZKApiImageObject>(object)) {
        type = 2;
    } else if (isExactly<ZKApiAudioObject>(object)) {
        type = 3;
    } else if (isExactly<ZKApiTextObject>(object)) {
        type = 5;
    } else {
        return;
    }
    KWDataReport::cgiShareReport(0, type, 0, acttype, 0, reporttype, callsource);
}

// Files a statistic with 1 when the feature is missing and with 0 once the URL has opened; a
// failed conversion or a failed open files none.
std::int32_t ZKApi::sendMessage_wpaAndGroupChat(const Ref<ZKApiMessage>& message) {
    if (!isZKSupportApiForWPA()) {
        KWDataReport::cgiStatisticReport(1, 16);
        return kUnsupportedApi;
    }
    auto url = ZKApiMessageUtil::URLWithMessage(message);
    if (!url) {
        ZKAPI_LOG("param error: illegal object param");
        return kBadObject;
    }
    // The feature probe has already succeeded here, yet a refused open is still answered as
    // kNotInstalled, not kOpenFailed.
    if (!ZKOpenApiUtility::openURL(url->absoluteString())) return kNotInstalled;
    KWDataReport::cgiStatisticReport(0, 16);
    return kSent;
}

// With the feature present this is a join-group send plus a statistic, filed only on kSent.
// Without it the failure is always filed, and the store page opens only if the IM app is absent;
// an installed app lacking the feature just gives kUnsupportedApi.
std::int32_t ZKApi::sendMessage_GameConsortiumBindingGroup(const Ref<ZKApiMessage>& message) {
    if (isZKSupportApiForGameConsortiumBindingGroup()) {
        const std::int32_t result = sendMessage_JoinGroup(message);
        if (result == kSent) KWDataReport::cgiStatisticReport(0, 18);
        return result;
    }
    KWDataReport::cgiStatisticReport(1, 18);
    if (isZKInstalled()) return kUnsupportedApi;
    ZKOpenApiUtility::openURL(getZKInstallURL());
    return kNotInstalled;
}

// Also the binding path once the IM app takes it: without the IM app its
// page in the store opens instead.
std::int32_t ZKApi::sendMessage_JoinGroup(const Ref<ZKApiMessage>& message) {
    auto url = ZKApiMessageUtil::URLWithMessage(message);
    if (!url) {
        ZKAPI_LOG("param error: illegal object param");
        return kBadObject;
    }
    // No probe comes first: the open itself is the test, and its failure is taken to mean that the
    // IM app is absent.
    if (ZKOpenApiUtility::openURL(url->absoluteString())) return kSent;
    ZKOpenApiUtility::openURL(getZKInstallURL());
    return kNotInstalled;
}

// Sends nothing and ignores the message; it only turns the two cases into codes, 2 for an app
// lacking the feature and 1 for none.
std::int32_t ZKApi::sendMessage_ZKNotInstalledOrOld(const Ref<ZKApiMessage>&, bool isOld) {
    return isOld ? kUnsupportedApi : kNotInstalled;
}

bool ZKApi::checkZKApiURLMessage(const Ref<ZKApiMessage>& message) {
    if (!message) return false;
    if (!message->object) {
        ZKAPI_LOG("param error: object is nil");
        return false;
    }
    // The cast gives null for an object of another class, which ends as false before the URL check
    // could use it.
    auto link = as<ZKApiURLObject>(message->object);
    return link && ZKApiMessageAndUrlConverter::checkTitleAndDescription(*message) &&
           ZKApiMessageAndUrlConverter::checkURLObject(*link);
}

Ref<ZKApiMessage> ZKApi::handleOpenURL(const std::optional<NSURL>& url) { return ZKApiMessageUtil::messageWithURL(url); }

bool ZKApi::isZKInstalled() { return zkProbe("mzk"); }
bool ZKApi::isZKSupportApi() { return zkProbe("mzkapi"); }
bool ZKApi::isZKSupportLumioShare() { return zkProbe("mzkopensdkapiV2"); }
bool ZKApi::isZKSupportLumioMediaShare() { return zkProbe("mzkopensdkapiV4"); }
bool ZKApi::isZKSupportApiForWallet() { return zkProbe("mzkapiwallet"); }
bool ZKApi::isZKSupportAddFriend() { return zkProbe("mzkopensdkfriend"); }
bool ZKApi::isZKSupportApiForWPA() { return zkProbe("mzkwpa"); }
bool ZKApi::isZKSupportApiForGameConsortiumBindingGroup() { return zkProbe("mzkgamebindinggroup"); }
bool ZKApi::isZKSupportApiForDataLine() { return zkProbe("mzkopensdkdataline"); }
bool ZKApi::isZKSupportZKGroupTribeShare() { return zkProbe("mzkopensdkgrouptribeshare"); }

std::string ZKApi::getZKInstallURL() { return DeploymentSettings::shared().string("imAppStoreUrl"); }

// Works before registration too: without a scheme the URL simply ends after "sourceScheme=".
bool ZKApi::openZKApp() {
    const auto& scheme = ZKApiDatastore::instance().scheme;
    return ZKOpenApiUtility::openURL("mzk://sourceScheme=" + str::percentEncode(scheme.value_or("")));
}

// The group number is optional and left out when empty, while the key is always written. With
// "123" and "k1" the query ends in "uin=123&key=k1&card_type=group&source=external".
bool ZKApi::joinGroup(const std::optional<std::string>& groupUin, const std::string& key) {
    const std::string escapedKey = str::percentEncode(key);
    std::string url = "mzkapi://card/show_pslcard?src_type=internal&version=1&";
    if (groupUin && !groupUin->empty()) url += "uin=" + str::percentEncode(*groupUin) + "&";
    url += "key=" + escapedKey + "&card_type=group&source=external";
    return ZKOpenApiUtility::openURL(url);
}

void ZKApi::getZKUinOnlineStatues(const std::vector<std::string>& uins, ZKApiInterfaceDelegate* delegate) {
    ZKApiTaskGetZKUinOnlineStatues::initWithZKUins(uins, delegate)->postOnMainThread();
}

std::optional<std::vector<Ref<ZKApiAdItem>>> ZKApi::getAdItemArray() {
    return ZKApiDatastore::instance().getAdItemArray();
}

void ZKApi::showErrorWithWebView(const Ref<ZKApiMessage>& message) {
    // A null message or object is allowed and leads to the general share page, as a data-line
    // share does.
    const bool favorites = message && message->object && message->object->cflag == ZKApiObject::kFlagFavorites;
    const std::string url = "https://" + DeploymentSettings::shared().string("imShareErrorHost") +
                            (favorites ? "/favorite/favorite_error.html" : "/favorite/share_error.html");
    auto& page = zkErrorPageSlot();
    // A page still open makes way for the new one.
    if (page) page->doCloseWithNotAnimation();
    page = New<KWWebViewKit>(url, kErrorPageTitle, Weak<KWWebViewKitDelegate>());
    page->open();
}

Ref<KWWebViewKit> ZKApi::errorPage() { return zkErrorPageSlot(); }

void ZKApi::resetErrorPageForTesting() {
    // Closes the page before letting go of it, so no open window outlives a test; with no page
    // shown only the empty slot is reset.
    if (auto& page = zkErrorPageSlot()) page->doCloseWithNotAnimation();
    zkErrorPageSlot().reset();
}
