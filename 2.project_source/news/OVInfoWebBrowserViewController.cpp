#include "news/OVInfoWebBrowserViewController.h"

#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "network/http/NSURLRequest.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInformationModel.h"
#include "news/OVWebLinkRule.h"
#include "share/OVShareUtil.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"
#include "session/OVSession.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVInfoWebBrowserViewController);

void OVInfoWebBrowserViewController::didInit() {
    OVInfoBrowserViewController::didInit();
    setFontSettingDelegate(Weak<OVInfoBrowserViewControllerFontSettingDelegate>(
        selfRef<OVInfoWebBrowserViewController>()));
}

OVInfoWebBrowserViewController::~OVInfoWebBrowserViewController() {
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
}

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
    web->setOpaque(false);
    web->setScalesPageToFit(true);
    const CGRect b = view()->bounds();
    auto tip = tipImage();
    tip->setFrame(CGRect{b.midX() - 90, b.midY() - 40 - 67.5, 180, 135});
    tip->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    view()->addSubview(tip);
    auto spinner = hudView();
    spinner->setCenter(CGPoint{b.midX(), b.midY()});
    view()->addSubview(spinner);
    // The reading-settings button stays: it is the only way to the reading settings here.
    loadArticle();
}

void OVInfoWebBrowserViewController::loadArticle() {
    hudView()->startAnimating();
    NSURLRequest request(informationModel() ? informationModel()->newsurl : std::string());
    request.setTimeoutInterval(kArticleTimeout);
    webView()->loadRequest(request);
}

void OVInfoWebBrowserViewController::tapTipImage() { loadArticle(); }

bool OVInfoWebBrowserViewController::needsLogin(const std::string& url) {
    const auto mark = url.find('?');
    if (mark == std::string::npos) return false;
    std::string query = url.substr(mark + 1);
    if (const auto hash = query.find('#'); hash != std::string::npos) query.erase(hash);
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const auto eq = part.find('=');
        if (eq == std::string::npos || part.find('=', eq + 1) != std::string::npos) continue;
        if (part.substr(0, eq) == "NeedLogin" && part.substr(eq + 1) == "1") return true;
    }
    return false;
}

bool OVInfoWebBrowserViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                                       UIWebViewNavigationType) {
    const std::string& url = request.URLString();
    // Only web pages load here; nothing is handed to the system.
    if (!OVWebLinkRule::mayLoad(url)) return false;
    if (!needsLogin(url)) return true;
    if (OVPostApiData::sharedInstance()->userInfo()) return true;
    if (!firstWebViewDidFinishLoad_) {
        hudView()->stopAnimating();
        tipImage()->setHidden(false);
    }
    auto alert = New<UIAlertView>("", kNeedLoginMessage, Weak<UIAlertViewDelegate>(selfRef<OVInfoWebBrowserViewController>()),
                                  "以后再说", std::vector<std::string>{"现在登录"});
    alert->show();
    return false;
}

void OVInfoWebBrowserViewController::alertViewClickedButtonAtIndex(UIAlertView&, std::size_t buttonIndex) {
    if (buttonIndex == 1) OVSession::sharedInstance()->logout();
}

void OVInfoWebBrowserViewController::webViewDidFinishLoad(UIWebView& web) {
    hudView()->stopAnimating();
    web.setOpaque(true);
    if (firstWebViewDidFinishLoad_) return;
    firstWebViewDidFinishLoad_ = true;
    tipImage()->setHidden(true);
    // The share button joins the reading-settings button once the article is there.
    Weak<OVInfoWebBrowserViewController> weak = weakSelf<OVInfoWebBrowserViewController>();
    auto share = New<UIBarButtonItem>(kShareTitle, UIBarButtonItemStyle::Plain, weakSelf<NSObject>(),
                                      [weak](UIBarButtonItem&) {
                                          if (auto self = weak.lock()) self->shareInfo();
                                      });
    std::vector<Ref<UIBarButtonItem>> items{share};
    if (auto settings = navigationItem()->rightBarButtonItem()) items.push_back(settings);
    navigationItem()->setRightBarButtonItems(items);
}

std::string OVInfoWebBrowserViewController::shareText(const std::string& newscontent) {
    std::string text = newscontent;
    const std::pair<const char*, const char*> entities[] = {{"&nbsp;", " "}, {"&gt;", ">"},    {"&lt;", "<"},
                                                            {"&quot;", "\""}, {"&mdash;", "-"}, {"&ldquo;", "“"},
                                                            {"&rdquo;", "”"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        const std::size_t fromLength = std::strlen(from), toLength = std::strlen(to);
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + toLength)) {
            text.replace(at, fromLength, to);
        }
    }
    return text;
}

void OVInfoWebBrowserViewController::shareInfo() {
    auto item = informationModel();
    if (!item) return;
    OVShareUtil::showShareWithTitle(item->newstitle, shareText(item->newscontent), item->newsurl,
                                    UIImage::imageNamed("shareicon"), selfRef<UIViewController>(), nullptr);
    OVShareUtil::sharedInstance()->setShareIdentifierType(kNewsShareKind);
}

void OVInfoWebBrowserViewController::webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>&) {
    hudView()->stopAnimating();
    if (!firstWebViewDidFinishLoad_) tipImage()->setHidden(false);
}

std::string OVInfoWebBrowserViewController::scriptEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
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
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

void OVInfoWebBrowserViewController::afterSettingBrowserFontSizeAndShowType() {
    auto web = webView();
    web->stringByEvaluatingJavaScriptFromString("setContentClassName('" +
                                                scriptEscaped(OVBrowserDefaults::getShowModelIndentifier()) + "')");
    web->setBackgroundColor(OVBrowserDefaults::getBackColorWithNightType(OVBrowserDefaults::sharedInstance()->nightType()));
}

void OVInfoWebBrowserViewController::parseAndInitContent() {
    auto item = informationModel();
    if (!item) return;
    std::string body = item->content;
    const std::pair<const char*, const char*> entities[] = {{"&ldquo;", "“"}, {"&rdquo；", "”"}, {"&gt;", ">"},
                                                            {"&lt;", "<"},   {"&amp;", "&"},   {"&mdash;", "-"}};
    for (const auto& [from, to] : entities) {
        for (auto at = body.find(from); at != std::string::npos; at = body.find(from, at + std::strlen(to))) {
            body.replace(at, std::strlen(from), to);
        }
    }
    const unsigned resolution = UIDevice_Category::currentResolution();
    const int width = resolution == 6 ? 351 : resolution == 7 ? 390 : 296;
    auto web = webView();
    web->stringByEvaluatingJavaScriptFromString("setContentClassName('" +
                                                scriptEscaped(OVBrowserDefaults::getShowModelIndentifier()) + "')");
    web->stringByEvaluatingJavaScriptFromString("setContentTitle('" + scriptEscaped(item->newstitle) + "')");
    web->stringByEvaluatingJavaScriptFromString("setContentDate('" + scriptEscaped(item->lastmoddate) + "')");
    web->stringByEvaluatingJavaScriptFromString("setContentBody('" + scriptEscaped(body) + "'," +
                                                std::to_string(width) + ",0)");
}
