#pragma once
// A small application for the simulator's tests: a main window with a
// label, buttons (one by identifier), a text field, a swipe area, a label
// that changes after 2 s, a sideways strip and a list that makes its rows as
// they scroll in, and a full-screen "welcome" window above it
// that closes with its "进入" button, and a picture loaded by URL when the
// test names one. What the app was told is recorded.
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIResponder.h"

class UITextField;
class UIWindow;

struct SimTestRecord {
    int launches = 0;
    int buttonTaps = 0;
    int identifiedTaps = 0;
    int swipesLeft = 0;
    // How long the finger stayed on #plus the last time it was lifted (clock seconds).
    double plusHeldSeconds = -1;
    double plusPressedAt = 0;
    std::vector<std::string> lifeCycle;  // "resign", "background", "foreground", "active"
    std::vector<std::string> openedURLs;
    std::string fieldText;
    // Where the strip and the list were last scrolled to.
    CGFloat stripOffset = 0;
    CGFloat listOffset = 0;
    // Set before the launch: the picture the image view #picture loads by URL.
    std::string pictureURL;

    static SimTestRecord& shared();
};

class SimTestAppDelegate : public UIResponder, public UIApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(UIApplication& application, const Value& launchOptions) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationWillResignActive(UIApplication& application) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    bool applicationOpenURLOptions(UIApplication& application, const NSURL& url, const Value& options) override;

private:
    Ref<UIWindow> window_;
    Ref<UIWindow> welcome_;
    Ref<UITextField> field_;
};

// The entry point of the test app, as the simulator starts it.
int simTestAppMain(int argc, char** argv);
