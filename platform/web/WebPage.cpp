/*
 * Joins a parsed HTML document to a script context, so page scripts can read and change it through
 * a small browser-like object model. create fills in the page, exports native functions and runs
 * an embedded script that wraps them as window, document, location and storage. Navigation, alerts
 * and change notices travel back through postToMain. Timers go out through setTimer and
 * scheduleTimer and return by the main queue to fireTimer, which re-enters the script under
 * runOnBudget. An id in activeTimers_ marks a timer as live; closed_, scriptsStopped_ and
 * suspended_ decide whether a due one runs.
 */
#include "web/WebPage.h"

#include <algorithm>
#include <chrono>

#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "web/HtmlAttributedText.h"
#include "web/WebStorage.h"

namespace {

// Browsers clamp timers the same way; it also keeps a self-rescheduling
// zero-delay timer from holding the virtual clock at one instant.
constexpr double kWebPageMinimumTimerSeconds = 0.004;
// Limits the ids in activeTimers_, which include running intervals and timers waiting for the page
// to resume. Once it is reached, the native setTimer fails.
constexpr std::size_t kWebPageMaximumTimers = 1000;

// The document model, written in script over the page's native functions.
// The native object is taken into the closure and removed from the global
// scope, so page scripts reach the document only through these objects.
constexpr const char* kWebPageDocumentModel = R"JS(
(function (global) {
  var page = global.__ovPage;
  delete global.__ovPage;
  function text(v) { return v === undefined || v === null ? '' : String(v); }
  global.window = global;
  global.self = global;
  function Element(id) { this.id = id; this.style = {}; }
  function textProperty(get, set) { return { get: get, set: set, enumerable: true }; }
  var elementText = textProperty(function () { return page.elementText(this.id); },
                                 function (v) { page.setElementText(this.id, text(v)); });
  Object.defineProperty(Element.prototype, 'textContent', elementText);
  Object.defineProperty(Element.prototype, 'innerText', elementText);
  // Markup set from script is shown as text: it is never parsed into the page.
  Object.defineProperty(Element.prototype, 'innerHTML', elementText);
  Element.prototype.getAttribute = function (name) {
    var v = page.elementAttribute(this.id, text(name));
    return v === undefined ? null : v;
  };
  var body = { style: {} };
  Object.defineProperty(body, 'textContent', textProperty(function () { return page.bodyText(); },
                                                          function (v) { page.setBodyText(text(v)); }));
  Object.defineProperty(body, 'innerText', Object.getOwnPropertyDescriptor(body, 'textContent'));
  var document = {
    body: body,
    documentElement: { style: {} },
    getElementById: function (id) { id = text(id); return page.elementExists(id) ? new Element(id) : null; }
  };
  Object.defineProperty(document, 'title', textProperty(function () { return page.title(); },
                                                        function (v) { page.setTitle(text(v)); }));
  global.document = document;
  var location = {
    assign: function (url) { page.navigate(text(url)); },
    replace: function (url) { page.navigate(text(url)); },
    reload: function () { page.navigate(page.locationPart('href')); },
    toString: function () { return page.locationPart('href'); }
  };
  ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash'].forEach(function (part) {
    Object.defineProperty(location, part, { get: function () { return page.locationPart(part); }, enumerable: true });
  });
  Object.defineProperty(location, 'href', textProperty(function () { return page.locationPart('href'); },
                                                       function (v) { page.navigate(text(v)); }));
  Object.defineProperty(global, 'location', { get: function () { return location; },
                                              set: function (v) { page.navigate(text(v)); } });
  document.location = location;
  Object.defineProperty(document, 'domain', {
    get: function () { return page.domain(); },
    set: function (v) { if (!page.setDomain(text(v))) throw new Error('SecurityError: the domain is not this page\'s'); },
    enumerable: true
  });
  var storage = null;
  if (page.hasStorage()) {
    storage = {
      getItem: function (k) { var v = page.storageGet(text(k)); return v === undefined ? null : v; },
      setItem: function (k, v) { if (!page.storageSet(text(k), text(v))) throw new Error('QuotaExceededError'); },
      removeItem: function (k) { page.storageRemove(text(k)); },
      clear: function () { page.storageClear(); },
      key: function (i) { var v = page.storageKey(Number(i) || 0); return v === undefined ? null : v; }
    };
    Object.defineProperty(storage, 'length', { get: function () { return page.storageLength(); } });
  }
  Object.defineProperty(global, 'localStorage', { get: function () { return storage; }, enumerable: true });
  global.alert = function (message) { page.alert(text(message)); };
  global.navigator = { userAgent: page.userAgent() };
  global.console = { log: function () {}, error: function () {}, warn: function () {} };
  var timers = {};
  var nextTimer = 1;
  function addTimer(fn, delay, repeat, args) {
    var id = nextTimer++;
    timers[id] = { fn: fn, args: args };
    page.setTimer(id, Number(delay) || 0, repeat);
    return id;
  }
  global.setTimeout = function (fn, delay) { return addTimer(fn, delay, false, [].slice.call(arguments, 2)); };
  global.setInterval = function (fn, delay) { return addTimer(fn, delay, true, [].slice.call(arguments, 2)); };
  global.clearTimeout = global.clearInterval = function (id) { delete timers[id]; page.clearTimer(Number(id) || 0); };
  global.__ovFireTimer = function (id, repeat) {
    var timer = timers[id];
    if (!timer) return;
    if (!repeat) delete timers[id];
    if (typeof timer.fn === 'function') timer.fn.apply(global, timer.args);
  };
})(this);
)JS";

double& webPageScriptBudgetSetting() {
    static double seconds = WebPage::kWebPageDefaultScriptBudgetSeconds;
    return seconds;
}

std::string webPageText(const std::vector<Value>& arguments, std::size_t index) {
    if (index >= arguments.size() || !arguments[index].is_string()) return "";
    return arguments[index].get<std::string>();
}

}  // namespace

std::shared_ptr<WebPage> WebPage::create(std::string_view html, std::string url, std::string userAgent,
                                         Callbacks callbacks) {
    // The shared pointer must own the page before installDocumentModel runs: weak_from_this gives
    // an empty pointer otherwise, and every native would answer that the page is gone. The private
    // constructor rules out std::make_shared.
    std::shared_ptr<WebPage> page(new WebPage());
    page->url_ = std::move(url);
    page->userAgent_ = std::move(userAgent);
    page->callbacks_ = std::move(callbacks);
    page->budgetLeft_ = scriptBudgetSeconds();
    page->document_ = HtmlDocument::parse(html.substr(0, std::min(html.size(), kWebPageMaximumHtmlBytes)));
    // 32u << 20 is 33,554,432 bytes of script memory. The time limit given here covers the
    // document model's own set-up; evaluate and runOnBudget set theirs before each run.
    page->context_ = ScriptContext::create(ScriptContext::Mode::WithNatives,
                                           {.memoryBytes = 32u << 20, .timeLimitSeconds = kWebPageEvaluateLimitSeconds});
    // Needed before the model is installed: its script asks hasStorage once, while it is being
    // built, and without an origin window.localStorage stays null for the life of the page. The
    // user agent is read at that moment too.
    page->origin_ = WebStorage::originOf(page->url_);
    // Lower case to match setDomain, which lowers what it is asked for. An address that does not
    // parse leaves domain_ empty, and setDomain then refuses all requests.
    if (auto parsed = NSURL::URLWithString(page->url_)) page->domain_ = str::lowercase(parsed->host());
    if (page->context_) page->installDocumentModel();
    return page;
}

WebPage::~WebPage() { close(); }

double WebPage::scriptBudgetSeconds() { return webPageScriptBudgetSetting(); }

void WebPage::setScriptBudgetSeconds(double seconds) { webPageScriptBudgetSetting() = std::max(0.0, seconds); }

// Can be called more than once, and the destructor calls it too. Blocks already on the main queue
// are not withdrawn; they find closed_ set, or the page released, and do nothing. The document and
// address stay readable.
void WebPage::close() {
    closed_ = true;
    activeTimers_.clear();
    waitingTimers_.clear();
    context_.reset();
}

// Sets the limit on each call because runOnBudget leaves the page's remaining budget on the same
// context. The time used is not taken from budgetLeft_, and the call still works after the page's
// own scripts were stopped.
ScriptResult WebPage::evaluate(const std::string& code, const std::string& sourceName) {
    if (!context_) return ScriptResult::failure("the page has no script context");
    context_->setTimeLimitSeconds(kWebPageEvaluateLimitSeconds);
    return context_->evaluate(code, sourceName);
}

ScriptResult WebPage::runPageScript(const std::string& code, const std::string& sourceName) {
    return runOnBudget([&](ScriptContext& context) { return context.evaluate(code, sourceName); });
}

// Runs one piece of page script with the rest of the budget as its time limit, then subtracts the
// real time it took. With 1.0 second left, a script that takes 0.3 leaves 0.7, which is the next
// one's limit. The run that uses up the budget still returns its own result; the ones after it
// fail without running.
ScriptResult WebPage::runOnBudget(const std::function<ScriptResult(ScriptContext&)>& run) {
    if (!context_) return ScriptResult::failure("the page has no script context");
    if (scriptsStopped_) return ScriptResult::failure("the page spent its script time");
    context_->setTimeLimitSeconds(budgetLeft_);
    const auto started = std::chrono::steady_clock::now();
    ScriptResult result = run(*context_);
    budgetLeft_ -= std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (budgetLeft_ <= 0) stopScripts();
    return result;
}

// Ends the page's scripts for good, since nothing sets scriptsStopped_ back. The context is kept
// so that evaluate goes on working. The budget is set to exactly 0 because the last run may have
// overshot it, and the early return keeps the log to one entry per page.
void WebPage::stopScripts() {
    budgetLeft_ = 0;
    if (scriptsStopped_) return;
    scriptsStopped_ = true;
    activeTimers_.clear();
    waitingTimers_.clear();
    Log::info("web", "a page spent its script time: its scripts and timers stop");
}

void WebPage::setSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    suspended_ = suspended;
    if (suspended_ || closed_) return;
    // What came due meanwhile fires now, each timer once, then keeps its interval.
    std::map<int, TimerSpec> waiting;
    waiting.swap(waitingTimers_);
    for (const auto& [id, spec] : waiting) {
        // Only the first delay is shortened to 0.004 seconds; spec keeps the real interval. A
        // 5-second interval fires about 4 milliseconds after the resume and then every 5 seconds.
        // If the page is suspended again before that, fireTimer puts it back in waitingTimers_.
        if (activeTimers_.count(id)) scheduleTimer(id, kWebPageMinimumTimerSeconds, spec);
    }
}

// Defers work to a later turn of the main queue, so a callback may close the page without pulling
// the context from under a running script. The closed_ check is made when the block runs, which
// drops navigation or alerts asked for just before close.
void WebPage::postToMain(std::function<void(WebPage&)> work) {
    std::weak_ptr<WebPage> weak = weak_from_this();
    DispatchQueue::main()->async([weak, work = std::move(work)] {
        if (auto page = weak.lock(); page && !page->closed_) work(*page);
    });
}

void WebPage::installDocumentModel() {
    // Natives hold the page weakly: the context lives inside the page.
    std::weak_ptr<WebPage> weak = weak_from_this();
    // Wraps each native so that it first locks the page, which also keeps the page alive until the
    // body returns. A strong capture would make a cycle, as the page owns the context that holds
    // the natives.
    auto with = [weak](auto body) {
        return [weak, body](const std::vector<Value>& args) -> ScriptResult {
            auto page = weak.lock();
            if (!page) return ScriptResult::failure("the page is gone");
            return body(*page, args);
        };
    };
    // Posts one notice per change, so a script that sets the title three times causes three
    // documentChanged calls.
    auto changed = [](WebPage& page) {
        page.postToMain([](WebPage& p) {
            if (p.callbacks_.documentChanged) p.callbacks_.documentChanged();
        });
    };
    ScriptMethods methods = {
        {"title", with([](WebPage& p, const std::vector<Value>&) {
             return ScriptResult::success(Value(p.document_->title()));
         })},
        {"setTitle", with([changed](WebPage& p, const std::vector<Value>& a) {
             p.document_->setTitle(webPageText(a, 0));
             changed(p);
             return ScriptResult::success();
         })},
        {"bodyText", with([](WebPage& p, const std::vector<Value>&) {
             const HtmlNode* body = p.document_->body();
             return ScriptResult::success(Value(body ? htmlCollapseWhitespace(body->textContent()) : ""));
         })},
        {"setBodyText", with([changed](WebPage& p, const std::vector<Value>& a) {
             if (HtmlNode* body = p.document_->body()) body->setTextContent(webPageText(a, 0));
             changed(p);
             return ScriptResult::success();
         })},
        {"elementExists", with([](WebPage& p, const std::vector<Value>& a) {
             return ScriptResult::success(Value(p.document_->elementById(webPageText(a, 0)) != nullptr));
         })},
        {"elementText", with([](WebPage& p, const std::vector<Value>& a) {
             const HtmlNode* node = p.document_->elementById(webPageText(a, 0));
             return ScriptResult::success(Value(node ? node->textContent() : ""));
         })},
        {"setElementText", with([changed](WebPage& p, const std::vector<Value>& a) {
             if (HtmlNode* node = p.document_->elementById(webPageText(a, 0))) {
                 node->setTextContent(webPageText(a, 1));
                 changed(p);
             }
             return ScriptResult::success();
         })},
        {"elementAttribute", with([](WebPage& p, const std::vector<Value>& a) {
             const HtmlNode* node = p.document_->elementById(webPageText(a, 0));
             auto value = node ? node->attribute(webPageText(a, 1)) : std::nullopt;
             return value ? ScriptResult::success(Value(*value)) : ScriptResult::success();
         })},
        {"locationPart", with([](WebPage& p, const std::vector<Value>& a) {
             std::string part = webPageText(a, 0);
             auto url = NSURL::URLWithString(p.url_);
             // The address itself is returned even when it cannot be parsed; the other parts are
             // then empty.
             if (part == "href" || !url) return ScriptResult::success(Value(part == "href" ? p.url_ : ""));
             std::string port = url->port() ? std::to_string(*url->port()) : "";
             std::string value;
             if (part == "protocol") value = url->scheme() + ":";
             if (part == "hostname") value = url->host();
             if (part == "host") value = url->host() + (port.empty() ? "" : ":" + port);
             if (part == "port") value = port;
             if (part == "pathname") value = url->encodedPath().empty() ? "/" : url->encodedPath();
             if (part == "search") value = url->hasQuery() && !url->query().empty() ? "?" + url->query() : "";
             if (part == "hash") value = url->hasFragment() && !url->fragment().empty() ? "#" + url->fragment() : "";
             return ScriptResult::success(Value(value));
         })},
        {"navigate", with([](WebPage& p, const std::vector<Value>& a) {
             std::string target = HtmlAttributedText::resolveURL(webPageText(a, 0), p.url_);
             p.postToMain([target](WebPage& page) {
                 if (page.callbacks_.navigate) page.callbacks_.navigate(target);
             });
             return ScriptResult::success();
         })},
        {"alert", with([](WebPage& p, const std::vector<Value>& a) {
             std::string message = webPageText(a, 0);
             p.postToMain([message](WebPage& page) {
                 if (page.callbacks_.alert) page.callbacks_.alert(message);
             });
             return ScriptResult::success();
         })},
        {"setTimer", with([](WebPage& p, const std::vector<Value>& a) {
             if (a.size() < 3 || !a[0].is_number_integer() || !a[1].is_number()) {
                 return ScriptResult::failure("bad timer");
             }
             if (p.scriptsStopped_) return ScriptResult::failure("the page spent its script time");
             if (p.activeTimers_.size() >= kWebPageMaximumTimers) return ScriptResult::failure("too many timers");
             // The script's delay is in milliseconds: 250 becomes 0.25 seconds, 0 is raised to
             // 0.004, and anything above 86,400,000 is cut to 86,400 seconds, one day.
             double seconds = std::max(kWebPageMinimumTimerSeconds, std::min(a[1].get<double>(), 86400000.0) / 1000);
             int id = a[0].get<int>();
             p.activeTimers_.insert(id);
             p.scheduleTimer(id, seconds, {seconds, a[2].is_boolean() && a[2].get<bool>()});
             return ScriptResult::success();
         })},
        {"clearTimer", with([](WebPage& p, const std::vector<Value>& a) {
             if (!a.empty() && a[0].is_number_integer()) {
                 // The block already queued is not taken back; it will find its id gone and stop.
                 // The document model counts ids upwards and does not reuse them, so that late
                 // block cannot fire a newer timer.
                 p.activeTimers_.erase(a[0].get<int>());
                 p.waitingTimers_.erase(a[0].get<int>());
             }
             return ScriptResult::success();
         })},
        {"userAgent", with([](WebPage& p, const std::vector<Value>&) {
             return ScriptResult::success(Value(p.userAgent_));
         })},
        {"domain", with([](WebPage& p, const std::vector<Value>&) { return ScriptResult::success(Value(p.domain_)); })},
        {"setDomain", with([](WebPage& p, const std::vector<Value>& a) {
             // Changes only domain_. Storage goes on using origin_, which create took from the
             // page's address, so choosing a parent domain does not switch the page to other
             // items.
             return ScriptResult::success(Value(p.setDomain(webPageText(a, 0))));
         })},
        {"hasStorage", with([](WebPage& p, const std::vector<Value>&) {
             return ScriptResult::success(Value(p.origin_.has_value()));
         })},
        {"storageGet", with([](WebPage& p, const std::vector<Value>& a) {
             auto value = p.origin_ ? WebStorage::shared().getItem(*p.origin_, webPageText(a, 0)) : std::nullopt;
             return value ? ScriptResult::success(Value(*value)) : ScriptResult::success();
         })},
        {"storageSet", with([](WebPage& p, const std::vector<Value>& a) {
             // False when the store turns the write down, which setItem in the document model
             // reports to the page as a thrown QuotaExceededError.
             const bool stored =
                 p.origin_ && WebStorage::shared().setItem(*p.origin_, webPageText(a, 0), webPageText(a, 1));
             return ScriptResult::success(Value(stored));
         })},
        {"storageRemove", with([](WebPage& p, const std::vector<Value>& a) {
             if (p.origin_) WebStorage::shared().removeItem(*p.origin_, webPageText(a, 0));
             return ScriptResult::success();
         })},
        {"storageClear", with([](WebPage& p, const std::vector<Value>&) {
             if (p.origin_) WebStorage::shared().clear(*p.origin_);
             return ScriptResult::success();
         })},
        {"storageKey", with([](WebPage& p, const std::vector<Value>& a) {
             // A negative index gets no value, and must be ruled out before the conversion to the
             // unsigned std::size_t.
             const bool valid = !a.empty() && a[0].is_number() && a[0].get<double>() >= 0;
             auto key = p.origin_ && valid ? WebStorage::shared().key(*p.origin_, a[0].get<std::size_t>()) : std::nullopt;
             return key ? ScriptResult::success(Value(*key)) : ScriptResult::success();
         })},
        {"storageLength", with([](WebPage& p, const std::vector<Value>&) {
             return ScriptResult::success(Value(p.origin_ ? WebStorage::shared().length(*p.origin_) : 0));
         })},
    };
    // The export must come first, as the model script picks the object up under this very name and
    // deletes it from the global scope. If either step fails the context is dropped, so no page
    // script runs against a half-built model.
    if (!context_->exportObject("__ovPage", methods)) {
        context_.reset();
        return;
    }
    ScriptResult installed = context_->evaluate(kWebPageDocumentModel, "document-model");
    if (!installed.ok()) {
        Log::warning("web", "document model failed: " + installed.error());
        context_.reset();
    }
}

// Checks against the current domain_, so an accepted call can only keep or shorten it: from
// shop.news.test to news.test is allowed, and going back is not.
bool WebPage::setDomain(const std::string& requested) {
    const std::string domain = str::lowercase(requested);
    if (domain.empty() || domain_.empty()) return false;
    if (domain == domain_) return true;
    // Only a parent domain with a dot of its own, and never for a numeric address.
    const bool numeric = domain_.find_first_not_of("0123456789.") == std::string::npos || str::contains(domain_, ":");
    // The added dot makes the match fall on a whole label: for shop.news.test, ews.test is
    // refused, and so is test, which has no dot.
    if (numeric || !str::contains(domain, ".") || !str::hasSuffix(domain_, "." + domain)) return false;
    domain_ = domain;
    return true;
}

void WebPage::scheduleTimer(int id, double delay, TimerSpec spec) {
    std::weak_ptr<WebPage> weak = weak_from_this();
    DispatchQueue::main()->after(delay, [weak, id, spec] {
        if (auto page = weak.lock()) page->fireTimer(id, spec);
    });
}

void WebPage::fireTimer(int id, TimerSpec spec) {
    if (closed_ || scriptsStopped_ || !context_ || !activeTimers_.count(id)) return;
    if (suspended_) {
        // The id stays in activeTimers_, so clearTimer still reaches it. An interval is not
        // rescheduled while it waits, so a long suspension leaves one firing per timer, not a
        // backlog.
        waitingTimers_[id] = spec;
        return;
    }
    if (spec.repeat) {
        // The next round is queued before the script runs, so a script that throws does not end
        // its interval, and one that clears it removes the id before that round comes due.
        scheduleTimer(id, spec.interval, spec);
    } else {
        // A one-shot gives up its place first, so its script can set a new timer even at the
        // limit.
        activeTimers_.erase(id);
    }
    ScriptResult result = runOnBudget(
        [id, &spec](ScriptContext& context) { return context.call("__ovFireTimer", {Value(id), Value(spec.repeat)}); });
    if (!result.ok()) Log::debug("web", "timer script failed: " + result.error());
}
