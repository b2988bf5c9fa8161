#include "web/OVFillJSHtmlVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVFillJSHtmlVC);

void OVFillJSHtmlVC::webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) {
    installBridgeIfTrusted(webView, context);
}
