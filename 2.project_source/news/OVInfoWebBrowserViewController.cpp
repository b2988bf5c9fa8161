/*
 * Shows one article from its address in a web view, with a spinner while it loads and a tappable
 * picture for trying again. viewDidLoad calls loadArticle; the web view's delegate calls then
 * decide what may load and end in a finished or a failed state. firstWebViewDidFinishLoad_
 * separates the time before the article has appeared, when trouble brings up the picture, from the
 * time after, when the article stays on screen. Sharing starts either from the bar button or from
 * the page's own script. A second group of methods hands text and style to functions in the page
 * as escaped script strings.
 */
#include "news/OVInfoWebBrowserViewController.h"

#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "core/Value.h"
#include "network/http/NSURLRequest.h"
#include "script/ScriptContext.h"
#include "share/OVShareUtil.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInfoShareReward.h"
#include "news/OVInformationModel.h"
#include "news/OVWebLinkRule.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "web/OVWebHostRules.h"
#include "web/OVWebScreenBase.h"

OV_REGISTER_CLASS(OVInfoWebBrowserViewController);

// The object is its own font-setting delegate. The reference is weak, since a strong one would
// make the controller keep itself alive.
void OVInfoWebBrowserViewController::didInit() {
    OVInfoBrowserViewController::didInit();
    setFontSettingDelegate(Weak<OVInfoBrowserViewControllerFontSettingDelegate>(
        selfRef<OVInfoWebBrowserViewController>()));
}

// Tests the field and does not call webView(), which would create a web view during destruction.
// The delegate is cleared before loading stops, so that stopping cannot call back into an object
// that is going away.
OVInfoWebBrowserViewController::~OVInfoWebBrowserViewController() {
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
}

// Created on first use, so setupLayoutSubViews, viewDidLoad or a later caller may each be the
// first to ask. The delegate is attached at creation, before a request can be loaded.
Ref<UIWebView> OVInfoWebBrowserViewController::webView() {
    if (!webView_) {
        webView_ = New<UIWebView>();
        webView_->setDelegate(Weak<UIWebViewDelegate>(selfRef<OVInfoWebBrowserViewController>()));
    }
    return webView_;
}

Ref<UIImageView> OVInfoWebBrowserViewController::tipImage() {
    if (!tipImage_) {
        tipImage_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("default_info_img"));
        tipImage_->setHidden(true);
        // Image views ignore touches by default, so without this the tap recognizer below would
        // not fire.
        tipImage_->setUserInteractionEnabled(true);
        Weak<OVInfoWebBrowserViewController> weak = weakSelf<OVInfoWebBrowserViewController>();
        tipImage_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->tapTipImage();
        }));
    }
    return tipImage_;
}

Ref<UIActivityIndicatorView> OVInfoWebBrowserViewController::hudView() {
    if (!hudView_) {
        hudView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
        hudView_->setHidesWhenStopped(true);
    }
    return hudView_;
}

void OVInfoWebBrowserViewController::setupLayoutSubViews() {
    auto web = webView();
    web->setFrame(view()->bounds());
    web->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(web);
}

void OVInfoWebBrowserViewController::viewDidLoad() {
    OVInfoBrowserViewController::viewDidLoad();
    auto web = webView();
    web->setBackgroundColor(OVBrowserDefaults::getBackColorWithNightType(OVBrowserDefaults::sharedInstance()->nightType()));
    // Transparent until webViewDidFinishLoad makes it opaque, so the background colour chosen for
    // the night setting shows while the article loads.
    web->setOpaque(false);
    web->setScalesPageToFit(true);
    const CGRect b = view()->bounds();
    auto tip = tipImage();
    // A box of 180 by 135, centred across and with its middle 40 points above the view's middle.
    // In a view of 320 by 568 its origin is x = 160 - 90 = 70 and y = 284 - 40 - 67.5 = 176.5. The
    // flexible margins keep it in place when the view is resized.
    tip->setFrame(CGRect{b.midX() - 90, b.midY() - 40 - 67.5, 180, 135});
    tip->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    view()->addSubview(tip);
    auto spinner = hudView();
    spinner->setCenter(CGPoint{b.midX(), b.midY()});
    view()->addSubview(spinner);
    // Nothing of the page shows until its first navigation starts.
    web->scrollView()->setHidden(true);
    // The article is styled by its own page: no reading-settings button here.
    navigationItem()->setRightBarButtonItem(nullptr);
    loadArticle();
}

// Used for the first load and for each tap on the picture. The picture is not hidden here: it
// stays under the running spinner until a page has finished, so another failure needs no extra
// step to show it again.
void OVInfoWebBrowserViewController::loadArticle() {
    hudView()->startAnimating();
    NSURLRequest request(informationModel() ? informationModel()->newsurl : std::string());
    request.setTimeoutInterval(kArticleTimeout);
    webView()->loadRequest(request);
}

void OVInfoWebBrowserViewController::tapTipImage() { loadArticle(); }

// Decides on each navigation, and false cancels it. The order counts: app links are tried first
// because the web rule would refuse what is not a web page, and the login test comes last, so only
// an address that may load at all can lead to the sign-in prompt.
bool OVInfoWebBrowserViewController::webViewShouldStartLoadWithRequest(UIWebView& web, const NSURLRequest& request,
                                                                       UIWebViewNavigationType) {
    web.scrollView()->setHidden(false);
    const std::string& url = request.URLString();
    // App links open their screen (from the maker's pages only) and the page stays.
    if (OVAppInnerJumpHelper::jumpUrlStringOfWebView(url, navigationController(), web.pageURL())) return false;
    // Only web pages load here; nothing is handed to the system.
    if (!OVWebLinkRule::mayLoad(url)) return false;
    if (!OVWebLinkRule::needsLogin(url)) return true;
    if (OVPostApiData::sharedInstance()->userInfo()) return true;
    // The cancelled navigation brings no finish call, so the spinner is stopped here, and the
    // picture lets the reader load again after signing in. Once an article is on screen it simply
    // stays and only the prompt appears.
    if (!firstWebViewDidFinishLoad_) {
        hudView()->stopAnimating();
        tipImage()->setHidden(false);
    }
    OVWebLinkRule::askToSignIn();
    return false;
}

// Runs for each finished navigation, also for links followed inside the article. The part after
// the flag runs once, so the share button is installed a single time; it shares the controller's
// item, not the page last reached.
void OVInfoWebBrowserViewController::webViewDidFinishLoad(UIWebView& web) {
    hudView()->stopAnimating();
    web.setOpaque(true);
    if (firstWebViewDidFinishLoad_) return;
    firstWebViewDidFinishLoad_ = true;
    tipImage()->setHidden(true);
    // The share button comes once the article is there.
    Weak<OVInfoWebBrowserViewController> weak = weakSelf<OVInfoWebBrowserViewController>();
    auto share = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                      weakSelf<NSObject>(), [weak](UIBarButtonItem&) {
                                          if (auto self = weak.lock()) self->shareInfo();
                                      });
    share->setAccessibilityLabel(kShareTitle);
    navigationItem()->setRightBarButtonItem(share);
}

void OVInfoWebBrowserViewController::shareInfo() {
    OVInfoShareReward::showShare(informationModel(), selfRef<UIViewController>(), weakSelf<UIViewController>());
}

// Called by the page's script with its own title, text and address, unlike shareInfo, which takes
// them from the item. When the share reports back, its code is passed to the page as text; if the
// controller has gone by then, nothing is sent.
void OVInfoWebBrowserViewController::share(const std::string& title, const std::string& content,
                                           const std::string& url) {
    OVBaseViewController::eventSHareInfo();
    Weak<OVInfoWebBrowserViewController> weak = weakSelf<OVInfoWebBrowserViewController>();
    OVShareUtil::showShareWithTitle(title, content, url, UIImage_Orvyn::ovImageNamed("shareicon"),
                                    selfRef<UIViewController>(), [weak](long reportCode) {
                                        auto self = weak.lock();
                                        // Reads the field, not webView(), so a late report does
                                        // not create a web view just to be told about it.
                                        if (self && self->webView_) {
                                            OVWebScreenBase::notifyShareSuccess(*self->webView_,
                                                                                std::to_string(reportCode));
                                        }
                                    });
    OVShareUtil::sharedInstance()->setShareIdentifierType(OVInfoShareReward::kNewsShareKind);
}

// Offers the page an "Orvyn" object with one method, share. It is installed from the
// OVWebHostRules callback, not directly, so the host rule decides which pages get it.
void OVInfoWebBrowserViewController::webViewDidCreateJavaScriptContext(UIWebView& web, ScriptContext& context) {
    Weak<OVInfoWebBrowserViewController> weak = weakSelf<OVInfoWebBrowserViewController>();
    OVWebHostRules::whenMakerPageContext(web, context, [weak](UIWebView&, ScriptContext& pageContext) {
        const ScriptMethods methods = {
            {"share", [weak](const std::vector<Value>& arguments) {
                 // Missing arguments and those that are not strings become empty text, so a call
                 // with only a title still reaches share() with three values. The script gets
                 // success even when the controller no longer exists.
                 auto text = [&](std::size_t i) {
                     return i < arguments.size() && arguments[i].is_string() ? arguments[i].get<std::string>()
                                                                             : std::string();
                 };
                 if (auto self = weak.lock()) self->share(text(0), text(1), text(2));
                 return ScriptResult::success();
             }},
        };
        if (!pageContext.exportObject("Orvyn", methods)) Log::warning("news", "article script object not installed");
    });
}

void OVInfoWebBrowserViewController::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) {
    hudView()->stopAnimating();
    // After a first finished page, a failed navigation leaves the article visible and only stops
    // the spinner.
    if (!firstWebViewDidFinishLoad_) tipImage()->setHidden(false);
}

// Makes text fit for a quoted script literal; callers add the quotes themselves. For example, it's
// <b> becomes it\'s \x3cb>. Bytes from 0x80 up are copied unchanged except in the two line-end
// sequences, so other UTF-8 text passes through whole.
std::string OVInfoWebBrowserViewController::scriptEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned on purpose: where char is signed, the bytes of non-ASCII letters would be
        // negative, pass the c < 0x20 test and be written as control codes.
        const auto c = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 end a line inside a script string literal.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // The sequence has three bytes; the loop's own increment skips the third. One cut
            // short at the end of the text fails the length test above and is copied byte by byte.
            i += 2;
            continue;
        }
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '<': out += "\\x3c"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                // Writes the remaining control characters as two hex digits, so a tab becomes
                // \x09: four characters and the terminator, which fit in buf.
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// Applies a changed display setting to the page already loaded: its script switches the style
// class, while the native background is set to match the night type. No reload takes place.
void OVInfoWebBrowserViewController::afterSettingBrowserFontSizeAndShowType() {
    auto web = webView();
    web->stringByEvaluatingJavaScriptFromString("setContentClassName('" +
                                                scriptEscaped(OVBrowserDefaults::getShowModelIndentifier()) + "')");
    web->setBackgroundColor(OVBrowserDefaults::getBackColorWithNightType(OVBrowserDefaults::sharedInstance()->nightType()));
}

// Passes the item's title, date and body to functions the loaded page must define. The body has
// its entities turned into characters first and is escaped afterwards; the other order would let a
// decoded < or quotation mark reach the script literal unescaped.
void OVInfoWebBrowserViewController::parseAndInitContent() {
    auto item = informationModel();
    if (!item) return;
    std::string body = item->content;
    const std::pair<const char*, const char*> entities[] = {{"&ldquo;", "“"}, {"&rdquo；", "”"}, {"&gt;", ">"},
                                                            {"&lt;", "<"},   {"&amp;", "&"},   {"&mdash;", "-"}};
    for (const auto& [from, to] : entities) {
        // The search goes on after the inserted text, so a result is not decoded again in the same
        // pass: &amp;amp; becomes &amp; and stays so. Because &amp; is handled after &lt;, text
        // written as &amp;lt; ends as &lt; and not as a tag.
        for (auto at = body.find(from); at != std::string::npos; at = body.find(from, at + std::strlen(to))) {
            body.replace(at, std::strlen(from), to);
        }
    }
    const unsigned resolution = UIDevice_Category::currentResolution();
    // This width is the second argument of setContentBody; each resolution value other than 6 and
    // 7 falls back to 296.
    const int width = resolution == 6 ? 351 : resolution == 7 ? 390 : 296;
    auto web = webView();
    web->stringByEvaluatingJavaScriptFromString("setContentClassName('" +
                                                scriptEscaped(OVBrowserDefaults::getShowModelIndentifier()) + "')");
    web->stringByEvaluatingJavaScriptFromString("setContentTitle('" + scriptEscaped(item->newstitle) + "')");
    web->stringByEvaluatingJavaScriptFromString("setContentDate('" + scriptEscaped(item->lastmoddate) + "')");
    web->stringByEvaluatingJavaScriptFromString("setContentBody('" + scriptEscaped(body) + "'," +
                                                std::to_string(width) + ",0)");
}
