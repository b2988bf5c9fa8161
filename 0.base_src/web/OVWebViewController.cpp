#include "web/OVWebViewController.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

OVWebViewController::OVWebViewController(std::string url) : url_(std::move(url)) {}

void OVWebViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    addressLabel_ = New<UILabel>();
    addressLabel_->setNumberOfLines(0);
    addressLabel_->setText(url_);
    root->addSubview(addressLabel_);
    makeConstraints(addressLabel_, [&](ConstraintMaker& make) {
        make.center().equalTo(root);
        make.left().greaterThanOrEqualTo(root->layoutLeft()).offset(20);
        make.right().lessThanOrEqualTo(root->layoutRight()).offset(-20);
    });
}
