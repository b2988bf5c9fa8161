#include "news/OVInfoWebBrowserViewController.h"

#include "6_util/OVStrUtil.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "news/OVInformationModel.h"
#include "share/OVShareUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

OV_REGISTER_CLASS(OVInfoWebBrowserViewController);

void OVInfoWebBrowserViewController::setInformationModel(const Ref<OVInformationModel>& model) {
    informationModel_ = model;
    if (isViewLoaded()) showModel();
}

void OVInfoWebBrowserViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    Weak<OVInfoWebBrowserViewController> weak = weakSelf<OVInfoWebBrowserViewController>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        kShareTitle, UIBarButtonItemStyle::Plain, weakSelf<NSObject>(), [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->shareArticle();
        }));
    picture_ = New<UIImageView>();
    picture_->setContentMode(UIViewContentMode::ScaleAspectFill);
    picture_->setClipsToBounds(true);
    picture_->setUserInteractionEnabled(true);
    picture_->setAccessibilityIdentifier(kPictureIdentifier);
    picture_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->openPicture();
    }));
    view()->addSubview(picture_);
    makeConstraints(picture_, [&](ConstraintMaker& make) {
        make.top().equalTo(view()->layoutTop()).offset(20);
        make.centerX().equalTo(view());
        make.size().equalTo(CGSize{200, 120});
    });
    showModel();
}

void OVInfoWebBrowserViewController::shareArticle() {
    if (!informationModel_) return;
    const std::string lead = informationModel_->newslead.empty() ? informationModel_->content
                                                                  : informationModel_->newslead;
    OVShareUtil::showShareWithTitle(informationModel_->newstitle, OVStrUtil::editHtmlEscChar(lead),
                                    informationModel_->newsurl, UIImage::imageNamed("shareicon"),
                                    selfRef<UIViewController>(), nullptr);
    OVShareUtil::sharedInstance()->setShareIdentifierType(kNewsShareKind);
}

void OVInfoWebBrowserViewController::openPicture() {
    const Ref<UIImage> shown = picture_ ? picture_->image() : nullptr;
    if (!shown) return;
    New<PhotoBrowser>(std::vector<Ref<UIImage>>{shown}, 0)->show();
}

void OVInfoWebBrowserViewController::showModel() {
    if (!informationModel_) {
        hideTip();
        return;
    }
    setTitle(informationModel_->newstitle);
    showTip(informationModel_->newsurl);
    if (picture_) UIImageView_WebCache::setImageWithURL(picture_, informationModel_->newspic);
}
