#pragma once
// The stage-by-stage schedule of a league as one page of a paged screen: it
// loads the league's stages and shows, inside itself, the page of the last
// stage the server lists, whose header picture opens the stage pager. A tap
// on the empty state while a load is out starts nothing, and a new load
// replaces the stage page rather than stacking another on it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"

class OVEsportGameModel;
class OVEsportScheduModel;
class OVPostMainNoDataView;
class UIActivityIndicatorView;

class OVESportMatchScheduVC : public OVBaseViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr const char* kEmptyTip = "暂时没有比赛~";

    const Ref<OVEsportGameModel>& model() const { return model_; }
    void setModel(const Ref<OVEsportGameModel>& league) { model_ = league; }
    const std::vector<Ref<OVEsportScheduModel>>& schedules() const { return schedules_; }
    bool hasLoadModules() const { return hasLoadModules_; }
    bool isLoading() const { return isLoading_; }
    const Ref<UIViewController>& baseVc() const { return baseVc_; }
    std::function<void(std::int64_t index)> reloadIndexStreachView;

    void loadSchedules();
    void reloadControllerView();
    void openStagePager();
    Ref<OVPostMainNoDataView> postMainNoneDataView();
    Ref<UIActivityIndicatorView> hudView();

    std::string segmentTitle() override { return "赛事赛程"; }
    std::optional<std::string> segmentImage() override { return std::string("esport_match_schedu_icon_nor"); }
    std::optional<std::string> segmentSelectedImage() override { return std::string("esport_match_schedu_icon_sel"); }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    Ref<OVEsportGameModel> model_;
    std::vector<Ref<OVEsportScheduModel>> schedules_;
    bool hasLoadModules_ = false;
    bool isLoading_ = false;
    Ref<UIViewController> baseVc_;
    Ref<OVPostMainNoDataView> postMainNoneDataView_;
    Ref<UIActivityIndicatorView> hudView_;
};
