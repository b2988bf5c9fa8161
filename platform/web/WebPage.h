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
#include <functional>
#include <memory>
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

    ScriptResult evaluate(const std::string& code, const std::string& sourceName = "page");
    // Stops the timers and drops the script context.
    void close();

    static constexpr std::size_t kWebPageMaximumHtmlBytes = 2u * 1024u * 1024u;

private:
    WebPage() = default;
    void installDocumentModel();
    void scheduleTimer(int id, double seconds, bool repeat);
    void fireTimer(int id, double seconds, bool repeat);
    void postToMain(std::function<void(WebPage&)> work);

    std::string url_;
    std::string userAgent_;
    std::unique_ptr<HtmlDocument> document_;
    std::unique_ptr<ScriptContext> context_;
    Callbacks callbacks_;
    std::set<int> activeTimers_;
    bool closed_ = false;
};
