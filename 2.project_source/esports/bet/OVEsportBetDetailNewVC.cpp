/*
 * Runs the page of one bet: it loads the bet, then the player's orders on it, feeds both to the
 * header and the tab pages, and takes a stake from tap to server reply. The tabs are built at the
 * first good bet reply, because the kind of bet decides the first tab and the header's height. A
 * stake passes status and balance checks, sometimes a payment chooser, the amount dialog, and a
 * confirm dialog when odds have moved. A few shared flags keep this to one attempt, and a step
 * that stops the flow must reach endStakeAttempt, or later taps are ignored.
 */
#include "esports/bet/OVEsportBetDetailNewVC.h"

#include <cmath>
#include <memory>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVLocateTool.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "apputil/OVUtils.h"
#include "community/OVPostApiData.h"
#include "community/model/OVBattleModel.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/bet/OVEsportBetDetailGuessVC.h"
#include "esports/bet/OVEsportBetOrderReply.h"
#include "esports/bet/OVEsportGuessConfirmAlertView.h"
#include "esports/bet/OVEsportGuessDetailRevesionHeader.h"
#include "esports/bet/OVEsportGuessInputAlertView.h"
#include "esports/bet/OVEsportGuessPaymentTypeView.h"
#include "esports/betfirst/OVEsportStakeRules.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/betinfo/OVEsportBetDetailAnalysisVC.h"
#include "esports/betinfo/OVEsportBetDetailMyRecordNewVC.h"
#include "esports/betinfo/OVEsportBetIncomeListVC.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportBetSigleModelDataRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/AlertContainerController.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "esports/discovery/OVUserGuideView.h"
#include "forum/OVPostMainNoDataView.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "network/NetworkClock.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "session/OVAppConstant.h"
#include "social/clan/OVClanContainerViewController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetSendView.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"
#include "web/OVPlutvHtmlViewController.h"

namespace {
// The router's bet links open the real page.
OV_JUMP_SCREEN_BUILDER(OVEsportBetDetailNewVC, [](const OVJumpScreenRequest& request) {
    // The id is taken from the link unchecked here; loadBetInfomationComplete tests it with
    // isPlainBetId before a request is made with it.
    auto page = New<OVEsportBetDetailNewVC>(request.text("betId"),
                                            OVPostApiData::sharedInstance()->esportUserInfo());
    return std::static_pointer_cast<UIViewController>(page);
});
}  // namespace

OVEsportBetDetailNewVC::OVEsportBetDetailNewVC(std::string betId, Ref<OVEsportUserModel> userInfo)
    : betId_(std::move(betId)), userInfo_(std::move(userInfo)) {}

OVEsportBetDetailNewVC::~OVEsportBetDetailNewVC() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    // Tests the field instead of calling header(), which would build a header during destruction
    // just to stop its timer.
    if (header_) header_->validateTimer();
}

void OVEsportBetDetailNewVC::didInit() {
    OVMenuDisplayVC::didInit();
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    // The registration is keyed by this and is undone with the same key in the destructor. The
    // block holds the page weakly, so the notification center does not keep it alive.
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillChangeFrameNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto page = weak.lock()) {
                                                              page->keyboardWillChangeFrame(note.userInfo());
                                                          }
                                                      });
}

// Accepts 1 to kMaxBetIdLength characters, each an ASCII letter, digit, hyphen or underscore.
// "ab_12-C" passes, while "12/3", "a b" and the empty string fail.
bool OVEsportBetDetailNewVC::isPlainBetId(const std::string& betId) {
    if (betId.empty() || betId.size() > kMaxBetIdLength) return false;
    // Read as unsigned char, the bytes of a multi-byte UTF-8 character are 0x80 or above and fall
    // outside the three ranges, so such text is refused.
    for (unsigned char c : betId) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                           c == '_';
        if (!plain) return false;
    }
    return true;
}

bool OVEsportBetDetailNewVC::sameOdds(float a, float b) {
    return std::lround(static_cast<double>(a) * 100) == std::lround(static_cast<double>(b) * 100);
}

bool OVEsportBetDetailNewVC::shouldAutorotate() const { return false; }

// Built on first use and then kept, so viewWillAppear can start the timer before a bet has arrived
// and setAttributionWithIsHotInfo later places the same header. The delegate is handed over weakly
// because the page owns the header.
const Ref<OVEsportGuessDetailRevesionHeader>& OVEsportBetDetailNewVC::header() {
    if (!header_) {
        header_ = New<OVEsportGuessDetailRevesionHeader>();
        header_->setDelegate(weakSelf<OVEsportBetDetailNewVC>());
    }
    return header_;
}

const Ref<OVTweetSendView>& OVEsportBetDetailNewVC::sendView() {
    if (!sendView_) {
        sendView_ = New<OVTweetSendView>(CGRect{});
        sendView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        sendView_->setAccessibilityLabel("说点什么吧");
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        // The bar is not an input itself: a tap on it brings up commentView() over the page.
        sendView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto page = weak.lock()) page->jumpToAddComment();
        }));
    }
    return sendView_;
}

const Ref<OVEsportGuessCommentView>& OVEsportBetDetailNewVC::commentView() {
    if (!commentView_) {
        // The width is taken from the page's view once, at first use, and the input stays at that
        // width afterwards.
        const CGFloat width = view()->bounds().size.width;
        commentView_ = New<OVEsportGuessCommentView>(CGRect{0, 0, width, kCommentInputHeight});
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        // The page owns the input and the input owns this block, so a strong page here would form
        // a cycle. The discussion tab may not exist yet, in which case nothing is refreshed.
        commentView_->successSendCommentBlock = [weak](const std::string&, bool) {
            auto page = weak.lock();
            auto discussion = page ? page->comment() : nullptr;
            if (!discussion) return;
            // Set before refreshData so that the reload it starts already sees the flag.
            discussion->isForComment = true;
            discussion->refreshData();
        };
    }
    return commentView_;
}

// The title used for the discussion tab and for new comments. With a match it joins the parts:
// game "G", stage "S", teams "A" and "B" and short name "Map 1" give "G S A vs B Map 1". A missing
// part becomes empty text while the spaces and "vs" stay. Without a match it is the bet's own
// name, and a fixed title stands in when there is no bet or no name.
std::string OVEsportBetDetailNewVC::getBetName() const {
    if (!betModel_) return "赛事竞猜";
    if (const auto& match = betModel_->match) {
        const std::string game = match->game ? match->game->name : "";
        const std::string stage = match->schedule ? match->schedule->name : "";
        const std::string left = match->leftTeam ? match->leftTeam->name : "";
        const std::string right = match->rightTeam ? match->rightTeam->name : "";
        return game + " " + stage + " " + left + " vs " + right + " " + betModel_->shortName.value_or("");
    }
    return betModel_->name.empty() ? "赛事竞猜" : betModel_->name;
}

// ---- loading -----------------------------------------------------------------

void OVEsportBetDetailNewVC::viewDidLoad() {
    OVMenuDisplayVC::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Must be set before loadBetInfomations: an id that fails the check is answered at once, and
    // the failed state is shown only while this flag is up. The first good bet reply takes it
    // down.
    isFristIn_ = true;
    setIsInNewGuessDetail(true);
    loadUserInfo();
    loadBetInfomations();
    NetworkClock::shared();
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    auto locate = OVLocateTool::instance();
    // The position stays in memory and goes out only inside an order.
    locate->setLocateToolUpdateLocationHandle([weak](const Ref<CLLocation>&, bool success, double latitude,
                                                     double longitude) {
        auto page = weak.lock();
        // A failed update returns before touching the stored position, so an earlier one stays in
        // use for the next order.
        if (!page || !success) return;
        page->hasLocation_ = true;
        page->latitude_ = latitude;
        page->longitude_ = longitude;
    });
    locate->startLocate();
}

void OVEsportBetDetailNewVC::viewWillAppear(bool animated) {
    OVMenuDisplayVC::viewWillAppear(animated);
    // The page has its own back control in the header, so the navigation bar is hidden while it
    // shows; viewWillDisappear brings the bar back for the next page.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    header()->fireTimer();
}

void OVEsportBetDetailNewVC::viewDidLayoutSubviews() {
    OVMenuDisplayVC::viewDidLayoutSubviews();
    // The container puts its own views up at its first layout: the failed
    // state stays above them.
    if (failedView_ && failedView_->superview()) {
        view()->bringSubviewToFront(failedView_);
        // The button goes to the front second, because the failed view fills the page and would
        // otherwise cover it.
        view()->bringSubviewToFront(failedBack_);
    }
}

void OVEsportBetDetailNewVC::viewWillDisappear(bool animated) {
    OVMenuDisplayVC::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Stops the timer that viewWillAppear starts, so the header does not keep counting while
    // another page is on top.
    header()->validateTimer();
}

// Refreshes the balances that the stake checks read. Without a login, on a failed request or on an
// incomplete reply, userInfo_ keeps what it had. An accepted order calls this again, since the
// stake has changed the balance.
void OVEsportBetDetailNewVC::loadUserInfo() {
    if (!OVPostApiData::sharedInstance()->isEsportPossLogin()) return;
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
            if (!page || !rsp || !rsp->isGood() || !rsp->data || !rsp->data->user) return;
            // The shared account is updated along with the page's copy, so a page built later from
            // esportUserInfo() starts from the newer figures.
            OVPostApiData::sharedInstance()->updateEsportAccount(rsp->data->user);
            page->userInfo_ = rsp->data->user;
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Loads in two steps, the bet first and then the player's orders, because the order step hands
// betModel_ on to the tabs. It serves the first load, the retry tap, the start of the match and
// the reload after an accepted stake. The second step is skipped when the bet fails, as the
// completion runs only after a good reply.
void OVEsportBetDetailNewVC::loadBetInfomations() {
    auto self = selfRef<OVEsportBetDetailNewVC>();
    loadBetInfomationComplete([self] {
        ProgressHUD::hideHUDForView(self->view(), true);
        if (!self->betModel_) return;
        const Weak<OVEsportBetDetailNewVC> weak = self;
        self->queryMyGuessOrderRecordComplete([weak] {
            auto page = weak.lock();
            if (!page || !page->betModel_) return;
            const auto& bet = page->betModel_;
            // A bet without a match counts as not being before its start, so it gets no guide.
            const bool notStarted = bet->match && bet->match->state == 0;
            if (!bet->isHot && notStarted && OVUserGuideView::shouldShowGuideWithType(OVUserGuideView::kBetDetail)) {
                // The guide points at the header's left bet control, so it waits until the bet is
                // on display and the orders have been answered.
                New<OVUserGuideView>(OVUserGuideView::kBetDetail, page->header()->leftBet())->show();
            }
        });
    });
}

// Fetches the bet, hands it to the header and to whichever tabs exist, and then calls completion.
// On a failure completion is not called; the shared failed block takes the progress view down
// instead.
void OVEsportBetDetailNewVC::loadBetInfomationComplete(std::function<void()> completion) {
    if (!isPlainBetId(betId_)) {
        // Not an id the server could have made: ask nothing.
        if (isFristIn_) showFailedState();
        return;
    }
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    auto failed = [weak] {
        auto page = weak.lock();
        if (!page) return;
        ProgressHUD::hideHUDForView(page->view(), true);
        // Once a bet has been shown, a failed reload leaves it on screen; the failed state is for
        // a page that has nothing to show yet.
        if (page->isFristIn_) page->showFailedState();
    };
    // The completion keeps the page alive until the bet has answered.
    auto keep = selfRef<OVEsportBetDetailNewVC>();
    OVMatchApiClient::queryEsportBetWithBetId(
        betId_,
        [weak, keep, completion, failed](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto rsp = std::dynamic_pointer_cast<OVEsportBetSigleModelRsp>(reply);
            auto page = weak.lock();
            if (!page) return;
            // A reply counts as good only when the bet itself is there; a missing level on the way
            // to it ends the same way as a network failure.
            if (!rsp || !rsp->isGood() || !rsp->data || !rsp->data->bet) {
                failed();
                return;
            }
            page->hideFailedState();
            const auto& bet = rsp->data->bet;
            page->betModel_ = bet;
            page->header()->displayInfoWithBetInfo(bet, bet->isHot);
            // The first reply builds the tabs, and this must come before analysis(), comment() and
            // guess() are asked below, or they would have no page to give and the bet would not
            // reach them. Later replies keep the tabs and only pass new data in.
            if (page->isFristIn_) {
                page->setIsHHot(bet->isHot);
                page->setAttributionWithIsHotInfo(bet->isHot);
                page->isFristIn_ = false;
            }
            // A hot bet has the guess tab and another bet has the analysis tab, so one of the two
            // is missing and each is tested before use.
            auto analysis = page->analysis();
            auto discussion = page->comment();
            auto guess = page->guess();
            if (analysis) analysis->setBetModel(bet);
            if (discussion) discussion->setBetName(page->getBetName());
            if (guess) guess->setBetModel(bet);
            if (discussion) discussion->refreshData();
            if (analysis) analysis->reloadData();
            // An empty list leaves the ranks from an earlier reply in place instead of clearing
            // the tab.
            if (!bet->earnest.empty()) {
                page->earnest_ = bet->earnest;
                if (auto income = page->income()) {
                    income->setRanks(bet->earnest);
                    income->refreshData();
                }
            }
            if (completion) completion();
        },
        [failed](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { failed(); });
}

// Fetches the player's orders on this bet and spreads them over the record, income and guess tabs.
// An empty history still calls completion, but leaves the tabs untouched. A bad reply or a network
// failure skips completion, so the guide does not come up after one.
void OVEsportBetDetailNewVC::queryMyGuessOrderRecordComplete(std::function<void()> completion) {
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    OVMatchApiClient::queryMyEsportHistoryofBetWithOffset(
        0, betId_, 1,
        [weak, completion](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVEsportMyBetHistoryModelRsp>(reply);
            if (!page || !rsp || !rsp->isGood()) return;
            // The conditional yields a temporary vector whose life the const reference extends to
            // the end of the block; a reply without data reads as no entries.
            const auto& entries = rsp->data ? rsp->data->bets : std::vector<Ref<OVEsportMyBetHistoryModelDataRsp>>{};
            if (!entries.empty() && entries.front() && !entries.front()->order.empty()) {
                page->myOrders_ = entries.front()->order;
                auto record = page->record();
                auto income = page->income();
                auto guess = page->guess();
                // Bets and orders are set on the tabs before the refresh calls further down, so a
                // tab does not redraw with half of its data.
                if (record) {
                    record->setOrders(page->myOrders_);
                    record->setBetModel(page->betModel_);
                }
                if (income) {
                    income->setBetModel(page->betModel_);
                    income->setMyOrders(page->myOrders_);
                }
                if (guess) guess->setMyOrders(page->myOrders_);
                if (income) income->refreshData();
                if (record) record->reloadData();
                if (guess) guess->reloadData();
            }
            if (completion) completion();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto page = weak.lock()) ProgressHUD::hideHUDForView(page->view(), true);
        });
}

// Builds the tabs, header, send bar and their layout. built_ makes this a one-time step: a second
// run would add the child pages and subviews again. The header's height and the first tab are
// therefore fixed by the first reply, even if a later one carries another isHot.
void OVEsportBetDetailNewVC::setAttributionWithIsHotInfo(bool isHot) {
    if (built_) return;
    built_ = true;
    setUpTitleEffect([](Ref<UIColor>&, Ref<UIColor>& norColor, Ref<UIColor>& selColor, Ref<UIFont>& titleFont,
                        double& titleHeight, double& titleWidth) {
        norColor = UIColor_HexString::colorWithHexString("0x000000");
        selColor = UIColor_HexString::colorWithHexString("0xcea56f");
        titleFont = UIFont::systemFontOfSize(16);
        titleHeight = 40;
        const CGSize screen = UIScreen::mainScreen()->bounds().size;
        // A quarter of the shorter screen side, so the four titles fill one portrait width
        // whatever the orientation: on a 375 by 812 screen each gets 93.75 points.
        titleWidth = std::min(screen.width, screen.height) * 0.25;
    });
    setUpTitleGradient([](std::uint64_t&, Ref<UIColor>&, Ref<UIColor>& endColor) {
        endColor = UIColor_HexString::colorWithHexString("0xcea56f");
    });
    setUpUnderLineWithUnderLineImageEffect([](bool&, double& underLineH, Ref<UIColor>& underLineColor,
                                              bool& isUnderLineEqualTitleWidth, Ref<UIImage>& underLineImg) {
        underLineH = 3;
        underLineColor = UIColor::clearColor();
        isUnderLineEqualTitleWidth = true;
        underLineImg = UIImage_Orvyn::ovImageNamed("guess_menu_underLine_image");
    });

    Ref<UIViewController> first;
    // The first tab follows the kind of bet: the option list for a hot one, the team analysis
    // otherwise. The remaining three tabs are the same for both.
    if (isHot) {
        auto guessPage = New<OVEsportBetDetailGuessVC>();
        guessPage->setTitle("竞猜");
        guess_ = guessPage;
        first = guessPage;
    } else {
        auto analysisPage = New<OVEsportBetDetailAnalysisVC>();
        analysisPage->setTitle("战队分析");
        analysis_ = analysisPage;
        first = analysisPage;
    }
    auto recordPage = New<OVEsportBetDetailMyRecordNewVC>();
    recordPage->setTitle("竞猜历史");
    auto discussion = New<OVEsportBetCommListVC>();
    // The mode is fixed when the first setter loads the page's view.
    discussion->isNeedInset = true;
    discussion->isInNewBetDetail = true;
    discussion->setTopicType(0);
    discussion->setGuessId(betId_);
    discussion->setTitle("讨论区");
    auto incomePage = New<OVEsportBetIncomeListVC>();
    incomePage->setIsNeedInset(true);
    incomePage->setTitle("土豪榜");
    addChildViewController(first);
    addChildViewController(recordPage);
    addChildViewController(discussion);
    addChildViewController(incomePage);
    record_ = recordPage;
    income_ = incomePage;
    comment_ = discussion;
    setIsfullScreen(false);

    auto root = view();
    auto panel = std::static_pointer_cast<UIView>(header());
    root->addSubview(panel);
    // This constant must suit the layout the header picks from the same isHot in
    // displayInfoWithBetInfo.
    const CGFloat headerHeight = isHot ? kHotHeaderHeight : kHeaderHeight;
    makeConstraints(panel, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(headerHeight);
    });
    auto bar = std::static_pointer_cast<UIView>(sendView());
    root->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.height().equalTo(kSendViewHeight);
    });
    // The tab content takes the room between the header's bottom edge and the send bar's top edge,
    // so both have to be in the root view before these constraints are made.
    setUpContentViewFrame([&](UIView& content) {
        makeConstraints(content.selfRef<UIView>(), [&](ConstraintMaker& make) {
            make.top().equalTo(panel->layoutBottom());
            make.left().right().equalTo(root);
            make.bottom().equalTo(bar->layoutTop());
        });
    });
    // Comes after the children have been added and the title settings made, since it displays what
    // was set up above.
    refreshDisplay();
    if (auto guessPage = guess()) {
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        // The guess page passes the option first and the bet second, while the stake flow takes
        // them the other way round.
        guessPage->setDidTapForGuess([weak](const Ref<OVEsportBetOptionModel>& option, const Ref<OVEsportBetModel>& bet) {
            if (auto page = weak.lock()) page->beforeHandleChipInClick(bet, option);
        });
    }
}

// Covers the page with a retry view and a back button. Both are made once and reused by later
// failures. The extra button is needed because the navigation bar is hidden here and the header,
// with its own back control, is not placed until the first bet has arrived.
void OVEsportBetDetailNewVC::showFailedState() {
    if (!failedView_) {
        failedView_ = New<OVPostMainNoDataView>(view()->bounds());
        failedView_->setTipText("加载失败,点击重试");
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        failedView_->tapLoadPostMain = [weak] {
            // The retry runs the whole load again. isFristIn_ is still up at this point, so
            // another failure shows this state once more.
            if (auto page = weak.lock()) page->loadBetInfomations();
        };
        auto back = New<UIButton>();
        back->setImage(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"), UIControlStateNormal);
        back->setAccessibilityLabel("返回");
        back->setFrame(CGRect{10, 22, 40, 40});
        back->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto page = weak.lock()) page->goBack();
        }, UIControlEventTouchUpInside);
        failedBack_ = back;
    }
    // The frame is set anew each time, as the page's bounds may have changed since the view was
    // made. The button is added last to lie above it.
    failedView_->setFrame(view()->bounds());
    view()->addSubview(failedView_);
    view()->addSubview(failedBack_);
}

void OVEsportBetDetailNewVC::hideFailedState() {
    if (failedView_) failedView_->removeFromSuperview();
    if (failedBack_) failedBack_->removeFromSuperview();
}

// Leaves the page according to how it was opened. Without a navigation controller it dismisses
// itself; as the sole page of a presented navigation controller it dismisses the whole controller,
// since there is nothing to pop to; otherwise it pops.
void OVEsportBetDetailNewVC::goBack() {
    auto nav = navigationController();
    if (!nav) {
        dismissViewControllerAnimated(true);
    } else if (nav->presentingViewController() && nav->viewControllers().size() <= 1) {
        nav->dismissViewControllerAnimated(true);
    } else {
        nav->popViewControllerAnimated(true);
    }
}

void OVEsportBetDetailNewVC::openPage(const Ref<UIViewController>& page) {
    if (auto nav = navigationController()) {
        // Has to be set before the push, because the push is what reads it.
        page->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(page, true);
        return;
    }
    // Presented without a navigation controller: present what it opens.
    presentViewController(New<UINavigationController>(page), true);
}

void OVEsportBetDetailNewVC::jumpToAddComment() {
    auto input = commentView();
    auto nav = navigationController();
    // The input goes into the navigation controller's view when there is one, so it lies above the
    // page's own content.
    Ref<UIView> host = nav ? nav->view() : view();
    host->addSubview(input);
    // The id and title are written at each opening, since the one input is reused and the title
    // can change when the bet is reloaded. They come before becomeCurrentInput so that the input
    // is ready when typing starts.
    input->betId = betId_;
    input->betName = getBetName();
    input->topicType = 0;
    input->becomeCurrentInput();
}

void OVEsportBetDetailNewVC::keyboardWillChangeFrame(const Value& userInfo) {
    // Looks at the field, not commentView(), so that a keyboard raised for something else does not
    // create the input.
    if (!commentView_) return;
    const CGRect end = UIKeyboard::rectFromUserInfo(userInfo, UIKeyboardFrameEndUserInfoKey);
    // The input has resigned by the time its keyboard goes down: it still
    // follows the keyboard down while on screen, instead of staying afloat.
    const bool goingDown = end.minY() >= UIScreen::mainScreen()->bounds().height();
    // A keyboard that belongs to another field, such as one in a dialog, does not move the comment
    // input.
    if (!commentView_->isCurrentInput() && !(goingDown && commentView_->window())) return;
    // Puts the input's bottom edge on the keyboard's top edge: with the keyboard's top at 500 the
    // input starts at 500 minus kCommentInputHeight.
    commentView_->setOriginY(end.origin.y - kCommentInputHeight);
}

// ---- header ------------------------------------------------------------------

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderDidTapForLeftBet(OVEsportGuessDetailRevesionHeader&,
                                                                       const Ref<OVEsportBetOptionModel>& option,
                                                                       const Ref<OVEsportBetModel>& betModel) {
    // The header reports option then bet; the stake flow expects bet then option.
    beforeHandleChipInClick(betModel, option);
}

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderDidTapForRightBet(OVEsportGuessDetailRevesionHeader&,
                                                                        const Ref<OVEsportBetOptionModel>& option,
                                                                        const Ref<OVEsportBetModel>& betModel) {
    beforeHandleChipInClick(betModel, option);
}

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderMatchDidStart(OVEsportGuessDetailRevesionHeader&) {
    // The bet on display was loaded before the start, so it is fetched again to pick up its new
    // state.
    loadBetInfomations();
}

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderDidTapForLeftTeam(OVEsportGuessDetailRevesionHeader&,
                                                                        std::int64_t uid) {
    // Without a positive uid there is no team page to open, and the tap does nothing.
    if (uid <= 0) return;
    auto team = New<OVBattleModel>();
    team->uid = uid;
    openPage(OVClanContainerViewController::initWithTeamModel(team));
}

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderDidTapForRightTeam(OVEsportGuessDetailRevesionHeader& header,
                                                                         std::int64_t uid) {
    // The side makes no difference once the uid is known, so both teams share one path.
    guessDetailRevesionHeaderDidTapForLeftTeam(header, uid);
}

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderDidTapForVideo(OVEsportGuessDetailRevesionHeader&,
                                                                     const std::string& url) {
    OVBaseViewController::eventEsportGuessWatch();
    auto player = New<OVPlutvHtmlViewController>();
    player->setPlatType(1);
    player->setUrlStr(url);
    openPage(player);
}

void OVEsportBetDetailNewVC::guessDetailRevesionHeaderDidTapForCustomBack(OVEsportGuessDetailRevesionHeader&) {
    goBack();
}

// ---- the stake flow ------------------------------------------------------------

void OVEsportBetDetailNewVC::beforeHandleChipInClick(const Ref<OVEsportBetModel>& bet,
                                                     const Ref<OVEsportBetOptionModel>& option) {
    // One stake at a time: a tap while an attempt runs starts nothing.
    if (stakeInProgress_ || orderInFlight_ || !bet || !option) return;
    OVBaseViewController::eventEsportGuessInsist();
    stakeInProgress_ = true;
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    auto keep = selfRef<OVEsportBetDetailNewVC>();
    // The callback is for the case where a prompt is shown. It holds the page strongly so the
    // stake can go on after the prompt, and it lowers the flag first because the method it calls
    // refuses to start while the flag is up.
    const bool prompted = OVUtils::judgeShouldTipChangeNameAtNavigationController(navigationController(), [keep, bet, option] {
        keep->stakeInProgress_ = false;
        keep->beforeHandleChipInClickAfterPrompt(bet, option);
    });
    if (prompted) {
        // The rename prompt is up; its cancel goes on with the stake.
        stakeInProgress_ = false;
        return;
    }
    handleChipInClick(bet, option);
}

// Continues after the rename prompt without counting the tap or asking for a rename a second time.
// The flags are tested again because another stake may have begun while the prompt was up.
void OVEsportBetDetailNewVC::beforeHandleChipInClickAfterPrompt(const Ref<OVEsportBetModel>& bet,
                                                                const Ref<OVEsportBetOptionModel>& option) {
    if (stakeInProgress_ || orderInFlight_) return;
    stakeInProgress_ = true;
    handleChipInClick(bet, option);
}

void OVEsportBetDetailNewVC::handleChipInClick(const Ref<OVEsportBetModel>& bet,
                                               const Ref<OVEsportBetOptionModel>& option) {
    stakeInProgress_ = true;
    // A new number makes the dismiss blocks of earlier cards stale: presentAlert compares it, so
    // an old card that goes away late cannot end this attempt.
    ++attempt_;
    // The previous choice is wiped before the checks, so an attempt refused below leaves no option
    // selected.
    currentSelecteBetOptionOdds_ = 0;
    currentSelectBetOptionId_.clear();
    // An empty text means the bet's status allows a stake; otherwise the text is what the player
    // is shown.
    if (const std::string text = OVEsportStakeRules::statusRefusal(bet->status); !text.empty()) {
        OVHudUtil::alert(text);
        endStakeAttempt();
        return;
    }
    const std::int64_t account = userInfo_ ? userInfo_->account : 0;
    const std::int64_t soulGold = userInfo_ ? userInfo_->soulGold : 0;
    // Both balances have to be below 1 to stop here; one unit of either kind is enough to go on. A
    // page without user data counts as having none.
    if (account < 1 && soulGold < 1) {
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        TapBlockDelegate::showAlert("", "抱歉,您暂无可用魂币或支持劵,无法进行竞猜!",
                                    NSBundle_Orvyn::ovLocalizedString("confirm"), {"如何获得?"},
                                    [weak](std::size_t index) {
                                        auto page = weak.lock();
                                        // Index 1 is the extra button that explains how to get
                                        // currency; another index just closes the alert.
                                        if (!page || index != 1) return;
                                        const std::string address = kCurrencyIntroUrl();
                                        // The signed page carries the session: the maker's hosts only.
                                        if (OVMakerWebHosts::isMakerPage(address)) {
                                            auto intro = New<OVPersonalCenterViewController>();
                                            intro->setHtmlStr(address);
                                            page->openPage(intro);
                                        } else if (OVLeagueWebAddress::isWebAddress(address)) {
                                            auto intro = New<OVHostHtmlVC>();
                                            intro->setUrlStr(address);
                                            page->openPage(intro);
                                        }
                                    });
        // This alert has no link to the attempt, unlike the cards from presentAlert, so the
        // attempt is ended right away instead of on its dismissal.
        endStakeAttempt();
        return;
    }
    // Keeps the odds as they stood at the tap. The amount dialog's confirm compares against them
    // to notice a move, and the order sends them.
    currentSelecteBetOptionOdds_ = option->odds;
    currentSelectBetOptionId_ = option->betOptionId;
    // With both kinds available the player chooses. With one at zero there is no choice: account 0
    // and soulGold 30 set paymentType_ to 1, while account 30 and soulGold 0 set it to 0.
    if (account != 0 && soulGold != 0) {
        auto chooser = New<OVEsportGuessPaymentTypeView>(CGRect{});
        chooser->setBetModel(bet);
        chooser->setBetOptionModel(option);
        chooser->setUserInfo(userInfo_);
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        // The page keeps the card's container in alertController_, so the handlers hold the page
        // weakly to avoid a cycle.
        chooser->setTapForSoulGoldSupport([weak, bet, option] {
            auto page = weak.lock();
            if (!page) return;
            // The type is set before the amount dialog is made, because the dialog copies it in as
            // its payment style.
            page->paymentType_ = 1;
            page->reloadBetInfoForChipWithDoublePaymentTypes(true, bet, option);
        });
        chooser->setTapForVoucherSupport([weak, bet, option] {
            auto page = weak.lock();
            if (!page) return;
            page->paymentType_ = 0;
            page->reloadBetInfoForChipWithDoublePaymentTypes(true, bet, option);
        });
        presentAlert(chooser, true, true);
        return;
    }
    paymentType_ = account != 0 ? 0 : 1;
    reloadBetInfoForChipWithDoublePaymentTypes(false, bet, option);
}

// Shows one card of the stake flow and ties its dismissal to the attempt. With store set, the
// container becomes the one that later steps hide before they show the next card. The returned
// container may not be on screen yet, when it has to wait for a leaving card.
Ref<AlertContainerController> OVEsportBetDetailNewVC::presentAlert(const Ref<UIView>& card, bool dismissesOnTapOutside,
                                                                   bool store) {
    auto container = New<AlertContainerController>(card);
    container->setTopDistance(kAlertTopDistance);
    container->setDismissesOnTapOutside(dismissesOnTapOutside);
    // A card closed without the flow moving on (cancel, a tap outside, the
    // confirm countdown) ends the attempt.
    handOff_ = std::make_shared<bool>(false);
    // handOff_ is replaced at the next card, so the block keeps the flag that belongs to its own
    // card.
    const auto handedOn = handOff_;
    const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
    const std::uint64_t attempt = attempt_;
    container->setDidDismissBlock([weak, handedOn, attempt] {
        auto page = weak.lock();
        // The attempt ends here only if the flow has not moved on, no newer attempt has begun and
        // no order is running. A cancel meets all three; a confirm has already called handOn and
        // fails the first.
        if (page && !*handedOn && page->attempt_ == attempt && !page->orderInFlight_) page->endStakeAttempt();
    });
    if (store) alertController_ = container;
    // A card still leaving goes first: the next one comes once it has gone.
    if (auto leaving = std::dynamic_pointer_cast<AlertContainerController>(presentedViewController())) {
        // The new card is presented from the completion, because the page cannot present a second
        // controller while the first is still up.
        leaving->hide(true, [weak, container] {
            if (auto page = weak.lock()) page->presentViewController(container, true);
        });
        return container;
    }
    presentViewController(container, true);
    return container;
}

// Marks the current card as left by the flow and not by the player. It must run before the card is
// hidden, as the dismiss block reads the flag when the card goes; otherwise the attempt would end
// between two cards and a second stake could start.
void OVEsportBetDetailNewVC::handOn() {
    if (handOff_) *handOff_ = true;
}

// Opens the amount dialog for the payment type already set. fromChooser tells whether the chooser
// card has to be taken down first.
void OVEsportBetDetailNewVC::reloadBetInfoForChipWithDoublePaymentTypes(bool fromChooser,
                                                                        const Ref<OVEsportBetModel>& bet,
                                                                        const Ref<OVEsportBetOptionModel>& option) {
    auto dialog = New<OVEsportGuessInputAlertView>(CGRect{});
    dialog->setBetModel(bet);
    dialog->setDelegate(weakSelf<OVEsportBetDetailNewVC>());
    dialog->setBetOptionModel(option);
    dialog->setUserInfo(userInfo_);
    dialog->setPaymentStyle(paymentType_);
    // Names the one dialog whose confirm will be accepted. The reference is weak, so the dialog's
    // life depends on the card that shows it.
    amountDialog_ = dialog;
    if (fromChooser && alertController_) {
        handOn();
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        // The block holds the dialog strongly, since nothing else keeps it alive until its card is
        // made. On this path a tap outside does not close it, while on the direct path below it
        // does.
        alertController_->hide(false, [weak, dialog] {
            if (auto page = weak.lock()) page->presentAlert(dialog, false, true);
        });
        return;
    }
    presentAlert(dialog, true, true);
}

// Turns a confirmed amount into an order, or into a second confirmation when the odds have moved
// since the tap. An amount that is refused leaves the dialog up and the attempt running, so the
// player can correct it.
void OVEsportBetDetailNewVC::guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView& view, std::int64_t amount,
                                                              const Ref<OVEsportBetModel>& betModel,
                                                              const Ref<OVEsportBetOptionModel>&) {
    // Only the amount dialog of the running attempt, once it is accepted.
    if (amountDialog_.lock().get() != &view || orderInFlight_ || !betModel) return;
    const bool soulGold = paymentType_ != 0;
    // The balance has to be of the kind being paid with: soulGold for type 1 and account for type
    // 0. Missing user data counts as 0.
    const std::int64_t balance = userInfo_ ? (soulGold ? userInfo_->soulGold : userInfo_->account) : 0;
    const std::string refusal =
        OVEsportStakeRules::amountRefusal(amount, balance, soulGold, betModel->minBet, betModel->maxBet);
    if (!refusal.empty()) {
        OVHudUtil::showText(refusal);
        return;
    }
    Ref<OVEsportBetOptionModel> chosen;
    for (const auto& candidate : betModel->betOptions) {
        // The option is looked up by the id stored at the tap, so its odds are read from the bet's
        // own list and not from the dialog's argument. An empty id matches nothing.
        if (candidate && !currentSelectBetOptionId_.empty() && candidate->betOptionId == currentSelectBetOptionId_) {
            chosen = candidate;
            break;
        }
    }
    if (!chosen) {
        OVHudUtil::showText("加载失败");
        return;
    }
    // From here the dialog counts as accepted. The reset and handOn come before the hide on both
    // paths below, so closing the card does not end the attempt.
    amountDialog_.reset();
    handOn();
    // If 1.85 was stored at the tap and the option now says 1.92, the player is asked again with
    // 1.92. The stored odds are replaced first, because the order sends the stored value.
    if (!sameOdds(chosen->odds, currentSelecteBetOptionOdds_)) {
        currentSelecteBetOptionOdds_ = chosen->odds;
        auto confirm = makeConfirmDialog(betModel, chosen, amount);
        const Weak<OVEsportBetDetailNewVC> weak = weakSelf<OVEsportBetDetailNewVC>();
        // Holds the confirm dialog strongly until it is presented, which happens once the amount
        // card has gone, or at once when there is no such card.
        auto finish = [weak, confirm] {
            if (auto page = weak.lock()) page->presentAlert(confirm, false, false);
        };
        if (alertController_) {
            alertController_->hide(false, finish);
        } else {
            finish();
        }
        return;
    }
    view.hide();
    betInWithMoneyCount(amount, chosen, betModel);
}

// Used both for odds that moved before the order and for odds the server reports back. The dialog
// takes the payment type that is current when it is made.
Ref<OVEsportGuessConfirmAlertView> OVEsportBetDetailNewVC::makeConfirmDialog(const Ref<OVEsportBetModel>& bet,
                                                                             const Ref<OVEsportBetOptionModel>& option,
                                                                             std::int64_t amount) {
    auto confirm = New<OVEsportGuessConfirmAlertView>(CGRect{});
    confirm->setBetModel(bet);
    confirm->setDelegate(weakSelf<OVEsportBetDetailNewVC>());
    confirm->setBetOptionModel(option);
    confirm->setPaymentStyle(paymentType_);
    confirm->setAmountCount(amount);
    return confirm;
}

void OVEsportBetDetailNewVC::guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView& view,
                                                                std::int64_t amount,
                                                                const Ref<OVEsportBetModel>& betModel,
                                                                const Ref<OVEsportBetOptionModel>& option) {
    // The confirm counts only while its attempt is running. A repeated tap after the order has
    // gone out is stopped by the second test.
    if (!stakeInProgress_ || orderInFlight_) return;
    bool found = false;
    // The page may have reloaded its bet while the card was up, so the chosen id must still be
    // among the options of betModel_ for the order to go out.
    if (betModel_) {
        for (const auto& candidate : betModel_->betOptions) {
            if (candidate && candidate->betOptionId == currentSelectBetOptionId_) {
                found = true;
                break;
            }
        }
    }
    // With the card handed on, its dismissal no longer ends the attempt, which is why the failure
    // branch below calls endStakeAttempt itself.
    handOn();
    view.hide();
    if (!found || !option || !betModel) {
        OVHudUtil::showText("支持失败");
        endStakeAttempt();
        return;
    }
    betInWithMoneyCount(amount, option, betModel);
}

// Sends the order. Callers have checked that bet is not null. The id and odds come from the fields
// of the running attempt, and option is carried along for a reply that changes the odds.
void OVEsportBetDetailNewVC::betInWithMoneyCount(std::int64_t amount, const Ref<OVEsportBetOptionModel>& option,
                                                 const Ref<OVEsportBetModel>& bet) {
    if (orderInFlight_) return;
    orderInFlight_ = true;
    // Until a position is known the order carries 0 for both coordinates.
    const double latitude = hasLocation_ ? latitude_ : 0;
    const double longitude = hasLocation_ ? longitude_ : 0;
    ProgressHUD::showHUDAddedTo(view(), true);
    // The order's callbacks keep the page until they have run.
    auto self = selfRef<OVEsportBetDetailNewVC>();
    OVMatchApiClient::doEsportOrderWithMoney(
        amount, bet->betId, currentSelectBetOptionId_, currentSelecteBetOptionOdds_, latitude, longitude, paymentType_,
        [self, amount, option](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // Lowered before the reply is handled: a changed-odds reply opens another confirm
            // card, and while this flag is up that card could neither send its order nor end the
            // attempt when closed.
            self->orderInFlight_ = false;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            self->handleOrderReply(reply, amount, option);
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            self->orderInFlight_ = false;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            OVHudUtil::showText("支持失败");
            // No card is up to end the attempt after a network failure, so it is ended here and
            // the player can tap again.
            self->endStakeAttempt();
        });
}

void OVEsportBetDetailNewVC::handleOrderReply(const Ref<NSObject>& reply, std::int64_t amount,
                                              const Ref<OVEsportBetOptionModel>& option) {
    auto json = std::dynamic_pointer_cast<ValueObject>(reply);
    // A reply that is not a JSON value is handled as a default-built outcome, without calling
    // read.
    const auto outcome = json ? OVEsportBetOrderReply::read(json->value) : OVEsportBetOrderReply{};
    switch (outcome.kind) {
        case OVEsportBetOrderReply::Kind::Accepted:
            // The attempt is closed first, then the balances and the bet with its orders are
            // fetched again, so the page shows the stake just made.
            endStakeAttempt();
            loadUserInfo();
            OVHudUtil::showText("支持成功");
            loadBetInfomations();
            return;
        case OVEsportBetOrderReply::Kind::OddsChanged:
            if (option) {
                // Stored before the confirm card opens, because its confirm sends this value. The
                // attempt stays open, and the server may answer with new odds again, which leads
                // back here.
                currentSelecteBetOptionOdds_ = outcome.odds;
                // The option is the page's bet's: the header and pages show
                // the new odds at their next redisplay.
                option->odds = outcome.odds;
                confimBetWithMoney(amount, option);
                return;
            }
            // Without an option there is nothing to confirm, so this falls through to the general
            // failure text below the switch.
            break;
        case OVEsportBetOrderReply::Kind::Refused:
            // The server's own reason is shown when it gives one.
            OVHudUtil::showText(outcome.message.empty() ? "支持失败" : outcome.message);
            endStakeAttempt();
            return;
        case OVEsportBetOrderReply::Kind::Failed:
            break;
    }
    OVHudUtil::showText("支持失败");
    endStakeAttempt();
}

void OVEsportBetDetailNewVC::confimBetWithMoney(std::int64_t amount, const Ref<OVEsportBetOptionModel>& option) {
    auto confirm = makeConfirmDialog(betModel_, option, amount);
    // Closing this card, also by a tap outside, ends the attempt through the dismiss block, since
    // the order has been answered and handOn has not been called for it.
    presentAlert(confirm, true, true);
}

// Lets the next tap start a stake and makes a leftover amount dialog's confirm be ignored. It may
// be called twice without harm. orderInFlight_ is not touched here, as the order's callbacks lower
// it themselves.
void OVEsportBetDetailNewVC::endStakeAttempt() {
    stakeInProgress_ = false;
    amountDialog_.reset();
}
