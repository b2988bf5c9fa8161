#pragma once
// What a web view kit tells its owner. Every method is optional; a question
// answers none when the owner has no opinion (then: load it, rotate, every
// orientation).
#include <optional>

#include "core/NSObject.h"
#include "network/http/NSURLRequest.h"
#include "uikit/UIOrientation.h"
#include "web/UIWebView.h"

class KWWebViewKit;
class NSError;

class KWWebViewKitDelegate {
public:
    virtual ~KWWebViewKitDelegate() = default;
    // The page's window closed; its last load error, or null.
    virtual void webViewKitDidFinishedWithError(KWWebViewKit& /*kit*/, const Ref<NSError>& /*error*/) {}
    // A load that was cancelled past its retries.
    virtual void webViewKitDidLoadWithContentError(KWWebViewKit& /*kit*/, const Ref<NSError>& /*error*/) {}
    // Any other failed load; the window stays open.
    virtual void webViewKitDidLoadWithNetworkError(KWWebViewKit& /*kit*/, const Ref<NSError>& /*error*/) {}
    virtual std::optional<bool> webViewKitShouldStartLoadWithRequest(KWWebViewKit& /*kit*/,
                                                                     const NSURLRequest& /*request*/,
                                                                     UIWebViewNavigationType /*type*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> webViewKitShouldAutorotateToInterfaceOrientation(KWWebViewKit& /*kit*/,
                                                                                 UIInterfaceOrientation /*o*/) {
        return std::nullopt;
    }
    virtual std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithWebkit(KWWebViewKit& /*kit*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> shouldAutorotateWithWebkit(KWWebViewKit& /*kit*/) { return std::nullopt; }
};
