/*
 * Shows the guess rankings as a set of swipeable pages, one for each kind in kPageKinds, under a
 * picker that chooses the league for all of them. The league list is fetched once the view loads;
 * its outcome sets the first choice, and later choices come through openPicker and
 * selectTitleAtIndex. Either way the game id goes to every page through setGameIdOfPages.
 * currentIndex_ always refers to the list from getMenuTitles, whose last entry means all leagues.
 * Sharing joins pictures of the picker, the bar and the current table into one.
 */
#include "esports/guessrecord/OVEsportGuessRankMainNewVC.h"

#include "6_util/UIColor+HexString.h"
#include "container/OVSegmentPageViewController.h"
#include "container/OVSegmentStripeStyle.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/guessrecord/OVEsportGuessRankKind.h"
#include "esports/guessrecord/OVEsportGuessRankShare.h"
#include "esports/guessrecord/OVEsportGuessTotalListNewVC.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelDataRsp.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "render/ImageStack.h"
#include "render/TableSnapshot.h"
#include "render/ViewRenderer.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "widgets/OVNormalMenuDownView.h"
#include "widgets/OVNormalMenuPickerView.h"

OV_REGISTER_CLASS(OVEsportGuessRankMainNewVC);

namespace {
// The guess home opens this screen by name.
OV_JUMP_SCREEN_BUILDER(OVEsportGuessRankMainNewVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVEsportGuessRankMainNewVC>());
});
}  // namespace

namespace {
constexpr const char* kGuessRankAllLeagues = "全部赛事";
}  // namespace

void OVEsportGuessRankMainNewVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("竞猜排行榜");
    // The reply handlers use pickerView_ and vcs_, which are made further down, so they have to
    // run after this method has finished.
    loadGameinfo();
    Weak<OVEsportGuessRankMainNewVC> weak = weakSelf<OVEsportGuessRankMainNewVC>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>("分享", UIBarButtonItemStyle::Plain, Weak<NSObject>(),
                                                                 [weak](UIBarButtonItem&) {
                                                                     if (auto self = weak.lock()) self->shareEsportList();
                                                                 }));
    pickerView_ = New<OVNormalMenuPickerView>();
    pickerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // While games_ is empty the list holds just the all-leagues title, so currentIndex_ has to be
    // 0 here.
    pickerView_->setTitle(getMenuTitles()[currentIndex_]);
    pickerView_->setTapBlock([weak] {
        if (auto self = weak.lock()) self->openPicker();
    });
    view()->addSubview(pickerView_);
    makeConstraints(pickerView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(view());
        make.height().equalTo(40);
    });
    buildView();
}

// Needs pickerView_ already in the view, since the pages are pinned below it. vcs_ follows the
// order of kPageKinds, which lets segmentChanged map a segment index straight to a kind.
void OVEsportGuessRankMainNewVC::buildView() {
    for (const int kind : kPageKinds) {
        auto page = New<OVEsportGuessTotalListNewVC>();
        page->setType(kind);
        vcs_.push_back(page);
    }
    segmentPageVC_ = New<OVSegmentPageViewController>(std::vector<Ref<UIViewController>>(vcs_.begin(), vcs_.end()));
    segmentPageVC_->setHeaderHeight(0);
    segmentPageVC_->setSegmentHeight(40);
    segmentPageVC_->setSegmentType(0);
    // UIKit's order for a contained controller: add the child, then its view, then tell it that
    // the move is done.
    addChildViewController(segmentPageVC_);
    view()->addSubview(segmentPageVC_->view());
    makeConstraints(segmentPageVC_->view(), [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.top().equalTo(pickerView_->layoutBottom());
    });
    segmentPageVC_->didMoveToParentViewController(selfRef<UIViewController>());
    // Forces the layout now, so that the container's lists are set up before their insets are read
    // below.
    segmentPageVC_->view()->layoutIfNeeded();
    // The container insets each list by the bar but moves only a headed
    // list to its top: the own-value line would sit under the bar.
    for (const auto& page : segmentPageVC_->controllers()) {
        if (auto list = OVSegmentPageViewController::scrollViewInPageController(page)) {
            // With a top inset of 40 the offset becomes -40, which puts the first row just below
            // the bar; the horizontal offset is kept.
            list->setContentOffset(CGPoint{list->contentOffset().x, -list->contentInset().top});
        }
    }

    if (const auto& bar = segmentPageVC_->segmentControl()) {
        styleSegmentBar(bar, 14, "0x666666", 16);
        Weak<OVEsportGuessRankMainNewVC> weak = weakSelf<OVEsportGuessRankMainNewVC>();
        bar->addTarget(Weak<NSObject>(), [weak](UIControl& control, UIEvent*) {
            auto self = weak.lock();
            auto* segments = dynamic_cast<UISegmentedControl*>(&control);
            // With no segment selected UIKit reports -1, which the cast turns into a huge number
            // that segmentChanged ignores.
            if (self && segments) self->segmentChanged(static_cast<std::size_t>(segments->selectedSegmentIndex()));
        }, UIControlEventValueChanged);
    }
}

void OVEsportGuessRankMainNewVC::styleSegmentBar(const Ref<UISegmentedControl>& bar, CGFloat normalSize,
                                                 const char* normalHex, CGFloat selectedSize) {
    if (!bar) return;
    const auto blue = UIColor_HexString::colorWithHexString("0x36a6fa");
    // The bar spans the screen.
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    // Both sizes are fitted to the width separately, because the selected title is drawn larger
    // and can run out of room sooner than the normal ones.
    normalSize = OVSegmentStripeStyle::fittingTitleSize(*bar, width, normalSize);
    selectedSize = OVSegmentStripeStyle::fittingTitleSize(*bar, width, selectedSize);
    OVSegmentStripeStyle::apply(*bar, blue, 3,
                                {UIFont::systemFontOfSize(normalSize), UIColor_HexString::colorWithHexString(normalHex)},
                                {UIFont::systemFontOfSize(selectedSize), blue});
    OVSegmentStripeStyle::addBaseLine(*bar, blue);
}

void OVEsportGuessRankMainNewVC::segmentChanged(std::size_t index) {
    // The first page logs nothing.
    if (index < 1 || index > 3) return;
    if (const auto* kind = OVEsportGuessRankKind::of(kPageKinds[index])) kind->logSelected();
}

// The leagues come first, at most kMaxLeagueTitles of them, and the all-leagues entry closes the
// list. Two games give three titles, with index 2 for all leagues. The list is never empty, so
// front() and size() - 1 are valid for callers.
std::vector<std::string> OVEsportGuessRankMainNewVC::getMenuTitles() const {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < games_.size() && i < kMaxLeagueTitles; ++i) {
        // A null game still takes up a place, so that title index and games_ index stay the same.
        titles.push_back(games_[i] ? games_[i]->name : std::string());
    }
    titles.push_back(kGuessRankAllLeagues);
    return titles;
}

// nullopt stands for all leagues; a string names one league.
void OVEsportGuessRankMainNewVC::setGameIdOfPages(const std::optional<std::string>& gameId) {
    for (const auto& page : vcs_) page->setGameId(gameId);
}

void OVEsportGuessRankMainNewVC::loadGameinfo() {
    // One request at a time; both handlers clear the flag, so a later call can load again after
    // either outcome.
    if (isLoadingGame_) return;
    isLoadingGame_ = true;
    Weak<OVEsportGuessRankMainNewVC> weak = weakSelf<OVEsportGuessRankMainNewVC>();
    OVMatchApiClient::queryEsportGameListSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoadingGame_ = false;
            auto reply = std::dynamic_pointer_cast<OVEsportGameModelRsp>(object);
            if (reply && reply->data && !reply->data->games.empty()) {
                self->games_ = reply->data->games;
                // The default is chosen only by the first load to finish. After that a reply
                // replaces games_ but leaves the user's choice alone.
                if (!self->hasSetFirstGameAsDefault_) {
                    self->currentIndex_ = 0;
                    self->pickerView_->setTitle(self->getMenuTitles().front());
                    self->setGameIdOfPages(self->games_.front()->game_id);
                }
            }
            self->hasSetFirstGameAsDefault_ = true;
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->isLoadingGame_ = false;
            if (!self->hasSetFirstGameAsDefault_) {
                // The all-leagues entry is last: index 0 when no games were loaded.
                self->currentIndex_ = self->getMenuTitles().size() - 1;
                self->pickerView_->setTitle(kGuessRankAllLeagues);
                self->setGameIdOfPages(std::nullopt);
            }
            self->hasSetFirstGameAsDefault_ = true;
        });
}

void OVEsportGuessRankMainNewVC::openPicker() {
    // Before the first load is settled, its default would overwrite whatever the user had picked,
    // so the menu stays shut until then.
    if (!hasSetFirstGameAsDefault_) return;
    Weak<OVEsportGuessRankMainNewVC> weak = weakSelf<OVEsportGuessRankMainNewVC>();
    auto menu = New<OVNormalMenuDownView>();
    // The menu gets the titles as they are now, and the index it reports is checked against a
    // fresh list in selectTitleAtIndex.
    menu->setMenuTitles(getMenuTitles());
    menu->setCurrentIndex(static_cast<NSInteger>(currentIndex_));
    menu->setSelectIndexBlock([weak](NSInteger index) {
        if (auto self = weak.lock()) self->selectTitleAtIndex(static_cast<std::size_t>(index));
    });
    menu->setContentBackGroundColor(UIColor::whiteColor());
    menu->setContentWidth(view()->bounds().width());
    menu->setContentCellHeight(40);
    // Room for six rows of 40 points.
    menu->setContentMaxHeight(240);
    menu->setContentBorderColor(UIColor::clearColor());
    menu->showAtView(pickerView_);
}

void OVEsportGuessRankMainNewVC::selectTitleAtIndex(std::size_t index) {
    const auto titles = getMenuTitles();
    // Choosing the current league again does nothing and logs nothing. The range check covers a
    // list that has become shorter, and also a negative menu index, which the cast has made huge.
    if (index == currentIndex_ || index >= titles.size()) return;
    currentIndex_ = index;
    pickerView_->setTitle(titles[index]);
    // Tested before games_ is read, because the last title has no game behind it. With two games,
    // 0 and 1 read games_ and 2 means all leagues; with more games than the cap, the last index
    // would otherwise hit a real game.
    if (index == titles.size() - 1) {
        setGameIdOfPages(std::nullopt);
    } else {
        setGameIdOfPages(games_[index] ? games_[index]->game_id : std::string());
    }
    OVBaseViewController::eventEsportGuessRankChoose();
}

Ref<UIImage> OVEsportGuessRankMainNewVC::shareImage() {
    const CGFloat scale = UIScreen::mainScreen()->scale();
    auto page = std::dynamic_pointer_cast<OVEsportGuessTotalListNewVC>(segmentPageVC_->currentDisplayController());
    // Falls back to the first page if the container's current controller isn't one of the ranking
    // pages.
    if (!page && !vcs_.empty()) page = vcs_.front();
    std::vector<Ref<UIImage>> parts;
    // The parts are added in their order on screen, from top to bottom, and all at the same scale
    // so that they match when joined.
    parts.push_back(ViewRenderer::renderToImage(pickerView_, scale));
    if (segmentPageVC_->segmentControl()) parts.push_back(ViewRenderer::renderToImage(segmentPageVC_->segmentControl(), scale));
    // The table is drawn whole rather than as the part now scrolled into view, so the picture can
    // be much taller than the screen.
    if (page && page->tableView()) parts.push_back(table_snapshot::imageOfWholeTable(page->tableView(), scale));
    return image_stack::stackVertically(parts);
}

void OVEsportGuessRankMainNewVC::shareEsportList() {
    auto page = std::dynamic_pointer_cast<OVEsportGuessTotalListNewVC>(segmentPageVC_->currentDisplayController());
    Weak<OVEsportGuessRankMainNewVC> weak = weakSelf<OVEsportGuessRankMainNewVC>();
    OVEsportGuessRankShare::Request request;
    // Without a current ranking page the title is that of the first kind, in line with the
    // fallback in shareImage.
    request.content = OVEsportGuessTotalListNewVC::rankTitle(page ? page->type() : kPageKinds[0]);
    request.identifierType = 3;
    // Passed as a function, so the picture is drawn when the sharing code calls it, not here. It
    // holds the screen weakly and gives null once the screen has gone.
    request.picture = [weak]() -> Ref<UIImage> {
        auto self = weak.lock();
        return self ? self->shareImage() : nullptr;
    };
    request.logEvent = [] { OVBaseViewController::eventEsportGuessRankShare(); };
    OVEsportGuessRankShare::share(selfRef<UIViewController>(), std::move(request));
}
