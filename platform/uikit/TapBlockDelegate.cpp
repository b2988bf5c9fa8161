#include "uikit/TapBlockDelegate.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"

Ref<UIAlertView> TapBlockDelegate::showAlert(const std::string& title, const std::string& message,
                                             const std::string& cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles, TapBlock block) {
    auto helper = New<TapBlockDelegate>(std::move(block));
    helper->keepAlive_ = helper;
    auto alert = New<UIAlertView>(title, message, helper->weakSelf<TapBlockDelegate>(), cancelButtonTitle,
                                  otherButtonTitles);
    alert->show();
    return alert;
}

Ref<UIActionSheet> TapBlockDelegate::showActionSheet(const Ref<UIView>& view, const std::string& title,
                                                     const std::string& cancelButtonTitle,
                                                     const std::string& destructiveButtonTitle,
                                                     const std::vector<std::string>& otherButtonTitles,
                                                     TapBlock block) {
    auto helper = New<TapBlockDelegate>(std::move(block));
    helper->keepAlive_ = helper;
    auto sheet = New<UIActionSheet>(title, helper->weakSelf<TapBlockDelegate>(), cancelButtonTitle,
                                    destructiveButtonTitle, otherButtonTitles);
    sheet->showInView(view);
    return sheet;
}

void TapBlockDelegate::alertViewDidDismissWithButtonIndex(UIAlertView&, std::size_t buttonIndex) {
    finish(buttonIndex);
}

void TapBlockDelegate::actionSheetDidDismissWithButtonIndex(UIActionSheet&, std::size_t buttonIndex) {
    finish(buttonIndex);
}

void TapBlockDelegate::finish(std::size_t buttonIndex) {
    // Released after the block, which may show another alert.
    Ref<TapBlockDelegate> self = std::move(keepAlive_);
    if (block_) block_(buttonIndex);
}
