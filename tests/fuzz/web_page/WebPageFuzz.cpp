// Pages from the network: any bytes give a page with a document, its
// attributed text and a working document model, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "uikit/NSMutableAttributedString.h"
#include "web/HtmlAttributedText.h"
#include "web/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    auto page = WebPage::create(html, "http://fuzz.test/dir/page?x=1", "agent", {});
    const HtmlNode* body = page->document().body();
    auto text = HtmlAttributedText::fromNode(body ? *body : page->document().root(), page->url());
    if (!text) __builtin_trap();
    for (const auto& script : page->document().scripts()) {
        HtmlAttributedText::resolveURL(script.source, page->url());
    }
    // The document model over whatever was parsed.
    ScriptResult result = page->evaluate(
        "var t = document.title; document.title = t + '!';"
        "var e = document.getElementById('a'); if (e) { e.textContent = e.getAttribute('href') + e.innerText; }"
        "document.body.textContent.length + location.pathname");
    if (page->scriptContext() && !result.ok()) __builtin_trap();
    return 0;
}
