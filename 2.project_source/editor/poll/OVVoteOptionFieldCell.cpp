/*
 * Ties one text field to one option object. Text reaches the option in two ways: a cut made during
 * typing is stored at once, and the trimmed text is stored when editing ends. Length decisions go
 * to OVVoteTextLimit with the subclass's limit. setupLayout() has to run before setModel() or
 * layout, which use the field without a null check.
 */
#include "editor/poll/OVVoteOptionFieldCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "editor/poll/OVVoteModel.h"
#include "editor/poll/OVVoteTextLimit.h"
#include "foundation/StringUtil.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UITextField.h"

void OVVoteOptionFieldCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    auto self = std::static_pointer_cast<OVVoteOptionFieldCell>(selfRef());
    // The cell owns the controls and they own these handlers, so a strong capture would keep the
    // cell alive for good.
    Weak<OVVoteOptionFieldCell> weak = self;
    infoTextField_ = New<UITextField>();
    infoTextField_->setFont(UIFont::systemFontOfSize(12));
    infoTextField_->setPlaceholder(placeholderText());
    infoTextField_->setDelegate(Weak<UITextFieldDelegate>(self));
    infoTextField_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        auto cell = weak.lock();
        if (!cell) return;
        // A value comes back only after a cut. With a limit of 10, pasting 12 letters into an
        // empty field leaves the first 10 in both field and option.
        if (auto cut = OVVoteTextLimit::applyAfterChange(*cell->infoTextField_, cell->textLimit()); cut && cell->model_) {
            cell->model_->info = *cut;
        }
    }, UIControlEventEditingChanged);
    deleteBtn_ = New<UIButton>();
    deleteBtn_->setImage(UIImage_Orvyn::ovImageNamed("vote_delete_option"), UIControlStateNormal);
    deleteBtn_->setAccessibilityLabel("删除选项");
    deleteBtn_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->deleteVote();
    }, UIControlEventTouchUpInside);
    contentView()->addSubview(infoTextField_);
    contentView()->addSubview(deleteBtn_);
}

void OVVoteOptionFieldCell::setModel(const Ref<OVVoteModel>& model) {
    // The option is shared, not copied, so storeText() writes into the caller's object.
    model_ = model;
    infoTextField_->setText(model && !model->info.empty() ? model->info : std::string());
}

void OVVoteOptionFieldCell::deleteVote() {
    if (tapFordeleteOption) tapFordeleteOption();
}

void OVVoteOptionFieldCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat left = fieldLeft();
    // The 48 points on the right hold the button (30), its margin (17) and a gap of 1.
    infoTextField_->setFrame(CGRect{left, b.height() / 2 - 15, std::max<CGFloat>(0, b.width() - 48 - left), 30});
    deleteBtn_->setFrame(CGRect{b.width() - 17 - 30, b.height() / 2 - 15, 30, 30});
}

bool OVVoteOptionFieldCell::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange,
                                                                   const std::string& replacement) {
    return OVVoteTextLimit::shouldChange(textField.text(), 0, replacement, textLimit());
}

bool OVVoteOptionFieldCell::textFieldShouldEndEditing(UITextField&) {
    // Both end-of-editing callbacks store; repeating it with unchanged text gives the same result.
    storeText();
    return true;
}

void OVVoteOptionFieldCell::textFieldDidEndEditing(UITextField&) { storeText(); }

void OVVoteOptionFieldCell::storeText() {
    // A cleared field clears the option too, so the row and what is sent agree.
    if (model_) model_->info = str::trim(infoTextField_->text());
}
