// The default tour, run headless against the real host app on a fresh
// install: every step passes and each shot shows what the tour says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SimTestFiles.h"
#include "core/BuildPaths.h"
#include "simulator/Simulator.h"
#include "simulator/host/HostEntry.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

using namespace simulator;
namespace fs = std::filesystem;

namespace {

bool shows(const std::string& tree, const std::string& text) {
    return tree.find("text=\"" + text + "\"") != std::string::npos;
}

std::size_t indentOf(const std::string& line) { return line.find_first_not_of(' '); }

// The title of the tab bar button marked selected in a text tree, "" when none.
std::string selectedTab(const std::string& tree) {
    std::istringstream lines(tree);
    std::string line;
    std::size_t buttonIndent = std::string::npos;
    while (std::getline(lines, line)) {
        const std::size_t indent = indentOf(line);
        if (buttonIndent != std::string::npos && indent <= buttonIndent) buttonIndent = std::string::npos;
        if (line.compare(indent, 15, "UITabBarButton ") == 0 && line.find(" selected") != std::string::npos) {
            buttonIndent = indent;
            continue;
        }
        auto at = line.find("text=\"");
        if (buttonIndent != std::string::npos && at != std::string::npos) {
            return line.substr(at + 6, line.find('"', at + 6) - at - 6);
        }
    }
    return "";
}

// Lines of a text tree whose image view lacks its picture.
std::vector<std::string> missingPictures(const std::string& tree) {
    std::vector<std::string> found;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        const auto image = line.find(" image=\"");
        if (image != std::string::npos && line.find("\" missing", image) != std::string::npos) found.push_back(line);
    }
    return found;
}

bool showsPicture(const std::string& tree, const std::string& name) {
    return tree.find(" image=\"" + name + "\"") != std::string::npos;
}

struct TourRun {
    SimulatorOptions options;
    Simulator::Result result;
    std::string output;  // what the simulator printed
};

// A script run headless against the real host app on a fresh install.
TourRun runTour(const std::string& script) {
    UIApplication::resetForTesting();
    UIScreen::resetForTesting();
    UIImage::clearNamedCache();
    TourRun run;
    run.options.script = script;
    run.options.virtualTime = true;
    run.options.fresh = true;
    run.options.outDir = testenv::sandboxRoot() / "out";
    std::ostringstream out, err;
    run.result = Simulator::run(run.options, runHostApp, {nullptr, &out, &err});
    run.output = out.str() + err.str();
    return run;
}

struct ShotCase {
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
    const char* selected;  // the selected tab, "" for none
};

}  // namespace

TEST(DefaultTourTest, AFirstLaunchShowsTheSignInHomeThenTheFiveTabs) {
    // As in the simulator: the pictures the build drew are in the bundle.
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    const TourRun run = runTour(Simulator::defaultTourPath().string());
    const auto& result = run.result;
    const auto& options = run.options;
    ASSERT_EQ(result.exitCode, kExitSuccess) << run.output;
    for (const auto& outcome : result.outcomes) EXPECT_TRUE(outcome.ok) << outcome.line << ": " << outcome.message;

    const std::vector<std::string> tabs = {"资讯", "直播", "赛事", "社区", "我"};
    const std::vector<std::string> signIn = {"ZK快捷登录", "账号密码登录", "游客进入"};
    const ShotCase cases[] = {
        {"01-launch", signIn, tabs, ""},
        {"02-sign-in-home", signIn, tabs, ""},
        {"03-tabs-news", tabs, signIn, "资讯"},
        {"04-tab-tv", tabs, signIn, "直播"},
        {"05-tab-esports", tabs, signIn, "赛事"},
        {"06-tab-community", tabs, signIn, "社区"},
        {"07-tab-me", tabs, signIn, "我"},
        {"08-back-to-news", tabs, signIn, "资讯"},
    };
    const std::vector<std::pair<std::string, std::string>> kTabIcons = {
        {"资讯", "tab_icon_info"}, {"直播", "tab_icon_plu"}, {"赛事", "tab_icon_match"},
        {"社区", "tab_icon_tweet"}, {"我", "tab_icon_me"}};
    std::vector<std::string> names;
    for (const auto& c : cases) names.push_back(c.name);
    EXPECT_EQ(result.shots, names);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tree = readTextFile(options.outDir / (std::string(c.name) + ".txt"));
        ASSERT_FALSE(tree.empty());
        for (const auto& text : c.shown) EXPECT_TRUE(shows(tree, text)) << text;
        for (const auto& text : c.notShown) EXPECT_FALSE(shows(tree, text)) << text;
        EXPECT_EQ(selectedTab(tree), c.selected);
        // Every picture the screen asks for is there, and named in the tree.
        EXPECT_EQ(missingPictures(tree), std::vector<std::string>{});
        if (std::string(c.selected).empty()) {
            EXPECT_TRUE(showsPicture(tree, "750.png")) << "the sign-in backdrop";
        } else {
            for (const auto& [title, icon] : kTabIcons) {
                const bool selected = title == c.selected;
                const std::string shown = "OrvynFrameworks.bundle/" + icon + (selected ? "_sel" : "");
                EXPECT_TRUE(showsPicture(tree, shown)) << shown;
            }
        }
        // The welcome window closed at once: nothing cached on a fresh install.
        EXPECT_EQ(tree.find("window 1 "), std::string::npos) << "only the main window is on screen";
        auto image = UIImage::imageWithContentsOfFile((options.outDir / (std::string(c.name) + ".png")).string());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixelWidth(), 750);
        EXPECT_EQ(image->pixelHeight(), 1334);
    }
}

TEST(DefaultTourTest, WithoutTheDrawnPicturesTheTreeNamesTheMissingBackdrop) {
    // The main bundle alone, as every test starts.
    const auto script = testenv::sandboxRoot() / "home.tour";
    std::filesystem::create_directories(testenv::sandboxRoot());
    std::ofstream(script) << "wait 0.5\nshot home\n";
    const TourRun run = runTour(script.string());
    ASSERT_EQ(run.result.exitCode, kExitSuccess) << run.output;
    const std::string tree = readTextFile(run.options.outDir / "home.txt");
    EXPECT_EQ(missingPictures(tree).size(), 1u) << tree;
    EXPECT_NE(tree.find(" image=\"750.png\" missing"), std::string::npos) << tree;
}
