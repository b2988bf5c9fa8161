/*
 * Shows one micro-blog entry with its comments or its praisers in a three-section table, and sends
 * what the person does there (comment, praise, collect, stick, delete, report) to the server. Two
 * models describe the entry: detailModel_ holds the counts and flags that replies change, and
 * tweetModel_ is what the entry cell draws and what listeners of the notifications receive.
 * Requests change local state only after a reply with code 0, then redraw the table, the tabs or
 * the tool bar and, where a count moved, tell the other pages. The two lists are paged separately,
 * and isPrise_ decides which of them the rows, the heights and the footer follow. setTweetModel
 * belongs before the view loads, since viewDidLoad copies the entry and starts the first requests
 * with its id.
 */
#include "userhome/detail/OVTweetBaseDetailVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "apputil/OVUtils.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetCommentModel.h"
#include "community/model/OVTweetCommentModelRsp.h"
#include "community/model/OVTweetDetailModel.h"
#include "community/model/OVTweetDetailModelRsp.h"
#include "community/model/OVTweetPraiseModel.h"
#include "community/model/OVTweetPraiseModelRsp.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"
#include "device/movieplayer/UIViewController+MoviePlayer.h"
#include "forum/OVInputBar.h"
#include "forum/OVOperationModel.h"
#include "forum/OVPostCellImagesSubView.h"
#include "forum/OVPostOperationSelectView.h"
#include "forum/OVPostReportViewController.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/tweet/OVTweetCommentCell.h"
#include "userhome/tweet/OVTweetDetailCell.h"
#include "userhome/tweet/OVTweetDetailTool.h"
#include "userhome/tweet/OVTweetPraiseCell.h"
#include "userhome/tweet/OVTweetPriseCommentView.h"
#include "web/OVWebViewController.h"
#include "widgets/OVPersonalNoneTweetView.h"

OV_REGISTER_CLASS(OVTweetBaseDetailVC);

namespace {

constexpr const char* kTweetDetailCellId = "OVTweetDetailCell";
constexpr const char* kTweetDetailSpaceCellId = "OVTweetDetailSpace";
// This id and the comment id are registered with the table in viewDidLoad. The other three are
// not, so their cells are made by hand when the dequeue gives nothing.
constexpr const char* kTweetDetailPraiseCellId = "tweetPraiseCellID";
constexpr const char* kTweetDetailCommentCellId = "tweetCommentCellID";
constexpr const char* kTweetDetailNoneCellId = "UITableViewCellNoneData";
constexpr const char* kTweetDetailGrey = "0xe2e2e2";
// The reply's prefix and its name are joined to the text by a full-width colon.
constexpr const char* kTweetDetailReplyColon = "\xEF\xBC\x9A";

std::string tweetDetailText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// Counts never go below zero, whatever the server or a stale page says.
std::int64_t tweetDetailCountLess(std::int64_t count) { return count > 0 ? count - 1 : 0; }

// Can be null when nobody is signed in, so each caller tests it before reading the uid or the
// name.
Ref<OVPostLoginUserInfo> tweetDetailSignedInUser() { return OVPostApiData::sharedInstance()->userInfo(); }

// The stick, delete and comment requests treat a missing reply as a refusal
// with no message.
std::string tweetDetailRefusalText(const Ref<OVPostBaseModel>& reply, const std::string& fallback) {
    // A reply with a non-zero code and an empty msg also ends in the fallback, so the person never
    // gets a blank message.
    return reply && !reply->msg.empty() ? reply->msg : fallback;
}

}  // namespace

// Video observers are registered under the raw `this`, so they have to go before the object does.
OVTweetBaseDetailVC::~OVTweetBaseDetailVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVTweetBaseDetailVC::didInit() {
    OVBaseMoreViewController::didInit();
    // Never without an entry: calls that come before the view loads find an empty one.
    setTweetModel(nullptr);
}

// Keeps both models non-null, which the rest of the page relies on: it reads through them with no
// test of its own. A null entry becomes an empty one.
void OVTweetBaseDetailVC::setTweetModel(Ref<OVTweetUserDynamicModel> tweet) {
    tweetModel_ = tweet ? std::move(tweet) : New<OVTweetUserDynamicModel>();
    // Built from the entry just stored, so this has to follow the assignment above. It gives the
    // page counts and flags to work with until loadDetail brings the server's.
    detailModel_ = New<OVTweetDetailModel>(*tweetModel_);
}

void OVTweetBaseDetailVC::reloadTable() {
    // Replies and setters may call this while there is no table yet; then there is nothing to
    // redraw.
    if (tableView()) tableView()->reloadData();
}

// ---- parts made on first use ----

const Ref<OVTweetPriseCommentView>& OVTweetBaseDetailVC::sectionView() {
    // Made once and kept, because the table asks for the section header again and again and the
    // chosen tab and counts must survive each reload.
    if (!sectionView_) {
        sectionView_ = New<OVTweetPriseCommentView>();
        sectionView_->setBackgroundColor(UIColor::whiteColor());
        // Scripts and tests find the tabs by these; their titles are only counts.
        sectionView_->commentButton()->setAccessibilityIdentifier("tweetDetailCommentsTab");
        sectionView_->praiseButton()->setAccessibilityIdentifier("tweetDetailPraisersTab");
        // The page owns this view and the view owns the blocks. A strong reference here would
        // close a circle and the page would never be freed; the same holds for the other blocks
        // below that are stored in views.
        Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
        sectionView_->praiseClick = [weakSelf] {
            if (auto self = weakSelf.lock()) self->showPrise(true);
        };
        sectionView_->commentClick = [weakSelf] {
            if (auto self = weakSelf.lock()) self->showPrise(false);
        };
    }
    return sectionView_;
}

const Ref<OVTweetDetailTool>& OVTweetBaseDetailVC::detailTool() {
    if (!detailTool_) {
        detailTool_ = New<OVTweetDetailTool>();
        Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
        detailTool_->storeClick = [weakSelf] {
            auto self = weakSelf.lock();
            // The flags are read at the moment of the tap, not when the bar is built, so the same
            // button collects or uncollects according to the last successful reply.
            if (!self || !self->detailModel_) return;
            if (self->detailModel_->is_collect != 0) {
                self->cancelStore(self->detailModel_->iden);
            } else {
                self->addStore();
            }
        };
        detailTool_->commentClick = [weakSelf] {
            if (auto self = weakSelf.lock()) self->comment();
        };
        detailTool_->praiseClick = [weakSelf] {
            auto self = weakSelf.lock();
            if (!self || !self->detailModel_) return;
            // Same toggle as for collecting. is_praise changes only in dealReqSuccessForMethod, so
            // a refused request leaves the next tap asking for the same thing again.
            if (self->detailModel_->is_praise != 0) {
                self->cancelPriseTweet();
            } else {
                self->addPriseTweet();
            }
        };
    }
    return detailTool_;
}

const Ref<OVInputBar>& OVTweetBaseDetailVC::inputBar() {
    if (!inputBar_) {
        inputBar_ = OVInputBar::inputBar();
        inputBar_->setPlaceHolder(tweetDetailText("input_reply"));
        inputBar_->setFitWhenKeyboardShowOrHide(true);
        Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
        inputBar_->setDidSendClicked([weakSelf](const std::string& text) {
            // Trimmed before it is judged: a text of blanks only arrives as an empty string, and
            // sendCommentWithContent answers that with a tip in place of a request.
            if (auto self = weakSelf.lock()) self->sendCommentWithContent(str::trim(text));
        });
    }
    return inputBar_;
}

const Ref<OVPostOperationSelectView>& OVTweetBaseDetailVC::opetationSelectView() {
    if (!opetationSelectView_) {
        opetationSelectView_ = New<OVPostOperationSelectView>();
        // opetationSelect reads the hidden flag as its open or closed state, so the sheet must
        // start hidden for the first tap to fill it and open it.
        opetationSelectView_->setHidden(true);
    }
    return opetationSelectView_;
}

const Ref<OVPersonalNoneTweetView>& OVTweetBaseDetailVC::noneDataView() {
    // One placeholder serves both tabs. listCell sets its text again and moves it into whichever
    // cell needs it, so the text given here is only a starting value.
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneTweetView>();
        noneDataView_->tip1()->setText(tweetDetailText("tip_none_comment"));
    }
    return noneDataView_;
}

// ---- life cycle ----

void OVTweetBaseDetailVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    const auto grey = UIColor_HexString::colorWithHexString(kTweetDetailGrey);
    view()->setBackgroundColor(grey);
    setTitle(tweetDetailText("Home_tweet_detailTitle"));
    // Both lists count as unfinished until a page says otherwise. That lets
    // followShownListWithFooter fit a footer to the praisers' tab before its first page has come.
    commentHasMore_ = true;
    priseHasMore_ = true;
    // Copied again from the entry, so the counts put in the tabs below match tweetModel_ as it
    // stands when the view loads.
    detailModel_ = New<OVTweetDetailModel>(*tweetModel_);

    Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
    // A custom view so that scripts and tests find it by its identifier.
    auto moreButton = UIButton::buttonWithType(UIButtonType::Custom);
    moreButton->setFrame(CGRect{0, 0, 30, 30});
    moreButton->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_more_image.png"),
                                                                UIColor_HexString::colorWithHexString("0x687279")),
                         UIControlStateNormal);
    moreButton->setAccessibilityIdentifier("tweetDetailMoreButton");
    moreButton->setAccessibilityLabel("更多操作");
    moreButton->addTarget(
        Weak<NSObject>(),
        [weakSelf](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->opetationSelect();
        },
        UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(Ref<UIView>(moreButton)));

    auto tapToHide = New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->hideKeyBoard();
    });
    // With the default, a recognised tap would cancel the touch in the table, and rows could no
    // longer be chosen. This way one tap both hides the keyboard and reaches the row.
    tapToHide->setCancelsTouchesInView(false);
    tableView()->addGestureRecognizer(tapToHide);
    tableView()->setBackgroundColor(grey);
    // listCell has no fallback for these two kinds of cell: it uses the dequeued cell at once.
    // Dropping a registration, or changing an id in one place only, leaves it with a null cell.
    tableView()->registerClass<OVTweetCommentCell>(kTweetDetailCommentCellId);
    tableView()->registerClass<OVTweetPraiseCell>(kTweetDetailPraiseCellId);

    // The tool bar has to be in the view before the constraints are made, because the table's
    // bottom edge is tied to the bar's top and both need a common parent.
    view()->addSubview(detailTool());
    view()->addSubview(opetationSelectView());
    makeConstraints(detailTool(), [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(kTweetDetailToolHeight);
    });
    // Otherwise the constraints derived from the table's old frame would clash with the ones set
    // below.
    tableView()->setTranslatesAutoresizingMaskIntoConstraints(false);
    makeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(view());
        make.bottom().equalTo(detailTool()->layoutTop());
    });
    // The sheet covers the whole page and follows its size through the autoresizing mask, so it
    // needs no constraints.
    opetationSelectView()->setFrame(view()->bounds());
    opetationSelectView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Both marks start off, because only the reply to loadDetail tells whether this person has
    // praised or collected the entry. The counts below can already come from the entry that was
    // handed in.
    detailTool()->setBeStore(false, false);
    sectionView()->setPraiseCount(detailModel_->praise_num, detailModel_->comment_num);

    // The two requests run side by side and may answer in either order; neither reply needs the
    // other. Praisers are not asked for here: showPrise fetches them when their tab is first
    // opened.
    loadDetail();
    loadComment(true);
}

void OVTweetBaseDetailVC::viewDidAppear(bool animated) {
    OVBaseMoreViewController::viewDidAppear(animated);
    // This method runs again each time the person comes back from a pushed page. The bar is placed
    // only once, so a later return doesn't move it.
    if (hasAppeared_) return;
    hasAppeared_ = true;
    // Waits just below the visible area; the keyboard carries it up.
    inputBar()->placeBelow(view());
}

void OVTweetBaseDetailVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    // Sent on every departure, also when another page is pushed on top, so a listener must not
    // take it to mean that this page is gone.
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
}

void OVTweetBaseDetailVC::popSelf() {
    auto nav = navigationController();
    // Only while this page is on top: a person who left already keeps the page they went to.
    if (nav && nav->topViewController() == selfRef<UIViewController>()) nav->popViewControllerAnimated(true);
}

// ---- the entry and its lists ----

void OVTweetBaseDetailVC::refreshCountsAndTool() {
    // Redraws the tabs and the tool bar from detailModel_ alone. Callers change the model first
    // and call this afterwards; it sends no notification.
    sectionView()->setPraiseCount(detailModel_->praise_num, detailModel_->comment_num);
    detailTool()->setBeStore(detailModel_->is_collect != 0, detailModel_->is_praise != 0);
}

void OVTweetBaseDetailVC::loadDetail() {
    // Request blocks hold the page strongly on purpose of use: self->view() and the models must
    // still exist when the reply comes, even if the person has left. The hold ends when the
    // request lets go of its blocks.
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_14ParamsWithId(tweetModel_->id), "0-14",
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // Runs before the reply is examined, here and in the failure block, so none of the
            // early returns below can skip it.
            self->afterRequstBeforeReloadData();
            // The cast gives null for a missing reply as well as for one of another type; both end
            // here without a message.
            auto detail = std::dynamic_pointer_cast<OVTweetDetailModelRsp>(reply);
            if (!detail) return;
            if (detail->code == 0 && detail->data) {
                // The order matters. The new detail goes in first, the entry is then derived from
                // it so that both describe the same state, and only after that is the table
                // redrawn and the entry sent to other pages.
                self->detailModel_ = detail->data;
                self->refreshCountsAndTool();
                self->tweetModel_ = self->detailModel_->transToDynamicModel();
                self->reloadTable();
                self->commentOrPraiseNumberChange();
                return;
            }
            // The entry no longer exists on the server. The message stays up for
            // kTweetDetailGonePopDelay before the page closes, so that it can be read.
            if (detail->code == kTweetDetailGoneCode) {
                ProgressHUD_OVAdd::showError(tweetDetailText("Home_tweet_noexist"), self->view());
                // Weak here, unlike in the request: a page the person closes during the delay
                // should be freed and not kept for a pop it no longer needs.
                Weak<OVTweetBaseDetailVC> weakSelf = self;
                DispatchQueue::main()->after(kTweetDetailGonePopDelay, [weakSelf] {
                    if (auto page = weakSelf.lock()) page->popSelf();
                });
                return;
            }
            ProgressHUD_OVAdd::showError(tweetDetailText("Home_tweet_loadfail"), self->view());
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            self->afterRequstBeforeReloadData();
            ProgressHUD_OVAdd::showError(tweetDetailText("Home_tweet_loadfail"), self->view());
        });
}

void OVTweetBaseDetailVC::loadComment(bool firstPage) {
    // The next page starts after the rows already held: with 12 comments in the list the request
    // asks from 12. A comment added or deleted on this page changes the size and so moves that
    // start by one.
    const std::int64_t start = firstPage ? 0 : static_cast<std::int64_t>(commentArray_.size());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_2_3ParamsWithPid(tweetModel_->id, start, kTweetDetailPageLimit, 0), "2-3",
        [self, firstPage](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            self->applyCommentPage(reply, firstPage);
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { self->afterRequstBeforeReloadData(); });
}

// The praisers' counterpart of loadComment, with its own list and start. firstPage travels into
// the reply block because it decides there whether the page replaces the list or extends it.
void OVTweetBaseDetailVC::loadPrise(bool firstPage) {
    const std::int64_t start = firstPage ? 0 : static_cast<std::int64_t>(priseArray_.size());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_13ParamsWithRefid(tweetModel_->id, start, kTweetDetailPageLimit), "0-13",
        [self, firstPage](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            self->applyPrisePage(reply, firstPage);
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { self->afterRequstBeforeReloadData(); });
}

namespace {
// One page of either list: replace or append, and whether more may follow.
template <class Item>
bool mergeTweetDetailPage(std::vector<Ref<Item>>& list, const std::vector<Ref<Item>>& page, bool firstPage) {
    // Cleared only now, with the new page in hand, so the old rows stay visible while a first page
    // is under way and remain if it fails.
    if (firstPage) list.clear();
    list.insert(list.end(), page.begin(), page.end());
    // A full page means there may be more; a shorter one is the end. If the last page happens to
    // be exactly full, one further request brings an empty page, which adds nothing and returns
    // false.
    return page.size() >= static_cast<std::size_t>(OVTweetBaseDetailVC::kTweetDetailPageLimit);
}
}  // namespace

void OVTweetBaseDetailVC::applyCommentPage(const Ref<NSObject>& reply, bool firstPage) {
    afterRequstBeforeReloadData();
    auto page = std::dynamic_pointer_cast<OVTweetCommentModelRsp>(reply);
    // A failed page leaves the list and its has-more flag as they were, so the same page can be
    // asked for again.
    if (!page || page->code != 0) return;
    commentHasMore_ = mergeTweetDetailPage(commentArray_, page->data, firstPage);
    // The footer belongs to the list on screen; a page of the other list leaves it alone.
    if (!isPrise_) followShownListWithFooter();
    reloadTable();
}

void OVTweetBaseDetailVC::applyPrisePage(const Ref<NSObject>& reply, bool firstPage) {
    afterRequstBeforeReloadData();
    auto page = std::dynamic_pointer_cast<OVTweetPraiseModelRsp>(reply);
    if (!page || page->code != 0) return;
    priseHasMore_ = mergeTweetDetailPage(priseArray_, page->data, firstPage);
    // The tab may have changed while the request was running. The list is stored either way, but
    // the footer is touched only when praisers are what the table shows.
    if (isPrise_) followShownListWithFooter();
    reloadTable();
}

// Gives the table the footer that suits the list on screen, or takes it away when that list is
// complete. Call it after isPrise_ or the shown list's has-more flag has changed.
void OVTweetBaseDetailVC::followShownListWithFooter() {
    if (!tableView()) return;
    if (!(isPrise_ ? priseHasMore_ : commentHasMore_)) {
        removeFooterView();
        return;
    }
    Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
    // The choice is fixed when the footer is fitted, so a footer loads the list it was made for.
    // showPrise fits a new one at each change of tab.
    const bool prise = isPrise_;
    addFooterRefreshBlock([weakSelf, prise] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (prise) {
            self->loadPrise(false);
        } else {
            self->loadComment(false);
        }
    });
}

void OVTweetBaseDetailVC::showPrise(bool prise) {
    // Set first, because the row count, the cells and the footer choice below all read it.
    isPrise_ = prise;
    reloadTable();
    followShownListWithFooter();
    // An empty list is the only sign of one not yet loaded. A list that really has no entries is
    // therefore asked for again each time its tab is tapped, while a filled one is shown as it is.
    if (prise && priseArray_.empty()) loadPrise(true);
    if (!prise && commentArray_.empty()) loadComment(true);
}

// ---- the operation sheet, stick and delete ----

void OVTweetBaseDetailVC::opetationSelect() {
    const auto& sheet = opetationSelectView();
    if (sheet->isHidden()) {
        // The rows are built anew at each opening, because the stick state, the author and the
        // right to stick may have changed since the last time.
        Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
        auto user = tweetDetailSignedInUser();
        // Sticking and deleting are offered to the writer only; reporting is offered to everybody,
        // signed in or not.
        const bool isAuthor = user && user->uid == detailModel_->uid;
        std::vector<Ref<OVOperationModel>> models;
        // Being the writer isn't enough for this row: the server must also allow it through
        // show_top_btn. The flag from is_top tells the row whether the entry is stuck at present.
        if (isAuthor && detailModel_->show_top_btn == 1) {
            models.push_back(
                OVOperationModel::getModelWithType(OVOperationModel::kTop, detailModel_->is_top != 0, [weakSelf] {
                    if (auto self = weakSelf.lock()) self->topTweet();
                }));
        }
        models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kReport, false, [weakSelf] {
            if (auto self = weakSelf.lock()) self->reportWithCommentModel(nullptr);
        }));
        if (isAuthor) {
            models.push_back(OVOperationModel::getModelWithType(OVOperationModel::kDelete, false, [weakSelf] {
                TapBlockDelegate::showAlert(tweetDetailText("alert_confirm_delete"), "", tweetDetailText("cancel"),
                                            {tweetDetailText("confirm")}, [weakSelf](std::size_t index) {
                                                // Button 1 is the confirm button, the first after
                                                // cancel. Any other index leaves the entry alone.
                                                if (index != 1) return;
                                                if (auto self = weakSelf.lock()) self->deleteTweet();
                                            });
            }));
        }
        sheet->setDataArray(std::move(models));
    }
    // One button both opens and closes the sheet; when it closes, the old rows stay in it until
    // the next opening replaces them.
    sheet->setHidden(!sheet->isHidden());
    // Other views may have been added above the sheet since viewDidLoad, the input bar for one.
    if (!sheet->isHidden()) view()->bringSubviewToFront(sheet);
}

void OVTweetBaseDetailVC::topTweet() {
    // The state being asked for, not the present one: is_top 0 sends 1 with the word for sticking,
    // and is_top 1 sends 0 with the word for undoing it. Both travel into the reply so that the
    // message and the models match what was requested.
    const std::int64_t status = detailModel_->is_top == 0 ? 1 : 0;
    const std::string word = tweetDetailText(status == 1 ? "stick" : "cancel_stick");
    ProgressHUD_OVAdd::showMessag("", view());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_18ParamsWithId(tweetModel_->id, status), "0-18",
        [self, status, word](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!answer || answer->code != 0) {
                OVHudUtil::showText(tweetDetailRefusalText(answer, word + tweetDetailText("fail")));
                return;
            }
            OVHudUtil::showText(word + tweetDetailText("success"));
            // Both models are updated: the next toggle reads detailModel_, while the entry cell is
            // drawn from tweetModel_.
            self->detailModel_->is_top = status;
            self->tweetModel_->is_top = status;
            self->reloadTable();
            // Posted without an entry, unlike the delete and count notices, so listeners can't
            // tell from it which entry changed.
            NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
        },
        [self, word](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showText(word + tweetDetailText("fail"));
        });
}

void OVTweetBaseDetailVC::deleteTweet() {
    ProgressHUD_OVAdd::showMessag("", view());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_0_16ParamsWithId(tweetModel_->id), "0-16",
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!answer || answer->code != 0) {
                OVHudUtil::showText(tweetDetailRefusalText(answer, tweetDetailText("hud_deletefail")));
                return;
            }
            OVHudUtil::showText(tweetDetailText("hud_deletesuccess"));
            // Posted with the entry, so that lists can find the row to drop, and before the pop,
            // so that they hear of it before the page beneath is back in view.
            NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfDeleteSucc", self->tweetModel_);
            self->popSelf();
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showText(tweetDetailText("hud_deletefail"));
        });
}

void OVTweetBaseDetailVC::reportWithCommentModel(const Ref<OVTweetCommentModel>& comment) {
    auto nav = navigationController();
    if (!nav) return;
    auto report = New<OVPostReportViewController>();
    // Exactly one of the two models is set, and that is how the report page is told its subject:
    // the comment if there is one, otherwise the whole entry.
    if (comment) {
        report->tweetCommentModel = comment;
    } else {
        report->tweetUserDynamicModel = tweetModel_;
    }
    nav->pushViewController(report, true);
}

// ---- comments ----

void OVTweetBaseDetailVC::comment() {
    // Drops any earlier reply target. Without this, a person who had started a reply and then
    // tapped the comment button would still send to that comment.
    replyCommentModel_ = nullptr;
    inputBar()->setPlaceHolder(tweetDetailText("input_reply"));
    inputBar()->becomeFirstResponder();
}

void OVTweetBaseDetailVC::replyComment(const Ref<OVTweetCommentModel>& comment) {
    if (!comment) return;
    // Stays set after a send, so a retry after a failure goes to the same comment. Only comment()
    // clears it, and another replyComment replaces it.
    replyCommentModel_ = comment;
    inputBar()->setPlaceHolder(tweetDetailText("reply") + " " + comment->username);
    inputBar()->becomeFirstResponder();
}

void OVTweetBaseDetailVC::hideKeyBoard() {
    // Tests the member and not the accessor: a tap or a scroll before the bar is first used
    // shouldn't create it.
    if (inputBar_) inputBar_->hideKeyBoard();
}

// Sends the trimmed text either as a comment on the entry or, when replyCommentModel_ is set, as a
// reply to that comment. On success the new row is built locally, without loading the list again.
void OVTweetBaseDetailVC::sendCommentWithContent(const std::string& content) {
    if (content.empty()) {
        OVHudUtil::showText(tweetDetailText("Home_tweet_replyInputTip"));
        return;
    }
    hideKeyBoard();
    std::string sent = content;
    // Zero in both stands for a comment on the entry itself, with no parent and nobody addressed.
    std::int64_t parentId = 0;
    std::int64_t targetUid = 0;
    if (replyCommentModel_) {
        // The addressed name becomes part of the text. If the localized word is "Reply", answering
        // userA with "ok" sends "Reply userA：ok".
        sent = tweetDetailText("reply") + " " + replyCommentModel_->username + kTweetDetailReplyColon + content;
        parentId = replyCommentModel_->id;
        targetUid = replyCommentModel_->from_uid;
    }
    ProgressHUD_OVAdd::showMessag("", view());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_2_1ParamsWithTweetId(tweetModel_->id, sent, parentId), "2-1",
        [self, content, targetUid](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!answer || answer->code != 0) {
                // Gives back the text as typed, not the one with the prefix. Otherwise a second
                // attempt would put the reply prefix in front twice.
                self->commentFailedWithText(content, answer ? answer->msg : std::string());
                return;
            }
            auto added = New<OVTweetCommentModel>();
            // The id comes from the reply, because deleting, praising or answering this comment
            // later names it by that id. The writer's fields are filled from the signed-in user.
            added->id = integerForKey(answer->data, "id");
            added->add_time = integerForKey(answer->data, "createTime");
            added->msg = stringForKey(answer->data, "content");
            added->to_uid = targetUid;
            if (auto user = tweetDetailSignedInUser()) {
                added->from_uid = user->uid;
                added->username = user->userName;
                added->photourl = user->photoUrl;
                added->medal = user->medal;
            }
            // Put at the head, so the writer sees the new comment at once. It goes in even when
            // the praisers' tab is showing and appears there after the change of tab.
            self->commentArray_.insert(self->commentArray_.begin(), added);
            self->reloadTable();
            // The count goes up before the two calls that follow: one shows it in the tabs, the
            // other copies it into the entry for other pages.
            self->detailModel_->comment_num += 1;
            self->refreshCountsAndTool();
            self->commentOrPraiseNumberChange();
        },
        [self, content](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
            self->commentFailedWithText(content, "");
        });
}

void OVTweetBaseDetailVC::commentFailedWithText(const std::string& text, const std::string& msg) {
    // The server's own reason wins; a failed connection passes an empty one and gets the general
    // text. The keyboard then comes back with the text, so nothing has to be typed again.
    OVHudUtil::showText(msg.empty() ? tweetDetailText("hud_commentfail") : msg);
    inputBar()->becomeFirstResponder();
    // After this turn of the run loop: the bar empties itself once a send returns.
    inputBar()->setTextLater(text, 0);
}

void OVTweetBaseDetailVC::deleteComment(const Ref<OVTweetCommentModel>& comment) {
    if (!comment) return;
    ProgressHUD_OVAdd::showMessag("", view());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_2_2ParamsWithPid(comment->id), "2-2",
        [self, comment](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!answer || answer->code != 0) {
                OVHudUtil::showText(tweetDetailRefusalText(answer, tweetDetailText("hud_deletecommfail")));
                return;
            }
            auto& list = self->commentArray_;
            // Compares references, not ids, so the row removed is the very object the action sheet
            // was opened for. That is why the block carries the comment and not a row number,
            // which an insertion could have shifted.
            list.erase(std::remove(list.begin(), list.end(), comment), list.end());
            self->reloadTable();
            // Lowered by one but held at zero: 3 becomes 2, and 0 stays 0 if the count was already
            // out of step.
            self->detailModel_->comment_num = tweetDetailCountLess(self->detailModel_->comment_num);
            self->refreshCountsAndTool();
            self->commentOrPraiseNumberChange();
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showText(tweetDetailText("hud_deletecommfail"));
        });
}

// Opens the choices for one comment and returns the sheet, or null when there is no comment. The
// choice is acted on later in the block, after this method has returned.
Ref<UIActionSheet> OVTweetBaseDetailVC::commentOperation(const Ref<OVTweetCommentModel>& comment) {
    if (!comment) return nullptr;
    auto user = tweetDetailSignedInUser();
    // A comment may be deleted by its writer and by the writer of the entry. If user 7 wrote the
    // entry and user 9 the comment, both 7 and 9 see the row, and user 5 doesn't.
    const bool mayDelete = user && (user->uid == comment->from_uid || user->uid == detailModel_->uid);
    std::vector<std::string> others{tweetDetailText("report")};
    if (mayDelete) others.push_back(tweetDetailText("delete"));
    Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
    // The block tells the rows apart by position: reply is 0, report is 1 and delete is 2.
    // Changing the order or adding a row in front means changing the numbers below too.
    return TapBlockDelegate::showActionSheet(
        view(), "", tweetDetailText("cancel"), tweetDetailText("reply"), others,
        [weakSelf, comment, mayDelete](std::size_t index) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (index == 0) {
                self->replyComment(comment);
            } else if (index == 1) {
                // Passing the comment makes this a report on the comment; the page's own sheet
                // passes null for the entry.
                self->reportWithCommentModel(comment);
            } else if (index == 2 && mayDelete) {
                TapBlockDelegate::showAlert(tweetDetailText("alert_confirm_delete"), "", tweetDetailText("cancel"),
                                            {tweetDetailText("confirm")}, [weakSelf, comment](std::size_t button) {
                                                if (button != 1) return;
                                                if (auto page = weakSelf.lock()) page->deleteComment(comment);
                                            });
            }
        });
}

// ---- praise and collect ----

void OVTweetBaseDetailVC::addPriseTweet() {
    baseRequstWithParams(OVTweetApiClient::buildV2_3_1ParamsWithPid(tweetModel_->id), "3-1");
}

void OVTweetBaseDetailVC::cancelPriseTweet() {
    baseRequstWithParams(OVTweetApiClient::buildV2_3_2ParamsWithPid(tweetModel_->id), "3-2");
}

void OVTweetBaseDetailVC::addStore() {
    baseRequstWithParams(OVTweetApiClient::buildV2_4_1ParamsWithPid(tweetModel_->id), "4-1");
}

void OVTweetBaseDetailVC::cancelStore(std::int64_t iden) {
    // This page's own uncollect names the entry, not a collection record.
    baseRequstWithParams(OVTweetApiClient::buildV2_4_2ParamsWithFavorId(iden), "4-2");
}

// Shared by praise and collect on the entry. The method string does two jobs: it names the request
// and later picks the branch in dealReqSuccessForMethod, so a new method needs a branch there.
void OVTweetBaseDetailVC::baseRequstWithParams(const Value& params, const std::string& method) {
    ProgressHUD_OVAdd::showMessag("", view());
    auto self = selfRef<OVTweetBaseDetailVC>();
    OVTweetApiClient::basePostWithParam(
        params, method,
        [self, method](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            // Nothing local was changed before the request, so a refusal leaves nothing to undo;
            // the flags and the buttons stay as they were.
            if (answer && answer->code == 0) self->dealReqSuccessForMethod(method);
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
        });
}

void OVTweetBaseDetailVC::dealReqSuccessForMethod(const std::string& method) {
    // Taken when the reply arrives and not when the request was sent, since loadDetail may have
    // put another model in place in between.
    auto& detail = *detailModel_;
    auto user = tweetDetailSignedInUser();
    if (method == "3-1") {
        detail.is_praise = 1;
        detail.praise_num += 1;
        auto praiser = New<OVTweetPraiseModel>();
        if (user) {
            praiser->uid = user->uid;
            praiser->nickname = user->userName;
            praiser->avatar = user->photoUrl;
            praiser->medal = user->medal;
        }
        // A praiser list never loaded stays empty; it is fetched when opened.
        if (detail.praise_num < 2 || !priseArray_.empty()) {
            // praise_num already includes this praise. Going from 0 to 1, the one new row is the
            // whole list. Going from 5 to 6 with nothing loaded it is left out, because a list
            // with one row would look loaded and showPrise wouldn't fetch the other five.
            priseArray_.insert(priseArray_.begin(), praiser);
            reloadTable();
        }
        commentOrPraiseNumberChange();
    } else if (method == "3-2") {
        detail.is_praise = 0;
        detail.praise_num = tweetDetailCountLess(detail.praise_num);
        const std::int64_t uid = user ? user->uid : 0;
        // Looks for this person's own row by uid. It may be missing, when the list was never
        // opened or the row lies on a later page; the count has gone down all the same and only
        // the table redraw is left out.
        auto own = std::find_if(priseArray_.begin(), priseArray_.end(), [uid](const Ref<OVTweetPraiseModel>& praiser) {
            return praiser && praiser->uid == uid;
        });
        if (own != priseArray_.end()) {
            priseArray_.erase(own);
            reloadTable();
        }
        commentOrPraiseNumberChange();
    } else if (method == "4-1") {
        // Collecting changes a flag but no count, so other pages aren't told and only the tool bar
        // is redrawn below.
        detail.is_collect = 1;
    } else if (method == "4-2") {
        detail.is_collect = 0;
    }
    refreshCountsAndTool();
}

void OVTweetBaseDetailVC::addPriseCommentWithCommentModel(const Ref<OVTweetCommentModel>& comment) {
    sendCommentPraise(comment, true);
}

void OVTweetBaseDetailVC::cancelPriseCommentWithCommentModel(const Ref<OVTweetCommentModel>& comment) {
    sendCommentPraise(comment, false);
}

// Does the work for both directions. The flag `praise` picks the parameters, the method and the
// way the comment's state changes afterwards.
void OVTweetBaseDetailVC::sendCommentPraise(const Ref<OVTweetCommentModel>& comment, bool praise) {
    if (!comment) return;
    ProgressHUD_OVAdd::showMessag("", view());
    auto self = selfRef<OVTweetBaseDetailVC>();
    const Value params = praise ? OVTweetApiClient::buildV2_3_3ParamsWithPid(comment->id)
                                : OVTweetApiClient::buildV2_3_4ParamsWithPid(comment->id);
    OVTweetApiClient::basePostWithParam(
        params, praise ? "3-3" : "3-4",
        [self, comment, praise](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            OVHudUtil::hideHudeMessageInView(self->view());
            auto answer = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!answer || answer->code != 0) return;
            // Changes the shared comment object itself, the same one the list holds, so a reload
            // is enough to show it. The entry's praise count isn't involved and no notification
            // goes out.
            comment->isRecommon = praise ? 1 : 0;
            comment->praise_num = praise ? comment->praise_num + 1 : tweetDetailCountLess(comment->praise_num);
            self->reloadTable();
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            OVHudUtil::hideHudeMessageInView(self->view());
        });
}

void OVTweetBaseDetailVC::commentPraiseClick(const Ref<OVTweetCommentModel>& comment) {
    if (!comment) return;
    // Toggles by the comment's present state; the flag turns only after a successful reply, so
    // each tap asks for the opposite of what the row shows.
    if (comment->isRecommon != 0) {
        cancelPriseCommentWithCommentModel(comment);
    } else {
        addPriseCommentWithCommentModel(comment);
    }
}

void OVTweetBaseDetailVC::commentOrPraiseNumberChange() {
    // detailModel_ is where the counts are changed, and listeners receive tweetModel_. Without
    // this copy they would get the numbers from before the change.
    tweetModel_->praise_num = detailModel_->praise_num;
    tweetModel_->comment_num = detailModel_->comment_num;
    NSNotificationCenter::defaultCenter().post("TweetPraeseOrCommentNumChange", tweetModel_);
}

// ---- leaving the page: users, links, pictures, video ----

void OVTweetBaseDetailVC::jumpToUserHomePage(std::int64_t uid) {
    // The writer's own rows in either list lead nowhere; other people's open their home page.
    if (uid == tweetModel_->uid) return;
    OVTweetHomeVC::pushUserOrClanHome(navigationController(), uid);
}

void OVTweetBaseDetailVC::pushToWebControllerWithURL(const std::string& url) {
    // The plain browser: pages outside the maker's hosts get no bridge there.
    if (auto nav = navigationController()) nav->pushViewController(New<OVWebViewController>(url), true);
}

void OVTweetBaseDetailVC::viewImages(const std::vector<std::string>& urls, std::size_t index) {
    arraysBrowser_ = urls;
    OVPostCellImagesSubView::showArrivedPictures(urls, index);
}

void OVTweetBaseDetailVC::playVideoWithURL(const std::string& url) {
    // Without an address there is nothing to play, and no player or observer is set up.
    if (url.empty()) return;
    // Kept in a member because videoFinished needs the same player to take its observer off again.
    moviePlayer_ = New<MPMoviePlayerViewController>(url);
    const auto& player = moviePlayer_->moviePlayer();
    auto& center = NSNotificationCenter::defaultCenter();
    // The player page stays when the film ends by itself; only the person closes it.
    center.removeObserver(moviePlayer_.get(), MPMoviePlayerPlaybackDidFinishNotification, player.get());
    Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
    // Bound to this one player, so the end of a film played elsewhere doesn't reach the page. It
    // takes the place of the player page's own observer removed above.
    center.addObserver(this, MPMoviePlayerPlaybackDidFinishNotification, player.get(),
                       [weakSelf](const NSNotification& note) {
                           if (auto self = weakSelf.lock()) self->videoFinished(note);
                       });
    UIViewController_MoviePlayer::presentMoviePlayerViewControllerAnimated(selfRef<UIViewController>(), moviePlayer_);
}

void OVTweetBaseDetailVC::videoFinished(const NSNotification& notification) {
    const Value* reason = objectForKey(notification.userInfo(), MPMoviePlayerPlaybackDidFinishReasonUserInfoKey);
    // Only a deliberate exit closes the player. A missing or non-numeric reason, a film that ran
    // to its end and a playback error all leave it open, with the observer still in place for the
    // exit that follows.
    if (!reason || !reason->is_number() || integerValue(reason) != static_cast<int>(MPMovieFinishReason::UserExited)) {
        return;
    }
    UIViewController_MoviePlayer::dismissMoviePlayerViewControllerAnimated(selfRef<UIViewController>());
    if (moviePlayer_) {
        // Has to come before moviePlayer_ is cleared, because the observer was registered for this
        // player object and can only be named through it.
        NSNotificationCenter::defaultCenter().removeObserver(this, MPMoviePlayerPlaybackDidFinishNotification,
                                                             moviePlayer_->moviePlayer().get());
    }
    moviePlayer_ = nullptr;
}

// ---- the table ----

NSInteger OVTweetBaseDetailVC::numberOfSectionsInTableView(UITableView&) { return 3; }

// Section 0 is the entry, section 1 the grey gap and section 2 the shown list.
NSInteger OVTweetBaseDetailVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section < 2) return 1;
    const std::size_t count = isPrise_ ? priseArray_.size() : commentArray_.size();
    // An empty list still gets one row, for the placeholder. listCell and the row height make the
    // same test, row against list size, and the three must agree: 0 comments give row 0, which is
    // outside the list and so becomes the placeholder.
    return count == 0 ? 1 : static_cast<NSInteger>(count);
}

Ref<UITableViewCell> OVTweetBaseDetailVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
    Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
    if (indexPath.section() == 0) {
        auto cell =
            std::dynamic_pointer_cast<OVTweetDetailCell>(table.dequeueReusableCellWithIdentifier(kTweetDetailCellId));
        // This id has no registered class, so the first request finds nothing to reuse and the
        // cell is made here.
        if (!cell) cell = New<OVTweetDetailCell>(UITableViewCellStyle::Default, kTweetDetailCellId);
        cell->displayContentWithPostModel(tweetModel_);
        // The handlers are set again at each use, since a reused cell may come with older ones.
        // They hold the page weakly because the table, and so the page, owns the cells.
        cell->clickImage = [weakSelf](const std::vector<std::string>& urls, std::size_t index) {
            if (auto self = weakSelf.lock()) self->viewImages(urls, index);
        };
        cell->clickUrl = [weakSelf](const std::string& url) {
            if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
        };
        cell->comeFromClick = [weakSelf](const std::string& link) {
            if (auto self = weakSelf.lock()) OVAppInnerJumpHelper::jumpUrlString(link, self->navigationController());
        };
        cell->longPressImage = [weakSelf](const Ref<UIImage>& image) {
            if (auto self = weakSelf.lock()) OVUtils::recognizedImage(image, self->navigationController());
        };
        cell->clickVideo = [weakSelf](const std::string& url) {
            if (auto self = weakSelf.lock()) self->playVideoWithURL(url);
        };
        // A tap on the writer's picture does nothing here, in line with jumpToUserHomePage, which
        // turns down the entry's own writer.
        cell->clickAvatar = nullptr;
        return cell;
    }
    if (indexPath.section() == 1) {
        auto cell = table.dequeueReusableCellWithIdentifier(kTweetDetailSpaceCellId);
        if (!cell) {
            cell = New<UITableViewCell>(UITableViewCellStyle::Default, kTweetDetailSpaceCellId);
            cell->setBackgroundColor(UIColor_HexString::colorWithHexString(kTweetDetailGrey));
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        }
        return cell;
    }
    return listCell(table, static_cast<std::size_t>(indexPath.row()));
}

// Builds a row of section 2 from the list on screen. A row beyond that list falls through both
// tests and gets the placeholder, which is how an empty list is shown.
Ref<UITableViewCell> OVTweetBaseDetailVC::listCell(UITableView& table, std::size_t row) {
    Weak<OVTweetBaseDetailVC> weakSelf = selfRef<OVTweetBaseDetailVC>();
    auto openUser = [weakSelf](std::int64_t uid) {
        if (auto self = weakSelf.lock()) self->jumpToUserHomePage(uid);
    };
    if (isPrise_ && row < priseArray_.size()) {
        // No check for null is made: the class registered in viewDidLoad guarantees a cell of this
        // type.
        auto cell = std::dynamic_pointer_cast<OVTweetPraiseCell>(
            table.dequeueReusableCellWithIdentifier(kTweetDetailPraiseCellId));
        cell->displayWithTweetPraiseModel(priseArray_[row]);
        cell->clickAvatar = openUser;
        return cell;
    }
    if (!isPrise_ && row < commentArray_.size()) {
        auto cell = std::dynamic_pointer_cast<OVTweetCommentCell>(
            table.dequeueReusableCellWithIdentifier(kTweetDetailCommentCellId));
        cell->displayWithTweetCommentModel(commentArray_[row]);
        cell->clickUrl = [weakSelf](const std::string& url) {
            if (auto self = weakSelf.lock()) self->pushToWebControllerWithURL(url);
        };
        cell->clickPraise = [weakSelf](const Ref<OVTweetCommentModel>& comment) {
            // The cell hands back its comment and not a row number, so the tap still meets the
            // right one after rows have moved.
            if (auto self = weakSelf.lock()) self->commentPraiseClick(comment);
        };
        cell->clickAvatar = openUser;
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kTweetDetailNoneCellId);
    if (!cell) {
        cell = New<UITableViewCell>(UITableViewCellStyle::Default, kTweetDetailNoneCellId);
        cell->setBackgroundColor(UIColor::whiteColor());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    // Set at each use, because the same view serves both tabs and may still carry the other tab's
    // words.
    noneDataView()->tip1()->setText(tweetDetailText(isPrise_ ? "tip_none_favor" : "tip_none_comment"));
    // The single placeholder leaves the cell it was last in, so an old cell waiting for reuse
    // doesn't keep it.
    noneDataView()->removeFromSuperview();
    noneDataView()->setFrame(cell->contentView()->bounds());
    noneDataView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    cell->contentView()->addSubview(noneDataView());
    return cell;
}

std::optional<CGFloat> OVTweetBaseDetailVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                             const NSIndexPath& indexPath) {
    // The branches follow those that choose the cells. A new kind of row needs a height here under
    // the same condition, or it is drawn with the height of another kind.
    if (indexPath.section() == 0) return OVTweetDetailCell::cellHeightWithPostModel(tweetModel_);
    if (indexPath.section() == 1) return kTweetDetailSpaceHeight;
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isPrise_ && row < priseArray_.size()) return kTweetDetailPraiserRowHeight;
    if (!isPrise_ && row < commentArray_.size()) {
        return OVTweetCommentCell::cellHeightWithTweetCommentModel(commentArray_[row]);
    }
    return kTweetDetailEmptyRowHeight;
}

std::optional<CGFloat> OVTweetBaseDetailVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    // The tabs head the list section only; the zero keeps the other two without a gap above them.
    return section == 2 ? kTweetDetailSectionHeight : 0;
}

Ref<UIView> OVTweetBaseDetailVC::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    return section == 2 ? Ref<UIView>(sectionView()) : nullptr;
}

void OVTweetBaseDetailVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Only comments open the sheet. A tap on a praiser's row or on the placeholder just loses its
    // highlight; for the placeholder it is the size test that stops the read past the end of the
    // list.
    if (indexPath.section() != 2 || isPrise_ || row >= commentArray_.size()) return;
    commentOperation(commentArray_[row]);
}

// Scrolling the lists puts the keyboard away, just as a tap on the table does.
void OVTweetBaseDetailVC::scrollViewWillBeginDragging(UIScrollView&) { hideKeyBoard(); }
