/*
 * Drives the user interface from code: it finds views, sends touches and text, and reads the
 * screen back as strings. Searches lay the windows out first and walk the tree back to front, so
 * the last match is the frontmost. Taps, long presses, drags and swipes all end in
 * touchSequence(), which feeds gesture recognisers before the hit view and passes time through
 * wait(). Text goes to the current first responder. A driver made without a window looks up the
 * key window at each call.
 */
#include "uikit/UITestDriver.h"

#include "uikit/UIMenuController.h"

#include "uikit/UITextInputMode.h"

#include "uikit/UISegmentedControl.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/RunLoop.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIEvent.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIKeyInput.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarButton.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

namespace {
constexpr double kMinimumAlpha = 0.01;

// Looks at the view's own flags only. Ancestors are the caller's business: tree walks skip the
// subtree of a hidden view, and isVisible() climbs the superviews.
bool shownItself(const UIView& view) { return !view.isHidden() && view.alpha() >= kMinimumAlpha; }

// Depth-first, back to front; `visit` returns false to skip a subtree.
void walk(const Ref<UIView>& view, const std::function<bool(const Ref<UIView>&, int)>& visit, int depth = 0) {
    if (!visit(view, depth)) return;
    // The child list is copied, so a visitor that changes the subviews does not upset this loop.
    auto children = view->subviews();
    for (const auto& child : children) walk(child, visit, depth + 1);
}

std::string number(CGFloat value) {
    // Values within 1e-6 of a whole number print without a fraction, so 44 gives "44". Others get
    // two decimals with end zeros cut: 10.5 becomes "10.50" and then "10.5".
    if (std::fabs(value - std::round(value)) < 1e-6) return std::to_string(static_cast<long long>(std::round(value)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    return text;
}

// Quotes, backslashes and newlines are escaped, so a text with line breaks still fits on its
// view's single line in the dump.
std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

Ref<UIControl> controlOf(const Ref<UIView>& view) {
    // The search starts at the view itself, so a control finds itself and a label inside a button
    // finds the button.
    for (auto v = view; v; v = v->superview()) {
        if (auto control = std::dynamic_pointer_cast<UIControl>(v)) return control;
    }
    return nullptr;
}

// Double taps and taps with several fingers do not count here, so touchSequence() still feeds them
// when they sit behind a control.
bool isSingleTap(const UIGestureRecognizer& recognizer) {
    auto* tap = dynamic_cast<const UITapGestureRecognizer*>(&recognizer);
    return tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
}

bool hasRecognized(const UIGestureRecognizer& r) {
    auto s = r.state();
    return s == UIGestureRecognizerState::Began || s == UIGestureRecognizerState::Changed ||
           s == UIGestureRecognizerState::Ended;
}

// Splits UTF-8 text into characters, one keystroke each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110
        // four. For 0xC3, shifting right by 5 gives 6, so two bytes are taken. A byte that fits no
        // pattern counts as one, which keeps the loop moving; substr() cuts a sequence that runs
        // past the end.
        std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

UITestDriver::UITestDriver(Ref<UIWindow> window) : window_(std::move(window)) {}

Ref<UIWindow> UITestDriver::window() const {
    // The key window is looked up afresh each time and may be null, so callers test the result.
    return window_ ? window_ : UIApplication::sharedApplication()->keyWindow();
}

void UITestDriver::layoutWindow() const {
    // A touch may land in any of the application's windows, so all are laid out. The driver's own
    // window need not be in that list and is done separately.
    for (const auto& w : UIApplication::sharedApplication()->windows()) w->layoutIfNeeded();
    if (window_) window_->layoutIfNeeded();
}

// ---- finding ----

std::vector<std::string> UITestDriver::textsOf(const UIView& view) {
    std::vector<std::string> texts;
    if (auto* label = dynamic_cast<const UILabel*>(&view)) {
        // A button's own title label: the button shows that text.
        auto button = std::dynamic_pointer_cast<UIButton>(view.superview());
        // Without this a search would find the same text twice, once on the button and once on its
        // label.
        if (button && button->titleLabel().get() == label) return texts;
        if (!label->text().empty()) texts.push_back(label->text());
    } else if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        auto title = button->currentTitle();
        if (!title.empty()) texts.push_back(title);
    } else if (auto* segments = dynamic_cast<const UISegmentedControl*>(&view)) {
        for (std::size_t i = 0; i < segments->numberOfSegments(); ++i) {
            auto title = segments->titleForSegmentAtIndex(i);
            if (!title.empty()) texts.push_back(title);
        }
    }
    return texts;
}

bool UITestDriver::isTappable(const UIView& view) {
    if (!view.isUserInteractionEnabled()) return false;
    // A control is judged by its enabled flag alone: a disabled one is not tappable even if it
    // carries a tap recogniser.
    if (const auto* control = dynamic_cast<const UIControl*>(&view)) return control->isEnabled();
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && dynamic_cast<const UITapGestureRecognizer*>(recognizer.get())) return true;
    }
    return false;
}

std::string UITestDriver::accessibleName(const UIView& view) {
    // The view's own label wins. Otherwise the first label or text met in the walk is taken,
    // beginning with the view itself, and a text field with neither falls back to its placeholder.
    if (!view.accessibilityLabel().empty()) return view.accessibilityLabel();
    std::string name;
    walk(std::const_pointer_cast<UIView>(view.selfRef<UIView>()), [&](const Ref<UIView>& v, int) {
        // Once a name is found, each further visit returns false, which ends the walk early.
        if (!name.empty() || !shownItself(*v)) return false;
        if (!v->accessibilityLabel().empty()) {
            name = v->accessibilityLabel();
            return false;
        }
        const auto texts = textsOf(*v);
        if (!texts.empty()) name = texts.front();
        return name.empty();
    });
    if (name.empty()) {
        if (const auto* field = dynamic_cast<const UITextField*>(&view)) name = field->placeholder();
    }
    return name;
}

std::vector<Ref<UIView>> UITestDriver::unlabelledControls(const UIView& root) {
    std::vector<Ref<UIView>> found;
    walk(std::const_pointer_cast<UIView>(root.selfRef<UIView>()), [&](const Ref<UIView>& v, int) {
        if (!shownItself(*v)) return false;
        if (isTappable(*v) && accessibleName(*v).empty()) found.push_back(v);
        // The walk goes on inside a tappable view, so controls nested in it are checked as well.
        return true;
    });
    return found;
}

namespace {
// The centre of the first segment `matches` picks, in window coordinates.
template <typename Matches>
std::optional<CGPoint> segmentPoint(const UIView& view, Matches matches) {
    auto* segments = dynamic_cast<const UISegmentedControl*>(&view);
    if (!segments) return std::nullopt;
    const auto frames = segments->segmentFrames();
    // Stops at the shorter of the two counts, so a segment without a frame is never indexed.
    for (std::size_t i = 0; i < segments->numberOfSegments() && i < frames.size(); ++i) {
        if (matches(*segments, i)) return view.convertPointToWindow(frames[i].center());
    }
    return std::nullopt;
}
}  // namespace

std::optional<CGPoint> UITestDriver::textPoint(const UIView& view, const std::string& text) const {
    // A segmented control shows several titles: the finger goes to the one.
    if (auto point = segmentPoint(view, [&](const UISegmentedControl& c, std::size_t i) {
            return c.titleForSegmentAtIndex(i) == text;
        })) {
        return point;
    }
    // Reached when no segment has this title. The finger then goes to the middle of the part that
    // shows, or nowhere if the view is not visible.
    if (!isVisible(view)) return std::nullopt;
    return visibleCenter(view);
}

std::optional<CGPoint> UITestDriver::identifierPoint(const UIView& view, const std::string& identifier) const {
    // Unlike textPoint(), this does not fall back to the view's centre: anything but a segmented
    // control gives std::nullopt.
    return segmentPoint(view, [&](const UISegmentedControl& c, std::size_t i) {
        return c.accessibilityIdentifierForSegmentAtIndex(i) == identifier;
    });
}

// Three things must hold: the view and its ancestors are shown, the topmost ancestor is this
// driver's window, and the bounds overlap that window. A view in another window therefore counts
// as not visible here, and partial overlap is enough.
bool UITestDriver::isVisible(const UIView& view) const {
    auto win = window();
    if (!win || win->isHidden()) return false;
    const UIView* top = &view;
    for (const UIView* v = &view; v; v = v->superview().get()) {
        if (!shownItself(*v)) return false;
        top = v;
    }
    if (top != win.get()) return false;
    return view.convertRect(view.bounds(), nullptr).intersects(win->bounds());
}

std::vector<Ref<UIView>> UITestDriver::findAll(const Predicate& predicate, bool includeHidden) const {
    std::vector<Ref<UIView>> found;
    auto win = window();
    if (!win) return found;
    layoutWindow();
    walk(win, [&](const Ref<UIView>& v, int) {
        if (!includeHidden && !shownItself(*v)) return false;
        // A view outside the window is left out, yet its children are still walked, since they may
        // lie outside their parent's bounds. includeHidden drops this test as well as the hidden
        // one.
        bool onScreen = includeHidden || v->convertRect(v->bounds(), nullptr).intersects(win->bounds());
        if (onScreen && predicate(*v)) found.push_back(v);
        return true;
    });
    return found;
}

Ref<UIView> UITestDriver::find(const Predicate& predicate, bool includeHidden) const {
    auto all = findAll(predicate, includeHidden);
    // Parents come before children and back before front, so the last match is the innermost or
    // frontmost one.
    return all.empty() ? nullptr : all.back();
}

std::vector<Ref<UIView>> UITestDriver::findAllByText(const std::string& text, bool includeHidden) const {
    return findAll(
        [&](const UIView& v) {
            // An empty text matches nothing: empty labels are ruled out here, and textsOf() leaves
            // empty strings out.
            if (!v.accessibilityLabel().empty() && v.accessibilityLabel() == text) return true;
            for (const auto& t : textsOf(v)) {
                if (t == text) return true;
            }
            return false;
        },
        includeHidden);
}

Ref<UIView> UITestDriver::findByText(const std::string& text, bool includeHidden) const {
    auto all = findAllByText(text, includeHidden);
    return all.empty() ? nullptr : all.back();
}

bool UITestDriver::hasAccessibilityIdentifier(const UIView& view, const std::string& identifier) {
    if (view.accessibilityIdentifier() == identifier) return true;
    const auto* segments = dynamic_cast<const UISegmentedControl*>(&view);
    // A match on one segment reports the whole control; identifierPoint() then gives the spot to
    // touch. For other views `segments` is null and the loop does not run.
    for (std::size_t i = 0; segments && i < segments->numberOfSegments(); ++i) {
        if (segments->accessibilityIdentifierForSegmentAtIndex(i) == identifier) return true;
    }
    return false;
}

Ref<UIView> UITestDriver::findByAccessibilityIdentifier(const std::string& identifier, bool includeHidden) const {
    return find([&](const UIView& v) { return hasAccessibilityIdentifier(v, identifier); }, includeHidden);
}

Ref<UIView> UITestDriver::findByClassName(const std::string& name, bool includeHidden) const {
    return find([&](const UIView& v) { return v.className() == name; }, includeHidden);
}

// ---- touching ----

Ref<UIView> UITestDriver::hitTestWindows(CGPoint point, Ref<UIWindow>* hitWindow) const {
    auto windows = UIApplication::sharedApplication()->windows();
    // A window the application does not list is appended, and since the loop below runs from the
    // back, it is tried first.
    if (window_ && std::find(windows.begin(), windows.end(), window_) == windows.end()) windows.push_back(window_);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const auto& w = *it;
        if (w->isHidden() || !w->isUserInteractionEnabled()) continue;
        if (auto hit = w->hitTest(point, nullptr)) {
            if (hitWindow) *hitWindow = w;
            return hit;
        }
    }
    return nullptr;
}

CGPoint UITestDriver::visibleCenter(const UIView& view) const {
    CGRect rect = view.convertRect(view.bounds(), nullptr);
    // Aims at the part on screen. A view from y = 460 to 500 in a 480-point window is touched at
    // 470, while its own centre, 480, lies on the window's edge.
    if (auto win = window()) rect = rect.intersection(win->bounds());
    return rect.center();
}

bool UITestDriver::touchSequence(const std::vector<CGPoint>& points, double holdSeconds, double stepSeconds) {
    if (points.empty()) return false;
    layoutWindow();
    // The view under the first point gets the whole sequence, even if later points leave it.
    auto hit = hitTestWindows(points.front(), nullptr);
    if (!hit) return false;
    auto& loop = RunLoop::main();

    // Recognisers of the hit view and its ancestors. A control keeps its own
    // tap: single-tap recognisers of the views behind it do not see the touch.
    auto control = controlOf(hit);
    std::vector<Ref<UIGestureRecognizer>> recognizers;
    bool behindControl = false;
    // Collects from the hit view outwards, so recognisers nearer the finger are fed first.
    for (auto v = hit; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            if (!r->isEnabled()) continue;
            if (behindControl && isSingleTap(*r)) continue;
            recognizers.push_back(r);
        }
        // Set only after the control's own recognisers were collected, so its own single taps stay
        // in. With no control under the finger nothing is filtered.
        if (v == control) behindControl = true;
    }

    auto touch = New<UITouch>();
    touch->setView(hit);
    auto event = New<UIEvent>();
    event->setAllTouches({touch});
    bool began = false;
    bool cancelled = false;

    // After recognisers saw a phase: a recognised gesture fails the others
    // still possible (unless simultaneous), and one that cancels touches in
    // the view takes the touch away from it.
    auto settle = [&] {
        for (const auto& winner : recognizers) {
            if (!hasRecognized(*winner)) continue;
            for (const auto& other : recognizers) {
                if (other == winner || other->state() != UIGestureRecognizerState::Possible) continue;
                if (!winner->shouldRecognizeSimultaneouslyWith(*other)) other->failBecauseOtherRecognized();
            }
        }
        // The view loses the touch at most once; the flag stays set for the rest of the sequence.
        if (cancelled) return;
        for (const auto& r : recognizers) {
            if (hasRecognized(*r) && r->cancelsTouchesInView()) {
                cancelled = true;
                // If a gesture is recognised on the very first phase, the view has not seen the
                // touch yet and gets no cancel call.
                if (began) {
                    touch->setPhase(UITouchPhase::Cancelled);
                    hit->touchesCancelled({touch}, event.get());
                }
                return;
            }
        }
    };
    auto feed = [&](UITouchPhase phase, CGPoint point) {
        double now = loop.now();
        touch->setLocationInWindow(point);
        touch->setPhase(phase);
        touch->setTimestamp(now);
        event->setTimestamp(now);
        // Recognisers come before the view because one that recognises in this phase can keep the
        // phase from it. A cancelling gesture recognised on the lift gives the view
        // touchesCancelled() in place of touchesEnded().
        for (const auto& r : recognizers) r->handleTouch(phase, point, now);
        settle();
        if (cancelled) return;
        switch (phase) {
            case UITouchPhase::Began:
                began = true;
                hit->touchesBegan({touch}, event.get());
                break;
            case UITouchPhase::Moved:
                hit->touchesMoved({touch}, event.get());
                break;
            case UITouchPhase::Ended:
                hit->touchesEnded({touch}, event.get());
                break;
            default:
                break;
        }
    };

    feed(UITouchPhase::Began, points.front());
    if (holdSeconds > 0) {
        wait(holdSeconds);
        // Timers that fire during the hold can change a recogniser's state without a new touch
        // phase, so the outcome is settled again here.
        settle();
    }
    // The first point was used for Began, so a single point gives just Began and Ended. The last
    // point of a longer path is first moved to and then lifted at.
    for (std::size_t i = 1; i < points.size(); ++i) {
        wait(stepSeconds);
        feed(UITouchPhase::Moved, points[i]);
    }
    feed(UITouchPhase::Ended, points.back());
    // True means that a view was hit and the sequence ran, not that anything reacted to it.
    return true;
}

bool UITestDriver::tapPoint(CGPoint windowPoint) { return touchSequence({windowPoint}, 0, 0); }

bool UITestDriver::tap(const Ref<UIView>& view) {
    // Layout comes first because the visibility test and the touch point both depend on current
    // frames.
    layoutWindow();
    if (!view || !isVisible(*view)) return false;
    return tapPoint(visibleCenter(*view));
}

bool UITestDriver::tapText(const std::string& text) {
    layoutWindow();
    auto view = findByText(text);
    if (!view) return false;
    const auto point = textPoint(*view, text);
    return point && tapPoint(*point);
}

bool UITestDriver::pressAlertButton(const std::string& title) {
    auto panel = AlertPanelView::visiblePanel();
    if (!panel) return false;
    for (std::size_t i = 0; i < panel->numberOfButtons(); ++i) {
        const auto& button = panel->button(i);
        if (button->currentTitle() != title) continue;
        // A disabled button takes no touch: pressing it does nothing.
        if (!button->isEnabled()) return false;
        // The alert may sit in another window than the driver's.
        return UITestDriver(UIWindow::windowOf(panel.get())).tap(button);
    }
    return false;
}

bool UITestDriver::isAlertShown() const { return AlertPanelView::visiblePanel() != nullptr; }

std::string UITestDriver::alertTitle() const {
    auto panel = AlertPanelView::visiblePanel();
    return panel ? panel->title() : std::string();
}

std::string UITestDriver::alertMessage() const {
    auto panel = AlertPanelView::visiblePanel();
    return panel ? panel->message() : std::string();
}

std::vector<std::string> UITestDriver::alertButtonTitles() const {
    auto panel = AlertPanelView::visiblePanel();
    return panel ? panel->buttonTitles() : std::vector<std::string>();
}

bool UITestDriver::longPressPoint(CGPoint windowPoint, double duration) {
    return touchSequence({windowPoint}, duration, 0);
}

bool UITestDriver::longPress(const Ref<UIView>& view, double duration) {
    layoutWindow();
    if (!view || !isVisible(*view)) return false;
    return longPressPoint(visibleCenter(*view), duration);
}

bool UITestDriver::drag(const std::vector<CGPoint>& windowPoints, double stepDuration) {
    return touchSequence(windowPoints, 0, stepDuration);
}

bool UITestDriver::swipe(CGPoint from, CGPoint to, double duration, int steps) {
    // At least one step, since the step count is a divisor below.
    steps = std::max(1, steps);
    std::vector<CGPoint> points;
    // Yields steps + 1 points, both ends included. From x = 0 to 100 in 4 steps over 0.2 s gives
    // 0, 25, 50, 75 and 100, with 0.05 s before each move.
    for (int i = 0; i <= steps; ++i) {
        double f = static_cast<double>(i) / steps;
        points.push_back(CGPoint{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    return drag(points, duration / steps);
}

bool UITestDriver::pressBarButton(const std::string& title) {
    auto bars = findAll([](const UIView& v) { return dynamic_cast<const UINavigationBar*>(&v) != nullptr; });
    // Frontmost bar first. A bar without a top item or a match is passed over, but the first match
    // decides the result, even if the tap on it fails.
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        auto bar = std::static_pointer_cast<UINavigationBar>(*it);
        auto top = bar->topItem();
        if (!top) continue;
        auto match = [&](const std::vector<Ref<UIBarButtonItem>>& items, const std::vector<Ref<UIView>>& views) {
            // Items and their views are paired by position, so the loop stops at the shorter list.
            for (std::size_t i = 0; i < items.size() && i < views.size(); ++i) {
                // A picture item is found by its accessibility label.
                bool titled = items[i]->title() == title || items[i]->accessibilityLabel() == title;
                auto texts = textsOf(*views[i]);
                // The text on the item's view counts too, which finds an item whose own title and
                // label say something else.
                if (titled || std::find(texts.begin(), texts.end(), title) != texts.end()) return views[i];
            }
            return Ref<UIView>{};
        };
        auto view = match(top->leftBarButtonItems(), bar->leftItemViews());
        if (!view) view = match(top->rightBarButtonItems(), bar->rightItemViews());
        if (view) return tap(view);
    }
    return false;
}

bool UITestDriver::tapBackButton() {
    auto bar = findKind<UINavigationBar>();
    return bar && bar->backButton() && tap(bar->backButton());
}

bool UITestDriver::pressTab(std::size_t index) {
    auto bar = findKind<UITabBar>();
    // The index counts from zero; one past the last button gives false and sends no touch.
    if (!bar || index >= bar->buttons().size()) return false;
    return tap(bar->buttons()[index]);
}

bool UITestDriver::pressTab(const std::string& title) {
    auto bar = findKind<UITabBar>();
    if (!bar) return false;
    for (const auto& button : bar->buttons()) {
        if (button->item()->title() == title) return tap(button);
    }
    return false;
}

bool UITestDriver::typeText(const std::string& text) {
    auto responder = UIResponder::currentFirstResponder();
    // With no first responder the cast yields null as well, so both that and a responder that
    // takes no keys return false.
    auto* input = dynamic_cast<UIKeyInput*>(responder.get());
    if (!input) return false;
    // One insertText() call per character, as from a keyboard: "ab" makes two calls here and a
    // single one in pasteText().
    for (const auto& c : characters(text)) input->insertText(c);
    return true;
}

bool UITestDriver::pasteText(const std::string& text) {
    auto responder = UIResponder::currentFirstResponder();
    auto* input = dynamic_cast<UIKeyInput*>(responder.get());
    if (!input) return false;
    input->insertText(text);
    return true;
}

bool UITestDriver::composeText(const std::string& syllables) {
    auto responder = UIResponder::currentFirstResponder();
    auto* input = dynamic_cast<UITextMarkedInput*>(responder.get());
    if (!input) return false;
    // The text is only marked at this point; commitComposition() turns it into ordinary text.
    input->setMarkedText(syllables);
    return true;
}

bool UITestDriver::commitComposition(const std::string& committed) {
    auto responder = UIResponder::currentFirstResponder();
    auto* input = dynamic_cast<UITextMarkedInput*>(responder.get());
    if (!input) return false;
    // Nothing marked and nothing to commit counts as success and leaves the input alone. An empty
    // commit while text is marked goes on and empties the composition.
    if (!input->markedTextRange() && committed.empty()) return true;
    // The final text has to be set before unmarking, because unmarkText() ends the composition
    // with whatever is marked then.
    input->setMarkedText(committed);
    input->unmarkText();
    return true;
}

bool UITestDriver::deleteBackward(int count) {
    auto responder = UIResponder::currentFirstResponder();
    auto* input = dynamic_cast<UIKeyInput*>(responder.get());
    if (!input) return false;
    // A count of zero or less deletes nothing and still returns true.
    for (int i = 0; i < count; ++i) input->deleteBackward();
    return true;
}

void UITestDriver::wait(double seconds) {
    auto& loop = RunLoop::main();
    if (loop.isVirtual()) {
        // A virtual loop has its clock moved forward by the given time, so the wait need not last
        // that long in real time.
        loop.advance(seconds);
    } else {
        // The condition is never true, so the loop keeps running until the time is up.
        loop.runUntil([] { return false; }, seconds);
    }
}

// ---- reading ----

namespace {
// The picture an image view shows, by the name it was looked up under:
// ` image="name"`, ` image=(unnamed)` for pictures not from the bundles, and
// ` image="name" missing` where the bundles lack the picture asked for.
std::string treeImageAttribute(const UIImageView& view) {
    if (auto image = view.displayedImage()) {
        return image->name().empty() ? " image=(unnamed)" : " image=" + quoteText(image->name());
    }
    if (!view.missingImageName().empty()) return " image=" + quoteText(view.missingImageName()) + " missing";
    return "";
}
}  // namespace

std::string UITestDriver::dumpView(const UIView& root, bool includeHidden) {
    std::ostringstream out;
    walk(std::const_pointer_cast<UIView>(root.selfRef<UIView>()), [&](const Ref<UIView>& v, int depth) {
        // Returning false drops the whole subtree, so shown children of a hidden view are left out
        // too.
        if (!includeHidden && !shownItself(*v)) return false;
        // Frames are in the superview's coordinates, not the window's; the indent of two spaces
        // per level shows which view that is.
        CGRect f = v->frame();
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << v->className() << " frame=(" << number(f.origin.x)
            << "," << number(f.origin.y) << "," << number(f.size.width) << "," << number(f.size.height) << ")";
        for (const auto& t : textsOf(*v)) out << " text=" << quoteText(t);
        if (const auto* imageView = dynamic_cast<const UIImageView*>(v.get())) out << treeImageAttribute(*imageView);
        if (!v->accessibilityIdentifier().empty()) out << " id=" << v->accessibilityIdentifier();
        if (!v->accessibilityLabel().empty()) out << " label=" << quoteText(v->accessibilityLabel());
        // The same test as in unlabelledControls(), so the dump marks the views that call would
        // return.
        if (isTappable(*v) && accessibleName(*v).empty()) out << " unlabelled";
        if (auto* control = dynamic_cast<const UIControl*>(v.get())) {
            if (control->isSelected()) out << " selected";
            if (!control->isEnabled()) out << " disabled";
        }
        // This mark and the alpha one appear only with includeHidden, because such views were
        // skipped above otherwise.
        if (v->isHidden()) out << " hidden";
        if (v->alpha() < kMinimumAlpha) out << " alpha=0";
        out << "\n";
        return true;
    });
    return out.str();
}

std::string UITestDriver::dumpTree(bool includeHidden) const {
    auto win = window();
    if (!win) return "";
    // dumpView() lays nothing out itself, so frames are brought up to date here.
    layoutWindow();
    return dumpView(*win, includeHidden);
}

std::string UITestDriver::quoted(const std::string& text) { return quoteText(text); }

std::vector<std::string> UITestDriver::menuItemTitles() const {
    std::vector<std::string> titles;
    auto menu = UIMenuController::sharedMenuController();
    // A menu that is not showing gives an empty list, whatever items it holds.
    if (!menu->isMenuVisible()) return titles;
    for (const auto& item : menu->visibleItems()) titles.push_back(item.title);
    return titles;
}

bool UITestDriver::chooseMenuItem(const std::string& title) {
    return UIMenuController::sharedMenuController()->chooseItem(title);
}
