/*
 * Builds the screen that the simulator's tests drive and notes what happens to it in one
 * process-wide record. simTestAppMain names the delegate class to UIApplicationMain; the launch
 * callback then puts up both windows, and from there control handlers, scroll observers, a run
 * loop timer and the life cycle callbacks react to the script. They write into
 * SimTestRecord::shared(), which a test reads after its run and whose pictureURL has to be set
 * before the launch. Handlers that change or read a view hold it weakly, so they never keep it
 * alive.
 */
#include "SimTestApp.h"

#include "core/ClassRegistry.h"
#include "core/RunLoop.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

// UIApplicationMain gets the delegate as the string "SimTestAppDelegate", so this name and the one
// in simTestAppMain have to change together.
OV_REGISTER_CLASS(SimTestAppDelegate);

namespace {

// The action is moved into the handler, which drops whatever arguments the control passes, so
// callers can give a plain lambda.
Ref<UIButton> button(const std::string& title, const CGRect& frame, std::function<void()> action) {
    auto b = New<UIButton>(frame);
    b->setTitle(title, UIControlStateNormal);
    b->addTarget(Weak<NSObject>(), [action = std::move(action)](auto&&...) { action(); }, UIControlEventTouchUpInside);
    return b;
}

Ref<UILabel> label(const std::string& text, const CGRect& frame) {
    auto l = New<UILabel>(frame);
    l->setText(text);
    return l;
}

// The rows of the list that lie in its bounds, made the first time they do,
// as a table makes only the rows it shows.
constexpr CGFloat kListRowHeight = 20;
constexpr int kListRows = 15;

// Runs at launch and again on every reported scroll. The bounds move with the content offset: at
// offset 0 a list 50 high shows 0 to 50, so rows 1 to 3 are made (row 3 covers 40 to 60); at
// offset 250 rows 13 to 15 are.
void addShownRows(UIScrollView& list) {
    const CGRect shown = list.bounds();
    for (int row = 1; row <= kListRows; ++row) {
        const CGRect frame{0, (row - 1) * kListRowHeight, shown.width(), kListRowHeight};
        const std::string id = "row" + std::to_string(row);
        if (!frame.intersects(shown)) continue;
        bool made = false;
        // Rows stay subviews once made, so without this search by identifier each scroll would add
        // them a second time.
        for (const auto& sub : list.subviews()) made = made || sub->accessibilityIdentifier() == id;
        if (made) continue;
        auto rowLabel = label("第" + std::to_string(row) + "行", frame);
        rowLabel->setAccessibilityIdentifier(id);
        list.addSubview(rowLabel);
    }
}

}  // namespace

SimTestRecord& SimTestRecord::shared() {
    // One object for the whole process. Tests clear it by assigning a new value, so the address
    // handed to the scroll observers stays valid.
    static SimTestRecord record;
    return record;
}

bool SimTestAppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication&, const Value&) {
    auto& record = SimTestRecord::shared();
    ++record.launches;
    const CGRect screen = UIScreen::mainScreen()->bounds();

    window_ = New<UIWindow>(screen);
    auto root = New<UIViewController>();
    auto view = root->view();
    view->setBackgroundColor(UIColor::redColor());
    view->addSubview(label("你好", {20, 40, 200, 30}));
    auto counter = label("按了0次", {20, 80, 200, 30});
    view->addSubview(counter);
    Weak<UILabel> weakCounter = counter;
    view->addSubview(button("按钮", {20, 120, 120, 44}, [weakCounter] {
        auto& r = SimTestRecord::shared();
        ++r.buttonTaps;
        // The number comes from the record, not from a count of the label's own, so the text and
        // buttonTaps agree: the second tap gives "按了2次".
        if (auto c = weakCounter.lock()) c->setText("按了" + std::to_string(r.buttonTaps) + "次");
    }));
    // With an empty title no text finds this button; scripts reach it as #plus.
    auto identified = button("", {160, 120, 44, 44}, [] {
        auto& r = SimTestRecord::shared();
        ++r.identifiedTaps;
        // Relies on the touch-down handler below having set plusPressedAt for the same touch: down
        // at 10, up at 12.5 gives 2.5.
        r.plusHeldSeconds = RunLoop::main().now() - r.plusPressedAt;
    });
    identified->setAccessibilityIdentifier("plus");
    identified->addTarget(Weak<NSObject>(), [](auto&&...) { SimTestRecord::shared().plusPressedAt = RunLoop::main().now(); },
                          UIControlEventTouchDown);
    view->addSubview(identified);
    field_ = New<UITextField>(CGRect{20, 180, 300, 40});
    field_->setAccessibilityIdentifier("field");
    Weak<UITextField> weakField = field_;
    // Copies the whole text at each change, so the record ends with the field's final content and
    // not with the last piece typed.
    field_->addTarget(Weak<NSObject>(), [weakField](auto&&...) {
        if (auto f = weakField.lock()) SimTestRecord::shared().fieldText = f->text();
    }, UIControlEventEditingChanged);
    view->addSubview(field_);
    auto swipeArea = New<UIView>(CGRect{0, 240, screen.width(), 300});
    auto swipe = New<UISwipeGestureRecognizer>([](UIGestureRecognizer&) { ++SimTestRecord::shared().swipesLeft; });
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
    swipeArea->addGestureRecognizer(swipe);
    view->addSubview(swipeArea);
    // A strip wider than the screen, its last text off to the right, and a
    // list of rows below it.
    auto strip = New<UIScrollView>(CGRect{0, 592, screen.width(), 24});
    // The label starts at x 1100, so on a screen 375 wide it comes into view once the offset
    // passes 725.
    strip->setContentSize(CGSize{1200, 24});
    strip->addSubview(label("右端", {1100, 0, 80, 24}));
    strip->addContentOffsetObserver(&record, [](UIScrollView& s, CGPoint) {
        SimTestRecord::shared().stripOffset = s.contentOffset().x;
    });
    view->addSubview(strip);
    auto list = New<UIScrollView>(CGRect{0, 617, screen.width(), 50});
    // 15 rows of 20 make 300 points in a list 50 high, which leaves 250 to scroll.
    list->setContentSize(CGSize{screen.width(), kListRows * kListRowHeight});
    // The first rows are made by hand, so that the list has some before any scroll is reported.
    addShownRows(*list);
    list->addContentOffsetObserver(&record, [](UIScrollView& l, CGPoint) {
        SimTestRecord::shared().listOffset = l.contentOffset().y;
        addShownRows(l);
    });
    view->addSubview(list);
    auto later = label("倒计时", {20, 560, 200, 30});
    view->addSubview(later);
    Weak<UILabel> weakLater = later;
    // Timed by the run loop's clock, so on a virtual clock the text changes when the script's
    // steps have moved it 2 s, however long that really takes.
    RunLoop::main().postAfter(2.0, [weakLater] {
        if (auto l = weakLater.lock()) l->setText("时间到");
    });
    // Without a URL there is no image view and no request.
    if (!record.pictureURL.empty()) {
        auto picture = New<UIImageView>(CGRect{240, 40, 60, 60});
        picture->setAccessibilityIdentifier("picture");
        view->addSubview(picture);
        UIImageView_WebCache::setImageWithURL(picture, record.pictureURL);
    }
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();

    // Above the main window, never key, like a welcome screen.
    welcome_ = New<UIWindow>(screen);
    welcome_->setWindowLevel(UIWindowLevelStatusBar - 1);
    auto welcomeRoot = New<UIViewController>();
    welcomeRoot->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    welcomeRoot->view()->addSubview(label("欢迎", {20, 300, 200, 30}));
    Weak<UIWindow> weakWelcome = welcome_;
    // Hiding is enough to uncover the main window; the delegate's welcome_ still holds this one.
    welcomeRoot->view()->addSubview(button("进入", {20, 400, 120, 44}, [weakWelcome] {
        if (auto w = weakWelcome.lock()) w->setHidden(true);
    }));
    welcome_->setRootViewController(welcomeRoot);
    // Shown with setHidden and not makeKeyAndVisible, which would take the key status from the
    // main window.
    welcome_->setHidden(false);
    return true;
}

// The four callbacks append in order of arrival, so a test can compare the whole sequence and not
// just which ones came.
void SimTestAppDelegate::applicationDidBecomeActive(UIApplication&) {
    SimTestRecord::shared().lifeCycle.push_back("active");
}

void SimTestAppDelegate::applicationWillResignActive(UIApplication&) {
    SimTestRecord::shared().lifeCycle.push_back("resign");
}

void SimTestAppDelegate::applicationDidEnterBackground(UIApplication&) {
    SimTestRecord::shared().lifeCycle.push_back("background");
}

void SimTestAppDelegate::applicationWillEnterForeground(UIApplication&) {
    SimTestRecord::shared().lifeCycle.push_back("foreground");
}

bool SimTestAppDelegate::applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value&) {
    SimTestRecord::shared().openedURLs.push_back(url.absoluteString());
    return url.scheme() == "simtest";
}

int simTestAppMain(int argc, char** argv) { return UIApplicationMain(argc, argv, "", "SimTestAppDelegate"); }
