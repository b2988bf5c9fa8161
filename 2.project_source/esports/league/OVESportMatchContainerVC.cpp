/*
 * Joins a league's pages under one segment bar, with a comment bar fixed below them. The league's
 * kind and the start of its playoffs decide which pages exist and in what order, once, while the
 * object is constructed. The comment bar, the comment list and the input view are created on first
 * use and tied together by blocks: the list's blocks refill the bar's ticker, and sending or
 * deleting a comment changes model_->totalComment, from which the bar's number is set.
 */
#include "esports/league/OVESportMatchContainerVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/ValueObject.h"
#include "esports/league/OVAgainstPicVC.h"
#include "esports/league/OVESportMatchNewInfoVC.h"
#include "esports/league/OVESportMatchRankVC.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommentToolbar.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "esports/guess/OVEsportGuessNewVC.h"
#include "esports/schedule/OVESportMatchScheduNewVC.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapper.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIOrientation.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"
#include "web/OVHostHtmlVC.h"

namespace {
constexpr double kLeagueCommentBarHeight = 44;
constexpr double kLeagueCommentInputHeight = 145;
// The ticker is given at most this many of the loaded comments.
constexpr std::size_t kLeagueTickerMost = 5;

// The router opens a league from the "data.game" dictionary of the league
// query; a dictionary that does not map opens nothing.
OV_JUMP_SCREEN_BUILDER(OVESportMatchContainerVC, [](const OVJumpScreenRequest& request) {
    auto json = std::dynamic_pointer_cast<ValueObject>(request.model);
    auto league = json ? ModelMapper::modelOfClass<OVEsportGameModel>(json->value) : nullptr;
    if (!league) return Ref<UIViewController>();
    return std::static_pointer_cast<UIViewController>(New<OVESportMatchContainerVC>(league));
});

// Creates the controllers in the order of pages, so the controller at an index belongs to the page
// at that index. The model must not be null, and each page gets only the fields it needs.
std::vector<Ref<UIViewController>> leaguePagesFor(const Ref<OVEsportGameModel>& model,
                                                  const std::vector<OVESportMatchContainerVC::Page>& pages) {
    using Page = OVESportMatchContainerVC::Page;
    std::vector<Ref<UIViewController>> controllers;
    for (Page page : pages) {
        switch (page) {
            case Page::Schedule: {
                auto schedule = New<OVESportMatchScheduNewVC>();
                schedule->setModel(model);
                controllers.push_back(schedule);
                break;
            }
            case Page::Information: {
                auto info = New<OVESportMatchNewInfoVC>();
                info->setVideoInfoCode(std::to_string(model->videoChannel));
                info->setContentInfoCode(std::to_string(model->newsChannel));
                info->setRuleUrl(model->ruleURL);
                controllers.push_back(info);
                break;
            }
            case Page::Guessing: {
                auto guess = New<OVEsportGuessNewVC>();
                guess->setIsEsportMatchGuess(true);
                guess->setGameId(model->game_id);
                controllers.push_back(guess);
                break;
            }
            case Page::SeasonRanking:
            case Page::YearRanking: {
                auto rank = New<OVESportMatchRankVC>();
                // Both rankings use one class. The two flags are set as opposites, and only the
                // season ranking gets the rplGameId.
                const bool season = page == Page::SeasonRanking;
                rank->setIsSeasonRank(season);
                rank->setIsYearRank(!season);
                if (season) rank->setRplGameId(model->rplGameId);
                controllers.push_back(rank);
                break;
            }
        }
    }
    return controllers;
}

// Replaces a null league with an empty one, so the constructors and blocks can read the model
// without checks.
Ref<OVEsportGameModel> leagueOrEmpty(Ref<OVEsportGameModel> model) {
    return model ? std::move(model) : New<OVEsportGameModel>();
}
}  // namespace

// A missing start becomes 0, so with a present-day clock in Unix seconds the playoffs count as
// begun. 59 seconds after the start gives 0 minutes and false, 60 seconds gives 1 and true; a
// start still ahead gives zero or a negative number and so false.
bool OVESportMatchContainerVC::playoffsBegun(const OVEsportGameModel& model, double now) {
    // An unreadable start counts as a missing one, as match times do.
    const double start = static_cast<double>(OVEsportMatchModel::unixSeconds(model.playoffsStartTime).value_or(0));
    // Whole minutes since the start, truncated toward zero.
    return static_cast<std::int64_t>((now - start) / 60.0) > 0;
}

// A professional league skips the playoffs test and has no rankings. For the others the schedule
// leads once the playoffs have begun; before that it is left out and the season ranking comes
// first. segmentTapped looks for the schedule only in first place, so keep it there whenever it is
// present.
std::vector<OVESportMatchContainerVC::Page> OVESportMatchContainerVC::pagesForLeague(const OVEsportGameModel& model,
                                                                                     double now) {
    if (model.professionalLeague != 0) return {Page::Schedule, Page::Information, Page::Guessing};
    if (playoffsBegun(model, now)) {
        return {Page::Schedule, Page::Information, Page::Guessing, Page::SeasonRanking, Page::YearRanking};
    }
    return {Page::SeasonRanking, Page::Guessing, Page::Information, Page::YearRanking};
}

OVESportMatchContainerVC::OVESportMatchContainerVC(Ref<OVEsportGameModel> model)
    : OVESportMatchContainerVC(leagueOrEmpty(std::move(model)), 0) {}

// The unused int only tells this overload apart. The model is copied, not moved, because the order
// in which arguments are evaluated is not fixed, and a move could empty it before *model is read.
OVESportMatchContainerVC::OVESportMatchContainerVC(Ref<OVEsportGameModel> model, int)
    : OVESportMatchContainerVC(model, pagesForLeague(*model, RunLoop::main().now())) {}

// The base is built before the members, so leaguePagesFor reads model and pages before they are
// moved from.
OVESportMatchContainerVC::OVESportMatchContainerVC(Ref<OVEsportGameModel> model, std::vector<Page> pages)
    : OVSegmentPageViewController(leaguePagesFor(model, pages), true), model_(std::move(model)),
      pages_(std::move(pages)) {
    setHeaderHeight(0);
    setSegmentHeight(75);
    setSegmentType(2);
}

// The observer is added under this raw pointer, so it has to be removed before the object is gone.
OVESportMatchContainerVC::~OVESportMatchContainerVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVESportMatchContainerVC::didInit() {
    OVSegmentPageViewController::didInit();
    Weak<OVESportMatchContainerVC> weak = weakSelf<OVESportMatchContainerVC>();
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillChangeFrameNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto self = weak.lock()) self->keyboardWillChangeFrame(note);
                                                      });
}

UIInterfaceOrientationMask OVESportMatchContainerVC::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

const Ref<UIImageView>& OVESportMatchContainerVC::headerImg() {
    if (!headerImg_) headerImg_ = New<UIImageView>();
    return headerImg_;
}

// Starts with an empty ticker, which refillTicker fills from the comment list. Both blocks hold
// the screen weakly, since the screen owns the bar that stores them.
const Ref<OVEsportGuessCommentToolbar>& OVESportMatchContainerVC::commentToolbar() {
    if (commentToolbar_) return commentToolbar_;
    commentToolbar_ = New<OVEsportGuessCommentToolbar>(CGRect());
    commentToolbar_->setMessageData({});
    Weak<OVESportMatchContainerVC> weak = weakSelf<OVESportMatchContainerVC>();
    commentToolbar_->commentNewBlock = [weak] {
        auto self = weak.lock();
        auto nav = self ? self->navigationController() : nullptr;
        if (!nav) return;
        auto input = self->commentView();
        // The input joins the navigation controller's view before it is asked to take input.
        // Clearing replyId and replyUid matters because the same input view is used again and
        // could still hold the target of an earlier reply.
        nav->view()->addSubview(input);
        input->setPlaceHolder("说点什么吧");
        input->replyId.clear();
        input->replyUid = OVEsportGuessCommentView::kNoReplyUid;
        input->becomeCurrentInput();
    };
    commentToolbar_->commentListBlock = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Copied before each push, because the list has its own number and the model's may have
        // changed since the last visit.
        self->commentListVc()->totalComment = self->model_->totalComment;
        if (auto nav = self->navigationController()) nav->pushViewController(self->commentListVc(), true);
    };
    return commentToolbar_;
}

void OVESportMatchContainerVC::refillTicker() {
    if (!commentListVc_) return;
    // This is a copy, so cutting it leaves the list's own comments whole: 12 loaded comments give
    // the ticker the first 5, and 3 give all 3.
    auto comments = commentListVc_->comments();
    if (comments.size() > kLeagueTickerMost) comments.resize(kLeagueTickerMost);
    commentToolbar()->setMessageData(comments);
}

// Gets the same topic type, id and name as commentView. Keep the two in step, so that a comment
// sent from the input belongs to the list shown here.
const Ref<OVEsportBetCommListVC>& OVESportMatchContainerVC::commentListVc() {
    if (commentListVc_) return commentListVc_;
    commentListVc_ = New<OVEsportBetCommListVC>();
    commentListVc_->setTopicType(1);
    commentListVc_->setGuessId(model_->game_id);
    commentListVc_->setBetName(model_->name);
    Weak<OVESportMatchContainerVC> weak = weakSelf<OVESportMatchContainerVC>();
    commentListVc_->didLoadCommentBlock = [weak] {
        auto self = weak.lock();
        // An empty result leaves the ticker as it is.
        if (self && !self->commentListVc_->comments().empty()) self->refillTicker();
    };
    commentListVc_->didSendCommentBlock = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->model_->totalComment += 1;
        self->commentToolbar()->setCommentNum(static_cast<std::uint64_t>(self->model_->totalComment));
        self->refillTicker();
    };
    commentListVc_->didDeleteCommentBlock = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Never below zero, whatever the count was.
        self->model_->totalComment = std::max<std::int64_t>(self->model_->totalComment - 1, 0);
        self->commentToolbar()->setCommentNum(static_cast<std::uint64_t>(self->model_->totalComment));
        self->refillTicker();
    };
    return commentListVc_;
}

// Made once, at the width the view has on first use. After a comment is sent it refreshes the list
// and raises the shared count by one, without taking a number from the list.
const Ref<OVEsportGuessCommentView>& OVESportMatchContainerVC::commentView() {
    if (commentView_) return commentView_;
    commentView_ = New<OVEsportGuessCommentView>(CGRect{0, 0, view()->bounds().size.width, kLeagueCommentInputHeight});
    commentView_->topicType = 1;
    commentView_->betName = model_->name;
    commentView_->betId = model_->game_id;
    Weak<OVESportMatchContainerVC> weak = weakSelf<OVESportMatchContainerVC>();
    commentView_->successSendCommentBlock = [weak](const std::string&, bool) {
        auto self = weak.lock();
        if (!self) return;
        self->commentListVc()->refreshData();
        self->model_->totalComment += 1;
        self->commentToolbar()->setCommentNum(static_cast<std::uint64_t>(self->model_->totalComment));
    };
    return commentView_;
}

void OVESportMatchContainerVC::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    using UIColor_HexString::colorWithHexString;
    view()->setBackgroundColor(colorWithHexString("0xe2e2e2"));
    setTitle(model_->name.empty() ? std::string("赛程") : model_->name);
    if (!model_->againstPlanUrl.empty()) {
        Weak<OVESportMatchContainerVC> weak = weakSelf<OVESportMatchContainerVC>();
        auto item = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("esport_against_pic"), UIBarButtonItemStyle::Plain,
                                         Weak<NSObject>(), [weak](UIBarButtonItem&) {
                                             if (auto self = weak.lock()) self->againstPic();
                                         });
        item->setAccessibilityLabel("对阵图");
        navigationItem()->setRightBarButtonItem(item);
    }
    if (const auto& segments = segmentControl()) {
        segments->setBackgroundColor(UIColor::whiteColor());
        // No tinted fill or frame: the drawn segments show the selection.
        segments->setTintColor(UIColor::clearColor());
        std::string names;
        for (const auto& page : controllers()) {
            // Pages that offer no segment title are skipped. The other titles are joined into one
            // label, so three of them read as "A、B、C".
            auto* described = dynamic_cast<OVSegmentPageViewControllerDelegate*>(page.get());
            if (!described) continue;
            names += (names.empty() ? "" : "、") + described->segmentTitle();
        }
        segments->setAccessibilityLabel(names);
        auto line = New<UIView>();
        line->setBackgroundColor(colorWithHexString("0x36a6fa"));
        segments->addSubview(line);
        makeConstraints(line, [&](ConstraintMaker& make) {
            make.left().right().bottom().equalTo(segments);
            make.height().equalTo(1);
        });
        Weak<OVESportMatchContainerVC> weak = weakSelf<OVESportMatchContainerVC>();
        // ValueChanged comes from taps only; a swipe selects without it.
        segments->addTarget(
            selfRef<OVESportMatchContainerVC>(),
            [weak](UIControl& sender, UIEvent*) {
                auto self = weak.lock();
                auto* bar = dynamic_cast<UISegmentedControl*>(&sender);
                if (self && bar) self->segmentTapped(bar->selectedSegmentIndex());
            },
            UIControlEventValueChanged);
    }
    if (const auto& header = headerView()) {
        header->addSubview(headerImg());
        makeConstraints(headerImg(), [&](ConstraintMaker& make) { make.edges().equalTo(header); });
    }
    // With no header the base leaves the lists at offset 0, their first rows
    // under the segment bar: start each at its inset.
    for (const auto& page : controllers()) {
        if (auto list = scrollViewInPageController(page)) {
            // A top inset of 75 gives an offset of -75, which puts the first row just below the
            // inset area.
            list->setContentOffset(CGPoint{list->contentOffset().x, -list->contentInset().top});
        }
    }
    auto bar = commentToolbar();
    view()->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(kLeagueCommentBarHeight);
    });
    if (const auto& paging = scrollView()) {
        // Replaces the earlier constraints so that the pages end where the comment bar begins. The
        // bar has to be in the view by now, as the new bottom edge refers to it.
        remakeConstraints(paging, [&](ConstraintMaker& make) {
            make.left().right().top().equalTo(view());
            make.bottom().equalTo(bar->layoutTop());
        });
    }
}

void OVESportMatchContainerVC::viewWillAppearOnce(bool animated) {
    OVSegmentPageViewController::viewWillAppearOnce(animated);
    // Clamped before the cast, since -1 as an unsigned 64-bit number would become
    // 18446744073709551615.
    commentToolbar()->setCommentNum(static_cast<std::uint64_t>(std::max<std::int64_t>(model_->totalComment, 0)));
    commentListVc()->refreshData();
}

// The first segment, and a negative index for no selection, do nothing. A tap on the guessing page
// reports its event. When the first page is the schedule, a tap on any later segment also calls
// its showOrHide, so with three pages both index 1 and index 2 reach it.
void OVESportMatchContainerVC::segmentTapped(std::int64_t index) {
    if (index < 1) return;
    const auto& pages = controllers();
    if (static_cast<std::size_t>(index) < pages.size() && as<OVEsportGuessNewVC>(pages[static_cast<std::size_t>(index)])) {
        eventEsportGuessListForMatch();
    }
    if (!pages.empty()) {
        if (auto schedule = as<OVESportMatchScheduNewVC>(pages.front())) schedule->showOrHide();
    }
}

// Tests the field and not the accessor, so a keyboard raised for something else does not create
// the input view.
void OVESportMatchContainerVC::keyboardWillChangeFrame(const NSNotification& notification) {
    if (commentView_) commentView_->followKeyboard(notification.userInfo());
}

// Does nothing without a navigation controller or a screen. The flag is set before the push, since
// UIKit reads it when the screen is pushed.
void OVESportMatchContainerVC::pushFromHere(const Ref<UIViewController>& screen) {
    auto nav = navigationController();
    if (!nav || !screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

void OVESportMatchContainerVC::againstPic() {
    auto nav = navigationController();
    // Stops when another screen is already on top, so a late tap does not present the plan over
    // it.
    if (!nav || nav->topViewController().get() != this) return;
    auto page = New<OVAgainstPicVC>();
    page->setUrlStr(model_->againstPlanUrl);
    nav->presentViewController(page, true, nullptr);
}

// A league whose ruleURL is not a web address opens nothing.
void OVESportMatchContainerVC::tapRuleAction() {
    if (!OVLeagueWebAddress::isWebAddress(model_->ruleURL)) return;
    auto page = New<OVHostHtmlVC>();
    page->setTitle("赛事规则");
    page->setUrlStr(model_->ruleURL);
    pushFromHere(page);
}

// Opens the guess screen without the league flag and game id that the Guessing page sets.
void OVESportMatchContainerVC::jumpToEsportGuess() { pushFromHere(New<OVEsportGuessNewVC>()); }
