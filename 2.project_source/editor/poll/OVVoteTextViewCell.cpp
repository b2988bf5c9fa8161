/*
 * Builds the description row around one text view, whose text it neither limits nor stores.
 */
#include "editor/poll/OVVoteTextViewCell.h"

#include "uikit/UIFont.h"
#include "widgets/OVTextView.h"

void OVVoteTextViewCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    infoTextView_ = New<OVTextView>();
    infoTextView_->setPlaceholder(" 填写投票描述,让更多人参与投票 (必填)");
    infoTextView_->setPadding(0);
    infoTextView_->setFont(UIFont::systemFontOfSize(12));
    contentView()->addSubview(infoTextView_);
}

void OVVoteTextViewCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // A 320 × 124 content view gives 288 × 104, with 18 points free on the right; tiny rows give
    // 0.
    infoTextView_->setFrame(CGRect{14, 10, std::max<CGFloat>(0, b.width() - 32), std::max<CGFloat>(0, b.height() - 20)});
}
