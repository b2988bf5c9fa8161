/*
 * Stacks a native header and a local HTML page inside one outer scroll view. viewDidLoad() builds
 * the views, fills the header from the models and starts loading the page. The page's height is
 * known only after loading, so webViewDidFinishLoad() measures it into webHeight_ and forces a
 * layout pass, in which viewDidLayoutSubviews() sizes everything from that value.
 */
#include "userhome/level/OVLevelDescViewController.h"

#include <fstream>
#include <sstream>

#include "storage/NSBundle.h"
#include "uikit/UIColor.h"
#include "uikit/UIScrollView.h"
#include "userhome/level/LevelDescHeaderView.h"

void OVLevelDescViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle("等级头衔说明");

    scrollView_ = New<UIScrollView>();
    scrollView_->setAlwaysBounceVertical(true);
    contentView_ = New<UIView>();
    headerView_ = New<LevelDescHeaderView>();
    webView_ = New<UIWebView>();
    webView_->setBackgroundColor(UIColor::clearColor());
    webView_->setOpaque(false);
    // The controller owns the web view, so the delegate link back is weak to avoid a cycle.
    webView_->setDelegate(Weak<UIWebViewDelegate>(std::static_pointer_cast<OVLevelDescViewController>(selfRef())));
    view()->addSubview(scrollView_);
    scrollView_->addSubview(contentView_);
    contentView_->addSubview(headerView_);
    contentView_->addSubview(webView_);

    headerView_->setBaseExp(expModel_);
    headerView_->setUserData(userHomeModel_);
    loadRulesPage();
}

void OVLevelDescViewController::loadRulesPage() {
    const std::string path = NSBundle::mainBundle()->pathForResource("ranktitle", "html", "OrvynFrameworks.bundle");
    if (path.empty()) return;  // Without the page the header stands alone.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream html;
    html << in.rdbuf();
    // The page's own location is the base address, so relative links in it resolve beside the
    // file.
    webView_->loadHTMLString(html.str(), "file://" + path);
}

void OVLevelDescViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    const double width = view()->bounds().width();
    scrollView_->setFrame(view()->bounds());
    headerView_->setFrame(CGRect{0, 0, width, kHeaderHeight});
    webView_->setFrame(CGRect{0, kHeaderHeight, width, webHeight_});
    contentView_->setFrame(CGRect{0, 0, width, kHeaderHeight + webHeight_});
    scrollView_->setContentSize(CGSize{width, kHeaderHeight + webHeight_});
}

void OVLevelDescViewController::webViewDidFinishLoad(UIWebView& webView) {
    // Layout comes first so that the content size read next is up to date. A page 640 points high
    // gives 641 here and a scrollable height of 741 with the header.
    webView.layoutIfNeeded();
    webHeight_ = webView.scrollView()->contentSize().height + 1;
    // From now on the outer scroll view moves header and page together.
    webView.scrollView()->setScrollEnabled(false);
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}
