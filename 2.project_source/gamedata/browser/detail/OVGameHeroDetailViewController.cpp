/*
 * Shows one hero in two stages: the page opens with the hero passed in, then a background read by
 * code brings the full model. viewDidLoad starts that read, and didLoadDetail ends it on the main
 * thread by building the layout or showing the error tip. Until then there is no scroll view,
 * header or tab, and their accessors return null. The layout is built from the outside in, and
 * headerHeight_ carries the measured header to viewDidLayoutSubviews, which sizes the scrolled
 * content.
 */
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"

#include <string>
#include <vector>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIBarButtonItem+Gradient.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/browser/detail/OVHeroDetailSegmentViewController.h"
#include "gamedata/browser/detail/OVHeroDetailEquipmentViewController.h"
#include "gamedata/browser/detail/OVHeroDetailSkillViewController.h"
#include "gamedata/browser/detail/OVHeroDetailStoryViewController.h"
#include "gamedata/browser/detail/OVHeroDetailStrategyTabHeader.h"
#include "gamedata/browser/detail/OVHeroHeaderView.h"
#include "gamedata/browser/skins/OVHasHeroViewController.h"
#include "uikit/CompressedFittingSize.h"
#include "news/OVInfoViewController.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UITableView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

void OVGameHeroDetailViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle(heroModel_ ? heroModel_->name.value_or("") : std::string());
    // The navigation item owns the button and the button owns this action, so a strong reference
    // here would let the page keep itself alive.
    Weak<OVGameHeroDetailViewController> weakPage = selfRef<OVGameHeroDetailViewController>();
    auto skins = New<UIBarButtonItem>(NSBundle_Orvyn::ovLocalizedString("Hero_skin"), UIBarButtonItemStyle::Plain,
                                      weakPage, [weakPage](UIBarButtonItem&) {
                                          if (auto page = weakPage.lock()) page->skinClick();
                                      });
    UIBarButtonItem_Gradient::setGradientTitle(*skins);
    navigationItem()->setRightBarButtonItem(skins);
    // Only the code goes to the worker, copied here so that the block never reads heroModel_ from
    // another thread. A null hero gives code 0.
    const std::int64_t code = heroModel_ ? heroModel_->code : 0;
    Weak<OVGameHeroDetailViewController> weakSelf = selfRef<OVGameHeroDetailViewController>();
    DispatchQueue::global()->async([weakSelf, code] {
        auto detail = OVDBHeroService::getDetailByCode(code);
        // The page is locked on the main queue only, because didLoadDetail builds views. If the
        // page closed during the read, lock() yields null and the result is dropped.
        DispatchQueue::main()->async([weakSelf, detail] {
            if (auto self = weakSelf.lock()) self->didLoadDetail(detail);
        });
    });
}

void OVGameHeroDetailViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
}

void OVGameHeroDetailViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    // The outer scroller moves by the header's height: the header over tabs
    // as high as the page.
    if (!scrollView_ || !contentView_) return;
    // With a page 700 high and a header of 200 the content is 900 high, so the scroller travels
    // exactly 200 and the tabs then fill the page.
    const CGSize size{scrollView_->bounds().width(), view()->bounds().height() + headerHeight_};
    contentView_->setFrame(CGRect{CGPoint{0, 0}, size});
    contentView_->layoutIfNeeded();
    scrollView_->setContentSize(size);
}

void OVGameHeroDetailViewController::didLoadDetail(const Ref<OVHeroModel>& detail) {
    if (!detail) {
        showMissingHero();
        return;
    }
    // Stored before the layout is built: the create methods read the member, and
    // createSubController dereferences it without a test.
    heroModel_ = detail;
    setupLayout();
    OVBaseViewController::eventHeroDetail(detail->name.value_or(""));
}

// A hero that is not in the database: the page says so and builds nothing
// that would read the missing model.
void OVGameHeroDetailViewController::showMissingHero() {
    // heroModel_ may still hold the hero passed in, so this flag, not the pointer, is what makes
    // skinClick return.
    missingHero_ = true;
    navigationItem()->setRightBarButtonItem(nullptr);
    showTip(NSBundle_Orvyn::ovLocalizedString("Hero_notFound"));
}

void OVGameHeroDetailViewController::skinClick() {
    if (missingHero_ || !heroModel_) return;
    auto skins = New<OVHasHeroViewController>();
    skins->setHasHeroArrays({heroModel_});
    skins->setFromHeroDetail(true);
    if (auto nav = navigationController()) nav->pushViewController(skins, true);
}

// The order is fixed: the header is added to the content view made first, and the tabs are pinned
// to the header's bottom edge.
void OVGameHeroDetailViewController::setupLayout() {
    createScrollView();
    createHeaderView();
    createSubController();
}

void OVGameHeroDetailViewController::createScrollView() {
    auto root = view();
    scrollView_ = New<UIScrollView>();
    scrollView_->setBounces(false);
    root->addSubview(scrollView_);
    makeConstraints(scrollView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    // Placed by frame (viewDidLayoutSubviews): constraints to a scroll view
    // follow its content offset.
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
}

void OVGameHeroDetailViewController::createHeaderView() {
    headerView_ = New<OVHeroHeaderView>();
    contentView_->addSubview(headerView_);
    // Measured against the page's width, since the content view has no frame yet. The same value
    // fixes the header's height and later enters the content size, so the two must stay equal.
    headerHeight_ = compressedFittingHeight(*headerView_, view()->bounds().width());
    makeConstraints(headerView_, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(contentView_);
        make.height().equalTo(headerHeight_);
    });
    headerView_->showContentWithHeroModel(heroModel_);
}

void OVGameHeroDetailViewController::createSubController() {
    auto titled = [](const Ref<UIViewController>& page, const char* key) {
        page->setTitle(NSBundle_Orvyn::ovLocalizedString(key));
        return page;
    };
    auto skills = New<OVHeroDetailSkillViewController>();
    skills->setHeroModel(heroModel_);
    auto story = New<OVHeroDetailStoryViewController>();
    story->setHeroModel(heroModel_);
    auto equipment = New<OVHeroDetailEquipmentViewController>();
    // The hero must be set before the tab's view loads, because the grid page's viewDidLoad calls
    // processData, which reads it.
    equipment->setHeroModel(heroModel_);
    auto strategy = New<OVInfoViewController>();
    strategy->setInformationCode(std::to_string(heroModel_->channel));
    strategySubController_ = strategy;
    // The position in this list is the tab index. Strategy stands third, index 2, and has to match
    // kStrategyIndex, or the delegate method below reacts to the wrong tab.
    std::vector<Ref<UIViewController>> pages{
        titled(skills, "Hero_attrSkill"),
        titled(equipment, "Hero_equitSuggest"),
        titled(strategy, "Hero_strategy"),
        titled(story, "Hero_storyIntro"),
    };
    segmentController_ = New<OVHeroDetailSegmentViewController>(pages);
    segmentController_->setDelegate(Weak<OVHeroDetailSegmentViewControllerDelegate>(
        selfRef<OVGameHeroDetailViewController>()));
    // Containment order: the child is added first, its view then enters the hierarchy, and
    // didMoveToParentViewController closes the step.
    addChildViewController(segmentController_);
    auto tabs = segmentController_->view();
    contentView_->addSubview(tabs);
    segmentController_->didMoveToParentViewController(selfRef<OVGameHeroDetailViewController>());
    makeConstraints(tabs, [&](ConstraintMaker& make) {
        make.top().equalTo(headerView_->layoutBottom());
        make.left().right().bottom().equalTo(contentView_);
    });
    // The strategy list's table exists once the tabs' views have loaded.
    auto header = New<OVHeroDetailStrategyTabHeader>(heroModel_);
    header->setBackgroundColor(UIColor::whiteColor());
    const auto& table = strategy->tableView();
    if (table) {
        const double width = view()->bounds().width();
        // A table takes its header's height from the frame, not from constraints, so the height is
        // measured and set before the header is handed over.
        header->setFrame(CGRect{0, 0, width, compressedFittingHeight(*header, width)});
        table->setTableHeaderView(header);
    }
    // Layout passes before this point returned early for lack of a scroll view; this asks for one
    // that can use the new headerHeight_.
    view()->setNeedsLayout();
}

void OVGameHeroDetailViewController::detailSegmentViewControllerSeletedIndex(OVHeroDetailSegmentViewController&,
                                                                            std::int64_t index) {
    if (index != kStrategyIndex) return;
    // Null until the tabs are built, as the member is set only in createSubController.
    if (auto strategy = std::dynamic_pointer_cast<OVInfoViewController>(strategySubController_)) {
        strategy->controllerViewScrollToShow();
    }
}

// The router's "/hero" screen.
OV_JUMP_SCREEN_BUILDER(OVGameHeroDetailViewController, [](const OVJumpScreenRequest& request) {
    // A request model that is absent or of another type casts to null; the page then opens with an
    // empty title and looks up code 0.
    auto detail = New<OVGameHeroDetailViewController>(std::dynamic_pointer_cast<OVHeroModel>(request.model));
    detail->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(detail);
});
