#pragma once
// The article page of a news item (stand-in until the news subsystem is
// built): the item's title as the screen title and the article's address as
// the page's text, with the navigation bar shown.
#include "base/OVBaseViewController.h"

class OVInformationModel;

class OVInfoWebBrowserViewController : public OVBaseViewController {
public:
    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    void setInformationModel(const Ref<OVInformationModel>& model);

    void viewDidLoad() override;

private:
    void showModel();

    Ref<OVInformationModel> informationModel_;
};
