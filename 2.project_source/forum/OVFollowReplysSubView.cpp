/*
 * Previews a floor's replies in a small table inside the floor's cell, with a footer that leads to
 * more. didInit builds the table and footer and must run before displayReplys, which stores the
 * replies, picks the footer and reloads; the table then asks this view for its rows. The static
 * heightForReplys predicts the resulting height for the enclosing cell, so it has to count the
 * same rows and footer as the table shows.
 */
#include "forum/OVFollowReplysSubView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVFollowReplyModel.h"
#include "forum/OVFollowReplyCell.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr const char* kFollowReplyCellId = "followReplyCellId";
constexpr const char* kFollowReplyRowColor = "0xedeef0";
constexpr CGFloat kFollowReplyFooterHeight = 30;

// Shared by the table and heightForReplys, so the drawn rows and the reserved height can't
// disagree on the count.
std::size_t followReplyRowCount(const std::vector<Ref<OVFollowReplyModel>>& replys) {
    return std::min(replys.size(), OVFollowReplysSubView::kFollowReplyPreviewRows);
}
}  // namespace

void OVFollowReplysSubView::didInit() {
    OVView::didInit();
    tableView_ = New<UITableView>(bounds(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // The enclosing cell reserves room for all the rows shown, so this table has nothing to scroll
    // and leaves dragging to the outer list.
    tableView_->setScrollEnabled(false);
    tableView_->registerClass<OVFollowReplyCell>(kFollowReplyCellId);
    auto self = selfRef<OVFollowReplysSubView>();
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    addSubview(tableView_);

    const CGFloat width = UIScreen::mainScreen()->bounds().width();
    tableFooterView_ = New<UIView>(CGRect{0, 0, width, kFollowReplyFooterHeight});
    tableFooterView_->setAccessibilityIdentifier("floor-more-replies");
    // Same left edge, width and colour as the reply rows' background, so the footer looks like the
    // end of the same block.
    tableFooterLabel_ = New<UILabel>(CGRect{51, 0, width - 61, kFollowReplyFooterHeight});
    tableFooterLabel_->setBackgroundColor(UIColor_HexString::colorWithHexString(kFollowReplyRowColor));
    tableFooterLabel_->setFont(UIFont::systemFontOfSize(11));
    tableFooterLabel_->setTextAlignment(NSTextAlignment::Center);
    tableFooterLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x3668b2"));
    auto footerText = New<NSMutableAttributedString>();
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(11);
    plain.foregroundColor = UIColor_HexString::colorWithHexString("0x3668b2");
    footerText->append("更多回复 ", plain);
    NSTextAttributes arrow = plain;
    arrow.attachment = New<NSTextAttachment>();
    arrow.attachment->setImage(UIImage_Orvyn::ovImageNamed("post_follow_reply_more"));
    arrow.attachment->setBounds(CGRect{0, 1, 11, 6});
    // An attachment needs a character to sit on, so the arrow's run is a single placeholder.
    footerText->append("\xEF\xBF\xBC", arrow);
    tableFooterLabel_->setAttributedText(footerText);
    tableFooterView_->addSubview(tableFooterLabel_);
    // The footer belongs to this view and holds the tap handler, so a strong reference here would
    // be a cycle.
    Weak<OVFollowReplysSubView> weakSelf = self;
    tableFooterView_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto strong = weakSelf.lock()) strong->footerTapped();
    }));
}

void OVFollowReplysSubView::footerTapped() {
    // Null stands for the footer rather than a particular reply, so every clickReply handler has
    // to accept it.
    if (clickReply) clickReply(nullptr);
}

void OVFollowReplysSubView::displayReplys(const std::vector<Ref<OVFollowReplyModel>>& replys,
                                          std::size_t allReplyNum) {
    // Copies the list but shares the reply objects: replies added to the floor later appear only
    // after another call.
    dataArray_ = replys;
    // tableFooterView_ keeps its own reference, so the footer survives being taken off the table
    // and can be put back for another floor.
    tableView_->setTableFooterView(allReplyNum >= kFollowReplyFooterFrom ? tableFooterView_ : nullptr);
    tableView_->reloadData();
}

double OVFollowReplysSubView::heightForReplys(const std::vector<Ref<OVFollowReplyModel>>& replys,
                                              std::size_t allReplyNum) {
    double height = 0;
    // If two rows count, 25 and 40 high, the result is 65, or 95 with the footer. Rows are
    // measured without the delete icon, just as they are displayed.
    for (std::size_t i = 0; i < followReplyRowCount(replys); ++i) {
        height += OVFollowReplyCell::cellHeightWithPostModel(replys[i], false);
    }
    if (allReplyNum >= kFollowReplyFooterFrom) height += kFollowReplyFooterHeight;
    return height;
}

void OVFollowReplysSubView::styleReplyRow(OVFollowReplyCell& cell, std::size_t row) {
    const auto rowColor = UIColor_HexString::colorWithHexString(kFollowReplyRowColor);
    // Both branches set colour and image, because a reused cell may come from the other kind of
    // row. The first row gets its shape and colour from the tinted bubble, the rest a flat fill.
    if (row == 0) {
        cell.bgImageView()->setBackgroundColor(UIColor::clearColor());
        auto bubble = UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_follow_reply_bg"), rowColor);
        // The insets keep the bubble's edges, 30 points on the left, from being distorted while
        // the middle stretches to the row's size.
        if (bubble) bubble = bubble->resizableImageWithCapInsets(UIEdgeInsets{10, 30, 5, 10}, UIImageResizingMode::Stretch);
        cell.bgImageView()->setImage(bubble);
    } else {
        cell.bgImageView()->setBackgroundColor(rowColor);
        cell.bgImageView()->setImage(nullptr);
    }
}

NSInteger OVFollowReplysSubView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(followReplyRowCount(dataArray_));
}

Ref<UITableViewCell> OVFollowReplysSubView::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVFollowReplyCell>(tableView.dequeueReusableCellWithIdentifier(kFollowReplyCellId));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row beyond the current data returns the cell unfilled instead of reading past the end.
    if (!cell || row >= dataArray_.size()) return cell;
    cell->displayContentWithPostModel(dataArray_[row], false);
    styleReplyRow(*cell, row);
    Weak<OVFollowReplysSubView> weakSelf = selfRef<OVFollowReplysSubView>();
    // Set again each time the cell is handed out. clickDelete stays unset since this preview never
    // offers deletion.
    cell->clickUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (self && self->clickUrl) self->clickUrl(url);
    };
    return cell;
}

std::optional<CGFloat> OVFollowReplysSubView::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= dataArray_.size()) return 0;
    return OVFollowReplyCell::cellHeightWithPostModel(dataArray_[row], false);
}

void OVFollowReplysSubView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < dataArray_.size() && clickReply) clickReply(dataArray_[row]);
}

void OVFollowReplysSubView::layoutSubviews() {
    OVView::layoutSubviews();
    // Rows take their width from the screen, so only the table's frame has to follow the bounds.
    tableView_->setFrame(bounds());
}
