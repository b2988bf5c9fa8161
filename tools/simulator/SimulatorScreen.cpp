/*
 * Reads the app's live windows to tell what is on the simulated screen, and draws or dumps them.
 * Nothing is kept between calls: each query asks `visibleWindows` afresh and relies on its order,
 * lowest first. Finders walk that list from the back to prefer the front-most window, while
 * drawing and dumping walk it forwards so that later windows land on top. Drawing and dumping lay
 * each window out first; the finders here do not.
 */
#include "simulator/SimulatorScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "device/imagecache/AwaitedPictures.h"
#include "render/ViewRenderer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"

namespace simulator {
namespace {

// Default stream formatting drops the decimals of a whole value, so a level of 2000 prints as
// "2000", and keeps six significant digits otherwise.
std::string number(CGFloat value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Straight-alpha "over": `top`, faded by `opacity`, drawn onto `bottom`.
void blendOver(std::uint8_t* bottom, const std::uint8_t* top, double opacity) {
    // Most pixels of a shot are opaque pixels of opaque windows, or nothing.
    if (opacity >= 1.0 && top[3] == 255) {
        std::copy(top, top + 4, bottom);
        return;
    }
    if (top[3] == 0) return;
    // Half-faded opaque white over opaque black: ta = 0.5, ba = 1, oa = 0.5 + 1 * 0.5 = 1, and
    // each colour is 255 * 0.5 = 127.5, rounded to 128.
    const double ta = top[3] / 255.0 * opacity;
    const double ba = bottom[3] / 255.0;
    const double oa = ta + ba * (1 - ta);
    // Nothing visible on either side, as with opacity 0 over a clear pixel. Without this exit the
    // division by `oa` below would be by zero.
    if (oa <= 0) {
        std::fill(bottom, bottom + 4, 0);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha
        // again.
        double v = (top[c] * ta + bottom[c] * ba * (1 - ta)) / oa;
        bottom[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    }
    bottom[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

// A view shows `text` itself, whole or within a longer text; a picture shows
// its name through its accessibility label.
bool showsTextWithin(const UIView& view, const std::string& text) {
    if (!view.accessibilityLabel().empty() && view.accessibilityLabel().find(text) != std::string::npos) return true;
    for (const auto& shown : UITestDriver::textsOf(view)) {
        if (shown.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// The order is the application's own; nothing is sorted here. A window fainter than 0.01 counts as
// not there, the same limit `findScrolledAway` puts on views.
std::vector<Ref<UIWindow>> SimulatorScreen::visibleWindows() {
    std::vector<Ref<UIWindow>> shown;
    for (const auto& window : UIApplication::sharedApplication()->windows()) {
        if (!window->isHidden() && window->alpha() >= 0.01) shown.push_back(window);
    }
    return shown;
}

// Each window is searched completely before the one below it, so a match in front hides an equal
// text further back.
SimulatorScreen::Found SimulatorScreen::findText(const std::string& text) {
    auto windows = visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto view = UITestDriver(*it).findByText(text)) return {view, *it};
    }
    return {};
}

SimulatorScreen::Found SimulatorScreen::findIdentifier(const std::string& identifier) {
    auto windows = visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto view = UITestDriver(*it).findByAccessibilityIdentifier(identifier)) return {view, *it};
    }
    return {};
}

// The exact pass goes through all windows before the looser one starts: "OK" in a back window wins
// over "OK, got it" in front.
SimulatorScreen::Found SimulatorScreen::findTextScrolledAway(const std::string& text) {
    // As `tap` finds the text, else as `expect` does: within a longer text.
    if (auto exact = findScrolledAway([&](const UITestDriver& driver) { return driver.findAllByText(text, true); })) {
        return exact;
    }
    return findScrolledAway([&](const UITestDriver& driver) {
        return driver.findAll([&](const UIView& v) { return showsTextWithin(v, text); }, true);
    });
}

SimulatorScreen::Found SimulatorScreen::findIdentifierScrolledAway(const std::string& identifier) {
    return findScrolledAway([&](const UITestDriver& driver) {
        return driver.findAll([&](const UIView& v) { return UITestDriver::hasAccessibilityIdentifier(v, identifier); },
                              true);
    });
}

// `candidates` runs per window, front-most first, and the search stops at the first candidate that
// is shown.
SimulatorScreen::Found SimulatorScreen::findScrolledAway(
    const std::function<std::vector<Ref<UIView>>(const UITestDriver&)>& candidates) {
    auto windows = visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        for (const auto& view : candidates(UITestDriver(*it))) {
            bool shown = true;
            // Starts at the view itself and climbs to the top, since a hidden ancestor hides what
            // it holds. Each alpha is tested alone, not multiplied: 0.05 inside 0.05 still counts
            // as shown.
            for (const UIView* v = view.get(); v && shown; v = v->superview().get()) {
                shown = !v->isHidden() && v->alpha() >= 0.01;
            }
            if (shown) return {view, *it};
        }
    }
    return {};
}

// A text in a window that another one covers counts too; `coveringWindow` is the check for that.
bool SimulatorScreen::showsText(const std::string& text) {
    for (const auto& window : visibleWindows()) {
        if (UITestDriver(window).find([&](const UIView& v) { return showsTextWithin(v, text); })) return true;
    }
    return false;
}

std::size_t SimulatorScreen::picturesAwaited() {
    std::size_t awaited = 0;
    for (const auto& window : visibleWindows()) awaited += AwaitedPictures::countOnScreen(window);
    return awaited;
}

// Null also comes back for an empty `found`, so test that first.
Ref<UIWindow> SimulatorScreen::coveringWindow(const Found& found) {
    if (!found) return nullptr;
    // Clipping to the window keeps the point on the visible part: a view from y 600 to 800 in a
    // 667-point window is touched at 633.5, not at 700.
    CGRect rect = found.view->convertRect(found.view->bounds(), nullptr).intersection(found.window->bounds());
    const CGPoint inWindow = rect.center();
    const CGPoint onScreen{inWindow.x + found.window->frame().origin.x, inWindow.y + found.window->frame().origin.y};
    auto windows = visibleWindows();
    // Stops at the found view's own window, because windows below it cannot take the finger first.
    for (auto it = windows.rbegin(); it != windows.rend() && *it != found.window; ++it) {
        const auto& above = *it;
        if (!above->isUserInteractionEnabled()) continue;
        // Windows may have different origins, so the screen point is moved into each one's own
        // coordinates before the hit test.
        const CGPoint local{onScreen.x - above->frame().origin.x, onScreen.y - above->frame().origin.y};
        if (above->hitTest(local, nullptr)) return above;
    }
    return nullptr;
}

std::string SimulatorScreen::textTree() {
    std::ostringstream out;
    auto windows = visibleWindows();
    auto key = UIApplication::sharedApplication()->keyWindow();
    // The number counts visible windows only, so it shifts when a lower window is hidden.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto& window = windows[i];
        window->layoutIfNeeded();
        out << "window " << i << " class=" << window->className() << " level=" << number(window->windowLevel())
            << (window == key ? " key" : "") << "\n";
        out << UITestDriver::dumpView(*window);
    }
    return out.str();
}

// Part of a pixel gets a whole one: 333.5 points at scale 1 give 334. The small subtraction keeps
// a product that floating-point error left just above a whole number from gaining an extra pixel.
std::pair<int, int> SimulatorScreen::pixelSize(CGSize points, CGFloat scale) {
    return {static_cast<int>(std::ceil(points.width * scale - 1e-6)),
            static_cast<int>(std::ceil(points.height * scale - 1e-6))};
}

Bytes SimulatorScreen::composePNG(CGFloat scale) {
    const auto [width, height] = pixelSize(UIScreen::mainScreen()->bounds().size, scale);
    std::vector<ViewRenderer::Placement> placed;
    for (const auto& window : visibleWindows()) {
        window->layoutIfNeeded();
        placed.push_back({window, window->frame().origin, window->alpha()});
    }
    return ViewRenderer::composeToPNG(placed, width, height, scale);
}

Ref<UIImage> SimulatorScreen::compose(CGFloat scale) {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    // The same rounding as `pixelSize`; change both together, or the two kinds of shot differ in
    // size.
    const int width = static_cast<int>(std::ceil(screen.width() * scale - 1e-6));
    const int height = static_cast<int>(std::ceil(screen.height() * scale - 1e-6));
    if (width < 1 || height < 1) return nullptr;
    // An opaque black screen: what shows where no window draws.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 3; i < canvas.size(); i += 4) canvas[i] = 255;

    for (const auto& window : visibleWindows()) {
        window->layoutIfNeeded();
        auto image = ViewRenderer::renderToImage(window, scale);
        if (!image) continue;
        const auto& px = image->pixels();
        const double opacity = std::clamp(static_cast<double>(window->alpha()), 0.0, 1.0);
        // Origins are rounded to whole pixels, so 10.3 points at scale 2 (20.6) become 21.
        const int ox = static_cast<int>(std::lround(window->frame().origin.x * scale));
        const int oy = static_cast<int>(std::lround(window->frame().origin.y * scale));
        for (int y = 0; y < px.height; ++y) {
            const int cy = y + oy;
            // A window may reach past the screen. With its left edge at -5 points and scale 2, the
            // first ten columns are dropped here and below instead of being written outside the
            // canvas.
            if (cy < 0 || cy >= height) continue;
            for (int x = 0; x < px.width; ++x) {
                const int cx = x + ox;
                if (cx < 0 || cx >= width) continue;
                // The canvas is opaque from the start, so blending keeps its alpha at 255,
                // whatever the window's opacity.
                blendOver(&canvas[(static_cast<std::size_t>(cy) * width + cx) * 4],
                          &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4], opacity);
            }
        }
    }
    return UIImage::imageWithPixels(width, height, std::move(canvas), scale);
}

}  // namespace simulator
