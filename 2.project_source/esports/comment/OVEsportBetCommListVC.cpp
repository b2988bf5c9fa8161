/*
 * Shows the comments on a match or a bet, with replying, liking, copying, reporting, deleting and
 * sorting. Two lists feed the table: hotArrays_, filled only in the new bet detail, and the
 * inherited dataArray with the latest replies, which is paged. loadComment fills both, loadMeta
 * then fetches the authors' medals into metaDic_, and the table callbacks find a row's comment
 * through commentAt. Owners set the ids and flags before the page appears, and hear of loads,
 * likes, sends and deletions through the optional blocks.
 */
#include "esports/comment/OVEsportBetCommListVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "8_db/favor/OVDBFavorService.h"
#include "base/OVBaseHeaderFooterView.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVUserMedalModelBatchApi.h"
#include "core/NSNotificationCenter.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostReportViewController.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "medal/OVUserMedalsView.h"
#include "network/Reachability.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/PopoverView.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIPasteboard.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/home/OVTweetSendView.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

using UIColor_HexString::colorWithHexString;

// Used for the sort button and for the segments of its popover, so the two show the same words.
constexpr const char* kHotTitle = "热度排序";
constexpr const char* kLatestTitle = "时间排序";

// Copies the refs, not the comments: a like added to a comment later shows in the table's row as
// well.
std::vector<Ref<NSObject>> asRows(const OVEsportBetCommListVC::CommentList& comments) {
    return {comments.begin(), comments.end()};
}

// Every copy of the comment in the list (the same id) gets one like more.
void addLike(const OVEsportBetCommListVC::CommentList& list, const std::string& id) {
    // The two lists come from separate requests, so one comment can exist as two objects; the id,
    // not the pointer, tells that they are the same.
    for (const auto& comment : list) {
        if (comment->id == id) comment->likes += 1;
    }
}

}  // namespace

OVEsportBetCommListVC::OVEsportBetCommListVC() = default;

void OVEsportBetCommListVC::didInit() {
    OVBaseMoreViewController::didInit();
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    // Registered under this object's address, which the destructor uses to remove it. The block
    // holds the page weakly, so the registration doesn't keep it alive.
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillChangeFrameNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto self = weak.lock()) self->keyboardWillChangeFrame(note);
                                                      });
}

// Without the removal, the center would keep an entry for an address that is no longer this page.
OVEsportBetCommListVC::~OVEsportBetCommListVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

OVEsportBetCommListVC::CommentList OVEsportBetCommListVC::comments() const {
    CommentList out;
    // Builds a new typed list on every call and leaves out rows that aren't comments. dataArray()
    // has no const form, hence the cast; the loop only reads.
    for (const auto& row : const_cast<OVEsportBetCommListVC*>(this)->dataArray()) {
        if (auto comment = as<OVEsportGuessCommentModel>(row)) out.push_back(comment);
    }
    return out;
}

void OVEsportBetCommListVC::setGuessId(const std::string& guessId) {
    guessId_ = guessId;
    // The panel keeps its own copy of the id, so both must change together. The call builds the
    // panel if there is none yet; the two setters below work the same way.
    commentView()->betId = guessId;
}

void OVEsportBetCommListVC::setTopicType(int topicType) {
    topicType_ = topicType;
    commentView()->topicType = topicType;
}

void OVEsportBetCommListVC::setBetName(const std::string& betName) {
    betName_ = betName;
    commentView()->betName = betName;
}

const Ref<OVEsportGuessCommentView>& OVEsportBetCommListVC::commentView() {
    // One panel serves the page for its whole life, so the values set by the setters stay on it
    // from one opening to the next.
    if (commentView_) return commentView_;
    commentView_ = New<OVEsportGuessCommentView>(
        CGRect{0, 0, view()->bounds().width(), OVEsportGuessCommentView::kPanelHeight});
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    // A sent comment isn't inserted by hand: the refresh fetches it with the rest. The page owns
    // the panel, so the block must hold the page weakly.
    commentView_->successSendCommentBlock = [weak](const std::string&, bool) {
        auto self = weak.lock();
        if (!self) return;
        self->beginingRefresh();
        if (self->didSendCommentBlock) self->didSendCommentBlock();
        self->totalComment += 1;
    };
    return commentView_;
}

void OVEsportBetCommListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    // Topic types 1 and 2 share a title, 0 has its own, and another value sets none here.
    if (topicType_ == 1 || topicType_ == 2) {
        setTitle("赛事评论");
    } else if (topicType_ == 0) {
        setTitle("竞猜评论");
    }
    view()->setBackgroundColor(colorWithHexString("0xe2e2e2"));
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();

    sortBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    sortBtn_->setFrame(CGRect{0, 0, 50, 18});
    sortBtn_->setTitle(kHotTitle, UIControlStateNormal);
    sortBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(10));
    sortBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    sortBtn_->setBackgroundColor(colorWithHexString("0x297fb2"));
    sortBtn_->layer()->setCornerRadius(3);
    sortBtn_->setAccessibilityIdentifier("commentSort");
    sortBtn_->addTarget(
        selfRef<OVEsportBetCommListVC>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->chooseSortTypeAction();
        },
        UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(sortBtn_));

    const auto page = view();
    const auto table = tableView();
    // In the new bet detail the page has no input bar of its own and lists by time (0); elsewhere
    // it has the bar and starts with the hot order (1).
    if (isInNewBetDetail) {
        sortType = 0;
    } else {
        sendView_ = New<OVTweetSendView>();
        sendView_->setBackgroundColor(colorWithHexString("0xe2e2e2"));
        sendView_->setAccessibilityLabel("说点什么吧");
        sendView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->jumpToAddComment();
        }));
        page->addSubview(sendView_);
        makeConstraints(sendView_, [&](ConstraintMaker& make) {
            make.left().right().bottom().equalTo(page);
            make.height().equalTo(44);
        });
        sortType = 1;
    }
    // Replaces the constraints the table had. It must run after the bar is in the page, since the
    // table's bottom is tied to the bar's top, or to the page's bottom when there is no bar.
    remakeConstraints(table, [&](ConstraintMaker& make) {
        make.left().right().equalTo(page);
        make.top().equalTo(page->layoutTop()).offset(isNeedInset ? 2 : 0);
        if (sendView_) {
            make.bottom().equalTo(sendView_->layoutTop());
        } else {
            make.bottom().equalTo(page);
        }
    });
    table->registerClass<OVEsportGuessCommCell>(kCellIdentifier);
    table->registerHeaderFooterClass<OVBaseHeaderFooterView>(OVBaseHeaderFooterView::kReuseIdentifier);
    // Created before the first load; until it exists the height method answers 0.
    heights_ = New<TemplateCellHeightCalculator>();

    noneDataView_ = New<OVPersonalNoneReplyView>();
    noneDataView_->tip1()->setText("暂无评论~");

    // The block only sets up what a refresh does; the first one starts in viewWillAppearOnce.
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshData();
    });
}

void OVEsportBetCommListVC::viewWillAppearOnce(bool animated) {
    OVBaseMoreViewController::viewWillAppearOnce(animated);
    // Owners configure the page long before it shows: it loads on screen.
    beginingRefresh();
}

void OVEsportBetCommListVC::refreshData() {
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    // Outside the new bet detail there is just one list, so the table reloads as soon as it
    // arrives, with no shared wait.
    if (!isInNewBetDetail) {
        loadComment(true, sortType, false, [weak] {
            if (auto self = weak.lock(); self && self->isViewLoaded()) self->tableView()->reloadData();
        });
        return;
    }
    OVHudUtil::showHudMessage("", view());
    // Both lists end the wait, whether they arrive or fail.
    waitingLoads_ = 2;
    // Handed to both loads, so the table reloads once, after the second has ended, rather than
    // once for each list.
    const auto done = [weak] {
        if (auto self = weak.lock()) self->loadFinished();
    };
    // The hot list is asked for with sort 1 whatever the user chose; sortType applies to the
    // latest list alone.
    loadComment(true, 1, true, done);
    loadComment(true, sortType, false, done);
}

void OVEsportBetCommListVC::loadFinished() {
    // The first call takes the count from 2 to 1 and returns, the second reaches 0 and goes on. A
    // call when nothing is waited for returns at once and can't push the count below 0.
    if (waitingLoads_ <= 0 || --waitingLoads_ > 0) return;
    OVHudUtil::hideHudeMessageInView(view());
    tableView()->reloadData();
    // Takes the reader past the hot replies to the latest ones, once: the flag is cleared before
    // scrolling. It runs after reloadData, so the counts asked for below match the new lists.
    if (isForComment && !hotArrays_.empty()) {
        isForComment = false;
        // Section 1 exists only when both lists have rows. With hot replies alone there is one
        // section, and scrolling to section 1 would name a row that isn't there.
        if (tableView()->numberOfSections() > 1 && tableView()->numberOfRowsInSection(1) > 0) {
            tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1), UITableViewScrollPosition::Top,
                                                true);
        }
    }
}

void OVEsportBetCommListVC::loadMoreData() {
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    // Continues the latest list in its current order; the hot list isn't paged.
    loadComment(false, sortType, false, [weak] {
        if (auto self = weak.lock(); self && self->isViewLoaded()) self->tableView()->reloadData();
    });
}

void OVEsportBetCommListVC::loadComment(bool isRefresh, std::int64_t sort, bool isForHot,
                                        std::function<void()> complete) {
    // The next page starts at the number of rows held, so 40 rows give offset 40; a refresh starts
    // at 0. For a refresh the rows stay in place until the reply arrives.
    const std::int64_t offset = isRefresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    const std::int64_t limit = isForHot ? kHotPageSize : kPageSize;
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    OVMatchApiClient::queryCommentListWithTopic(
        guessId_, topicType_, offset, limit, sort,
        [weak, isRefresh, isForHot, limit, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The page can get a reply before its view is loaded, so work on the table is guarded
            // by isViewLoaded here and below.
            if (self->isViewLoaded()) self->afterRequstBeforeReloadData();
            auto rsp = as<OVEsportGuessCommentModelRsp>(reply);
            // A reply of another type or without data changes neither list, but complete still
            // runs below, so a pending wait ends.
            if (rsp && rsp->data) {
                const auto& page = rsp->data->datas;
                if (isForHot) {
                    // The hot list is one page long and is replaced as a whole, never appended to.
                    if (isRefresh) self->hotArrays_ = page;
                } else {
                    // Cleared only now that the new page is here, so a failed refresh keeps the
                    // old rows.
                    if (isRefresh) self->dataArray().clear();
                    auto rows = asRows(page);
                    self->dataArray().insert(self->dataArray().end(), rows.begin(), rows.end());
                    if (self->isViewLoaded()) {
                        // Fewer rows than asked for means the end, so the footer goes. A full page
                        // may have a successor, so the footer stays, and an empty next page
                        // removes it.
                        if (static_cast<std::int64_t>(page.size()) < limit) {
                            self->removeFooterView();
                        } else {
                            self->addFooterRefreshBlock([weak] {
                                if (auto again = weak.lock()) again->loadMoreData();
                            });
                        }
                    }
                }
                self->loadMeta();
            }
            // Runs for every reply of the expected type, so a refresh that loads both lists can
            // call it twice.
            if (rsp && self->didLoadCommentBlock) self->didLoadCommentBlock();
            // Runs after the rows are in place, because the callers' blocks reload the table from
            // them.
            if (complete) complete();
        },
        [weak, complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            // The rows and the footer are left as they were after a failure.
            if (self->isViewLoaded()) self->afterRequstBeforeReloadData();
            // Only the discussion tab waits for its loads: a failure must end that wait too.
            if (self->waitingLoads_ > 0 && complete) complete();
        });
}

void OVEsportBetCommListVC::loadMeta() {
    std::vector<std::string> uids;
    for (const auto& comment : comments()) {
        const std::string uid = std::to_string(comment->uid);
        // Skips authors whose medals are known and those already queued. With rows by 7, 7 and 9
        // and medals held for 9, only "7" is asked for.
        if (metaDic_.count(uid) || std::find(uids.begin(), uids.end(), uid) != uids.end()) continue;
        uids.push_back(uid);
    }
    // Nothing new to ask for, so no request goes out and the table isn't reloaded again.
    if (uids.empty()) return;
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    // A failure is ignored: the rows show without medals, and since metaDic_ gets no entry, the
    // next load asks for those authors again.
    OVPostApiClient::batchGetUserMetaListWithUids(
        uids,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto batch = as<OVUserMedalModelBatchApi>(reply);
            if (!self || !batch) return;
            for (const auto& entry : batch->data) {
                const Value* uid = objectForKey(entry, "uid");
                const Value* medal = objectForKey(entry, "medal");
                // An entry without either field is skipped, which leaves its author unknown and
                // open to a later request.
                if (!uid || !medal) continue;
                // The uid may come as a string or a number. Both end up as the same decimal text,
                // so 7 and "7" match the key built from a comment's uid.
                const std::string key = uid->is_string() ? uid->get<std::string>() : std::to_string(integerValue(uid));
                self->metaDic_[key] = OVUserMedalsView::medalIdsOf(*medal);
            }
            // The rows are already on screen without medals, so they are drawn again.
            if (self->isViewLoaded()) self->tableView()->reloadData();
            if (self->didLoadCommentMedalBlock) self->didLoadCommentMedalBlock(self->metaDic_);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// ---- rows ----------------------------------------------------------------------

bool OVEsportBetCommListVC::isHotRow(const NSIndexPath& indexPath) const {
    // Section 0 is the hot list when it has rows; otherwise the latest list moves up into section
    // 0. The other table methods rely on the same rule.
    return !hotArrays_.empty() && indexPath.section() == 0;
}

Ref<OVEsportGuessCommentModel> OVEsportBetCommListVC::commentAt(const NSIndexPath& indexPath) const {
    const auto list = isHotRow(indexPath) ? hotArrays_ : comments();
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row outside the list gives null, for example an old index path used after a deletion; the
    // callers check for it.
    return indexPath.row() >= 0 && row < list.size() ? list[row] : nullptr;
}

NSInteger OVEsportBetCommListVC::numberOfSectionsInTableView(UITableView& tableView) {
    const bool noHot = hotArrays_.empty();
    const bool noLatest = dataArray().empty();
    tableView.setBackgroundView(noHot && noLatest ? Ref<UIView>(noneDataView_) : nullptr);
    if (noHot && noLatest) return 0;
    // Hot and latest rows give two sections, either one alone gives one, and none gives zero with
    // the placeholder behind the table.
    return !noHot && !noLatest ? 2 : 1;
}

NSInteger OVEsportBetCommListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // What isn't the hot section is the latest list, be it section 1 or, without hot replies,
    // section 0.
    if (section == 0 && !hotArrays_.empty()) return static_cast<NSInteger>(hotArrays_.size());
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportBetCommListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) {
    auto cell = as<OVEsportGuessCommCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    auto comment = commentAt(indexPath);
    // The table must get a cell in any case, so a missing comment yields the bare cell, or a plain
    // one if the dequeue gave another type.
    if (!cell || !comment) return cell ? Ref<UITableViewCell>(cell) : New<UITableViewCell>();
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(colorWithHexString("0xe2e2e2"));
    cell->displayData(comment, true);
    // Medals arrive after the comments. Until then there is no entry and the row goes without;
    // loadMeta reloads the table when they come.
    if (auto found = metaDic_.find(std::to_string(comment->uid)); found != metaDic_.end()) {
        cell->displayMeta(found->second);
    }
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    // Fixed when the cell is filled, because the index path may name another row by the time of
    // the tap. The comment is captured for the same reason.
    const bool hot = isHotRow(indexPath);
    // Set on every fill, so a reused cell acts on its present comment and not on the one it showed
    // before.
    cell->favorBlock = [weak, comment, hot] {
        if (auto self = weak.lock()) self->favorComment(comment, hot);
    };
    const std::uint64_t uid = comment->uid;
    cell->avatarBlock = [weak, uid] {
        if (auto self = weak.lock()) self->jumpToUserHomePage(uid);
    };
    return cell;
}

std::optional<CGFloat> OVEsportBetCommListVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    auto comment = commentAt(indexPath);
    // A row without a comment takes no space.
    if (!comment || !heights_) return 0;
    // A template cell is filled with the comment and measured, so long comments get taller rows.
    return heights_->heightForCellWithIdentifier(tableView, kCellIdentifier, [&](UITableViewCell& cell) {
        if (auto row = dynamic_cast<OVEsportGuessCommCell*>(&cell)) row->displayData(comment);
    });
}

Ref<UIView> OVEsportBetCommListVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    // Headers serve to tell the two lists apart, so a single list has none. The height method
    // below tests the same condition and must stay in step.
    if (hotArrays_.empty() || dataArray().empty()) return nullptr;
    auto header = as<OVBaseHeaderFooterView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(OVBaseHeaderFooterView::kReuseIdentifier));
    if (!header) return nullptr;
    auto background = New<UIView>();
    background->setBackgroundColor(colorWithHexString("0xe2e2e2"));
    header->setBackgroundView(background);
    // Headers are reused, so the detail text and the image are emptied rather than left to chance.
    header->detailLabel()->setText("");
    header->moreImg()->setImage(nullptr);
    header->tipLabel()->setText(section == 0 ? "热门回复" : "最新回复");
    return header;
}

std::optional<CGFloat> OVEsportBetCommListVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    // 0 leaves no gap above a list that stands alone.
    return !hotArrays_.empty() && !dataArray().empty() ? 44 : 0;
}

// ---- likes -----------------------------------------------------------------------

void OVEsportBetCommListVC::favorComment(const Ref<OVEsportGuessCommentModel>& comment, bool isHot) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText("请检查网络!");
        return;
    }
    // Ends quietly for a comment without an id, one already liked on this device, and one whose
    // like is still under way.
    if (!comment || comment->id.empty() || OVDBFavorService::isFavorExist(comment->id) ||
        favoringArrays_.count(comment->id)) {
        return;
    }
    const std::string id = comment->id;
    // Marks the like as under way, so a second tap before the answer sends no second request. Both
    // callbacks take the mark off.
    favoringArrays_.insert(id);
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    OVMatchApiClient::favorEsportGuessComment(
        id,
        [weak, comment, id, isHot](bool ok, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            self->favoringArrays_.erase(id);
            // The number goes up only after the server took the like and it was stored locally, so
            // what is shown agrees with favorComment's own check for an earlier like.
            if (!ok || !OVDBFavorService::saveFavor(id)) return;
            comment->likes += 1;
            // The same comment shown in the other section counts the like too.
            CommentList other = isHot ? self->comments() : self->hotArrays_;
            // Removes this very object, which has had its like above. With 4 likes it becomes 5; a
            // separate copy with the same id goes from 4 to 5 in addLike, and neither gets 6.
            other.erase(std::remove(other.begin(), other.end(), comment), other.end());
            addLike(other, id);
            if (self->isViewLoaded()) self->tableView()->reloadData();
            if (self->didLikeCommentBlock) self->didLikeCommentBlock();
        },
        [weak, id] {
            // Taking the mark off after a failure lets the user try again.
            if (auto self = weak.lock()) self->favoringArrays_.erase(id);
        });
}

// ---- row actions -------------------------------------------------------------------

bool OVEsportBetCommListVC::isOwnComment(const OVEsportGuessCommentModel& comment) const {
    auto user = OVPostApiData::sharedInstance()->userInfo();
    // A uid of 0 doesn't count as a user, so without a real account no comment is one's own. The
    // cast brings both ids to the same unsigned type.
    return user && user->uid != 0 && static_cast<std::uint64_t>(user->uid) == comment.uid;
}

void OVEsportBetCommListVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    showActionsForComment(commentAt(indexPath));
}

void OVEsportBetCommListVC::showActionsForComment(const Ref<OVEsportGuessCommentModel>& comment) {
    if (!comment) return;
    // The sheet reports only which button was pressed, so the comment is kept here for the
    // callback.
    actionComment_ = comment;
    // One's own comment offers deletion, another's offers reporting. The callback compares these
    // very words, so a changed title must be changed there too.
    auto sheet = New<UIActionSheet>("", Weak<UIActionSheetDelegate>(weakSelf<OVEsportBetCommListVC>()), "取消", "回复",
                                    std::vector<std::string>{"复制", isOwnComment(*comment) ? "删除" : "举报"});
    sheet->showInView(view());
}

void OVEsportBetCommListVC::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, std::size_t buttonIndex) {
    auto comment = actionComment_;
    if (!comment) return;
    // Decides by title, not by index, since the last button differs from comment to comment. The
    // cancel title matches no branch and does nothing.
    const std::string title = sheet.buttonTitleAtIndex(buttonIndex);
    if (title == "回复") {
        replyToComment(comment);
    } else if (title == "复制") {
        UIPasteboard::generalPasteboard()->setString(comment->content);
    } else if (title == "删除") {
        confirmDeleteComment(comment);
    } else if (title == "举报") {
        auto report = New<OVPostReportViewController>();
        report->guessCommentModel = comment;
        report->topicType = topicType_;
        // Without a navigation controller there is nothing to push onto, and the report page is
        // dropped.
        if (auto nav = navigationController()) nav->pushViewController(report, true);
    }
}

void OVEsportBetCommListVC::openInput(const std::string& placeHolder, const std::string& replyId,
                                      std::int64_t replyUid) {
    auto nav = navigationController();
    // Inside a navigation controller the panel goes into that controller's view; otherwise into
    // the page's own.
    const Ref<UIView> host = nav ? nav->view() : view();
    auto input = commentView();
    host->addSubview(input);
    // The panel is shared, so all three values are set at each opening. Otherwise a new comment
    // could keep the target of the reply before it.
    input->setPlaceHolder(placeHolder);
    input->replyId = replyId;
    input->replyUid = replyUid;
    // Comes last, when the panel is in a view and its target is set.
    input->becomeCurrentInput();
}

void OVEsportBetCommListVC::replyToComment(const Ref<OVEsportGuessCommentModel>& comment) {
    if (!comment) return;
    // The author may be missing; the hint then ends after the colon, while id and uid still name
    // the target.
    openInput("回复:" + (comment->user ? comment->user->name : std::string()), comment->id,
              static_cast<std::int64_t>(comment->uid));
}

void OVEsportBetCommListVC::jumpToAddComment() {
    // An empty reply id with kNoReplyUid means a comment of its own rather than a reply.
    openInput("说点什么吧", "", OVEsportGuessCommentView::kNoReplyUid);
}

void OVEsportBetCommListVC::confirmDeleteComment(const Ref<OVEsportGuessCommentModel>& comment) {
    // Kept for the alert's callback, which like the sheet's gets no comment.
    actionComment_ = comment;
    auto alert = New<UIAlertView>("", "确定删除", Weak<UIAlertViewDelegate>(weakSelf<OVEsportBetCommListVC>()), "取消",
                                  std::vector<std::string>{"确认"});
    alert->show();
}

void OVEsportBetCommListVC::alertViewClickedButtonAtIndex(UIAlertView& alertView, std::size_t buttonIndex) {
    // Goes by the button's title, so this word must stay the same as the one given to the alert
    // above.
    if (alertView.buttonTitleAtIndex(buttonIndex) == "确认" && actionComment_) deleteComment(actionComment_);
}

void OVEsportBetCommListVC::deleteComment(const Ref<OVEsportGuessCommentModel>& comment) {
    if (!comment) return;
    // Shows the wait until the server answers; both callbacks hide it before they report the
    // result.
    OVHudUtil::showHudMessage("", view());
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    const std::string id = comment->id;
    OVMatchApiClient::deleteEsportComment(
        id,
        [weak, id](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            if (!ok) {
                // Prefers the server's reason and falls back to a fixed text when it is absent or
                // empty.
                OVHudUtil::showText(message && !message->empty() ? *message : "删除失败");
                return;
            }
            // Generic because the lists hold different Ref types: comments in hotArrays_, NSObject
            // in dataArray. The cast lets one test serve both.
            const auto sameId = [&id](const auto& item) {
                auto comment = as<OVEsportGuessCommentModel>(item);
                return comment && comment->id == id;
            };
            auto& hot = self->hotArrays_;
            // Goes by id, so copies in both sections disappear. If this empties the hot list, the
            // latest one becomes section 0 at the reload below.
            hot.erase(std::remove_if(hot.begin(), hot.end(), sameId), hot.end());
            auto& rows = self->dataArray();
            rows.erase(std::remove_if(rows.begin(), rows.end(), sameId), rows.end());
            if (self->isViewLoaded()) self->tableView()->reloadData();
            // Lowered before the block runs, so an owner that reads it there gets the new figure,
            // say 4 after 5.
            self->totalComment -= 1;
            if (self->didDeleteCommentBlock) self->didDeleteCommentBlock();
            OVHudUtil::showText("删除成功");
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showText("删除失败");
        });
}

void OVEsportBetCommListVC::jumpToUserHomePage(std::uint64_t uid) {
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(static_cast<std::int64_t>(uid));
    auto nav = navigationController();
    // No page for this uid, or no navigation controller, makes the tap do nothing.
    if (!home || !nav) return;
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}

// ---- sort ---------------------------------------------------------------------------

void OVEsportBetCommListVC::chooseSortTypeAction() {
    auto nav = navigationController();
    // The popover is placed in the navigation controller's view, so without one it can't be shown.
    if (!nav || !sortBtn_) return;
    auto control = New<UISegmentedControl>(std::vector<std::string>{kHotTitle, kLatestTitle});
    control->setTintColor(UIColor::clearColor());
    NSTextAttributes normal;
    normal.font = UIFont::systemFontOfSize(12);
    normal.foregroundColor = colorWithHexString("0x666666");
    control->setTitleTextAttributes(normal, UIControlStateNormal);
    control->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor::whiteColor()), UIControlStateNormal);
    NSTextAttributes selected;
    selected.font = UIFont::systemFontOfSize(12);
    selected.foregroundColor = UIColor::whiteColor();
    control->setTitleTextAttributes(selected, UIControlStateSelected);
    control->setBackgroundImage(UIImage_OVTinted::createImageWithColor(colorWithHexString("0x36a6fa")),
                                UIControlStateSelected);
    control->setFrame(CGRect{0, 0, 135, 30});
    // Segments and sort values run in opposite directions: hot is segment 0 but sort 1, time is
    // segment 1 but sort 0. chooseSortTypeEvent turns this round again.
    control->setSelectedSegmentIndex(sortType == 1 ? 0 : 1);
    control->setAccessibilityIdentifier("commentSortChoice");
    const Weak<OVEsportBetCommListVC> weak = weakSelf<OVEsportBetCommListVC>();
    control->addTarget(
        selfRef<OVEsportBetCommListVC>(),
        [weak](UIControl& sender, UIEvent*) {
            auto self = weak.lock();
            if (auto segments = dynamic_cast<UISegmentedControl*>(&sender); self && segments) {
                self->chooseSortTypeEvent(*segments);
            }
        },
        UIControlEventValueChanged);
    // The button's frame is relative to its own parent, while the popover needs a point in the
    // navigation controller's view. A button spanning 300 to 350 across with its bottom at 60
    // gives the point (325, 65).
    const CGRect button = sortBtn_->convertRect(sortBtn_->bounds(), nav->view().get());
    // The popover is kept and reused; only the control inside is built anew, with the current
    // order selected.
    if (!popover_) popover_ = New<PopoverView>();
    popover_->showAtPoint(CGPoint{button.midX(), button.maxY() + 5}, PopoverView::Direction::Down, control,
                          nav->view());
}

void OVEsportBetCommListVC::chooseSortTypeEvent(UISegmentedControl& control) {
    // Dismisses only a popover that is on screen with this control in it, so the method also works
    // for a control shown without one.
    if (popover_ && control.superview() && popover_->isShown()) popover_->dismiss();
    const bool byTime = control.selectedSegmentIndex() == 1;
    // Must be set before the refresh below, because refreshData reads sortType when it sends the
    // request.
    sortType = byTime ? 0 : 1;
    if (sortBtn_) sortBtn_->setTitle(byTime ? kLatestTitle : kHotTitle, UIControlStateNormal);
    // The rows of the old order can't be mixed with the new one, so the list starts again from
    // offset 0.
    beginingRefresh();
}

void OVEsportBetCommListVC::keyboardWillChangeFrame(const NSNotification& notification) {
    // Reads the member instead of calling commentView(), so a keyboard raised elsewhere doesn't
    // build a panel that nobody opened.
    if (commentView_) commentView_->followKeyboard(notification.userInfo());
}
