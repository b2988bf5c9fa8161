/*
 * Collects a message, actions and text fields, then turns them into a panel when the view is
 * loaded. A press comes back from the panel as an index, is matched to an action by the same
 * ordering that built the buttons, and leads to dismissal followed by the action's handler.
 * Changes made before loading are simply stored for loadView to read.
 */
#include "uikit/UIAlertController.h"

#include "uikit/AlertPanelView.h"
#include "uikit/UIButton.h"
#include "uikit/UITextField.h"

UIAlertController::UIAlertController(const std::string& title, const std::string& message,
                                     UIAlertControllerStyle style)
    : message_(message), style_(style) {
    UIViewController::setTitle(title);
    setModalPresentationStyle(UIModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(UIModalTransitionStyle::CrossDissolve);
}

void UIAlertController::setMessage(const std::string& message) {
    message_ = message;
    // Without a loaded panel the stored text is enough, because loadView passes it on.
    if (auto p = panel()) p->setMessage(message);
}

void UIAlertController::addAction(const Ref<UIAlertAction>& action) {
    if (!action) return;
    actions_.push_back(action);
    if (auto p = panel()) {
        // Rebuild so that the order rules hold for actions added late.
        setView(nullptr);
    }
}

void UIAlertController::addTextFieldWithConfigurationHandler(const std::function<void(UITextField&)>& configure) {
    if (style_ != UIAlertControllerStyle::Alert) return;
    auto field = New<UITextField>();
    if (configure) configure(*field);
    textFields_.push_back(field);
}

// Two passes keep the order of adding within each group: a sheet given Cancel, A, B yields A, B,
// Cancel. An alert keeps the order as added.
std::vector<Ref<UIAlertAction>> UIAlertController::orderedActions() const {
    if (style_ == UIAlertControllerStyle::Alert) return actions_;
    std::vector<Ref<UIAlertAction>> ordered;
    for (const auto& a : actions_) {
        if (a->style() != UIAlertActionStyle::Cancel) ordered.push_back(a);
    }
    for (const auto& a : actions_) {
        if (a->style() == UIAlertActionStyle::Cancel) ordered.push_back(a);
    }
    return ordered;
}

void UIAlertController::loadView() {
    auto panel = New<AlertPanelView>(style_ == UIAlertControllerStyle::Alert ? AlertPanelStyle::Alert
                                                                             : AlertPanelStyle::Sheet);
    panel->setTitle(title());
    panel->setMessage(message_);
    for (const auto& a : orderedActions()) {
        auto index = panel->addButton(a->title(), a->style() == UIAlertActionStyle::Destructive);
        // The enabled state is copied when the panel is built; press checks the action itself
        // again, so an action disabled later still does nothing.
        panel->button(index)->setEnabled(a->isEnabled());
    }
    for (const auto& f : textFields_) panel->addTextField(f);
    // The panel is this controller's own view, so a strong capture in its handler would form a
    // reference cycle.
    Weak<UIAlertController> weak = weakSelf<UIAlertController>();
    panel->setHandler([weak](std::size_t index) {
        if (auto self = weak.lock()) self->press(index);
    });
    setView(panel);
}

void UIAlertController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    if (!textFields_.empty()) textFields_.front()->becomeFirstResponder();
}

// Uses viewIfLoaded so that asking for the panel does not load it; null before loading or when the
// view is of another type.
Ref<AlertPanelView> UIAlertController::panel() const { return std::dynamic_pointer_cast<AlertPanelView>(viewIfLoaded()); }

void UIAlertController::press(std::size_t index) {
    // Must be the ordering loadView used, or the index would select a different action from the
    // button pressed.
    auto ordered = orderedActions();
    if (index >= ordered.size() || !ordered[index]->isEnabled()) return;
    auto action = ordered[index];
    // Dismissal may release the last outside reference to the controller, so this one holds it
    // until the handler has run.
    auto keep = selfRef<UIAlertController>();
    for (const auto& f : textFields_) f->resignFirstResponder();
    dismissViewControllerAnimated(false);
    action->perform();
}
