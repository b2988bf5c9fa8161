#pragma once
// Shared set-up of the game-data screen tests: a clean application, screen,
// device class and game database before every test, the build's generated
// resources as the main bundle, a navigation controller in a key window, and
// direct reads of the game database the pages are checked against.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class UINavigationController;
class UIViewController;
class UIWindow;

namespace gamedatatest {

// The news search ("/search.jsp") on loopback, one per process (the shared
// client takes its base address once): `total` items in the news channel,
// a page may be cut short, and the pages asked for are recorded.
class FreeHeroNewsSearch {
public:
    static FreeHeroNewsSearch& shared();
    void reset(int total, std::map<int, int> shortPages = {});
    std::vector<int> pagesAsked() const;
    std::string baseURL() const;

private:
    FreeHeroNewsSearch();
    mutable std::mutex mutex_;
    int total_ = 0;
    std::map<int, int> shortPages_;
    std::vector<int> pagesAsked_;
    struct Server;
    std::shared_ptr<Server> server_;
};

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the controller as the root of a navigation controller.
    void show(const Ref<UIViewController>& controller);
    // Pumps the main run loop until the condition holds (background reads
    // hop back to the main queue).
    static bool waitFor(const std::function<bool()>& condition);
    // The device's model identifier (screen class) and the screen width.
    static void useDevice(const std::string& modelIdentifier, double screenWidth);
    // A query on the installed game database, first column as integers.
    static std::vector<long long> integers(const std::string& sql);
    // Runs SQL on the installed game database.
    static void execute(const std::string& sql);

    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

}  // namespace gamedatatest
