/*
 * Declares the page for a single game record, which is handed in whole through setGainsModel; the
 * page sends no query of its own.
 */
#pragma once
// "战绩详情": one game of a player, the summary block over the detail block in
// one vertical column, shared whole as one picture.
#include "base/OVBaseViewController.h"

class OVGainsDescView;
class OVGainsDetailView;
class OVHistoryGainsModel;
class UIScrollView;

class OVPersonalMyGainsDetailViewController : public OVBaseViewController {
public:
    static constexpr double kShareDelay = 1.0;

    OVPersonalMyGainsDetailViewController();
    ~OVPersonalMyGainsDetailViewController() override;

    const Ref<OVHistoryGainsModel>& gainsModel() const { return gainsModel_; }
    // Has to be called before the view loads: viewDidLoad passes the model to both blocks once,
    // and a later call changes the field but not the screen.
    void setGainsModel(const Ref<OVHistoryGainsModel>& model) { gainsModel_ = model; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void shareGains();

    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    const Ref<OVGainsDescView>& gainDescView() const { return gainDescView_; }
    const Ref<OVGainsDetailView>& gainDetailView() const { return gainDetailView_; }

private:
    Ref<OVHistoryGainsModel> gainsModel_;
    Ref<UIScrollView> scrollView_;
    // The column that holds both blocks. Its laid-out size becomes the scroll view's content size.
    Ref<UIView> contentView_;
    Ref<OVGainsDescView> gainDescView_;
    Ref<OVGainsDetailView> gainDetailView_;
};
