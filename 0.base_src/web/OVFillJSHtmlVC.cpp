/*
 * Registers a page screen and its router builder, which fills in only the address, and offers the
 * bridge for each script context the web view reports.
 */
#include "web/OVFillJSHtmlVC.h"

#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"

OV_REGISTER_CLASS(OVFillJSHtmlVC);

namespace {
OV_JUMP_SCREEN_BUILDER(OVFillJSHtmlVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVFillJSHtmlVC>();
    screen->setUrlStr(request.text("urlStr"));
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

void OVFillJSHtmlVC::webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) {
    installBridgeIfTrusted(webView, context);
}
