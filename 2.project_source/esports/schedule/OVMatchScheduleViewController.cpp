/*
 * Builds the complete list of stage pages before the pager base is constructed, from either the
 * esports server's stages or one league model shared by five pages. Title, bar line and the
 * against-plan button are added when the view loads. The button depends on the game model, which
 * neither constructor sets, so the host has to call setGameModel before the view loads for it to
 * appear.
 */
#include "esports/schedule/OVMatchScheduleViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/schedule/OVMatchSchedule16ViewController.h"
#include "esports/schedule/OVMatchSchedule2ViewController.h"
#include "esports/schedule/OVMatchSchedule8ViewController.h"
#include "esports/schedule/OVMatchScheduleFinalVC.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "gamedata/OVRplMatchListModel.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UISegmentedControl.h"
#include "web/OVHostHtmlVC.h"

namespace {
// The list is taken by value, so erasing and sorting leave the caller's copy alone. Nulls must go
// before the sort because the comparison dereferences both sides. The stable sort keeps stages of
// equal type in the order they came. Types 2, 0, 7, 1 give pages for 0, 1 and 2; type 7 has no
// page and is dropped.
std::vector<Ref<UIViewController>> pagesOfStages(std::vector<Ref<OVEsportScheduModel>> stages) {
    std::erase(stages, nullptr);
    std::stable_sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a->type < b->type; });
    std::vector<Ref<UIViewController>> pages;
    for (const auto& stage : stages) {
        if (auto page = OVMatchScheduleViewController::pageForStage(stage)) pages.push_back(page);
    }
    return pages;
}

// The order of the returned list is the order of the tabs. One page class serves two rounds, told
// apart only by the round id, 4 or 2, so each instance needs its own setRoundId.
std::vector<Ref<UIViewController>> pagesOfLeague(const Ref<OVRplMatchListModel>& league) {
    auto groups = New<OVMatchSchedule16ViewController>();
    groups->setModel(league);
    auto eight = New<OVMatchSchedule8ViewController>();
    eight->setModel(league);
    auto four = New<OVMatchSchedule2ViewController>();
    four->setModel(league);
    four->setRoundId(4);
    auto semi = New<OVMatchSchedule2ViewController>();
    semi->setModel(league);
    semi->setRoundId(2);
    auto final = New<OVMatchScheduleFinalVC>();
    final->setModel(league);
    return {groups, eight, four, semi, final};
}
}  // namespace

// The pages are made while the base is still being constructed, when no member of this object
// exists yet. That is why the helpers are free functions and pageForStage is static; they must not
// come to depend on instance state.
OVMatchScheduleViewController::OVMatchScheduleViewController(const std::vector<Ref<OVEsportScheduModel>>& stages)
    : OVSegmentPageViewController(pagesOfStages(stages)) {}

OVMatchScheduleViewController::OVMatchScheduleViewController(const Ref<OVRplMatchListModel>& league)
    : OVSegmentPageViewController(pagesOfLeague(league)), model_(league) {}

void OVMatchScheduleViewController::didInit() {
    OVSegmentPageViewController::didInit();
    setHeaderHeight(0);
    setSegmentHeight(30);
}

Ref<UIViewController> OVMatchScheduleViewController::pageForStage(const Ref<OVEsportScheduModel>& stage) {
    if (!stage) return nullptr;
    switch (stage->type) {
    case 0: return New<OVMatchSchedule16ViewController>(stage);
    case 1: return New<OVMatchSchedule8ViewController>(stage);
    case 2: return New<OVMatchSchedule2ViewController>(stage);
    case 3: return New<OVMatchScheduleFinalVC>(stage);
    default: return nullptr;
    }
}

UIInterfaceOrientationMask OVMatchScheduleViewController::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

void OVMatchScheduleViewController::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("赛程");
    if (const auto& bar = segmentControl()) {
        bar->setBackgroundColor(UIColor::whiteColor());
        auto line = New<UIView>();
        line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        // In a bar 30 points high the line sits at y 29. The flexible width and top margin keep it
        // stretched along the bottom edge when the bar is resized later.
        line->setFrame(CGRect{0, bar->bounds().height() - 1, bar->bounds().width(), 1});
        line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        bar->addSubview(line);
    }
    if (gameModel_ && !gameModel_->againstPlanUrl.empty()) {
        // The controller holds its navigation item, which holds this button and its handler. A
        // strong reference in the handler would close that ring and keep the controller alive.
        Weak<OVMatchScheduleViewController> weak = weakSelf<OVMatchScheduleViewController>();
        auto item = New<UIBarButtonItem>("对阵图", UIBarButtonItemStyle::Plain, Weak<NSObject>(weak),
                                         [weak](UIBarButtonItem&) {
                                             if (auto self = weak.lock()) self->matchScheduleClicked();
                                         });
        navigationItem()->setRightBarButtonItem(item);
    }
}

void OVMatchScheduleViewController::matchScheduleClicked() {
    const auto nav = navigationController();
    if (!nav || !gameModel_) return;
    const std::string& url = gameModel_->againstPlanUrl;
    // The button only proves that the address is not empty, so the scheme is tested at the tap.
    // rfind with position 0 can match only at the very start, which makes it a prefix test; it is
    // case-sensitive.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
    auto page = New<OVHostHtmlVC>();
    page->setIsNeedChangeOrigin(true);
    page->setUrlStr(url);
    nav->pushViewController(page, true);
}
