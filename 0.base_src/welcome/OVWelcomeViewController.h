#pragma once
// The screen of the welcome window shown at every launch: the launch
// advertisement cached by the previous launch (with its countdown), or an
// immediate request to close when there is none. It also fetches the current
// advertisement for the next launch. The two-page first-run guide is built
// only when showGuideView is on, which viewDidLoad never allows.
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"

class OVInformationModel;
class OVLoadingView;

class OVWelcomeViewController : public OVBaseViewController {
public:
    // Key of the guide's shown mark in the user defaults.
    static constexpr const char* kGuideUserDefaultKey = "guideUserDefaultKey";

    OVWelcomeViewController();

    // Called to close the welcome screen (set by the start-up).
    const std::function<void()>& didSelectedEnter() const { return didSelectedEnter_; }
    void setDidSelectedEnter(std::function<void()> block) { didSelectedEnter_ = std::move(block); }
    // Calls didSelectedEnter when it is set.
    void enter();

    // The guide's image names, chosen by the main screen's height.
    const std::vector<std::string>& imageArray() const { return imageArray_; }
    bool showGuideView() const { return showGuideView_; }
    void setShowGuideView(bool on) { showGuideView_ = on; }
    // The advertisement shown: the first item of the cached reply.
    const Ref<OVInformationModel>& adModel() const { return adModel_; }
    // Set once the advertisement's page was opened: the next appearance closes.
    bool appearHide() const { return appearHide_; }
    // The advertisement view while it is on screen.
    Ref<OVLoadingView> loadingView() const { return loadingView_.lock(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void createLoadingViewWithURL(const std::string& url);
    void createGuideView();
    void loadAdData();
    void showAdDetail();

private:
    std::function<void()> didSelectedEnter_;
    std::vector<std::string> imageArray_;
    bool showGuideView_ = false;
    Ref<OVInformationModel> adModel_;
    bool appearHide_ = false;
    Weak<OVLoadingView> loadingView_;
};
