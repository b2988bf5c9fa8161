// Pages from the network: any bytes give a page with a document, its
// attributed text and a working document model, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "uikit/NSMutableAttributedString.h"
#include "web/HtmlAttributedText.h"
#include "web/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // However many endless scripts a page holds, they share one short budget.
    static const bool shortBudget = (WebPage::setScriptBudgetSeconds(0.02), true);
    (void)shortBudget;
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
    // Then the page's own scripts, which may undo the document model.
    for (const auto& script : page->document().scripts()) {
        if (script.source.empty()) page->runPageScript(script.code, "fuzz");
    }
    if (page->scriptsStopped() && page->runPageScript("1", "fuzz").ok()) __builtin_trap();
    return 0;
}
