#pragma once
// The shared edit menu: a row of items (a title and the name of an action)
// shown over a target rectangle of a view. Only the first responder's
// actions are offered: showing the menu keeps the items whose action the
// first responder accepts (UIMenuActionResponder::canPerformAction), and
// choosing one hands the action to that responder. The menu hides when an
// item is chosen, when the first responder changes, or when asked; the
// will-hide notification is posted on the default centre just before.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIView;

inline constexpr const char* UIMenuControllerWillShowMenuNotification = "UIMenuControllerWillShowMenuNotification";
inline constexpr const char* UIMenuControllerWillHideMenuNotification = "UIMenuControllerWillHideMenuNotification";

// The standard edit actions.
inline constexpr const char* UIMenuActionCopy = "copy:";
inline constexpr const char* UIMenuActionDelete = "delete:";

struct UIMenuItem {
    std::string title;
    std::string action;
};

// What a responder that takes menu actions answers. A responder that is not
// one takes none.
class UIMenuActionResponder {
public:
    virtual ~UIMenuActionResponder() = default;
    virtual bool canPerformAction(const std::string& action) const = 0;
    virtual void performMenuAction(const std::string& action) = 0;
};

class UIMenuController : public NSObject {
public:
    static Ref<UIMenuController> sharedMenuController();
    // A hidden menu without items (tests).
    static void resetForTesting();

    const std::vector<UIMenuItem>& menuItems() const { return menuItems_; }
    void setMenuItems(std::vector<UIMenuItem> items) { menuItems_ = std::move(items); }

    // The rectangle in the view's coordinates the menu points at.
    void setTargetRect(const CGRect& rect, const Ref<UIView>& view);
    const CGRect& targetRect() const { return targetRect_; }
    Ref<UIView> targetView() const { return targetView_.lock(); }

    bool isMenuVisible() const { return visible_; }
    // Showing needs a first responder that accepts at least one item;
    // otherwise nothing shows.
    void setMenuVisible(bool visible, bool animated);

    // The items shown now: those the first responder accepts, in order.
    std::vector<UIMenuItem> visibleItems() const;
    // Chooses the shown item with that title: the menu hides, then the first
    // responder performs its action. False when no such item shows.
    bool chooseItem(const std::string& title);

private:
    std::vector<UIMenuItem> menuItems_;
    CGRect targetRect_{};
    Weak<UIView> targetView_;
    bool visible_ = false;
};
