// The replies of the platform's share pages: each page ends by navigating to
// "velmor<app id>://<message>/<success|cancel|fail>?<query>".
#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "OpenApi/APIResponse.h"
#include "core/Log.h"
#include "OpenApi/VelmorOAuth.h"
#include "foundation/NSURL.h"
#include "network/http/NSURLRequest.h"
#include "foundation/StringUtil.h"

namespace {

// Pieces with exactly one "=": the key as it is, the value unescaped.
Value velmorSharePageQuery(const std::string& query) {
    Value json = Value::object();
    for (const auto& piece : str::components(query, "&")) {
        const auto equals = piece.find('=');
        if (equals == std::string::npos || piece.find('=', equals + 1) != std::string::npos) continue;
        const std::string value = piece.substr(equals + 1);
        json[piece.substr(0, equals)] = str::percentDecode(value).value_or(value);
    }
    return json;
}

}  // namespace

bool VelmorOAuth::sharePageShouldStartLoad(const NSURL& url, const std::function<void()>& closePage) {
    if (str::lowercase(url.scheme()) != str::lowercase("velmor" + appId_)) return true;
    if (closePage) closePage();
    const auto delegate = sessionDelegate();
    if (url.host().empty() || !delegate || !delegate->respondsToResponseDidReceived()) return false;
    const std::string path = url.path();
    std::int64_t code = 0;
    std::int32_t result = 0;
    if (path == "/success") {
        code = 0;
    } else if (path == "/cancel") {
        code = 2;
        result = 1;
    } else if (path == "/fail") {
        code = 12;
    } else {
        return false;
    }
    auto response = APIResponse::fromErrorCode(code);
    response->retCode = result;
    response->jsonResponse = velmorSharePageQuery(url.query());
    if (url.host() == "SendStory" && delegate->respondsToSendStoryResponse()) {
        delegate->sendStoryResponse(response);
    } else {
        delegate->responseDidReceived(response, url.host());
    }
    return false;
}

std::optional<bool> VelmorOAuth::webViewKitShouldStartLoadWithRequest(KWWebViewKit& kit, const NSURLRequest& request,
                                                                      UIWebViewNavigationType) {
    const auto url = NSURL::URLWithString(request.URLString());
    if (!url) return true;
    // A reply counts only from the platform's own pages; a page linked off
    // them cannot end the share.
    const auto& page = kit.webViewController();
    const std::string from = page && page->webview() ? page->webview()->pageURL() : std::string();
    if (str::lowercase(url->scheme()) == str::lowercase("velmor" + appId_) && !KWWebViewKit::isPlatformHttpsURL(from)) {
        Log::warning("VelmorOpenApi", "share-page reply refused: not from the platform's page");
        return false;
    }
    // Already on the main thread: the page is gone before the reply is told.
    return sharePageShouldStartLoad(*url, [&kit] { kit.doClose(); });
}
