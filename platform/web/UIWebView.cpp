/*
 * Turns an address or an HTML string into a scrollable stack of labels, link buttons and image
 * views. A load asks the delegate, stops the previous load, takes a new generation number and gets
 * the page's bytes from the network, the bundle or the caller. showPage then creates the page and
 * its first views, runScripts works through the scripts, and finishLoad rebuilds the views and
 * reports the end. Steps that run later carry their generation and do nothing once generation_ has
 * moved on. rebuildContent decides which blocks exist and in what order; layoutSubviews only
 * places them.
 */
#include "web/UIWebView.h"

#include <algorithm>

#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/webview/WebViewUserAgent.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/http/AnyReplySerializer.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/NSURLError.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "storage/NSUserDefaults.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "web/HtmlAttributedText.h"
#include "web/HtmlImageAttachment.h"
#include "web/WebBundleFile.h"
#include "web/WebPage.h"

namespace {

// Space at the left, right and top of the blocks: a view 320 wide gives them 320 - 2 * 12 = 296.
constexpr CGFloat kWebViewMargin = 12;
constexpr CGFloat kWebViewBlockSpacing = 8;
constexpr CGFloat kWebViewLinkHeight = 30;
// Stands in for each side the markup leaves out, separately: a width of 200 without a height gives
// 200 × 90.
constexpr CGFloat kWebViewDefaultImageSide = 90;
// Compared with contentViews_.size(), so the hidden title label counts too.
constexpr std::size_t kWebViewMaximumBlocks = 2000;
constexpr const char* kWebViewBlankURL = "about:blank";

// An empty address counts as the blank page, so that it is shown as an empty page and not reported
// as an unsupported URL.
bool webViewIsBlank(const std::string& url) { return url.empty() || url == kWebViewBlankURL; }

// A link block remembers where it leads.
class WebLinkButton : public UIButton {
public:
    // The tap handler reads this from the button that was tapped, so it needs no copy of the
    // address of its own.
    std::string href;
};

// One image block with the size the markup asked for; on a page scaled to
// fit, a picture the markup gave no size takes its own once it is there.
class WebImageBlockView : public UIImageView {
public:
    // The markup's size with missing sides filled in by the default, so both sides are above zero.
    CGSize wanted;
    // True only when the markup gave both sides; with just one, shownSize may still prefer the
    // picture's own size.
    bool sizedByMarkup = false;

    // With ownSize set and no size in the markup, a 640 × 320 picture is shown from 90 × 90 while
    // it loads and from 640 × 320 afterwards. A picture that reports an empty size keeps the
    // wanted one, so the layout never divides by a zero width.
    CGSize shownSize(bool ownSize) const {
        if (!ownSize || sizedByMarkup || !image()) return wanted;
        const CGSize own = image()->size();
        return own.width > 0 && own.height > 0 ? own : wanted;
    }
};

// A link whose text is empty or only white space shows its address, so that the button still has
// something to read and tap.
std::string webViewLinkText(const std::string& text, const std::string& href) {
    std::string collapsed = htmlCollapseWhitespace(text);
    return collapsed.empty() ? href : collapsed;
}

}  // namespace

UIWebView::UIWebView(const CGRect& frame) : UIView(frame) {}

// The transfer's callbacks hold the view weakly and would do nothing after this, but the transfer
// itself would go on without the cancel. The page is closed explicitly because it is held by a
// shared pointer.
UIWebView::~UIWebView() {
    if (operation_) operation_->cancel();
    if (page_) page_->close();
}

// The scroll view exists only from here on; rebuildContent and layoutSubviews use it without a
// null check.
void UIWebView::didInit() {
    UIView::didInit();
    scrollView_ = New<UIScrollView>(bounds());
    addSubview(scrollView_);
}

std::string UIWebView::userAgent() {
    // A stored but empty agent counts as not set.
    if (auto agent = NSUserDefaults::standardUserDefaults()->stringForKey("UserAgent"); agent && !agent->empty()) {
        return *agent;
    }
    return WebViewUserAgent::defaultUserAgent();
}

std::string UIWebView::pageURL() const { return page_ ? page_->url() : std::string(); }

std::string UIWebView::pageTitle() const { return page_ ? page_->document().title() : std::string(); }

ScriptContext* UIWebView::scriptContext() const { return page_ ? page_->scriptContext() : nullptr; }

ScriptResult UIWebView::evaluateJavaScript(const std::string& code) {
    if (!page_) return ScriptResult::failure("no page");
    return page_->evaluate(code, "evaluate");
}

// Strings come back bare, without JSON quotes; other values are written as compact JSON, so 3
// gives "3" and an object gives its braces and keys. Bytes that are not valid UTF-8 are replaced,
// since the default handler would throw.
std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& code) {
    ScriptResult result = evaluateJavaScript(code);
    if (!result.ok() || result.value().is_null()) return "";
    if (result.value().is_string()) return result.value().get<std::string>();
    return result.value().dump(-1, ' ', false, Value::error_handler_t::replace);
}

void UIWebView::loadRequest(const NSURLRequest& request) { navigate(request, UIWebViewNavigationType::Other); }

// The delegate is asked before stopLoading, so a refusal leaves the load in progress and the page
// shown as they were.
void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    NSURLRequest request(baseURL.empty() ? kWebViewBlankURL : baseURL);
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequest(*this, request, UIWebViewNavigationType::Other)) {
        return;
    }
    stopLoading();
    std::uint64_t generation = ++generation_;
    loading_ = true;
    request_ = request;
    setProgress(0.1);
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    Weak<UIWebView> weak = weakSelf<UIWebView>();
    // The page is shown in a later turn of the main queue, so the caller returns first. If the
    // load is stopped or replaced before then, the generation no longer matches and showPage drops
    // the HTML.
    DispatchQueue::main()->async([weak, html, request, generation] {
        if (auto self = weak.lock()) self->showPage(html, request.URLString(), request, generation, true);
    });
}

// request_ holds the address after redirects once a page is shown, so that one is fetched again.
// Before the first load there is nothing to repeat.
void UIWebView::reload() {
    if (request_) navigate(*request_, UIWebViewNavigationType::Reload);
}

// Raising the generation is what silences work that cannot be cancelled, such as blocks already in
// the main queue or a script chain waiting for its next fetch. The page shown, request_ and the
// progress stay as they are, and the delegate is not told.
void UIWebView::stopLoading() {
    if (operation_) {
        operation_->cancel();
        operation_.reset();
    }
    ++generation_;
    loading_ = false;
}

void UIWebView::goBack() {
    if (!canGoBack()) return;
    // The last history entry is the page shown, so the target is the one before it. With A, B, C
    // in the history, going back loads B and leaves A, B.
    NSURLRequest previous = history_[history_.size() - 2];
    if (auto d = delegate();
        d && !d->webViewShouldStartLoadWithRequest(*this, previous, UIWebViewNavigationType::BackForward)) {
        return;
    }
    // The entry is dropped only after the delegate has agreed; a refusal must leave the history
    // whole.
    history_.pop_back();
    stopLoading();
    std::uint64_t generation = ++generation_;
    loading_ = true;
    request_ = previous;
    setProgress(0.1);
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    // The target is already the last history entry, so it is not added again.
    startTransfer(previous, generation, false);
}

// The common way in for requests, reloads, link taps and script navigation. The request is taken
// by value because reload passes *request_, which is assigned again below.
void UIWebView::navigate(NSURLRequest request, UIWebViewNavigationType type) {
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequest(*this, request, type)) return;
    stopLoading();
    std::uint64_t generation = ++generation_;
    loading_ = true;
    request_ = request;
    setProgress(0.1);
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    // A reload shows an entry the history already has, so it adds none.
    startTransfer(std::move(request), generation, type != UIWebViewNavigationType::Reload);
}

// Chooses by address: blank pages need no transfer, file addresses go to the bundle, http and
// https go to the network, and the rest fail. The outcomes known at once are still posted to the
// main queue, so the delegate hears of them after webViewDidStartLoad and not inside the caller's
// own call.
void UIWebView::startTransfer(NSURLRequest request, std::uint64_t generation, bool addToHistory) {
    Weak<UIWebView> weak = weakSelf<UIWebView>();
    if (webViewIsBlank(request.URLString())) {
        DispatchQueue::main()->async([weak, request, generation, addToHistory] {
            if (auto self = weak.lock()) self->showPage("", kWebViewBlankURL, request, generation, addToHistory);
        });
        return;
    }
    if (WebBundleFile::isFileURL(request.URLString())) {
        startFileLoad(std::move(request), generation, addToHistory);
        return;
    }
    auto url = NSURL::URLWithString(request.URLString());
    if (!url || (url->scheme() != "http" && url->scheme() != "https")) {
        auto error = makeURLError(NSURLErrorUnsupportedURL, "unsupported URL", request.URLString());
        DispatchQueue::main()->async([weak, generation, error] {
            if (auto self = weak.lock()) self->failLoad(generation, error);
        });
        return;
    }
    // A request that brings its own user agent keeps it.
    if (!request.valueForHTTPHeaderField("User-Agent")) request.setValue(userAgent(), "User-Agent");
    auto operation = New<HTTPRequestOperation>(request);
    // Error pages are pages too: every status and content type is shown.
    operation->setResponseSerializer(AnyReplySerializer::make());
    operation->setCompletionBlockWithSuccess(
        [weak, generation, addToHistory](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            // The generation is checked before operation_ is touched: after a newer load has
            // begun, operation_ belongs to that load, and resetting it would leave the new
            // transfer impossible to cancel.
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            self->operation_.reset();
            // Progress moves in fixed steps: 0.1 at the start, 0.5 when the reply is in, 1.0 at
            // the end, whether the load succeeded or failed.
            self->setProgress(0.5);
            Bytes data = op->responseData();
            std::string html(data.begin(), data.end());
            NSURLRequest shown = op->request();
            const auto response = op->response();
            // After a redirect the reply's address differs from the one asked for. Relative links,
            // scripts and pictures must be resolved against the final one, which is also what the
            // history and request_ keep.
            if (response && !response->URLString().empty()) shown.setURLString(response->URLString());
            // A picture is shown as a page holding only that picture.
            if (response && str::lowercase(response->allHeaderFields().value("Content-Type").value_or("")).rfind(
                                "image/", 0) == 0) {
                // The bytes received are not used; the image block loads the picture by its
                // address. The address is escaped so that a quote or an ampersand in it cannot
                // break the attribute.
                html = "<!DOCTYPE html><html><body><img src=\"" + str::escapeHTML(shown.URLString()) +
                       "\"></body></html>";
            }
            self->showPage(html, shown.URLString(), shown, generation, addToHistory);
        },
        [weak, generation](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            self->operation_.reset();
            self->failLoad(generation, error);
        });
    // Kept so that stopLoading and the destructor can cancel the transfer.
    operation_ = operation;
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}

// Reads the file at once on the calling thread, but reports success or failure through the main
// queue like the other loads.
void UIWebView::startFileLoad(NSURLRequest request, std::uint64_t generation, bool addToHistory) {
    Weak<UIWebView> weak = weakSelf<UIWebView>();
    Ref<NSError> error;
    const auto path = WebBundleFile::bundlePathOfURL(request.URLString(), &error);
    const auto bytes = path ? NSFileManager::defaultManager().contentsAtPath(*path) : std::nullopt;
    if (!bytes) {
        // The address check fills in an error when it refuses; one is made here for the case where
        // it left none, such as an accepted path whose file cannot be read.
        if (!error) error = makeURLError(NSURLErrorFileDoesNotExist, "the file cannot be read", request.URLString());
        Log::info("web", "file page refused: " + error->localizedDescription());
        DispatchQueue::main()->async([weak, generation, error] {
            if (auto self = weak.lock()) self->failLoad(generation, error);
        });
        return;
    }
    DispatchQueue::main()->async([weak, html = std::string(bytes->begin(), bytes->end()), request, generation,
                                  addToHistory] {
        if (auto self = weak.lock()) self->showPage(html, request.URLString(), request, generation, addToHistory);
    });
}

// Replaces the current page: closes the old one, creates the new one, records the address, builds
// the first views, and only then lets scripts run. The page's text is thus on screen without
// waiting for slow scripts.
void UIWebView::showPage(const std::string& html, const std::string& url, NSURLRequest request,
                         std::uint64_t generation, bool addToHistory) {
    if (generation != generation_) return;
    if (page_) page_->close();
    Weak<UIWebView> weak = weakSelf<UIWebView>();
    WebPage::Callbacks callbacks;
    // The view owns the page and the page owns these callbacks, so they hold the view weakly; a
    // strong reference would keep both alive for ever. Script navigation goes through navigate, so
    // the delegate can refuse it.
    callbacks.navigate = [weak](const std::string& target) {
        if (auto self = weak.lock()) self->navigate(NSURLRequest(target), UIWebViewNavigationType::Other);
    };
    callbacks.alert = [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->webViewRunJavaScriptAlert(*self, message);
    };
    callbacks.documentChanged = [weak] {
        if (auto self = weak.lock()) self->scheduleRebuild();
    };
    page_ = WebPage::create(html, url, userAgent(), std::move(callbacks));
    // A page that arrives while the view is in no window starts suspended; didMoveToWindow wakes
    // it.
    page_->setSuspended(!window());
    request_ = request;
    // Showing the address that is already last adds nothing: A, B stays A, B when B is shown
    // again, but showing A makes it A, B, A.
    if (addToHistory && (history_.empty() || history_.back().URLString() != request.URLString())) {
        history_.push_back(request);
    }
    rebuildContent();
    if (auto* context = page_->scriptContext()) {
        if (auto d = delegate()) d->webViewDidCreateJavaScriptContext(*this, *context);
    }
    DispatchQueue::main()->async([weak, generation] {
        if (auto self = weak.lock()) self->runScripts(generation, 0);
    });
}

// Runs scripts one after another from index. An inline script runs in the loop; a fetched one
// starts a transfer and leaves the method, and its callback calls back in with the next index. For
// inline, fetched, inline: the first call runs 0 and fetches 1, the callback runs 1, and the
// second call runs 2 and finishes the load.
void UIWebView::runScripts(std::uint64_t generation, std::size_t index) {
    if (generation != generation_ || !page_) return;
    // A copy of the list, so a script that changes the document does not disturb the loop; the
    // list is read afresh after each fetch.
    auto scripts = page_->document().scripts();
    // A page that spent its script time fetches and runs nothing more.
    if (page_->scriptsStopped()) index = scripts.size();
    for (; index < scripts.size() && !page_->scriptsStopped(); ++index) {
        const HtmlScript& script = scripts[index];
        if (script.source.empty()) {
            // The name tells the page's scripts apart in messages; the index counts fetched
            // scripts too. A failing script is only logged and the next one still runs.
            ScriptResult result = page_->runPageScript(script.code, page_->url() + "#script" + std::to_string(index));
            if (!result.ok()) Log::debug("web", "page script failed: " + result.error());
            continue;
        }
        std::string source = HtmlAttributedText::resolveURL(script.source, page_->url());
        auto url = NSURL::URLWithString(source);
        // A script that is not on http or https is skipped, and the load goes on without it.
        if (!url || (url->scheme() != "http" && url->scheme() != "https")) continue;
        NSURLRequest request(source);
        request.setValue(userAgent(), "User-Agent");
        // Later scripts and the end of the load wait for this fetch, so a server that does not
        // answer must not hold them for long.
        request.setTimeoutInterval(10);
        auto operation = New<HTTPRequestOperation>(request);
        Weak<UIWebView> weak = weakSelf<UIWebView>();
        auto next = index + 1;
        // Shared by success and failure; a null code means the fetch failed, and the chain moves
        // on without running anything.
        auto runFetched = [weak, generation, next, source](const std::string* code) {
            auto self = weak.lock();
            if (!self || generation != self->generation_ || !self->page_) return;
            self->operation_.reset();
            if (code) {
                ScriptResult result = self->page_->runPageScript(*code, source);
                if (!result.ok()) Log::debug("web", "fetched script failed: " + result.error());
            }
            self->runScripts(generation, next);
        };
        operation->setCompletionBlockWithSuccess(
            [runFetched](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
                Bytes data = op->responseData();
                std::string code(data.begin(), data.end());
                runFetched(&code);
            },
            [runFetched](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { runFetched(nullptr); });
        auto serializer = HTTPResponseSerializer::serializer();
        // Scripts are served under many content types, so none is demanded.
        serializer->setAcceptableContentTypes(std::nullopt);
        operation->setResponseSerializer(serializer);
        // The same slot as the page's own transfer, which has ended by now, so stopLoading cancels
        // a script fetch as well.
        operation_ = operation;
        HTTPOperationQueue::sharedQueue()->addOperation(operation);
        return;
    }
    finishLoad(generation);
}

// Scripts may have changed the document since showPage, so the views are built again. loading_ is
// cleared first, so isLoading() is already false when the delegate is called.
void UIWebView::finishLoad(std::uint64_t generation) {
    if (generation != generation_) return;
    loading_ = false;
    rebuildContent();
    setProgress(1.0);
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

// The page shown before stays in place, while request_ keeps the address that failed, so reload
// tries that one again.
void UIWebView::failLoad(std::uint64_t generation, const Ref<NSError>& error) {
    if (generation != generation_) return;
    loading_ = false;
    setProgress(1.0);
    if (auto d = delegate()) d->webViewDidFailLoadWithError(*this, error);
}

void UIWebView::setProgress(double progress) {
    progress_ = progress;
    if (auto d = delegate()) d->webViewDidUpdateProgress(*this, progress);
}

// Joins the document changes made before the queued block runs into one rebuild. The flag is
// cleared before rebuilding, so that a change made during the rebuild schedules another.
void UIWebView::scheduleRebuild() {
    if (rebuildScheduled_) return;
    rebuildScheduled_ = true;
    Weak<UIWebView> weak = weakSelf<UIWebView>();
    DispatchQueue::main()->async([weak] {
        if (auto self = weak.lock()) {
            self->rebuildScheduled_ = false;
            self->rebuildContent();
        }
    });
}

// Throws all the block views away and makes new ones from the document. The order of contentViews_
// is the order on screen. Neighbouring runs of text gather in a paragraph and neighbouring runs of
// a link in pendingLink; at most one of the two holds anything between runs, which keeps the
// blocks in document order.
void UIWebView::rebuildContent() {
    for (auto& view : contentViews_) view->removeFromSuperview();
    contentViews_.clear();
    if (!page_) return;

    // The title, for the text tree (a tour finds the page by it); it takes no room.
    auto title = New<UILabel>(CGRect());
    title->setText(page_->document().title());
    // layoutSubviews finds the label by this identifier and skips it; the two strings must stay
    // the same.
    title->setAccessibilityIdentifier("web.title");
    contentViews_.push_back(title);

    const HtmlNode* body = page_->document().body();
    auto text = HtmlAttributedText::fromNode(body ? *body : page_->document().root(), page_->url());
    auto paragraph = NSMutableAttributedString::withString("");
    // The collapsed copy only decides whether there is anything to show; the label gets the text
    // with its attributes. A new string is started instead of emptying the old one, which has been
    // handed to the label.
    auto flushParagraph = [&] {
        std::string plain = htmlCollapseWhitespace(paragraph->string());
        if (!plain.empty()) {
            auto label = New<UILabel>(CGRect());
            label->setNumberOfLines(0);
            label->setAttributedText(paragraph);
            contentViews_.push_back(label);
        }
        paragraph = NSMutableAttributedString::withString("");
    };
    Weak<UIWebView> weak = weakSelf<UIWebView>();
    // One link may arrive as several runs, for instance when part of it is bold. Its pieces are
    // joined here until another address, plain text or an image follows; an empty address means no
    // link is waiting.
    std::string pendingLink;
    std::string pendingLinkText;
    auto flushLink = [&] {
        if (pendingLink.empty()) return;
        auto button = New<WebLinkButton>();
        button->href = pendingLink;
        button->setTitle(webViewLinkText(pendingLinkText, pendingLink), UIControlStateNormal);
        button->setTitleColor(UIColor::colorWithRed(0.1, 0.4, 0.85, 1), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
        // The button belongs to the view, so the handler holds the view weakly to avoid a cycle.
        button->addTarget(
            Weak<NSObject>(), [weak](UIControl& sender, UIEvent*) {
                auto self = weak.lock();
                auto* link = dynamic_cast<WebLinkButton*>(&sender);
                if (!self || !link) return;
                self->navigate(NSURLRequest(link->href), UIWebViewNavigationType::LinkClicked);
            },
            UIControlEventTouchUpInside);
        contentViews_.push_back(button);
        pendingLink.clear();
        pendingLinkText.clear();
    };
    text->enumerateAttributes(NSRange{0, text->length()}, [&](const NSTextAttributes& attributes, NSRange range,
                                                              bool& stop) {
        if (contentViews_.size() >= kWebViewMaximumBlocks) {
            // Ends the walk early; the text or link gathered so far is still flushed below.
            stop = true;
            return;
        }
        std::string piece = text->attributedSubstringFromRange(range)->string();
        // Tested before the link, so a picture inside a link becomes an image block and not a
        // piece of link text.
        if (auto* image = dynamic_cast<HtmlImageAttachment*>(attributes.attachment.get())) {
            flushParagraph();
            flushLink();
            auto view = New<WebImageBlockView>();
            CGRect bounds = image->bounds();
            view->wanted = CGSize{bounds.size.width > 0 ? bounds.size.width : kWebViewDefaultImageSide,
                                  bounds.size.height > 0 ? bounds.size.height : kWebViewDefaultImageSide};
            view->sizedByMarkup = bounds.size.width > 0 && bounds.size.height > 0;
            view->setContentMode(UIViewContentMode::ScaleAspectFit);
            // The app's own pictures come from its bundle, and only from there.
            const std::string& url = image->imageURL();
            if (!WebBundleFile::isFileURL(url)) {
                // A page scaled to fit lays a picture out again once its size is known.
                const Weak<UIWebView> weakPage = weakSelf<UIWebView>();
                // The picture arrives after the first layout, and shownSize may then give another
                // size. The callback ignores the outcome, so a failed picture merely causes one
                // more layout.
                UIImageView_WebCache::setImageWithURL(view, url, nullptr,
                                                      [weakPage](const Ref<UIImage>&, const Ref<NSError>&) {
                                                          if (auto page = weakPage.lock()) page->setNeedsLayout();
                                                      });
            } else if (auto path = WebBundleFile::bundlePathOfURL(url)) {
                view->setImage(UIImage::imageWithContentsOfFile(*path));
            }
            contentViews_.push_back(view);
            return;
        }
        if (attributes.link) {
            flushParagraph();
            // Only a different address closes the waiting button; runs with the same address add
            // to its title.
            if (pendingLink != *attributes.link) flushLink();
            pendingLink = *attributes.link;
            pendingLinkText += piece;
            return;
        }
        flushLink();
        // Each line break ends a paragraph, and what follows the last one stays open for the next
        // run. "Hello " followed by a bold "world\nNext" gives the label "Hello world" and leaves
        // "Next" waiting. A piece that ends in a line break reaches start == size, where the
        // search finds nothing and the loop stops.
        std::size_t start = 0;
        while (start <= piece.size()) {
            std::size_t lineEnd = piece.find('\n', start);
            std::string line = piece.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            if (!line.empty()) paragraph->append(line, attributes);
            if (lineEnd == std::string::npos) break;
            flushParagraph();
            start = lineEnd + 1;
        }
    });
    // At most one of these has anything left, so their order does not matter.
    flushParagraph();
    flushLink();
    for (auto& view : contentViews_) scrollView_->addSubview(view);
    setNeedsLayout();
}

void UIWebView::didMoveToWindow() {
    UIView::didMoveToWindow();
    // A page that is not on screen (another screen covers it) runs no timers.
    if (page_) page_->setSuspended(!window());
}

void UIWebView::layoutSubviews() {
    UIView::layoutSubviews();
    scrollView_->setFrame(bounds());
    // Views narrower than the two margins get a width of zero, not a negative one.
    CGFloat width = std::max<CGFloat>(0, bounds().size.width - 2 * kWebViewMargin);
    CGFloat y = kWebViewMargin;
    for (const auto& view : contentViews_) {
        if (view->accessibilityIdentifier() == "web.title") continue;
        CGFloat height = 0;
        if (auto* image = dynamic_cast<WebImageBlockView*>(view.get())) {
            const CGSize shown = image->shownSize(scalesPageToFit_);
            // Wider pictures always shrink to the width; a page scaled to fit
            // brings narrower ones up to it too.
            const bool fit = shown.width > 0 && (shown.width > width || scalesPageToFit_);
            // With 296 available, a picture of 592 × 200 is halved to 296 × 100. One of 148 × 50
            // stays as it is, or doubles to 296 × 100 when the page is scaled to fit. fit requires
            // a width above zero, so the division is defined.
            const CGFloat scale = fit ? width / shown.width : 1;
            view->setFrame(CGRect{kWebViewMargin, y, shown.width * scale, shown.height * scale});
            height = shown.height * scale;
        } else if (dynamic_cast<WebLinkButton*>(view.get())) {
            view->setFrame(CGRect{kWebViewMargin, y, width, kWebViewLinkHeight});
            height = kWebViewLinkHeight;
        } else {
            // The large height leaves the label free to wrap to as many lines as the width needs.
            CGSize fitted = view->sizeThatFits(CGSize{width, 100000});
            height = fitted.height;
            view->setFrame(CGRect{kWebViewMargin, y, width, height});
        }
        y += height + kWebViewBlockSpacing;
    }
    // The last block's spacing stays in y: a page with one link ends at 12 + 30 + 8 = 50 and gets
    // a content height of 62.
    scrollView_->setContentSize(CGSize{bounds().size.width, y + kWebViewMargin});
}
