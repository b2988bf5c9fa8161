/*
 * Builds the panel's view tree once in didInit and works out every frame anew in layoutSubviews
 * from the current texts, fields and buttons. The setters store their value and ask for layout. A
 * button's identity is its index in buttons_, which stays fixed because buttons are only appended,
 * while order_ lists those indices from top to bottom. Taps and presses by title both end in
 * pressButtonAtIndex, which calls the handler.
 */
#include "uikit/AlertPanelView.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

namespace {
constexpr CGFloat kPadding = 16;
constexpr CGFloat kDimAlpha = 0.4;

// Searches depth first and from the last subview back, since later subviews lie in front of
// earlier ones. Children are tried before the view itself, so a panel inside another panel wins. A
// hidden or almost transparent view rules out its whole subtree.
Ref<UIView> frontPanelIn(const Ref<UIView>& view) {
    if (view->isHidden() || view->alpha() < 0.01) return nullptr;
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto found = frontPanelIn(*it)) return found;
    }
    return dynamic_cast<AlertPanelView*>(view.get()) ? view : nullptr;
}
}  // namespace

AlertPanelView::AlertPanelView(AlertPanelStyle style) : style_(style) {}

void AlertPanelView::didInit() {
    UIView::didInit();
    // The dimming is in the background colour, not in the view's alpha, which would fade the box
    // as well.
    setBackgroundColor(UIColor::colorWithWhite(0, kDimAlpha));
    setOpaque(false);
    box_ = New<UIView>();
    box_->setBackgroundColor(UIColor::whiteColor());
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    // Zero lines means no limit, so a long title wraps.
    titleLabel_->setNumberOfLines(0);
    messageLabel_ = New<UILabel>();
    messageLabel_->setFont(UIFont::systemFontOfSize(13));
    messageLabel_->setTextAlignment(NSTextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    box_->addSubview(titleLabel_);
    box_->addSubview(messageLabel_);
    addSubview(box_);
}

void AlertPanelView::setTitle(const std::string& title) {
    titleLabel_->setText(title);
    setNeedsLayout();
}
std::string AlertPanelView::title() const { return titleLabel_->text(); }
void AlertPanelView::setMessage(const std::string& message) {
    messageLabel_->setText(message);
    setNeedsLayout();
}
std::string AlertPanelView::message() const { return messageLabel_->text(); }

std::size_t AlertPanelView::addButton(const std::string& title, bool destructive) {
    auto button = New<UIButton>();
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(destructive ? UIColor::redColor() : UIColor::systemBlueColor(), UIControlStateNormal);
    std::size_t index = buttons_.size();
    // The panel owns the button and the button owns this closure, so a strong reference here would
    // form a cycle and keep the panel alive for good.
    Weak<AlertPanelView> weak = weakSelf<AlertPanelView>();
    button->addTarget(
        Weak<NSObject>(),
        [weak, index](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->pressButtonAtIndex(index);
        },
        UIControlEventTouchUpInside);
    buttons_.push_back(button);
    // A button added after setOrder goes to the bottom, and both lists keep the same length.
    order_.push_back(index);
    box_->addSubview(button);
    setNeedsLayout();
    return index;
}

std::string AlertPanelView::buttonTitle(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index]->currentTitle() : std::string();
}

void AlertPanelView::setOrder(std::vector<std::size_t> order) {
    // An order of another length is ignored, so set it after the last button is added. It must
    // hold each index once. With three buttons, {2, 0, 1} puts button 2 on top, and a tap on it
    // still reports 2.
    if (order.size() != buttons_.size()) return;
    order_ = std::move(order);
    setNeedsLayout();
}

std::vector<std::string> AlertPanelView::buttonTitles() const {
    std::vector<std::string> titles;
    for (auto index : order_) titles.push_back(buttonTitle(index));
    return titles;
}

void AlertPanelView::addTextField(const Ref<UITextField>& field) {
    field->setBorderStyle(UITextBorderStyle::Line);
    textFields_.push_back(field);
    box_->addSubview(field);
    setNeedsLayout();
}

// Searches by index, not by screen order, so the lowest index wins among equal titles. The result
// is true once a title matches, even if no handler is set.
bool AlertPanelView::pressButton(const std::string& title) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->currentTitle() == title) {
            pressButtonAtIndex(i);
            return true;
        }
    }
    return false;
}

void AlertPanelView::pressButtonAtIndex(std::size_t index) {
    if (index >= buttons_.size() || !handler_) return;
    auto keepAlive = selfRef<AlertPanelView>();  // the handler usually removes the panel
    // The copy keeps the running function and its captures alive if the handler calls setHandler.
    auto handler = handler_;
    handler(index);
}

void AlertPanelView::layoutSubviews() {
    CGRect area = superview() ? superview()->bounds() : UIScreen::mainScreen()->bounds();
    if (!(frame() == area)) setFrame(area);
    // An alert leaves 270 - 32 = 238 points for its contents; a sheet in an area 320 wide is 304
    // wide and leaves 272.
    CGFloat width = style_ == AlertPanelStyle::Alert ? kAlertWidth : area.size.width - 2 * kSheetMargin;
    CGFloat inner = width - 2 * kPadding;
    // y is the bottom edge of what has been placed so far, in box coordinates, and ends up as the
    // box's height.
    CGFloat y = kPadding;
    for (const auto& label : {titleLabel_, messageLabel_}) {
        if (label->text().empty()) {
            label->setFrame(CGRect());
            continue;
        }
        auto size = label->sizeThatFits(CGSize{inner, 0});
        label->setFrame(CGRect{kPadding, y, inner, size.height});
        y += size.height + 4;
    }
    for (const auto& field : textFields_) {
        // Each field takes 38 points: 30 for itself and 4 above and below.
        field->setFrame(CGRect{kPadding, y + 4, inner, kTextFieldHeight});
        y += kTextFieldHeight + 8;
    }
    y += kPadding / 2;
    for (auto index : order_) {
        buttons_[index]->setFrame(CGRect{0, y, width, kButtonHeight});
        y += kButtonHeight;
    }
    CGFloat x = (area.size.width - width) / 2;
    // With no texts or fields and two buttons, y is 16 + 8 + 88 = 112. In an area 480 high an
    // alert then starts at 184 and a sheet at 360.
    CGFloat top = style_ == AlertPanelStyle::Alert ? (area.size.height - y) / 2 : area.size.height - y - kSheetMargin;
    box_->setFrame(CGRect{x, top, width, y});
}

Ref<AlertPanelView> AlertPanelView::visiblePanel() {
    auto windows = UIApplication::sharedApplication()->windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->isHidden()) continue;
        // The static cast holds because frontPanelIn returns nothing but panels or null.
        if (auto panel = frontPanelIn(*it)) return std::static_pointer_cast<AlertPanelView>(panel);
    }
    return nullptr;
}
