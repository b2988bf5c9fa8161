/*
 * Keeps the state behind a comment bar with a write button and a list button. setMessageData
 * stores the comments and derives from them the empty flag, which decides what a tap on the list
 * button does, and the item count reported to the collection view. Taps are passed on to the
 * owner's blocks. didInit must run before setCommentNum, which writes to the label created there.
 */
#include "esports/comment/OVEsportGuessCommentToolbar.h"

#include <cstdio>

#include "core/NSTimer.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UILabel.h"

OVEsportGuessCommentToolbar::~OVEsportGuessCommentToolbar() = default;

// Zero gives no text at all, 9999 gives "9999" and 12345 gives "1.2w+". The one decimal is
// rounded, not cut, so 19990 already reads "2.0w+".
std::string OVEsportGuessCommentToolbar::commentNumText(std::uint64_t count) {
    if (count == 0) return {};
    if (count < 10000) return std::to_string(count);
    // Large enough for any count: the highest 64-bit value needs 20 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.1fw+", static_cast<double>(count) / 10000.0);
    return text;
}

void OVEsportGuessCommentToolbar::didInit() {
    OVView::didInit();
    sendIcon_ = UIButton::buttonWithType(UIButtonType::Custom);
    messageIcon_ = UIButton::buttonWithType(UIButtonType::Custom);
    backNum_ = New<UIView>();
    numBtn_ = New<UILabel>();
    sendIcon_->setAccessibilityIdentifier("commentWrite");
    sendIcon_->setAccessibilityLabel("写评论");
    messageIcon_->setAccessibilityIdentifier("commentList");
    messageIcon_->setAccessibilityLabel("评论列表");
    addSubview(sendIcon_);
    addSubview(messageIcon_);
}

void OVEsportGuessCommentToolbar::setupCollectionView() {}

// List, flag and item count change together here, so they cannot disagree. The number shown is
// separate and changes only through setCommentNum.
void OVEsportGuessCommentToolbar::setMessageData(const std::vector<Ref<OVEsportGuessCommentModel>>& comments) {
    messageDataArray_ = comments;
    isEmpty_ = comments.empty();
    totalItemsCount_ = kItemsPerComment * static_cast<std::int64_t>(messageDataArray_.size());
}

void OVEsportGuessCommentToolbar::setCommentNum(std::uint64_t count) { numBtn_->setText(commentNumText(count)); }

void OVEsportGuessCommentToolbar::sendIconAction() {
    if (commentNewBlock) commentNewBlock();
}

void OVEsportGuessCommentToolbar::messageIconAction() {
    // With no comments stored, the tap does the same as the write button. The chosen block is
    // copied, so it stays valid even if the call replaces the member.
    auto block = isEmpty_ ? commentNewBlock : commentListBlock;
    if (block) block();
}

void OVEsportGuessCommentToolbar::automaticScroll() {}
std::int64_t OVEsportGuessCommentToolbar::currentItem() const { return 0; }
bool OVEsportGuessCommentToolbar::isTimerRunning() const { return false; }
void OVEsportGuessCommentToolbar::startTimer() {}
void OVEsportGuessCommentToolbar::stopTimer() {}
void OVEsportGuessCommentToolbar::scrollToItem(std::int64_t, bool) {}
void OVEsportGuessCommentToolbar::layoutSubviews() { OVView::layoutSubviews(); }
void OVEsportGuessCommentToolbar::didMoveToWindow() { OVView::didMoveToWindow(); }

// Returns the product kept by setMessageData, whatever the section; no comments means no items.
NSInteger OVEsportGuessCommentToolbar::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(totalItemsCount_);
}

Ref<UICollectionViewCell> OVEsportGuessCommentToolbar::collectionViewCellForItemAtIndexPath(UICollectionView&,
                                                                                           const NSIndexPath&) {
    return New<UICollectionViewCell>();
}
