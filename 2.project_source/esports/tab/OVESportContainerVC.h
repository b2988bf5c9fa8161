#pragma once
// The root of the esports tab. Signed in: a paged title menu of four pages
// (matches, guessing, my matches, discovery) under a dark bar with the city
// button at its left end; the pages are child controllers of this screen, so
// their navigation controller is the tab's. Signed out: the esports sign-in
// prompt. On the tab's first appearance in a launch, with an account signed
// in and no city stored, the city picker is pushed once.
#include <cstdint>
#include <optional>

#include "base/OVBaseViewController.h"
#include "container/OVScrollContainerViewControllerDelegate.h"
#include "core/Value.h"

class OVEsportFoundVC;
class OVPersonalNoLoginView;
class OVScrollContainerViewController;
class UIButton;

class OVESportContainerVC : public OVBaseViewController, public OVScrollContainerViewControllerDelegate {
public:
    static constexpr double kCityButtonMaxWidth = 80;

    OVESportContainerVC();
    ~OVESportContainerVC() override;

    // The city on the button: {"_id", "name"}, or none.
    const std::optional<Value>& city() const { return city_; }
    const Ref<UIButton>& cityButton() const { return cityButton_; }
    const Ref<OVEsportFoundVC>& foundVC() const { return foundVC_; }
    const Ref<OVScrollContainerViewController>& container() const { return container_; }
    const Ref<OVPersonalNoLoginView>& noLoginView() const { return noLoginView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void createSelectCityView();
    void createNoLoginView();
    void selectCity();
    void selectedCityChanged();

    void containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& controller) override;
    void containerViewTapCurrentController(const Ref<UIViewController>& controller) override;

    // The process-wide flag of the first-appearance city prompt (tests).
    static void resetCityPromptForTesting();

protected:
    void didInit() override;

private:
    void updateCityTitle();

    std::optional<Value> city_;
    Ref<UIButton> cityButton_;
    Ref<OVEsportFoundVC> foundVC_;
    Ref<OVScrollContainerViewController> container_;
    Ref<OVPersonalNoLoginView> noLoginView_;
    bool signedInLayout_ = false;
};
