#pragma once
// The article page of a news item (stand-in until the news subsystem is
// built): the item's title as the screen title, the article's address as the
// page's text and its picture above it, with the navigation bar shown. "分享"
// in the bar opens the link-share panel for the article; a tap on the picture
// opens it in the photo browser.
#include "base/OVBaseViewController.h"

class OVInformationModel;
class UIImageView;

class OVInfoWebBrowserViewController : public OVBaseViewController {
public:
    const Ref<OVInformationModel>& informationModel() const { return informationModel_; }
    void setInformationModel(const Ref<OVInformationModel>& model);

    static constexpr const char* kShareTitle = "分享";
    static constexpr const char* kPictureIdentifier = "articlePicture";
    static constexpr int kNewsShareKind = 1;

    void viewDidLoad() override;
    void shareArticle();
    void openPicture();
    const Ref<UIImageView>& pictureView() const { return picture_; }

private:
    void showModel();

    Ref<OVInformationModel> informationModel_;
    Ref<UIImageView> picture_;
};
