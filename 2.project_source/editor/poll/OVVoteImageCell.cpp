/*
 * Adds a tappable picture to the shared option row; setup, model and layout run the base version
 * first and then handle the icon. A tap goes through tapForChooseImageAction() to the callback, if
 * one is set.
 */
#include "editor/poll/OVVoteImageCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "editor/poll/OVVoteModel.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"

void OVVoteImageCell::setupLayout() {
    OVVoteOptionFieldCell::setupLayout();
    iconView_ = New<UIImageView>();
    iconView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    iconView_->setClipsToBounds(true);
    // UIKit image views ignore touches by default, and the tap recognizer below needs them.
    iconView_->setUserInteractionEnabled(true);
    iconView_->setAccessibilityLabel("选择图片");
    Weak<OVVoteImageCell> weak = std::static_pointer_cast<OVVoteImageCell>(selfRef());
    iconView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto cell = weak.lock()) cell->tapForChooseImageAction();
    }));
    contentView()->addSubview(iconView_);
}

void OVVoteImageCell::setModel(const Ref<OVVoteModel>& model) {
    OVVoteOptionFieldCell::setModel(model);
    // The fallback also replaces the picture a reused row showed before.
    iconView_->setImage(model && model->image ? model->image : UIImage_Orvyn::ovImageNamed("vote_choose_image@2x"));
}

void OVVoteImageCell::tapForChooseImageAction() {
    if (tapForChooseImage) tapForChooseImage();
}

void OVVoteImageCell::layoutSubviews() {
    OVVoteOptionFieldCell::layoutSubviews();
    // Ends at x 70, 5 points before the field that fieldLeft() starts at 75.
    iconView_->setFrame(CGRect{20, contentView()->bounds().height() / 2 - 25, 50, 50});
}
