#include "news/OVInfoWebBrowserViewController.h"

#include "core/ClassRegistry.h"
#include "news/OVInformationModel.h"
#include "uikit/UIColor.h"
#include "uikit/UIView.h"

OV_REGISTER_CLASS(OVInfoWebBrowserViewController);

void OVInfoWebBrowserViewController::setInformationModel(const Ref<OVInformationModel>& model) {
    informationModel_ = model;
    if (isViewLoaded()) showModel();
}

void OVInfoWebBrowserViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    showModel();
}

void OVInfoWebBrowserViewController::showModel() {
    if (!informationModel_) {
        hideTip();
        return;
    }
    setTitle(informationModel_->newstitle);
    showTip(informationModel_->newsurl);
}
