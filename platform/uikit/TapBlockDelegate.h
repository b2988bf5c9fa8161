#pragma once
// Alerts and action sheets that answer a tap through a block instead of a
// delegate object: the block gets the tapped button's index (the platform's
// indices) after the sheet or alert has gone. The alert or sheet keeps the
// helper for as long as it lives.
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/UIActionSheetDelegate.h"
#include "uikit/UIAlertViewDelegate.h"

class UIActionSheet;
class UIAlertView;
class UIView;

class TapBlockDelegate : public NSObject, public UIAlertViewDelegate, public UIActionSheetDelegate {
public:
    using TapBlock = std::function<void(std::size_t buttonIndex)>;

    explicit TapBlockDelegate(TapBlock block) : block_(std::move(block)) {}

    static Ref<UIAlertView> showAlert(const std::string& title, const std::string& message,
                                      const std::string& cancelButtonTitle,
                                      const std::vector<std::string>& otherButtonTitles, TapBlock block);
    // Shows over the view's window (the key window for a null view).
    static Ref<UIActionSheet> showActionSheet(const Ref<UIView>& view, const std::string& title,
                                              const std::string& cancelButtonTitle,
                                              const std::string& destructiveButtonTitle,
                                              const std::vector<std::string>& otherButtonTitles, TapBlock block);

    void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, std::size_t buttonIndex) override;
    void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, std::size_t buttonIndex) override;

private:
    void finish(std::size_t buttonIndex);

    TapBlock block_;
};
