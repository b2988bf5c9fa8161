// The host's sign-in screens driven as a person would: typing, tapping,
// the keyboard, the waiting HUD, toasts and the picture-code step.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "device/toast/ToastCenter.h"
#include "login/ZKLogin.h"
#include "network/Reachability.h"
#include "screens/JRLoginViewController.h"
#include "screens/LoginHomeViewController.h"
#include "screens/LoginScreenParts.h"
#include "screens/LoginViewController.h"
#include "screens/VerificationCodeViewController.h"
#include "session/OVSession.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

using namespace hosttest;

namespace {

std::string frameText(const Ref<UIView>& view) {
    const CGRect f = view->frame();
    return std::to_string(int(f.origin.x)) + "," + std::to_string(int(f.origin.y)) + "," +
           std::to_string(int(f.size.width)) + "," + std::to_string(int(f.size.height));
}

// Each test gets its own fixture object, so the handle, window and driver are never carried over.
// The window holds the navigation controller, which holds the screens; tests take their own Ref
// only to inspect a screen.
class SignInScreenTest : public ::testing::Test {
protected:
    // The factory has to be in place before anything makes the wrapper create its library,
    // otherwise the handle stays empty and sdk() has nothing to return.
    void SetUp() override {
        useHostSettings();
        sdkHandle = useRecordingSdk();
    }
    // The screen as root of a navigation controller in a key window.
    template <class Screen>
    Ref<Screen> show(Ref<Screen> screen = New<Screen>()) {
        // Replaces the previous controller and window, so tests that loop over cases call show
        // again to start each case with a new screen.
        nav = New<UINavigationController>(screen);
        window = New<UIWindow>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Frames are only meaningful after layout, and callers compare them right after this
        // returns.
        window->layoutIfNeeded();
        return screen;
    }
    // The screen pushed above a home screen.
    template <class Screen>
    Ref<Screen> push() {
        // The home screen stays beneath, so going back has somewhere to land and the stack holds
        // two controllers. The push is not animated, so callers need no wait.
        show<LoginHomeViewController>();
        auto screen = New<Screen>();
        nav->pushViewController(screen, false);
        window->layoutIfNeeded();
        return screen;
    }
    // Asks the wrapper for its library first, which fills the handle, then unwraps both levels.
    // Tests also call this after a login and expect the earlier calls in the list, so they depend
    // on createLoginSdk keeping an existing library; a new recorder would start with an empty
    // list.
    RecordingLoginSdk& sdk() {
        ZKLogin::sharedZKLogin()->createLoginSdk();
        return **sdkHandle;
    }
    std::vector<std::string> toasts() { return ToastCenter::defaultCenter()->postedMessages(); }
    // Goes through the driver, so the tap gives the field focus before the text is typed. A failed
    // ASSERT here leaves only this helper, and the calling test carries on.
    void typeInto(const Ref<UITextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.typeText(text));
    }

    std::shared_ptr<Ref<RecordingLoginSdk>> sdkHandle;
    Ref<UINavigationController> nav;
    Ref<UIWindow> window;
    UITestDriver driver;
};

TEST_F(SignInScreenTest, AccountScreenLayoutFollowsTheScreenHeight) {
    struct Case {
        CGFloat height;
        std::string background;
        std::string accountBox, passwordBox, loginButton;
    };
    // Everything hangs from the bottom edge: the account box starts at the height minus 338, so
    // 667 gives 329 and 480 gives 142. The password box follows 44 points lower, one less than the
    // box height, and the button another 78 lower, as in 329, 373, 451. The width of 335 is 375
    // less 20 on each side.
    const std::vector<Case> cases = {
        {667, "750.png", "20,329,335,45", "20,373,335,45", "20,451,335,50"},
        {568, "Default-568h.png", "20,230,335,45", "20,274,335,45", "20,352,335,50"},
        {736, "1242.png", "20,398,335,45", "20,442,335,45", "20,520,335,50"},
        {480, "Default.png", "20,142,335,45", "20,186,335,45", "20,264,335,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The height must be set before the screen is built, since both the picture and the
        // positions are expected to follow it.
        UIScreen::mainScreen()->setBounds({0, 0, 375, c.height});
        auto screen = show<LoginViewController>();
        EXPECT_EQ(LoginScreenParts::shownImageName(screen->backgroundImageView()), c.background);
        EXPECT_EQ(frameText(screen->backgroundImageView()), "0,0,375," + std::to_string(int(c.height)));
        EXPECT_EQ(frameText(screen->accountBox()), c.accountBox);
        EXPECT_EQ(frameText(screen->passwordBox()), c.passwordBox);
        EXPECT_EQ(frameText(screen->loginButton()), c.loginButton);
        // The field and its clear button keep the same frames in every case; only the boxes move
        // with the height.
        EXPECT_EQ(frameText(screen->username_tf()), "10,10,315,24");
        EXPECT_EQ(frameText(screen->username_cancel_bt()), "313,14,17,17");
        EXPECT_TRUE(nav->isNavigationBarHidden());
    }
}

// The return key types match what ReturnKeysMoveOnAndSignIn checks: Next on the account field
// moves on, Go on the password field signs in.
TEST_F(SignInScreenTest, FieldsAreSetUpForAccountAndPassword) {
    auto screen = show<LoginViewController>();
    EXPECT_EQ(screen->username_tf()->placeholder(), "ZK/手机/邮箱");
    EXPECT_EQ(screen->username_tf()->keyboardType(), UIKeyboardType::ASCIICapable);
    EXPECT_EQ(screen->username_tf()->returnKeyType(), UIReturnKeyType::Next);
    EXPECT_EQ(screen->password_tf()->placeholder(), "密码");
    EXPECT_TRUE(screen->password_tf()->isSecureTextEntry());
    EXPECT_EQ(screen->password_tf()->returnKeyType(), UIReturnKeyType::Go);
    // The back button is expected even though this screen is the root of its stack here.
    EXPECT_TRUE(driver.findByText("返回"));
}

// Covers the whole path from the keyboard to the library call, then what the screen shows while
// the answer is pending. The recorder never answers, so the HUD stays up for the checks.
TEST_F(SignInScreenTest, TypingAndTappingSignInStartsTheLogin) {
    auto screen = show<LoginViewController>();
    typeInto(screen->username_tf(), "10001");
    typeInto(screen->password_tf(), " pw ");
    ASSERT_TRUE(driver.tapText("登录"));

    auto logins = sdk().callsNamed("login");
    // Must stop the test on a mismatch, because the next lines index the first entry.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].args[0], "10001");
    // The password reaches the library with its spaces: " pw " is recorded as "text:" followed by
    // the untouched text.
    EXPECT_EQ(logins[0].args[3], "text: pw ");
    EXPECT_EQ(logins[0].args[4], "1");
    // The cast turns the screen into the delegate's pointer type, so the comparison asks whether
    // both point to the same object.
    EXPECT_EQ(ZKLogin::sharedZKLogin()->loginDelegate(), std::static_pointer_cast<ZKLoginDelegate>(screen));
    EXPECT_TRUE(screen->mTipProgressStatus()->isShowing());
    EXPECT_EQ(screen->mTipProgressStatus()->labelText(), "稍等...");
    EXPECT_TRUE(toasts().empty());
}

// One missing field is enough to stop the login, and this screen does so silently. The plain
// screen differs: it names the missing field in a toast.
TEST_F(SignInScreenTest, EmptyFieldsDoNothing) {
    struct Case {
        std::string account, password;
    };
    for (const auto& c : std::vector<Case>{{"", ""}, {"10001", ""}, {"", "pw"}}) {
        SCOPED_TRACE(c.account + "/" + c.password);
        auto screen = show<LoginViewController>();
        screen->username_tf()->setText(c.account);
        screen->password_tf()->setText(c.password);
        ASSERT_TRUE(driver.tapText("登录"));
        // The form may read the last account from the library; no login starts.
        EXPECT_FALSE(ZKLogin::sharedZKLogin()->isLogining());
        EXPECT_FALSE(screen->mTipProgressStatus()->isShowing());
        EXPECT_TRUE(toasts().empty());
    }
}

// With both fields filled, the network state is the only thing left to stop the login. The message
// is checked twice, once in the toast centre's list and once as text the driver can find on
// screen.
TEST_F(SignInScreenTest, NoNetworkShowsAToast) {
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto screen = show<LoginViewController>();
    screen->username_tf()->setText("10001");
    screen->password_tf()->setText("pw");
    ASSERT_TRUE(driver.tapText("登录"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"对不起！请检查网络连接。"});
    EXPECT_TRUE(driver.findByText("对不起！请检查网络连接。"));
    EXPECT_FALSE(ZKLogin::sharedZKLogin()->isLogining());
}

// Posts the failure notification directly, so no login is needed. A dictionary with errorMsg shows
// that text, an empty one shows the general message, and a missing object shows nothing; the HUD
// has to go in all three cases.
TEST_F(SignInScreenTest, FailuresShowTheirTextAndHideTheHud) {
    struct Case {
        const char* name;
        Ref<NSObject> object;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        {"library text", New<ValueObject>(Value{{"errorMsg", "密码错误"}}), {"密码错误"}},
        {"no text", New<ValueObject>(Value::object()), {"对不起！登录出错了。"}},
        {"no object", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Posted messages add up, so without this the second case would also see the first case's
        // text.
        ToastCenter::resetForTesting();
        auto screen = show<LoginViewController>();
        // No login was started, so the HUD is raised by hand to give the failure something to
        // hide.
        screen->showTipStatus();
        NSNotificationCenter::defaultCenter().post(LoginFailNotification, c.object);
        EXPECT_EQ(toasts(), c.toasts);
        // Hiding is animated, so the HUD is checked only after the animation time has passed.
        driver.wait(ProgressHUD::kAnimationDuration);
        EXPECT_FALSE(screen->mTipProgressStatus()->isShowing());
    }
}

// The password is typed without a tap, so it lands in the right field only if the return key
// really moved the focus. The second return must start exactly one login.
TEST_F(SignInScreenTest, ReturnKeysMoveOnAndSignIn) {
    auto screen = show<LoginViewController>();
    typeInto(screen->username_tf(), "10001");
    screen->username_tf()->pressReturn();
    EXPECT_TRUE(screen->password_tf()->isFirstResponder());
    ASSERT_TRUE(driver.typeText("pw"));
    screen->password_tf()->pressReturn();
    EXPECT_EQ(sdk().callsNamed("login").size(), 1u);
}

TEST_F(SignInScreenTest, ClearButtonsShowOnlyWhileEditing) {
    auto screen = show<LoginViewController>();
    EXPECT_TRUE(screen->username_cancel_bt()->isHidden());
    typeInto(screen->username_tf(), "10001");
    EXPECT_FALSE(screen->username_cancel_bt()->isHidden());
    EXPECT_TRUE(screen->password_cancel_bt()->isHidden());

    // The clear button empties the field it belongs to; moving the focus to the other field
    // afterwards swaps which button is visible.
    ASSERT_TRUE(driver.tap(screen->username_cancel_bt()));
    EXPECT_EQ(screen->username_tf()->text(), "");

    ASSERT_TRUE(driver.tap(screen->password_tf()));
    EXPECT_TRUE(screen->username_cancel_bt()->isHidden());
    EXPECT_FALSE(screen->password_cancel_bt()->isHidden());

    // A tap outside the fields closes the keyboard and both buttons hide.
    ASSERT_TRUE(driver.tapPoint({187, 150}));
    EXPECT_FALSE(screen->password_tf()->isFirstResponder());
    EXPECT_FALSE(screen->username_tf()->isFirstResponder());
    EXPECT_TRUE(screen->password_cancel_bt()->isHidden());
}

TEST_F(SignInScreenTest, ClearButtonsWithoutTheirPictureDrawTheLabelledPlaceholder) {
    // The test only makes sense while this picture is missing. Once it is added to the bundle, the
    // test stops here and the placeholder checks no longer apply.
    ASSERT_FALSE(UIImage::imageNamed("lg_cancel_normal.png")) << "the picture is not in the bundle yet";
    auto screen = show<LoginViewController>();
    typeInto(screen->username_tf(), "10001");
    // Both buttons are checked, although only the account field is being edited and the password
    // button is hidden at this point.
    for (const auto& button : {screen->username_cancel_bt(), screen->password_cancel_bt()}) {
        auto placeholder = LoginScreenParts::buttonPlaceholder(button);
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(LoginScreenParts::shownImageName(placeholder), "lg_cancel_normal.png");
        // The placeholder must not take touches itself, or it would swallow taps meant for the
        // button beneath it.
        EXPECT_FALSE(placeholder->isUserInteractionEnabled());
    }
    auto shown = LoginScreenParts::buttonPlaceholder(screen->username_cancel_bt());
    // Matches the button's own size of 17 by 17, with the origin relative to the button.
    EXPECT_EQ(frameText(shown), "0,0,17,17") << "fills the button";
    // The text tree shows the placeholder inside the visible clear button.
    const std::string tree = UITestDriver::dumpView(*screen->username_cancel_bt());
    EXPECT_NE(tree.find("UIImageView frame=(0,0,17,17)"), std::string::npos) << tree;
    EXPECT_NE(tree.find("id=missingButtonImage"), std::string::npos) << tree;
    // Taps still reach the button.
    ASSERT_TRUE(driver.tap(screen->username_cancel_bt()));
    EXPECT_EQ(screen->username_tf()->text(), "");
}

// Names two missing pictures in a row on one button. The second must take the place of the first,
// so a single placeholder remains and it carries the later name.
TEST_F(SignInScreenTest, ButtonPlaceholderIsReplacedNotStacked) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    LoginScreenParts::showButtonImageNamed(button, "lg_cancel_normal.png");
    LoginScreenParts::showButtonImageNamed(button, "lg_other_missing.png");
    std::size_t placeholders = 0;
    // Counts by identifier among the direct subviews, because buttonPlaceholder returns one view
    // and could not reveal a second.
    for (const auto& view : button->subviews()) {
        if (view->accessibilityIdentifier() == "missingButtonImage") ++placeholders;
    }
    EXPECT_EQ(placeholders, 1u);
    EXPECT_EQ(LoginScreenParts::shownImageName(LoginScreenParts::buttonPlaceholder(button)), "lg_other_missing.png");
}

// Tag 0 stands for the account field and tag 1 for the password field, in both calls.
TEST_F(SignInScreenTest, InputAreaAndCancelByTag) {
    auto screen = show<LoginViewController>();
    screen->username_tf()->setText("a");
    screen->password_tf()->setText("b");
    screen->clickInputArea(1);
    EXPECT_TRUE(screen->password_tf()->isFirstResponder());
    screen->clickInputArea(0);
    EXPECT_TRUE(screen->username_tf()->isFirstResponder());
    // The account field has the focus now, so this shows that clearing goes by the tag and not by
    // the focused field.
    screen->cancelInput(1);
    EXPECT_EQ(screen->password_tf()->text(), "");
    EXPECT_EQ(screen->username_tf()->text(), "a");
    screen->cancelInput(0);
    EXPECT_EQ(screen->username_tf()->text(), "");
}

// Walks through the whole picture-code exchange, with the test playing the library by calling
// showPicture_v2 on the wrapper. The stack grows from home and account to a third screen, and the
// final sign-in has to bring it back to home alone.
TEST_F(SignInScreenTest, PictureCodeStep) {
    auto account = push<LoginViewController>();
    account->username_tf()->setText("10001");
    account->password_tf()->setText("pw");
    account->loginAction(account->loginButton());

    // The library asks for a picture code: the picture-code screen comes.
    ZKLogin::sharedZKLogin()->showPicture_v2("10001", toBytes("not a png"), "请输入验证码", 0);
    // Gives the transition time to finish before the top controller is read.
    driver.wait(0.4);
    // The cast gives null if some other screen is on top, and the ASSERT then stops the test
    // before the pointer is used.
    auto code = std::dynamic_pointer_cast<VerificationCodeViewController>(nav->topViewController());
    ASSERT_TRUE(code);
    // The bytes are kept as received, even though they are no valid picture.
    EXPECT_EQ(toString(code->verificationCodeData()), "not a png");
    // The new screen has taken over as delegate from the account screen, so the next pictures
    // arrive here.
    EXPECT_EQ(ZKLogin::sharedZKLogin()->loginDelegate(), std::static_pointer_cast<ZKLoginDelegate>(code));
    EXPECT_TRUE(code->tipInputWrongLabel()->isHidden());

    // Asking for a new picture does not show the tip.
    ASSERT_TRUE(driver.tap(code->verificationCodeImageView()));
    // Tapping the picture requests a new one from the library without sending a code.
    EXPECT_EQ(sdk().callsNamed("refreshPicture").size(), 1u);
    ZKLogin::sharedZKLogin()->showPicture_v2("10001", toBytes("second"), "", 0);
    // The tip depends on whether a code was sent since the last picture, not on how many pictures
    // have arrived; a refresh alone must leave it hidden.
    EXPECT_TRUE(code->tipInputWrongLabel()->isHidden());
    EXPECT_EQ(toString(code->verificationCodeData()), "second");

    // A picture after a sent code means the code was wrong.
    typeInto(code->verificationCodeTextField(), "ab1 ");
    ASSERT_TRUE(driver.tapText("确定"));
    // The code is sent with its trailing space. The recorder appends calls, so the last entry is
    // the one from this tap.
    EXPECT_EQ(sdk().callsNamed("checkPicture").back().args, std::vector<std::string>{"ab1 "});
    ZKLogin::sharedZKLogin()->showPicture_v2("10001", toBytes("third"), "", 0);
    EXPECT_FALSE(code->tipInputWrongLabel()->isHidden());
    // Sending again hides the tip until the library answers with another picture.
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_TRUE(code->tipInputWrongLabel()->isHidden());

    // An empty code is sent as it is.
    code->clear();
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_EQ(sdk().callsNamed("checkPicture").back().args, std::vector<std::string>{""});

    // Signed in: every screen clears the delegate and the stack goes back.
    NSNotificationCenter::defaultCenter().post(LoginNotification, New<ValueObject>(Value{{"openid", "o"}}));
    driver.wait(0.4);
    // Only home is left, so the sign-in removed both the picture-code and the account screen, not
    // just the top one.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(ZKLogin::sharedZKLogin()->loginDelegate());
}

// Leaves the screen while its login is still pending. The screen must then be destroyed, and the
// wrapper must not go on reporting it as delegate.
TEST_F(SignInScreenTest, LeavingTheAccountScreenReleasesItAsDelegate) {
    Weak<LoginViewController> weak;
    {
        // The block limits the test's own strong reference. After it ends, the navigation stack is
        // expected to be what keeps the screen alive.
        auto account = push<LoginViewController>();
        weak = account;
        account->username_tf()->setText("10001");
        account->password_tf()->setText("pw");
        account->loginAction(account->loginButton());
    }
    ASSERT_TRUE(driver.tapText("返回"));
    // The popped screen is checked only after the transition has had time to end and let go of it.
    driver.wait(0.4);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // An expired pointer shows that neither the wrapper nor the HUD nor any observer still holds
    // the screen.
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(ZKLogin::sharedZKLogin()->loginDelegate());
}

// Showing the screen is enough to make it the delegate. Going back clears that at once, so there
// is no wait before the check.
TEST_F(SignInScreenTest, PictureScreenGoBackClearsTheDelegate) {
    auto code = push<VerificationCodeViewController>();
    EXPECT_EQ(ZKLogin::sharedZKLogin()->loginDelegate(), std::static_pointer_cast<ZKLoginDelegate>(code));
    code->goBack();
    EXPECT_FALSE(ZKLogin::sharedZKLogin()->loginDelegate());
}

TEST_F(SignInScreenTest, PlainScreenNamesTheMissingField) {
    struct Case {
        std::string account, password;
        std::vector<std::string> toasts;
        std::size_t logins;
    };
    // Each missing field has its own message and starts no login; only the complete pair reaches
    // the library, without a toast.
    const std::vector<Case> cases = {
        {"", "pw", {"请输入账号"}, 0},
        {"10001", "", {"请输入密码"}, 0},
        {"10001", "pw", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account + "/" + c.password);
        ToastCenter::resetForTesting();
        // A new wrapper per case starts the login count from zero. The factory from SetUp has to
        // survive this reset, since the last case needs a recorder again.
        ZKLogin::resetForTesting();
        auto screen = show<JRLoginViewController>();
        screen->username_tf()->setText(c.account);
        screen->password_tf()->setText(c.password);
        ASSERT_TRUE(driver.tapText("登录"));
        EXPECT_EQ(toasts(), c.toasts);
        // Looks for an existing library first, because sdk() would create one itself. A wrapper
        // that never needed a library counts as zero logins.
        EXPECT_EQ(ZKLogin::sharedZKLogin()->loginSdk() ? sdk().callsNamed("login").size() : 0u, c.logins);
        // Holds for the started login too: this screen does not register itself as delegate, while
        // LoginViewController does.
        EXPECT_FALSE(ZKLogin::sharedZKLogin()->loginDelegate());
    }
}

TEST_F(SignInScreenTest, PlainScreenLooksAndFails) {
    auto screen = show<JRLoginViewController>();
    EXPECT_FALSE(screen->backgroundImageView());
    EXPECT_EQ(screen->username_tf()->placeholder(), "ZK/手机邮箱");
    EXPECT_FALSE(screen->password_tf()->isSecureTextEntry());
    // The boxes here sit edge to edge, 446 plus 45 giving 491, while on the other account screen
    // they overlap by one point.
    EXPECT_EQ(frameText(screen->accountBox()), "20,446,335,45");
    EXPECT_EQ(frameText(screen->passwordBox()), "20,491,335,45");
    EXPECT_EQ(frameText(screen->username_cancel_bt()), "318,14,17,17");
    ASSERT_TRUE(screen->password_input_bt());
    // Tag 1 is also the number that means the password field in the other screen's clickInputArea.
    EXPECT_EQ(screen->password_input_bt()->tag(), 1);

    NSNotificationCenter::defaultCenter().post(LoginFailNotification,
                                               New<ValueObject>(Value{{"errorMsg", "密码错误"}}));
    // The notification carries its own errorMsg, but this screen shows the general message
    // regardless.
    EXPECT_EQ(toasts(), std::vector<std::string>{"对不起！登录出错了。"});
}

// Follows the home screen's quick-login button through both answers of canQuickLogin_v2, starting
// with the recorder's default of false.
TEST_F(SignInScreenTest, HomeQuickLoginOrAccountScreen) {
    auto home = show<LoginHomeViewController>();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(LoginScreenParts::shownImageName(home->backgroundImageView()), "750.png");

    // The IM app cannot do it: the quick-login button opens the account screen.
    ASSERT_TRUE(driver.tap(home->phoneLogin_bt()));
    driver.wait(0.4);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(nav->topViewController()));
    // The fallback must not have tried the quick login on its way to the account screen.
    EXPECT_TRUE(sdk().callsNamed("quickLogin").empty());
    // Returns to home without animation, so the second half starts from a stack of one.
    nav->popToRootViewControllerAnimated(false);

    // The recorder reads this flag at each call, so changing it on the existing library affects
    // the next tap.
    sdk().quickLoginPossible = true;
    ASSERT_TRUE(driver.tap(home->phoneLogin_bt()));
    EXPECT_EQ(sdk().callsNamed("quickLogin").size(), 1u);
    EXPECT_EQ(ZKLogin::sharedZKLogin()->loginDelegate(), std::static_pointer_cast<ZKLoginDelegate>(home));
    // The quick login leaves the home screen in place and pushes nothing.
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // Quick login is still possible here, so this button is shown to open the account screen
    // regardless of that answer.
    ASSERT_TRUE(driver.tap(home->change_bt()));
    driver.wait(0.4);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(nav->topViewController()));
}

TEST_F(SignInScreenTest, GuestEntersWithoutSignInDictionary) {
    // Stores for each notification whether it had an object, so a single false means exactly one
    // was posted and it carried none.
    std::vector<bool> posted;
    NSNotificationCenter::defaultCenter().addObserver(
        this, LoginNotification, [&](const NSNotification& note) { posted.push_back(note.object() != nullptr); });
    auto home = show<LoginHomeViewController>();
    // Home is made the delegate first, so that the check below proves the guest entry cleared it.
    ZKLogin::sharedZKLogin()->setLoginDelegate(Weak<ZKLoginDelegate>(home));
    ASSERT_TRUE(driver.tapText("游客进入"));
    EXPECT_EQ(posted, std::vector<bool>{false});
    EXPECT_FALSE(ZKLogin::sharedZKLogin()->loginDelegate());
    // Entering as a guest posts the same notification as a sign-in, yet the session must not count
    // as signed in.
    EXPECT_FALSE(OVSession::sharedInstance()->isLogin());
    // The observer's lambda refers to the local list, so it has to be removed before that list
    // goes out of scope.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(SignInScreenTest, HomeStoresTheSignInDictionary) {
    // The screen must exist before the post, since it is what stores the dictionary. The fixture's
    // nav keeps it alive, so the returned Ref can be dropped.
    show<LoginHomeViewController>();
    NSNotificationCenter::defaultCenter().post(
        LoginNotification, New<ValueObject>(Value{{"openid", "OPEN-1"}, {"nickname", "N"}, {"url", ""}}));
    EXPECT_TRUE(OVSession::sharedInstance()->isLogin());
    // The session's token is the openid from the dictionary; an empty url does not keep the
    // sign-in from being stored.
    EXPECT_EQ(OVSession::sharedInstance()->selfToken(), "OPEN-1");
}

}  // namespace
