#pragma once
// One loaded page: its document, its address and its script context with a
// small document model (document.title, document.body, getElementById with
// textContent/innerHTML/getAttribute, window.location, window.alert,
// setTimeout/setInterval on the run loop's clock, navigator.userAgent).
//
// What scripts ask of the world outside the page (navigation, alerts, a
// changed document) goes to the callbacks, always from a later turn of the
// main run loop, never while the script is still running. Timers stop when
// the page is closed or released.
//
// The page's own scripts (inline, fetched and timers) share one budget of
// real time per load, so no page holds the main thread longer than that in
// all. A page that spends it runs no more scripts and its timers are
// cancelled. While the page is suspended (not on screen) its timers wait and
// fire once it is resumed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "script/ScriptContext.h"
#include "web/HtmlDocument.h"

class WebPage : public std::enable_shared_from_this<WebPage> {
public:
    struct Callbacks {
        std::function<void(const std::string& url)> navigate;
        std::function<void(const std::string& message)> alert;
        std::function<void()> documentChanged;
    };

    // `html` larger than kWebPageMaximumHtmlBytes is cut there.
    static std::shared_ptr<WebPage> create(std::string_view html, std::string url, std::string userAgent,
                                           Callbacks callbacks);
    ~WebPage();

    const std::string& url() const { return url_; }
    HtmlDocument& document() { return *document_; }
    const HtmlDocument& document() const { return *document_; }
    // Null when the engine could not start; the page still shows.
    ScriptContext* scriptContext() { return context_.get(); }

    // Script from the app (its own per-run limit, outside the page's budget).
    ScriptResult evaluate(const std::string& code, const std::string& sourceName = "page");
    // One of the page's own scripts, run on the page's budget; an error
    // without running once the budget is spent.
    ScriptResult runPageScript(const std::string& code, const std::string& sourceName);
    // True once the page spent its script budget.
    bool scriptsStopped() const { return scriptsStopped_; }
    double scriptBudgetLeft() const { return budgetLeft_; }

    // Timers that come due while suspended fire after the page is resumed.
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }
    // Stops the timers and drops the script context.
    void close();

    // document.domain: the page's host, or a parent domain of it that a
    // script chose. False (unchanged) for anything else.
    const std::string& domain() const { return domain_; }
    bool setDomain(const std::string& domain);
    // The local-storage origin; none for pages without one (about:blank, files).
    const std::optional<std::string>& origin() const { return origin_; }

    static constexpr std::size_t kWebPageMaximumHtmlBytes = 2u * 1024u * 1024u;
    static constexpr double kWebPageDefaultScriptBudgetSeconds = 1.0;
    static constexpr double kWebPageEvaluateLimitSeconds = 1.0;
    // The budget pages created from now on get (tests shorten it).
    static double scriptBudgetSeconds();
    static void setScriptBudgetSeconds(double seconds);

private:
    WebPage() = default;
    void installDocumentModel();
    struct TimerSpec {
        double interval = 0;
        bool repeat = false;
    };
    ScriptResult runOnBudget(const std::function<ScriptResult(ScriptContext&)>& run);
    void stopScripts();
    void scheduleTimer(int id, double delay, TimerSpec spec);
    void fireTimer(int id, TimerSpec spec);
    void postToMain(std::function<void(WebPage&)> work);

    std::string url_;
    std::string userAgent_;
    std::string domain_;
    std::optional<std::string> origin_;
    std::unique_ptr<HtmlDocument> document_;
    std::unique_ptr<ScriptContext> context_;
    Callbacks callbacks_;
    std::set<int> activeTimers_;
    std::map<int, TimerSpec> waitingTimers_;  // came due while suspended
    double budgetLeft_ = kWebPageDefaultScriptBudgetSeconds;
    bool scriptsStopped_ = false;
    bool suspended_ = false;
    bool closed_ = false;
};
