#pragma once
// What a web page controller tells its kit. Every method is optional; a
// question answers none when the kit has no opinion.
#include <optional>

#include "core/NSObject.h"
#include "network/http/NSURLRequest.h"
#include "uikit/UIOrientation.h"
#include "web/UIWebView.h"

class KWWebViewController;
class NSError;

class KWWebViewControllerDelegate {
public:
    virtual ~KWWebViewControllerDelegate() = default;
    // Sent once per page, with the last load error or null.
    virtual void webViewControllerDidCloseWithLastError(KWWebViewController& /*page*/, const Ref<NSError>& /*error*/) {}
    virtual void webViewControllerDidFailLoadWithError(KWWebViewController& /*page*/, const Ref<NSError>& /*error*/) {}
    virtual std::optional<bool> webViewControllerShouldStartLoadWithRequest(KWWebViewController& /*page*/,
                                                                            const NSURLRequest& /*request*/,
                                                                            UIWebViewNavigationType /*type*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> webViewControllerShouldAutorotateToInterfaceOrientation(
        KWWebViewController& /*page*/, UIInterfaceOrientation /*orientation*/) {
        return std::nullopt;
    }
    virtual std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithWebVC(
        KWWebViewController& /*page*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> shouldAutorotateWithWebVC(KWWebViewController& /*page*/) { return std::nullopt; }
};
