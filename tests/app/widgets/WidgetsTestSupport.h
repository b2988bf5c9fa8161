#pragma once
// Shared set-up of the widget tests: a clean application and screen, a key
// window showing a plain screen, the shipped game database with server areas
// the test chooses, and renders of what the window shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/NSObject.h"
#include "uikit/UIViewController.h"

class UIView;
class UIWindow;

class UIColor;

namespace widgettest {

// The same colour (by value), or both none.
bool sameColour(const Ref<UIColor>& a, const Ref<UIColor>& b);

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the game database's server areas (id, name), in that order.
    void useServerAreas(const std::vector<std::pair<int, std::string>>& areas);
    // Renders the window (or a view) to <build>/renders/widgets/<name>.png.
    void render(const std::string& name) const;
    static void renderView(const Ref<UIView>& view, const std::string& name);

    Ref<UIWindow> window;
    Ref<UIViewController> root;
};

}  // namespace widgettest
