#pragma once
// The general page screen: pages outside the maker's signed domain and plain
// HTML text; in landscape mode (isNeedChangeOrigin) a full-screen page with a
// floating back button.
#include "web/OVPlutvHtmlViewController.h"

class UIButton;

class OVHostHtmlVC : public OVPlutvHtmlViewController {
public:
    bool isNeedChangeOrigin() const { return isNeedChangeOrigin_; }
    void setIsNeedChangeOrigin(bool landscape) { isNeedChangeOrigin_ = landscape; }
    Ref<UIButton> backBtn();

    // Its address loads exactly as set (no room-address rewriting).
    void loadUrlRequestAction() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }
    void customBack();

    // Outside text (a scanned code) as a page that shows the text itself.
    static std::string pageShowingText(const std::string& text);

private:
    bool isNeedChangeOrigin_ = false;
    Ref<UIButton> backBtn_;
};
