#pragma once
// The general page screen with the page bridge and its share functions, for
// the esports site's pages (the bridge only on the maker's hosts).
#include "web/OVHostHtmlVC.h"

class OVFillJSHtmlVC : public OVHostHtmlVC {
public:
    void webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) override;
};
