/*
 * Builds an alert or sheet together with a helper that is its delegate and holds the caller's
 * block. The alert or sheet gets the helper as a weak delegate and takes a strong reference
 * separately, so the caller need not own the helper. Both dismissal callbacks meet in finish,
 * which runs the block.
 */
#include "uikit/TapBlockDelegate.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"

Ref<UIAlertView> TapBlockDelegate::showAlert(const std::string& title, const std::string& message,
                                             const std::string& cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles, TapBlock block) {
    auto helper = New<TapBlockDelegate>(std::move(block));
    auto alert = New<UIAlertView>(title, message, helper->weakSelf<TapBlockDelegate>(), cancelButtonTitle,
                                  otherButtonTitles);
    // The delegate link is weak, so without this the local reference would be the last one and the
    // helper would be gone before a button is tapped.
    alert->keepWhileShown(helper);
    alert->show();
    return alert;
}

Ref<UIActionSheet> TapBlockDelegate::showActionSheet(const Ref<UIView>& view, const std::string& title,
                                                     const std::string& cancelButtonTitle,
                                                     const std::string& destructiveButtonTitle,
                                                     const std::vector<std::string>& otherButtonTitles,
                                                     TapBlock block) {
    auto helper = New<TapBlockDelegate>(std::move(block));
    auto sheet = New<UIActionSheet>(title, helper->weakSelf<TapBlockDelegate>(), cancelButtonTitle,
                                    destructiveButtonTitle, otherButtonTitles);
    sheet->keepWhileShown(helper);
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
    // Held until the block has run, which may show another alert.
    Ref<TapBlockDelegate> self = selfRef<TapBlockDelegate>();
    // Calling an empty std::function throws, so the test lets a caller pass no block and just show
    // the alert.
    if (block_) block_(buttonIndex);
}
