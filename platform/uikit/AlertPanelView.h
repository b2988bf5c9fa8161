#pragma once
// What alert views, action sheets and alert controllers show: a dimmed
// full-screen backdrop with a box holding a title, a message, text fields and
// a column of buttons. The box sits in the centre (alert) or at the bottom
// (sheet). Buttons keep the index the owner gave them; the order on screen
// may differ (see order()). A tap on a button, or pressButton(), calls the
// owner's handler with the index.
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIView.h"

class UILabel;
class UIButton;
class UITextField;

enum class AlertPanelStyle { Alert, Sheet };

class AlertPanelView : public UIView {
public:
    static constexpr CGFloat kAlertWidth = 270;
    static constexpr CGFloat kButtonHeight = 44;
    static constexpr CGFloat kTextFieldHeight = 30;
    static constexpr CGFloat kSheetMargin = 8;
    using Handler = std::function<void(std::size_t index)>;

    explicit AlertPanelView(AlertPanelStyle style = AlertPanelStyle::Alert);

    AlertPanelStyle style() const { return style_; }
    void setTitle(const std::string& title);
    std::string title() const;
    void setMessage(const std::string& message);
    std::string message() const;
    // Adds a button; its index is the number of buttons before it. A
    // destructive button's title is drawn red, the others blue.
    std::size_t addButton(const std::string& title, bool destructive = false);
    std::size_t numberOfButtons() const { return buttons_.size(); }
    std::string buttonTitle(std::size_t index) const;
    const Ref<UIButton>& button(std::size_t index) const { return buttons_.at(index); }
    // The screen order of the indices, top to bottom (default: index order).
    void setOrder(std::vector<std::size_t> order);
    // Titles in screen order.
    std::vector<std::string> buttonTitles() const;
    void addTextField(const Ref<UITextField>& field);
    const std::vector<Ref<UITextField>>& textFields() const { return textFields_; }
    const Ref<UIView>& box() const { return box_; }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // The object that showed the panel (an alert view or action sheet) lives
    // as long as the panel: the window keeps the panel and the panel its
    // owner, so an owner whose window goes away goes with it.
    void setOwner(Ref<NSObject> owner) { owner_ = std::move(owner); }
    // Presses the first button with that title; false when there is none.
    bool pressButton(const std::string& title);
    void pressButtonAtIndex(std::size_t index);

    // Fills the superview (or the main screen) and places the box.
    void layoutSubviews() override;

    // The front-most panel on screen in the application's windows, or null.
    static Ref<AlertPanelView> visiblePanel();

protected:
    void didInit() override;

private:
    AlertPanelStyle style_;
    Ref<UIView> box_;
    Ref<UILabel> titleLabel_;
    Ref<UILabel> messageLabel_;
    std::vector<Ref<UITextField>> textFields_;
    std::vector<Ref<UIButton>> buttons_;
    std::vector<std::size_t> order_;
    Handler handler_;
    Ref<NSObject> owner_;
};
