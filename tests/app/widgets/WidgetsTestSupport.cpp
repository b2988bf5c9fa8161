/*
 * Gives a widget test a visible key window with a white root screen, and drops the shared database
 * manager when the test ends. A reset hook registered at static initialisation clears the
 * application, screen, image picker and database singletons. A test may then replace the server
 * areas in the database file and render the window, which is laid out first so that the picture
 * shows the current state.
 */
#include "WidgetsTestSupport.h"

#include <filesystem>

#include "6_util/NSBundle+Orvyn.h"
#include "8_db/dbManager/OVDbManager.h"
#include "render/ViewRenderer.h"
#include "sqlite/SqlDatabase.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "core/BuildPaths.h"
#include "core/Sandbox.h"
#include "core/Value.h"

namespace widgettest {

namespace {
const bool kWidgetResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIImagePickerController::resetForTesting();
        OVDbManager::resetSharedInstance();
    });
    return true;
}();
}  // namespace

bool sameColour(const Ref<UIColor>& a, const Ref<UIColor>& b) {
    // With either side none, the answer is decided here, so the comparison below has two objects
    // to dereference.
    if (!a || !b) return !a && !b;
    return *a == *b;
}

void WidgetTest::SetUp() {
    (void)kWidgetResetRegistered;
    NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
    NSBundle_Orvyn::setGeneratedResourcesRoot("");
    root = New<UIViewController>();
    window = New<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    root->view()->setBackgroundColor(UIColor::whiteColor());
    window->layoutIfNeeded();
}

void WidgetTest::TearDown() { OVDbManager::resetSharedInstance(); }

void WidgetTest::useServerAreas(const std::vector<std::pair<int, std::string>>& areas) {
    OVDbManager::shareDbManager();
    auto db = New<SqlDatabase>((Sandbox::documents() / "game-info.db").string());
    ASSERT_TRUE(db->open());
    // Rows of other types stay. An empty list therefore leaves the table with no type 1 row.
    ASSERT_TRUE(db->executeUpdate("DELETE FROM static_param WHERE type = 1"));
    for (const auto& [id, name] : areas) {
        ASSERT_TRUE(db->executeUpdate("INSERT INTO static_param VALUES (?, 1, ?)", {Value(id), Value(name)}));
    }
    db->close();
}

void WidgetTest::renderView(const Ref<UIView>& view, const std::string& name) {
    // <build>/renders/widgets, beside the build's generated resources.
    const auto folder = std::filesystem::path(buildpaths::generatedResourcesDir()).parent_path() / "renders" / "widgets";
    std::filesystem::create_directories(folder);
    const auto path = (folder / (name + ".png")).string();
    // A failed render is recorded with its path, and the test goes on.
    EXPECT_TRUE(ViewRenderer::renderToPNG(view, path, 2)) << path;
}

void WidgetTest::render(const std::string& name) const {
    window->layoutIfNeeded();
    renderView(window, name);
}

}  // namespace widgettest
