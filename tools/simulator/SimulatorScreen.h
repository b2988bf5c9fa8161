#pragma once
// What a person sees on the simulated screen: every visible window of the
// application, composed in level order (a welcome or alert window lies above
// the main window). Finding prefers the front-most window.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "uikit/UIImage.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

class UITestDriver;

namespace simulator {

class SimulatorScreen {
public:
    struct Found {
        Ref<UIView> view;
        Ref<UIWindow> window;
        explicit operator bool() const { return view != nullptr; }
    };

    // Windows that are not hidden, lowest level first.
    static std::vector<Ref<UIWindow>> visibleWindows();

    // The view on screen whose own text (label text, button title) equals
    // `text`, searched from the front-most window down.
    static Found findText(const std::string& text);
    static Found findIdentifier(const std::string& identifier);
    // The same views also where they lie outside their window, scrolled
    // away (shown themselves and by their ancestors); front-most window
    // first. A text found nowhere in full is looked for within longer texts.
    static Found findTextScrolledAway(const std::string& text);
    static Found findIdentifierScrolledAway(const std::string& identifier);
    // True when a view on screen shows a text that contains `text`.
    static bool showsText(const std::string& text);
    // Image views on screen, in every visible window, whose picture is still
    // on its way (AwaitedPictures).
    static std::size_t picturesAwaited();

    // A window above `found.window` that would catch a finger at the centre
    // of the found view's visible part; null when the finger reaches it.
    static Ref<UIWindow> coveringWindow(const Found& found);

    // Every visible window's text tree, lowest first, each under a header
    // line "window N class=... level=... [key]".
    static std::string textTree();
    // The windows drawn over the screen's black background at `scale`.
    static Ref<UIImage> compose(CGFloat scale);
    // The same picture encoded as PNG, drawn straight into one canvas.
    static Bytes composePNG(CGFloat scale);
    // The pixel size of a shot of a screen of `points` at `scale`.
    static std::pair<int, int> pixelSize(CGSize points, CGFloat scale);

private:
    static Found findScrolledAway(const std::function<std::vector<Ref<UIView>>(const UITestDriver&)>& candidates);
};

}  // namespace simulator
