/*
 * Runs a web page in a window of its own that slides in from the left, and puts the app's windows
 * and key window back when it closes. The kit is the page's delegate: it answers the page's
 * questions by asking its own delegate, and carries out commands that a page sends as navigations
 * with a special scheme. A close, from the button, a command or the page's report, goes through
 * closeAnimated to closeWindow, which clears the shared window, page and hidden-window list. The
 * kit can also hand out a page without a window.
 */
#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"

#include <algorithm>

#include "Common/KWUiKit/KWWebKit/KWWebNavigationController.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "core/Log.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/http/NSURLError.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {

constexpr const char* kWebViewKitLogTag = "KWWebViewKit";
// Button titles asked for by a page are compared with the first two, which become system buttons;
// the third labels the kit's own close button.
constexpr const char* kWebViewKitCancelTitle = "取消";
constexpr const char* kWebViewKitDoneTitle = "完成";
constexpr const char* kWebViewKitCloseTitle = "关闭";
constexpr long kWebViewKitFrameLoadInterrupted = 102;
constexpr const char* kWebViewKitWebKitErrorDomain = "WebKitErrorDomain";

// System overlay windows are never hidden with the app's own.
bool webViewKitIsSystemOverlay(const Ref<UIWindow>& window) {
    // The match is by prefix, so a class whose name merely begins with one of these counts as an
    // overlay too.
    const std::string name = "<" + window->className();
    for (const char* prefix : {"<UITextEffectsWindow", "<_UIAlertNormalizingOverlayWindow", "<_UIAlertOverlayWindow"}) {
        if (str::hasPrefix(name, prefix)) return true;
    }
    return false;
}

// The host (with its port) of a setting that holds an address or a bare host.
std::string webViewKitHostOfSetting(const std::string& key) {
    const std::string value = DeploymentSettings::shared().string(key);
    if (value.empty()) return value;
    // A bare host is used as written, port included, apart from its case.
    if (!str::contains(value, "://")) return str::lowercase(value);
    auto url = NSURL::URLWithString(value);
    // An address that cannot be read gives an empty string, which isPlatformHttpsURL skips.
    if (!url || url->host().empty()) return std::string();
    return str::lowercase(url->port() ? url->host() + ":" + std::to_string(*url->port()) : url->host());
}

// Command names are the kit's operation names with every colon as "-".
enum class WebViewKitCommand {
    SetNavigationTitle,
    SetLeftButton,
    SetRightButton,
    SetBarHidden,
    OnClickClose,
    DoClose,
    DoCloseWithNotAnimation,
    MoveOtherWindowOutOfFrame,
};

std::optional<WebViewKitCommand> webViewKitCommandNamed(const std::string& name) {
    static const std::pair<const char*, WebViewKitCommand> kCommands[] = {
        {"setNavigationTitle-", WebViewKitCommand::SetNavigationTitle},
        {"setLeftNavigationBarButton-bindingJS-", WebViewKitCommand::SetLeftButton},
        {"setRightNavigationBarButton-bindingJS-", WebViewKitCommand::SetRightButton},
        {"setNavigationBarHidden-animated-", WebViewKitCommand::SetBarHidden},
        {"onClickClose", WebViewKitCommand::OnClickClose},
        {"doClose", WebViewKitCommand::DoClose},
        {"doCloseWithNotAnimation", WebViewKitCommand::DoCloseWithNotAnimation},
        {"MoveOtherWindowOutOfFrame", WebViewKitCommand::MoveOtherWindowOutOfFrame},
    };
    // The whole name must match, including case and the closing "-". So "doClose" is not confused
    // with "doCloseWithNotAnimation", and "setNavigationTitle" without its "-" is unknown.
    for (const auto& [known, command] : kCommands) {
        if (name == known) return command;
    }
    return std::nullopt;
}

}  // namespace

// Only stores the values; nothing is shown until open() or one of the calls that lead to it.
KWWebViewKit::KWWebViewKit(std::string url, std::string title, Weak<KWWebViewKitDelegate> delegate)
    : requestUrl_(std::move(url)), webTitle_(std::move(title)), delegate_(std::move(delegate)) {}

KWWebViewKit::~KWWebViewKit() {
    // Both links are cut before the window closes. Taking away the root controller can make the
    // page report its close, and that report must not reach a kit that is being destroyed, or its
    // delegate.
    delegate_.reset();
    if (webViewController_) webViewController_->setDelegate({});
    closeWindow();
}

bool KWWebViewKit::open() {
    // An earlier window is taken down first, which also clears isClosing_, so a slide still
    // running does not block closing the new window.
    closeWindow();
    auto application = UIApplication::sharedApplication();
    // Must be read before makeKeyAndVisible, which makes the kit's own window the key one;
    // closeWindow gives the key status back to this window.
    keywindow_ = application->keyWindow();
    const CGRect screen = UIScreen::mainScreen()->bounds();
    // Starts one screen width to the left: on a screen 320 wide at x 0, the window begins at x
    // -320 and slides to 0.
    window_ = New<UIWindow>(CGRect{screen.origin.x - screen.size.width, screen.origin.y, screen.size.width,
                                   screen.size.height});
    window_->setWindowLevel(UIWindowLevelNormal);
    window_->makeKeyAndVisible();
    const Ref<UIWindow> sliding = window_;
    UIView::animateWithDuration(kWebViewKitSlideSeconds, [sliding, screen] { sliding->setFrame(screen); });

    webViewController_ = New<KWWebViewController>(requestUrl_, webTitle_,
                                                   Weak<KWWebViewControllerDelegate>(weakSelf<KWWebViewKit>()));
    // The page starts under the bar, where a finger can reach all of it.
    webViewController_->setEdgesForExtendedLayout(UIRectEdgeNone);
    auto navigation = New<KWWebNavigationController>(webViewController_);
    auto item = webViewController_->navigationItem();
    item->setTitle(webTitle_);
    // The button is owned by the page's navigation item, and the page by the kit. A strong
    // reference here would close that circle and keep the kit alive.
    const Weak<KWWebViewKit> weak = weakSelf<KWWebViewKit>();
    auto close = New<UIBarButtonItem>(kWebViewKitCloseTitle, UIBarButtonItemStyle::Bordered, Weak<NSObject>(weak),
                                      [weak](UIBarButtonItem&) {
                                          if (auto self = weak.lock()) self->onClickClose();
                                      });
    item->setLeftBarButtonItem(close);
    window_->setRootViewController(navigation);
    // Done without animation, before the bar has been seen. The setNavigationBarHidden command can
    // still bring the bar back.
    if (KWWebViewController::isLocalPage(requestUrl_)) navigation->setNavigationBarHidden(true, false);
    // The kit's own window goes into the list as well, so code walking the list must expect it;
    // closeWindow leaves it out when it shows the others again.
    windowsArray_.push_back(window_);
    return true;
}

bool KWWebViewKit::openWithUrl(const std::string& url, const std::string& title, Weak<KWWebViewKitDelegate> delegate) {
    // The fields are set first because open() builds the page from them.
    requestUrl_ = url;
    webTitle_ = title;
    delegate_ = std::move(delegate);
    return open();
}

void KWWebViewKit::loadReqURL(const std::string& url, const std::string& title, Weak<KWWebViewKitDelegate> delegate) {
    requestUrl_ = url;
    webTitle_ = title;
    delegate_ = std::move(delegate);
    // An existing page is reused in place, whether it sits in the kit's window or was handed out
    // to the app; only without one is a window opened.
    if (!webViewController_) {
        open();
        return;
    }
    webViewController_->setWebTitle(title);
    // Set again because a page drops its delegate once it has reported its close, and would
    // otherwise load without telling the kit anything.
    webViewController_->setDelegate(Weak<KWWebViewControllerDelegate>(weakSelf<KWWebViewKit>()));
    webViewController_->setRequestURLStr(url);
    webViewController_->loadReqURL();
}

// Makes a page but no window. While the kit has no window, closeAnimated returns at once, so
// whoever presents this controller must also take it down.
Ref<KWWebViewController> KWWebViewKit::getViewControllerWithUrl(const std::string& url, const std::string& title,
                                                                Weak<KWWebViewKitDelegate> delegate) {
    requestUrl_ = url;
    webTitle_ = title;
    delegate_ = std::move(delegate);
    // The previous page may still be alive in the app's hands; without this its later close would
    // be reported to the new delegate.
    if (webViewController_) webViewController_->setDelegate({});
    webViewController_ =
        New<KWWebViewController>(url, title, Weak<KWWebViewControllerDelegate>(weakSelf<KWWebViewKit>()));
    webViewController_->setEdgesForExtendedLayout(UIRectEdgeAll);
    return webViewController_;
}

void KWWebViewKit::doClose() { closeAnimated(true); }

void KWWebViewKit::doCloseWithNotAnimation() { closeAnimated(false); }

void KWWebViewKit::closeAnimated(bool animated) {
    // One close can ask for this several times: a tap on the close button gets here through the
    // page's report and again directly. The flag lets only the first one start a slide.
    if (!window_ || isClosing_) return;
    isClosing_ = true;
    // The app's windows are shown before the slide, so they are already visible behind the window
    // as it leaves.
    MoveOtherWindowIntoFrame();
    CGRect frame = window_->frame();
    frame.origin.x -= frame.size.width;
    if (!animated) {
        window_->setFrame(frame);
        closeWindow();
        return;
    }
    // The animation holds the window itself, since open() may make the kit let go of it during the
    // slide. In that case window_ is another window, and the completion below leaves it alone.
    const Ref<UIWindow> sliding = window_;
    const Weak<KWWebViewKit> weak = weakSelf<KWWebViewKit>();
    UIView::animateWithDuration(
        kWebViewKitSlideSeconds, [sliding, frame] { sliding->setFrame(frame); },
        [weak, sliding](bool) {
            // Only the slide of the window still shown ends it.
            auto self = weak.lock();
            if (self && self->window_ == sliding) self->closeWindow();
        });
}

void KWWebViewKit::onClickClose() {
    // The page may be gone when the report already closed the window.
    if (auto page = webViewController_) page->doClose();
    doClose();
}

void KWWebViewKit::setLeftNavigationBarButton(const std::optional<std::string>& title,
                                              const std::optional<std::string>& js) {
    setBarButton(true, title, js);
}

void KWWebViewKit::setRightNavigationBarButton(const std::optional<std::string>& title,
                                               const std::optional<std::string>& js) {
    setBarButton(false, title, js);
}

void KWWebViewKit::setBarButton(bool left, const std::optional<std::string>& title,
                                const std::optional<std::string>& js) {
    // Without a page there is no navigation item to hold a button, so the request is dropped.
    if (!webViewController_) return;
    // Weak because the page owns the button and the button owns the action; a strong reference
    // would keep the page alive for good.
    const Weak<KWWebViewController> page = webViewController_;
    // The script travels with the button; a button without one does nothing.
    UIBarButtonItem::Action action = [page, js](UIBarButtonItem&) {
        auto controller = page.lock();
        if (!controller || !js || !controller->webview()) return;
        controller->webview()->evaluateJavaScript(*js);
    };
    const std::string text = title.value_or("");
    Ref<UIBarButtonItem> item;
    // These two titles select the system's own buttons; other text, including the empty text of a
    // missing title, makes a plain button.
    if (text == kWebViewKitCancelTitle) {
        item = New<UIBarButtonItem>(UIBarButtonSystemItem::Cancel, Weak<NSObject>(), action);
    } else if (text == kWebViewKitDoneTitle) {
        item = New<UIBarButtonItem>(UIBarButtonSystemItem::Done, Weak<NSObject>(), action);
    } else {
        item = New<UIBarButtonItem>(text, UIBarButtonItemStyle::Bordered, Weak<NSObject>(), action);
    }
    // Set for system buttons too, so that VoiceOver reads the title the page asked for.
    item->setAccessibilityLabel(text);
    auto navigationItem = webViewController_->navigationItem();
    if (left) {
        navigationItem->setLeftBarButtonItem(item);
    } else {
        navigationItem->setRightBarButtonItem(item);
    }
}

void KWWebViewKit::setNavigationTitle(const std::optional<std::string>& title) {
    if (webViewController_) webViewController_->navigationItem()->setTitle(title.value_or(""));
}

// Both flags are text because they come straight from a command's address; a missing one is read
// as empty text. A page presented without a navigation controller has no bar, and nothing happens.
void KWWebViewKit::setNavigationBarHidden(const std::optional<std::string>& hidden,
                                          const std::optional<std::string>& animated) {
    if (!webViewController_) return;
    if (auto navigation = webViewController_->navigationController()) {
        navigation->setNavigationBarHidden(str::boolValue(hidden.value_or("")), str::boolValue(animated.value_or("")));
    }
}

void KWWebViewKit::MoveOtherWindowOutOfFrame() {
    for (const auto& window : UIApplication::sharedApplication()->windows()) {
        // Windows already hidden are skipped and not remembered, so closing does not show
        // something the app had hidden itself. With A visible and B hidden, only A is hidden and
        // later shown again. For the same reason a second call does not list A twice.
        if (window == window_ || window->isHidden() || webViewKitIsSystemOverlay(window)) continue;
        window->setHidden(true);
        windowsArray_.push_back(window);
    }
}

void KWWebViewKit::MoveOtherWindowIntoFrame() {
    // The kit's own window is in the list too, but it is still visible at this point, so showing
    // it changes nothing. The list is emptied, which leaves closeWindow nothing to restore after a
    // normal close.
    for (const auto& window : windowsArray_) window->setHidden(false);
    windowsArray_.clear();
}

// The final step of each way out: after a slide, without one, before a new open() and on
// destruction. Without a window it does nothing, so calling it again does no harm.
void KWWebViewKit::closeWindow() {
    if (!window_) return;
    // The kit lets go first: the close report below may open a new window.
    const Ref<UIWindow> window = std::move(window_);
    const Ref<KWWebViewController> page = std::move(webViewController_);
    window_.reset();
    webViewController_.reset();
    auto remembered = std::move(windowsArray_);
    windowsArray_.clear();
    // Windows hidden for the page come back even when no slide ran.
    for (const auto& other : remembered) {
        if (other != window) other->setHidden(false);
    }
    // Held weakly, because the app may have released that window while the page was open.
    if (auto key = keywindow_.lock()) key->makeKeyWindow();
    keywindow_.reset();
    isClosing_ = false;
    // The page's view goes with its root, so a page that has not yet
    // reported its close does it now.
    window->setRootViewController(nullptr);
    window->setHidden(true);
}

// Host and port are compared as one text and must be equal: host h with port 8443 matches a
// setting that gives "h:8443", but not plain "h". Subdomains do not match either.
bool KWWebViewKit::isPlatformHttpsURL(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed || str::lowercase(parsed->scheme()) != "https" || parsed->host().empty()) return false;
    const std::string host =
        str::lowercase(parsed->port() ? parsed->host() + ":" + std::to_string(*parsed->port()) : parsed->host());
    // The last of these settings is also the host that the page controller uses as the base
    // address of local pages.
    for (const char* key : {"imOpenApiRoot", "imWebSiteHost", "imLumioPageHost"}) {
        const std::string platformHost = webViewKitHostOfSetting(key);
        // Settings that are not filled in or cannot be read come back empty and must not take part
        // in the comparison.
        if (!platformHost.empty() && platformHost == host) return true;
    }
    return false;
}

// Runs a command written as scheme, name and arguments parted by "/". With
// "setRightNavigationBarButton-bindingJS-/Save/save()" after the scheme, argument 0 is "Save" and
// argument 1 is "save()". False means another scheme or an unknown name; true means the command
// was recognised, even if there was no page for it to act on.
bool KWWebViewKit::performCommand(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || str::lowercase(url.substr(0, schemeEnd)) != str::lowercase(kWebViewKitCommandScheme)) {
        return false;
    }
    std::string rest = url.substr(schemeEnd + 3);
    // Cuts at whichever mark comes first. In "doClose?x=1#y" they stand at 7 and 11, so "doClose"
    // is left; with neither mark both searches give npos and the text stays whole.
    rest = rest.substr(0, std::min(rest.find('?'), rest.find('#')));
    std::vector<std::string> parts = str::components(rest, "/");
    if (parts.empty()) return false;
    const auto command = webViewKitCommandNamed(parts.front());
    if (!command) return false;
    std::vector<std::optional<std::string>> arguments;
    // Decoding comes after the split, so an encoded slash stays inside its argument: "a%2Fb" is
    // one argument, "a/b" would be two.
    for (std::size_t i = 1; i < parts.size(); ++i) arguments.push_back(str::percentDecode(parts[i]));
    auto argument = [&arguments](std::size_t index) -> std::optional<std::string> {
        // Arguments left out become null, and each setter decides what that means.
        return index < arguments.size() ? arguments[index] : std::nullopt;
    };
    switch (*command) {
    case WebViewKitCommand::SetNavigationTitle: setNavigationTitle(argument(0)); break;
    case WebViewKitCommand::SetLeftButton: setLeftNavigationBarButton(argument(0), argument(1)); break;
    case WebViewKitCommand::SetRightButton: setRightNavigationBarButton(argument(0), argument(1)); break;
    case WebViewKitCommand::SetBarHidden: setNavigationBarHidden(argument(0), argument(1)); break;
    case WebViewKitCommand::OnClickClose: onClickClose(); break;
    case WebViewKitCommand::DoClose: doClose(); break;
    case WebViewKitCommand::DoCloseWithNotAnimation: doCloseWithNotAnimation(); break;
    case WebViewKitCommand::MoveOtherWindowOutOfFrame: MoveOtherWindowOutOfFrame(); break;
    }
    return true;
}

// --- the page's reports ---

void KWWebViewKit::webViewControllerDidCloseWithLastError(KWWebViewController&, const Ref<NSError>& error) {
    // The delegate may drop its last reference to the kit when told that it has finished; this one
    // keeps the kit alive until doClose has run.
    const Ref<KWWebViewKit> keep = selfRef<KWWebViewKit>();
    if (auto delegate = delegate_.lock()) delegate->webViewKitDidFinishedWithError(*this, error);
    doClose();
}

// Sorts page failures for the delegate. A cancelled load gets here only after the page has used up
// its retries, and counts as a content error. A missing local page has another code and goes out
// as a network error.
void KWWebViewKit::webViewControllerDidFailLoadWithError(KWWebViewController&, const Ref<NSError>& error) {
    if (!error) return;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (error->domain() == NSURLErrorDomain && error->code() == NSURLErrorCancelled) {
        delegate->webViewKitDidLoadWithContentError(*this, error);
    } else if (error->domain() == kWebViewKitWebKitErrorDomain && error->code() == kWebViewKitFrameLoadInterrupted) {
        // WebKit gives this error when a navigation is stopped on purpose, such as one that was
        // refused, so it is not passed on as a failure.
        return;
    } else {
        delegate->webViewKitDidLoadWithNetworkError(*this, error);
    }
}

std::optional<bool> KWWebViewKit::webViewControllerShouldStartLoadWithRequest(KWWebViewController& page,
                                                                            const NSURLRequest& request,
                                                                            UIWebViewNavigationType type) {
    const std::string& url = request.URLString();
    const auto schemeEnd = url.find("://");
    if (schemeEnd != std::string::npos &&
        str::lowercase(url.substr(0, schemeEnd)) == str::lowercase(kWebViewKitCommandScheme)) {
        // Commands count only from the platform's own pages; never loaded.
        const std::string from = page.webview() ? page.webview()->pageURL() : std::string();
        if (isPlatformHttpsURL(from)) {
            performCommand(url);
        } else {
            Log::info(kWebViewKitLogTag, "page command refused from a foreign page");
        }
        // Holds for refused commands as well: the scheme is the kit's own and there is nothing to
        // load. The delegate is not asked about these addresses.
        return false;
    }
    auto delegate = delegate_.lock();
    const auto answer = delegate ? delegate->webViewKitShouldStartLoadWithRequest(*this, request, type) : std::nullopt;
    return answer.value_or(true);
}

std::optional<bool> KWWebViewKit::webViewControllerShouldAutorotateToInterfaceOrientation(
    KWWebViewController&, UIInterfaceOrientation orientation) {
    auto delegate = delegate_.lock();
    const auto answer =
        delegate ? delegate->webViewKitShouldAutorotateToInterfaceOrientation(*this, orientation) : std::nullopt;
    // The kit fills in the default here, so the page's own default is used only when its kit is
    // gone. The two questions below work the same way.
    return answer.value_or(true);
}

std::optional<UIInterfaceOrientationMask> KWWebViewKit::supportedInterfaceOrientationsWithWebVC(KWWebViewController&) {
    auto delegate = delegate_.lock();
    const auto answer = delegate ? delegate->supportedInterfaceOrientationsWithWebkit(*this) : std::nullopt;
    return answer.value_or(UIInterfaceOrientationMaskAll);
}

std::optional<bool> KWWebViewKit::shouldAutorotateWithWebVC(KWWebViewController&) {
    auto delegate = delegate_.lock();
    const auto answer = delegate ? delegate->shouldAutorotateWithWebkit(*this) : std::nullopt;
    return answer.value_or(true);
}
