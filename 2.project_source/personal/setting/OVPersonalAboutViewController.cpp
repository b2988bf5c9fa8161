#include "personal/setting/OVPersonalAboutViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSBundle+VersionString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "web/OVWebViewController.h"

OV_REGISTER_CLASS(OVPersonalAboutViewController);

namespace {

Ref<UILabel> aboutLabel(const std::string& text, CGFloat size) {
    auto label = New<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor::blackColor());
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

}  // namespace

void OVPersonalAboutViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("关于我们");
    const auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());

    logo_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_about"));
    root->addSubview(logo_);
    makeConstraints(logo_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.top().equalTo(root).offset(85);
    });
    name_ = aboutLabel("随身苍穹战纪", 18);
    root->addSubview(name_);
    makeConstraints(name_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.top().equalTo(logo_->layoutBottom()).offset(20);
    });
    version_ = aboutLabel(NSBundle_VersionString::shortVersionString(NSBundle::mainBundle()), 15);
    root->addSubview(version_);
    makeConstraints(version_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.top().equalTo(name_->layoutBottom()).offset(10);
    });
    coryright_ = aboutLabel("苍穹互娱 版权所有\nCopyright © 2015-2026 Cangqiong Interactive. All Rights Reserved.", 11);
    // Zero lifts the line limit, so the text can break at its line feed and wrap further on a
    // narrow screen.
    coryright_->setNumberOfLines(0);
    coryright_->setTextAlignment(NSTextAlignment::Center);
    root->addSubview(coryright_);
    makeConstraints(coryright_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        // With the centre fixed, a left margin of at least 10 implies the same margin on the
        // right, so long text wraps before it reaches the edges.
        make.left().greaterThanOrEqualTo(root).offset(10);
        make.bottom().equalTo(root).offset(-30);
    });
    item_ = aboutLabel("使用条款和隐私政策", 13);
    // Labels ignore touches by default; without this the recognizer would get no taps.
    item_->setUserInteractionEnabled(true);
    const Weak<OVPersonalAboutViewController> weak = weakSelf<OVPersonalAboutViewController>();
    item_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->itemClick();
    }));
    root->addSubview(item_);
    makeConstraints(item_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.bottom().equalTo(coryright_->layoutTop()).offset(-5);
    });
}

void OVPersonalAboutViewController::itemClick() {
    const auto path = NSBundle_Orvyn::ovGameBundlePathForResource("contract", "htm");
    auto nav = navigationController();
    // If the page is not in the bundle, or this screen is not in a navigation stack, the tap does
    // nothing.
    if (!path || !nav) return;
    // The path must be encoded to be legal in a URL: a folder "My App" becomes "My%20App".
    nav->pushViewController(New<OVWebViewController>("file://" + str::percentEncode(*path, "/")), true);
}
