/*
 * Signs a user in through an OAuth web page and reports the outcome to a login delegate. The open
 * methods build the authorize address and load it; the web view's navigation requests are then
 * inspected, and those carrying a token, a callback, a cancel or a hint to use browser mode are
 * taken here instead of being loaded. Callbacks can also arrive through handleOpenURL, from a
 * named IM app. Browser-mode attempts wait in loginDict_ under their serial, so appId_ and serial_
 * must be set before one starts. reportedSerial_ remembers an outcome already told, so that
 * closing the page does not tell it again.
 */
#include "KVAvoviViewKit.h"

#include <regex>

#include "Common/Tools/KwApiTool.h"
#include "NSString+URLExtend.h"
#include "ZKApi/Core/ZKApiReplyGate.h"
#include "OpenApi/VelmorRequest.h"
#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "uikit/UIApplication.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"

namespace {

constexpr const char* kAvoviLogTag = "KVAvoviViewKit";
// Not an address to load: navigation to the redirect on this scheme is caught in
// webViewKitShouldStartLoadWithRequest and ends the page.
constexpr const char* kAvoviRedirectScheme = "auth://";
constexpr const char* kAvoviBrowserHint = "auth://browser";
constexpr const char* kAvoviErrorTitle = "错误";
constexpr const char* kAvoviErrorDomain = "KVAvoviViewKit";
// Codes in the domain above: -1 when the app's own URL scheme is not declared, -2 when a token or
// callback came while a page other than the platform's was shown, -3 when the token has expired or
// is unusable.
constexpr long kAvoviNoSchemeCode = -1;
constexpr long kAvoviForeignPageCode = -2;
constexpr long kAvoviExpiredCode = -3;

std::string avoviWebSiteAddress() { return "https://" + DeploymentSettings::shared().string("imWebSiteHost"); }

// The open API's host (with its port), from its root address.
std::string avoviOpenApiHost() { return KWWebViewKit::hostOfURL(DeploymentSettings::shared().string("imOpenApiRoot")); }

std::string avoviCutScheme(const std::string& address) {
    const auto at = address.find("://");
    return at == std::string::npos ? address : address.substr(at + 3);
}

// Strings are taken as they are because dump() would put quotes round them; null becomes empty
// text, and other values use their JSON form, so 5 gives "5" and true gives "true".
std::string avoviValueText(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return std::string();
    return value.dump();
}

// Whether `url` is `prefix` itself or continues it with a new URL part, so
// "auth://host" does not match "auth://host.evil".
bool avoviHasAddressPrefix(const std::string& url, const std::string& prefix) {
    if (!str::hasPrefix(url, prefix)) return false;
    if (url.size() == prefix.size()) return true;
    const char next = url[prefix.size()];
    // A prefix that already ends in "/" may be followed by anything. The prefix must not be empty
    // here, since its last character is read.
    return next == '/' || next == '?' || next == '#' || prefix.back() == '/';
}

// The lifetime a reply gives a token: its "expires_in" seconds, or 30 days
// when it names none; null below zero (the token has expired already).
std::optional<NSDate> avoviExpiry(const std::map<std::string, std::string>& params, bool zeroMeansNone) {
    const auto it = params.find("expires_in");
    const std::string text = it == params.end() ? std::string() : str::trim(it->second);
    // Text that is not a whole number counts as no lifetime at all: "3600" expires an hour from
    // now, "12s" gets the default, and "-5" gives null.
    const bool numeric = !text.empty() && std::regex_match(text, std::regex("-?[0-9]+"));
    const std::int64_t seconds = numeric ? str::integerValue(text) : 0;
    if (seconds < 0) return std::nullopt;
    // The two token paths differ on zero: a callback's "expires_in=0" means the default lifetime,
    // while a redirect's means that the token expires now.
    if (!numeric || (zeroMeansNone && seconds == 0)) {
        return NSDate(NSDate::now().timeIntervalSince1970() + KVAvoviViewKit::kAvoviDefaultTokenSeconds);
    }
    return NSDate(NSDate::now().timeIntervalSince1970() + static_cast<double>(seconds));
}

// Keeps a missing parameter apart from an empty one: "access_token=" gives an empty string, not
// null, so callers that need a value must test for both.
std::optional<std::string> avoviParam(const std::map<std::string, std::string>& params, const char* key) {
    const auto it = params.find(key);
    return it == params.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// A callback's "cb" names a page function; nothing else is run.
bool avoviIsScriptIdentifier(const std::string& name) {
    // Dotted names are accepted, so "page.onLogin" passes, while "f(1)" or "a;b" does not. The
    // length is tested first, so the expression never runs on long text.
    static const std::regex kIdentifier("[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*");
    return name.size() <= 128 && std::regex_match(name, kIdentifier);
}

}  // namespace

KVAvoviViewKit::KVAvoviViewKit(std::string appId, std::optional<std::string> redirectURI,
                               std::vector<std::string> permissions, Weak<KVAvoviViewDelegate> loginDelegate)
    : appId_(std::move(appId)),
      redirectURI_(std::move(redirectURI)),
      permissions_(std::move(permissions)),
      loginDelegate_(std::move(loginDelegate)) {}

void KVAvoviViewKit::openWithAppId(const std::string& appId, const std::optional<std::string>& redirectURI,
                                   const std::vector<std::string>& permissions,
                                   Weak<KVAvoviViewDelegate> loginDelegate) {
    // open() reads these four fields, so they have to be in place before it is called.
    appId_ = appId;
    redirectURI_ = redirectURI;
    permissions_ = permissions;
    loginDelegate_ = std::move(loginDelegate);
    open();
}

// A null Value means no extras: authorizeParams merges objects only.
bool KVAvoviViewKit::open() { return openWithExtraParams(Value()); }

// An unset or empty redirect falls back to the platform's web site host. Both open paths store the
// result back in redirectURI_, because the later navigation checks compare against the form
// without a scheme.
std::string KVAvoviViewKit::redirectWithoutScheme() const {
    return avoviCutScheme(redirectURI_ && !redirectURI_->empty() ? *redirectURI_ : avoviWebSiteAddress());
}

std::string KVAvoviViewKit::authorizeAddress() { return "https://" + avoviOpenApiHost() + "/oauth2.0/m_authorize"; }

// Later sources win on equal keys: the SDK information replaces entries of head, extraParams
// replaces both, and the scope comes last whenever permissions are set. Permissions "a" and "b"
// give the scope "a,b".
Value KVAvoviViewKit::authorizeParams(Value head, const Value& extraParams) const {
    const Value info = KwApiTool::SDKInfo();
    if (info.is_object()) {
        for (const auto& [key, value] : info.items()) head[key] = value;
    }
    if (extraParams.is_object()) {
        for (const auto& [key, value] : extraParams.items()) head[key] = value;
    }
    if (!permissions_.empty()) head["scope"] = str::join(permissions_, ",");
    return head;
}

bool KVAvoviViewKit::openWithExtraParams(const Value& extraParams) {
    if (appId_.empty()) {
        // The flag applies to one attempt; it is dropped here too, so that a failed open does not
        // pass it on to the next.
        isBrowserError_ = false;
        return false;
    }
    redirectURI_ = redirectWithoutScheme();
    Value head = Value::object();
    head["response_type"] = "token";
    head["client_id"] = appId_;
    head["redirect_uri"] = kAvoviRedirectScheme + *redirectURI_;
    head["display"] = "mobile";
    head["state"] = "test";
    head["switch"] = "1";
    Value params = authorizeParams(std::move(head), extraParams);
    // Set when a browser hint asks to fall back to the web view. It is added after the merge, so
    // extra parameters cannot replace it, and it is cleared at once so that just this request
    // carries it.
    if (isBrowserError_) {
        params["browser_error"] = "1";
        isBrowserError_ = false;
    }
    loadReqURL(generateUrlString(authorizeAddress(), params), "", Weak<KWWebViewKitDelegate>(weakSelf<KVAvoviViewKit>()));
    return true;
}

void KVAvoviViewKit::openWithSafari() { openWithSafariAndExtraParams(Value()); }

void KVAvoviViewKit::openWithSafariAndExtraParams(const Value& extraParams) {
    // With the app id and the serial both present, the one way left for startBrowserMode to fail
    // is an undeclared scheme, which is why the error below can name that cause.
    if (appId_.empty() || startBrowserMode(extraParams) || serial_.empty()) return;
    // The attempt cannot come back: its delegate hears so instead of waiting forever.
    reportFailure(NSError::make(kAvoviErrorDomain, kAvoviNoSchemeCode, "the app's own URL scheme is not declared"),
                  serial_);
}

// Starts an attempt whose answer returns as a URL on the app's own scheme. It returns false, with
// nothing loaded and no attempt recorded, when the app id or serial is empty or the scheme is not
// declared; telling the delegate is left to the caller.
bool KVAvoviViewKit::startBrowserMode(const Value& extraParams) {
    if (appId_.empty()) return false;
    if (!loginDict_) loginDict_.emplace();
    // Made afresh for this attempt, sent as "token_key" and kept in loginDict_, because
    // takeCallback needs the same key to decode the token that comes back.
    const std::string key = KwApiTool::random16Str();
    if (serial_.empty()) return false;
    // The callback comes back on the app's own scheme: without it there is
    // nothing to wait for.
    if (!KwApiTool::isRegistSchemeInfoPlistFile("velmor" + appId_)) {
        Log::info(kAvoviLogTag, "browser sign-in needs the app's own scheme");
        return false;
    }
    (*loginDict_)[serial_] = BrowserAttempt{key, nevavoviDelegate_};
    // Must come before getOwnBaseUrl() below, which puts the app's scheme in front of
    // redirectURI_; a scheme left in it would end up in the middle of the address.
    redirectURI_ = redirectWithoutScheme();
    Value head = Value::object();
    head["response_type"] = authMode_ == 1 ? "code" : "token";
    head["client_id"] = appId_;
    head["redirect_uri"] = getOwnBaseUrl();
    head["display"] = "mobile";
    head["state"] = "test";
    head["browser"] = "1";
    head["switch"] = "1";
    // Milliseconds since 1970 as whole digits: 1000.5 seconds is sent as "1000500".
    head["b_time"] = std::to_string(static_cast<unsigned long long>(NSDate::now().timeIntervalSince1970() * 1000));
    head["token_key"] = key;
    // The answer has to bring this serial back, since takeCallback finds the waiting attempt by
    // it.
    head["serial"] = serial_;
    const Value params = authorizeParams(std::move(head), extraParams);
    // serializeURL is given plain text values, so numbers and booleans from the merged JSON are
    // turned into text first.
    VelmorParams query;
    for (const auto& [name, value] : params.items()) query[name] = avoviValueText(value);
    openWithUrl(VelmorRequest::serializeURL(authorizeAddress(), query, "GET"), "",
                Weak<KWWebViewKitDelegate>(weakSelf<KVAvoviViewKit>()));
    return true;
}

std::string KVAvoviViewKit::getOwnBaseUrl() const { return "velmor" + appId_ + "://" + redirectURI_.value_or(""); }

bool KVAvoviViewKit::canHandleOpenURL(const NSURL& url) const {
    if (appId_.empty()) return false;
    const std::string text = url.absoluteString();
    const std::string callbackHost = DeploymentSettings::shared().string("imCallbackHost");
    // An empty host is skipped, as an empty redirect is below: the prefix would then be just the
    // scheme and "://", and would match every address on it, "cancel" included.
    if (!callbackHost.empty() && avoviHasAddressPrefix(text, "velmor" + appId_ + "://" + callbackHost)) return true;
    return redirectURI_ && !redirectURI_->empty() && avoviHasAddressPrefix(text, getOwnBaseUrl());
}

// Judges the page shown at this moment, not the address being requested. With no page open the
// answer is false, so callers refuse.
bool KVAvoviViewKit::pageIsPlatforms() const {
    const auto& page = webViewController();
    return page && page->webview() && isPlatformHttpsURL(page->webview()->pageURL());
}

// The entry for URLs that reach the app from outside. Callbacks met inside the web view skip this
// source check and go to takeCallback once pageIsPlatforms has agreed.
bool KVAvoviViewKit::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    // From outside the app only an IM app the system names may answer.
    if (!ZKApiReplyGate::isNamedPeerSource(sourceApplication)) {
        if (canHandleOpenURL(url)) Log::info(kAvoviLogTag, "callback refused: not from a named IM app");
        return false;
    }
    return takeCallback(url);
}

// Matches a callback to its waiting attempt and reports the result. It returns false when the URL
// is not ours, no attempt is waiting, there are no parameters, or the serial is unknown; in that
// last case the page has already been closed or its script queued.
bool KVAvoviViewKit::takeCallback(const NSURL& url) {
    if (!canHandleOpenURL(url) || !loginDict_ || loginDict_->empty()) return false;
    // Parameters are read from the fragment when it has text, otherwise from the query; the two
    // are not merged.
    const std::string paramText = url.hasFragment() && !url.fragment().empty() ? url.fragment() : url.query();
    const auto parsed = parseURLParams(paramText);
    if (!parsed || parsed->empty()) return false;
    const auto& params = *parsed;
    const auto cb = avoviParam(params, "cb");
    if (cb && avoviIsScriptIdentifier(*cb) && pageIsPlatforms()) {
        Value json = Value::object();
        for (const auto& [key, value] : params) json[key] = value;
        // The parameters are passed to the page function as one JSON object, so their quotes and
        // line breaks are escaped. The replace handler swaps invalid UTF-8, which percent-decoding
        // can produce, for a substitute character where dump() would otherwise throw.
        const std::string script = *cb + "(" + json.dump(4, ' ', false, Value::error_handler_t::replace) + ")";
        // Held weakly because the block runs later, when this view may be gone; the script is then
        // simply dropped.
        const Weak<KVAvoviViewKit> weak = weakSelf<KVAvoviViewKit>();
        DispatchQueue::main()->async([weak, script] {
            if (auto self = weak.lock()) self->doJsFun(script);
        });
    } else {
        if (cb) Log::info(kAvoviLogTag, "callback script refused");
        doClose();
    }
    // A missing serial becomes empty text. startBrowserMode never records an empty serial, so such
    // a callback finds no attempt.
    const std::string serial = avoviParam(params, "serial").value_or("");
    const auto attempt = loginDict_->find(serial);
    if (attempt == loginDict_->end()) return false;
    // Copied out because erasing the entry invalidates the iterator. Erasing before the outcome is
    // told makes an attempt answerable once: a repeated callback with the same serial returns
    // false.
    const std::string tokenKey = attempt->second.tokenKey;
    loginDict_->erase(attempt);
    if (const auto token = avoviParam(params, "access_token")) {
        accessToken_ = KwApiTool::decodeAccessToken(*token, tokenKey);
        // The callback's open id proves nothing: the session looks it up
        // with the token, which only the platform can confirm.
        openId_.reset();
        expirationDate_ = avoviExpiry(params, true);
        // A decode that yields nothing and a negative lifetime both end as a failure, with the
        // partial token data wiped before the delegate is called.
        if (accessToken_ && !accessToken_->empty() && expirationDate_) {
            reportSuccess(serial);
        } else {
            cleanUp();
            reportFailure(NSError::make(kAvoviErrorDomain, kAvoviExpiredCode, "the token is unusable"), serial);
        }
        return true;
    }
    const auto error = avoviParam(params, "error");
    // The service asks for browser mode instead, so no failure is reported here; a new attempt is
    // started with a new key and without extra parameters.
    if (error && *error == "service_disabled_use_browser") {
        openWithSafari();
        return true;
    }
    // A null error tells the delegate that the user refused. That holds when there is no
    // "error_code" and "error" is absent or "access_denied"; "error=access_denied" alone gives
    // null, but with an "error_code" beside it an NSError is sent.
    const bool refused = !avoviParam(params, "error_code") && (!error || *error == "access_denied");
    reportFailure(refused ? nullptr : NSError::make("", 0, ""), serial);
    return true;
}

// Values are escaped but keys are written as they are, so keys must already be fit for a URL.
// Parameters that are not an object leave the base address without a "?".
std::string KVAvoviViewKit::generateUrlString(const std::string& base, const Value& params) {
    if (!params.is_object()) return base;
    std::vector<std::string> pairs;
    for (const auto& [key, value] : params.items()) {
        pairs.push_back(key + "=" + NSStringURLExtend::stringByEncodeUrl(avoviValueText(value)));
    }
    return base + "?" + str::join(pairs, "&");
}

std::optional<std::map<std::string, std::string>> KVAvoviViewKit::parseURLParams(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::map<std::string, std::string> params;
    for (const auto& part : str::components(*text, "&")) {
        const auto pieces = str::components(part, "=");
        if (pieces.size() < 2) continue;
        // Parts without "=" are skipped and a repeated key keeps its last value: "a=1&b&a=%32"
        // gives just a = "2". A value that cannot be percent-decoded is kept in its raw form.
        params[pieces[0]] = str::percentDecode(pieces[1]).value_or(pieces[1]);
    }
    return params;
}

// takeCallback does not close the page itself when it queues a script, because the function has to
// run in the page while it is still open; the close follows here.
void KVAvoviViewKit::doJsFun(const std::string& script) {
    if (auto page = webViewController(); page && page->webview()) page->webview()->evaluateJavaScript(script);
    doClose();
}

void KVAvoviViewKit::setAuthorData(const std::string& appId, const std::optional<std::string>& redirectURI,
                                   const std::vector<std::string>& permissions) {
    appId_ = appId;
    redirectURI_ = redirectURI;
    permissions_ = permissions;
}

// Beyond the token data that cleanUp drops, this forgets the redirect and the permissions, so the
// next open falls back to the web site address and sends no scope of its own. The app id, the
// login delegate and the waiting attempts stay.
void KVAvoviViewKit::clearData() {
    accessToken_.reset();
    openId_.reset();
    errorUrl_.reset();
    expirationDate_.reset();
    nevavoviDelegate_.reset();
    permissions_.clear();
    redirectURI_.reset();
}

void KVAvoviViewKit::cleanUp() {
    accessToken_.reset();
    openId_.reset();
    expirationDate_.reset();
}

void KVAvoviViewKit::openWithUrl(const std::string& url, const std::string& title, Weak<KWWebViewKitDelegate> delegate) {
    // An old token left in place would make webViewKitDidFinishedWithError report the new attempt
    // as a success.
    cleanUp();
    // The page it replaces was not closed by the user: it reports nothing.
    if (const auto& page = webViewController()) page->setDelegate({});
    KWWebViewKit::openWithUrl(url, title, std::move(delegate));
}

// On iOS, canOpenURL also answers no for a scheme the app has not declared in its property list,
// so false does not prove that the browser is missing.
bool KVAvoviViewKit::isNewZKBrowserInstall() {
    const auto url = NSURL::URLWithString("mzkbrowser://");
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}

bool KVAvoviViewKit::isOldZKBrowserInstall() {
    const auto url = NSURL::URLWithString("vyrbrowser://");
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}

// --- outcomes ---

void KVAvoviViewKit::reportSuccess(const std::string& serial) {
    // Recorded before the delegate is called, so that if the delegate closes the view in response,
    // the finish handler already knows that this serial was told.
    reportedSerial_ = serial;
    if (auto delegate = loginDelegate_.lock()) delegate->loginViewKitDidSucceedLogin(*this, serial);
}

void KVAvoviViewKit::reportFailure(const Ref<NSError>& error, const std::string& serial) {
    if (auto delegate = loginDelegate_.lock()) delegate->loginViewKitDidFailuredWithError(*this, error, serial);
}

void KVAvoviViewKit::refuseForeignHandOver() {
    Log::warning(kAvoviLogTag, "token hand-over refused: not from the platform's page");
    failAttempt(NSError::make(kAvoviErrorDomain, kAvoviForeignPageCode, "the token came from another page"));
}

void KVAvoviViewKit::failAttempt(const Ref<NSError>& error) {
    cleanUp();
    // The attempt is over: its outcome is told now and not again at the close.
    const std::string serial = serial_;
    // A callback that arrives late with this serial then finds no attempt and cannot turn the
    // failure into a sign-in.
    if (loginDict_) loginDict_->erase(serial);
    reportedSerial_ = serial;
    reportFailure(error, serial);
    doClose();
}

void KVAvoviViewKit::takeTokenRedirect(const std::string& url) {
    auto params = NSStringURLExtend::dictionaryByParseUrlFromSeparator(url, "#");
    if (params.empty()) params = NSStringURLExtend::dictionaryByParseUrlFromSeparator(url, "?");
    // Worked out before anything is stored, so a token with a negative lifetime never reaches
    // accessToken_.
    expirationDate_ = avoviExpiry(params, false);
    if (!expirationDate_) {
        Log::warning(kAvoviLogTag, "token hand-over refused: the token has expired");
        failAttempt(NSError::make(kAvoviErrorDomain, kAvoviExpiredCode, "the token has expired"));
        return;
    }
    accessToken_ = avoviParam(params, "access_token");
    openId_ = avoviParam(params, "openid");
    encryToken_ = avoviParam(params, "encrytoken");
    payToken_ = avoviParam(params, "pay_token");
    // What remains goes to passData_ as extra data. "pay_token" is not in this list, so it ends up
    // both in payToken_ and in passData_.
    for (const char* key : {"access_token", "openid", "expires_in", "encrytoken", "page_type", "auth_time", "state"}) {
        params.erase(key);
    }
    passData_ = Value::object();
    for (const auto& [key, value] : params) passData_[key] = value;
}

void KVAvoviViewKit::webViewKitDidFinishedWithError(KWWebViewKit&, const Ref<NSError>& error) {
    // Keeps this object alive to the end of the method, since the delegate may release its own
    // reference while it is being told the outcome.
    const Ref<KVAvoviViewKit> keep = selfRef<KVAvoviViewKit>();
    // A browser-mode success was told by its callback already.
    const bool told = reportedSerial_ && *reportedSerial_ == serial_;
    if (!told) {
        // A usable token counts as success even if the page finished with an error. Without one, a
        // user's cancel is passed on as a null error.
        if (accessToken_ && !accessToken_->empty() && expirationDate_) {
            reportSuccess(serial_);
        } else {
            reportFailure(isUserCancel_ ? nullptr : error, serial_);
        }
    }
    isUserCancel_ = false;
    doClose();
}

void KVAvoviViewKit::webViewKitDidLoadWithContentError(KWWebViewKit&, const Ref<NSError>&) {
    Log::debug(kAvoviLogTag, "loginKit didLoadWithContentError");
}

void KVAvoviViewKit::webViewKitDidLoadWithNetworkError(KWWebViewKit&, const Ref<NSError>& error) {
    reportFailure(error, serial_);
}

// Returning true lets the page load and false stops it. The order of the tests matters: the
// address opened here passes first, then come the token redirect, the app's own callback, the
// cancel address and the browser hint; other addresses load normally.
std::optional<bool> KVAvoviViewKit::webViewKitShouldStartLoadWithRequest(KWWebViewKit&, const NSURLRequest& request,
                                                                        UIWebViewNavigationType) {
    const std::string url = request.URLString();
    if (url.empty()) return false;
    if (url == requestUrl()) return true;
    if (redirectURI_ && !redirectURI_->empty() && avoviHasAddressPrefix(url, kAvoviRedirectScheme + *redirectURI_)) {
        // Any page shown in the view can navigate to this address, so a token is accepted only
        // while the platform's own https page is showing. Otherwise the attempt fails with -2.
        if (!pageIsPlatforms()) {
            refuseForeignHandOver();
            return false;
        }
        // A redirect without a token just closes the page, which leaves the outcome to the finish
        // handler.
        if (str::contains(url, "access_token")) takeTokenRedirect(url);
        doClose();
        return false;
    }
    if (auto parsed = NSURL::URLWithString(url); parsed && canHandleOpenURL(*parsed)) {
        if (pageIsPlatforms()) {
            takeCallback(*parsed);
        } else {
            refuseForeignHandOver();
        }
        return false;
    }
    if (url == "velmor" + appId_ + "://cancel") {
        // Must be set before the close, because the finish handler reads it to report a null error
        // and then resets it.
        isUserCancel_ = true;
        doClose();
        return false;
    }
    if (!str::hasPrefix(url, kAvoviBrowserHint)) return true;
    const auto params = NSStringURLExtend::dictionaryByParseUrlFromSeparator(url, "?");
    if (str::contains(url, "redir")) errorUrl_ = avoviParam(params, "redir");
    const bool started = startBrowserMode(extraParams_);
    // "fall_to_wv=1" keeps the sign-in in the web view: the ordinary authorize page is loaded
    // again, marked with "browser_error", whether or not browser mode could start.
    if (avoviParam(params, "fall_to_wv") == std::optional<std::string>("1")) {
        isBrowserError_ = true;
        openWithExtraParams(extraParams_);
        return false;
    }
    // Only the platform's own pages are shown for it.
    if (errorUrl_ && isPlatformHttpsURL(*errorUrl_)) {
        loadReqURL(*errorUrl_, kAvoviErrorTitle, Weak<KWWebViewKitDelegate>(weakSelf<KVAvoviViewKit>()));
        return false;
    }
    if (errorUrl_) Log::info(kAvoviLogTag, "error page refused: not the platform's");
    // Reached when browser mode could not start and there was no error page to show, so the
    // delegate is told now and the page closed.
    if (!started) {
        reportFailure(NSError::make(kAvoviErrorDomain, kAvoviNoSchemeCode, "the app's own URL scheme is not declared"),
                      serial_);
        doClose();
        return false;
    }
    return !errorUrl_;
}

std::optional<bool> KVAvoviViewKit::webViewKitShouldAutorotateToInterfaceOrientation(
    KWWebViewKit&, UIInterfaceOrientation orientation) {
    auto delegate = loginDelegate_.lock();
    // A delegate that is gone and one that returns nothing are treated alike: the view rotates.
    const auto answer =
        delegate ? delegate->loginViewKitShouldAutorotateToInterfaceOrientation(*this, orientation) : std::nullopt;
    return answer.value_or(true);
}

std::optional<UIInterfaceOrientationMask> KVAvoviViewKit::supportedInterfaceOrientationsWithWebkit(KWWebViewKit&) {
    auto delegate = loginDelegate_.lock();
    const auto answer = delegate ? delegate->supportedInterfaceOrientationsWithLoginWebkit(*this) : std::nullopt;
    // With no opinion from the delegate all orientations are allowed, in keeping with the rotate
    // default of the two methods beside this one.
    return answer.value_or(UIInterfaceOrientationMaskAll);
}

std::optional<bool> KVAvoviViewKit::shouldAutorotateWithWebkit(KWWebViewKit&) {
    auto delegate = loginDelegate_.lock();
    const auto answer = delegate ? delegate->shouldAutorotateWithLoginWebkit(*this) : std::nullopt;
    return answer.value_or(true);
}
