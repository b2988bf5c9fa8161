#pragma once
// Drives the screens like a person: finds views by what they show, touches
// them through hit-testing, gesture recognisers and controls as a finger
// would, types into the first responder, waits on the run loop's clock and
// prints what a window shows as an indented text tree. Used by the tests and
// by the simulator.
//
// Finding searches one window (the driver's, or the application's key
// window) in depth-first order, front-most last; by default only what is on
// screen counts: not hidden, alpha at least 0.01 (both along the ancestors)
// and, for the view itself, a frame that overlaps the window. Touches go to
// the window under the finger: visible windows from the highest level down.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/UIView.h"

class UIWindow;
class UIGestureRecognizer;

class UITestDriver {
public:
    using Predicate = std::function<bool(const UIView&)>;

    // Null: the application's key window at each call.
    explicit UITestDriver(Ref<UIWindow> window = nullptr);
    Ref<UIWindow> window() const;

    // ---- finding ----
    // Views whose shown text (label text, button title) or accessibility
    // label equals `text`.
    Ref<UIView> findByText(const std::string& text, bool includeHidden = false) const;
    std::vector<Ref<UIView>> findAllByText(const std::string& text, bool includeHidden = false) const;
    Ref<UIView> findByAccessibilityIdentifier(const std::string& identifier, bool includeHidden = false) const;
    // By dynamic class name ("UIButton", "OVLoadingView").
    Ref<UIView> findByClassName(const std::string& name, bool includeHidden = false) const;
    Ref<UIView> find(const Predicate& predicate, bool includeHidden = false) const;
    std::vector<Ref<UIView>> findAll(const Predicate& predicate, bool includeHidden = false) const;
    template <class T>
    Ref<T> findKind(bool includeHidden = false) const {
        return std::dynamic_pointer_cast<T>(
            find([](const UIView& v) { return dynamic_cast<const T*>(&v) != nullptr; }, includeHidden));
    }
    // The texts a view shows itself (not its subviews').
    static std::vector<std::string> textsOf(const UIView& view);
    // Whether a view goes by `identifier`: its own, or one of its segments'.
    static bool hasAccessibilityIdentifier(const UIView& view, const std::string& identifier);
    // Whether a finger can act on the view: an enabled control, or a view
    // with an enabled tap recogniser, that takes touches.
    static bool isTappable(const UIView& view);
    // What a person or a script knows a view by: its accessibility label,
    // else the first text it or a shown subview shows, else a text field's
    // placeholder; "" when it has none.
    static std::string accessibleName(const UIView& view);
    // Shown tappable views under `root` that have no accessible name.
    static std::vector<Ref<UIView>> unlabelledControls(const UIView& root);
    // On screen in its window, as described above.
    bool isVisible(const UIView& view) const;

    // ---- touching ----
    // Taps the centre of the view's visible part. False when the view is not
    // visible or nothing is under the finger there.
    bool tap(const Ref<UIView>& view);
    bool tapText(const std::string& text);
    // Where a finger touches `text` on the view (a segment's own title on a
    // segmented control); none when the view is not visible.
    std::optional<CGPoint> textPoint(const UIView& view, const std::string& text) const;
    // Where a finger touches the segment of a segmented control that has
    // this accessibility identifier; none for other views (tap the view).
    std::optional<CGPoint> identifierPoint(const UIView& view, const std::string& identifier) const;
    // A finger down and up at a point of the window (window coordinates).
    // False when no view is under it.
    bool tapPoint(CGPoint windowPoint);
    // Holds the finger for `duration` seconds on the run loop's clock.
    bool longPress(const Ref<UIView>& view, double duration = 1.0);
    bool longPressPoint(CGPoint windowPoint, double duration = 1.0);
    // Moves a finger along the points (window coordinates), `stepDuration`
    // seconds between them.
    bool drag(const std::vector<CGPoint>& windowPoints, double stepDuration = 0.016);
    // A quick straight move from one point to another in `duration` seconds.
    bool swipe(CGPoint from, CGPoint to, double duration = 0.1, int steps = 5);

    // The navigation bar's bar button item with that title (or the one whose
    // custom view shows it, or a picture item with that accessibility label),
    // tapped as a finger would.
    bool pressBarButton(const std::string& title);
    bool tapBackButton();
    // A tab of the visible tab bar, by index or by title.
    bool pressTab(std::size_t index);
    bool pressTab(const std::string& title);

    // The front-most alert on screen (alert view, action sheet or alert
    // controller, in any visible window): its button with that title is
    // tapped as a finger would. False when no alert is shown, no button has
    // that title or the tap reached nothing.
    bool pressAlertButton(const std::string& title);
    // What the front-most alert shows; empty when none is shown.
    bool isAlertShown() const;
    std::string alertTitle() const;
    std::string alertMessage() const;
    // Button titles in screen order.
    std::vector<std::string> alertButtonTitles() const;

    // The shared edit menu (UIMenuController): the titles it shows now (none
    // while it is hidden), and choosing one of them as a finger would.
    std::vector<std::string> menuItemTitles() const;
    bool chooseMenuItem(const std::string& title);

    // Types into the first responder when it takes key input; false otherwise.
    bool typeText(const std::string& text);
    bool deleteBackward(int count = 1);
    // One insertion of the whole text, as a paste is.
    bool pasteText(const std::string& text);
    // The input method: composeText replaces the composition (marked text)
    // of the first responder with `syllables`; commitComposition replaces it
    // with `committed` and ends it. False when the first responder does not
    // compose.
    bool composeText(const std::string& syllables);
    bool commitComposition(const std::string& committed);

    // Advances the virtual clock, or pumps the real loop for that long.
    void wait(double seconds);

    // ---- reading ----
    // One line per view, two spaces of indent per level:
    //   Class frame=(x,y,w,h) text="..." id=... [hidden]
    // Hidden and transparent subtrees are left out unless includeHidden, which
    // marks them "hidden" / "alpha=0".
    std::string dumpTree(bool includeHidden = false) const;
    static std::string dumpView(const UIView& view, bool includeHidden = false);
    // A text in double quotes with '"', '\\' and line breaks escaped, as the
    // tree dump writes it.
    static std::string quoted(const std::string& text);

private:
    struct Touch;
    bool touchSequence(const std::vector<CGPoint>& points, double holdSeconds, double stepSeconds);
    Ref<UIView> hitTestWindows(CGPoint windowPoint, Ref<UIWindow>* hitWindow) const;
    CGPoint visibleCenter(const UIView& view) const;
    void layoutWindow() const;

    Ref<UIWindow> window_;
};
