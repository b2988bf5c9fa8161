#pragma once
// The alert or action sheet as a controller, presented modally
// (presentViewController) over what is on screen: the presenter stays
// visible. Its view is an AlertPanelView with a button per action in the
// order added, except that in a sheet the cancel action goes last. Pressing
// a button (a tap, or AlertPanelView::pressButton) dismisses the controller
// at once and then runs the action's handler; a disabled action does
// nothing. Text fields exist in the alert style only.
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIAlertAction.h"
#include "uikit/UIViewController.h"

class AlertPanelView;
class UITextField;

enum class UIAlertControllerStyle { ActionSheet, Alert };

class UIAlertController : public UIViewController {
public:
    UIAlertController(const std::string& title, const std::string& message, UIAlertControllerStyle style);
    static Ref<UIAlertController> alertControllerWithTitle(const std::string& title, const std::string& message,
                                                           UIAlertControllerStyle style) {
        return New<UIAlertController>(title, message, style);
    }

    const std::string& message() const { return message_; }
    void setMessage(const std::string& message);
    UIAlertControllerStyle preferredStyle() const { return style_; }

    void addAction(const Ref<UIAlertAction>& action);
    const std::vector<Ref<UIAlertAction>>& actions() const { return actions_; }
    Ref<UIAlertAction> preferredAction() const { return preferred_; }
    void setPreferredAction(const Ref<UIAlertAction>& action) { preferred_ = action; }
    // Alert style only (ignored for sheets): a new field, configured by the block.
    void addTextFieldWithConfigurationHandler(const std::function<void(UITextField&)>& configure);
    const std::vector<Ref<UITextField>>& textFields() const { return textFields_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    Ref<AlertPanelView> panel() const;

private:
    void press(std::size_t index);
    std::vector<Ref<UIAlertAction>> orderedActions() const;

    std::string message_;
    UIAlertControllerStyle style_;
    std::vector<Ref<UIAlertAction>> actions_;
    Ref<UIAlertAction> preferred_;
    std::vector<Ref<UITextField>> textFields_;
};
