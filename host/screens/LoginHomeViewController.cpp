/*
 * Lays a background and three stacked buttons on the screen and turns their taps into sign-in
 * steps. Quick login makes the screen the delegate of the shared ZKLogin, or falls through to the
 * account screen when quick login is unavailable; guest entry starts no login and posts
 * LoginNotification itself. The screen also listens for that notification, so whoever posts it,
 * loginSucess runs, stores any info it carries in OVSession and clears the delegate. Listening
 * starts in viewDidLoad and ends in the destructor.
 */
#include "screens/LoginHomeViewController.h"

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "login/ZKLogin.h"
#include "screens/LoginScreenParts.h"
#include "screens/LoginViewController.h"
#include "session/OVSession.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"

using LoginScreenParts::color;

namespace {
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kLoginHomeSideMargin = 30;
}  // namespace

LoginHomeViewController::~LoginHomeViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void LoginHomeViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    Weak<LoginHomeViewController> weak = selfRef<LoginHomeViewController>();
    // The block holds the screen weakly: a strong reference would let the notification center keep
    // the screen alive, and the destructor that unregisters it would not run.
    NSNotificationCenter::defaultCenter().addObserver(this, LoginNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->loginSucess(note);
    });
    initView();
}

void LoginHomeViewController::initView() {
    auto root = view();
    backgroundImageView_ = LoginScreenParts::makeBackgroundImageView();
    root->insertSubview(backgroundImageView_, 0);
    makeConstraints(backgroundImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(true);
        nav->navigationBar()->setTintColor(color(0x272b36));
    }

    Weak<LoginHomeViewController> weak = selfRef<LoginHomeViewController>();
    // Adds the button to root before returning it, because the constraints set afterwards relate
    // it to root and to its sibling buttons. The tap handler locks the weak reference first, so a
    // tap after the screen is gone does nothing.
    auto addButton = [&](const std::string& title, void (LoginHomeViewController::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(title, UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        root->addSubview(button);
        button->addTarget(selfRef<LoginHomeViewController>(), [weak, action](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) ((*self).*action)();
        }, UIControlEventTouchUpInside);
        return button;
    };

    auto phone = addButton("ZK快捷登录", &LoginHomeViewController::phoneLoginAction);
    phone->setTitleColor(color(0xdcefff), UIControlStateNormal);
    phone->setTitleColor(color(0x2a303e), UIControlStateSelected);
    phone->setBackgroundColor(color(0x265999));
    phone->layer()->setCornerRadius(3);
    phone->setClipsToBounds(true);
    makeConstraints(phone, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(kLoginHomeSideMargin);
        make.right().equalTo(root).offset(-kLoginHomeSideMargin);
        // Measured up from the bottom edge, so the stack keeps its distance from it at any height.
        // With a root 667 high this button spans 467 to 511, the account button 526 to 570 and the
        // guest button 590 to 620.
        make.top().equalTo(root->layoutBottom()).offset(-200);
        make.height().equalTo(kButtonHeight);
    });

    auto change = addButton("账号密码登录", &LoginHomeViewController::changeAction);
    change->setTitleColor(color(0xdcdfff), UIControlStateNormal);
    change->setTitleColor(color(0x2a303e), UIControlStateSelected);
    change->layer()->setBorderWidth(1);
    change->layer()->setBorderColor(color(0x19375d));
    change->layer()->setCornerRadius(3);
    change->setClipsToBounds(true);
    makeConstraints(change, [&](ConstraintMaker& make) {
        // Takes its sides and height from the quick-login button, so a change to that one's
        // margins or height moves both.
        make.left().right().height().equalTo(phone);
        make.top().equalTo(phone->layoutBottom()).offset(15);
    });

    auto guest = addButton("游客进入", &LoginHomeViewController::guestAction);
    guest->setTitleColor(color(0xdcdfff), UIControlStateNormal);
    makeConstraints(guest, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        make.top().equalTo(change->layoutBottom()).offset(20);
        make.size().equalTo(CGSize{120, 30});
    });

    // Kept as weak references: root owns the buttons, and the accessors return null once they are
    // gone.
    phoneLogin_bt_ = phone;
    change_bt_ = change;
}

void LoginHomeViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}

void LoginHomeViewController::phoneLoginAction() {
    auto login = ZKLogin::sharedZKLogin();
    if (login->canQuickLogin()) {
        // Set before quickLogin() so that the delegate is already in place for whatever the call
        // reports.
        login->setLoginDelegate(Weak<ZKLoginDelegate>(selfRef<LoginHomeViewController>()));
        login->quickLogin();
        return;
    }
    changeAction();
}

void LoginHomeViewController::changeAction() {
    if (auto nav = navigationController()) nav->pushViewController(New<LoginViewController>(), true);
}

void LoginHomeViewController::guestAction() {
    // Drops a delegate left by an earlier quick-login try, since guest entry expects no answer
    // from ZKLogin. The notification is posted without an object, so loginSucess leaves the
    // session's stored info as it was.
    ZKLogin::sharedZKLogin()->setLoginDelegate({});
    NSNotificationCenter::defaultCenter().post(LoginNotification);
}

void LoginHomeViewController::loginSucess(const NSNotification& notification) {
    if (auto info = std::dynamic_pointer_cast<ValueObject>(notification.object())) {
        OVSession::sharedInstance()->setLoginSuccessBackDicInfo(info->value);
    }
    ZKLogin::sharedZKLogin()->setLoginDelegate({});
}
