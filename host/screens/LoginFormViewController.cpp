/*
 * Builds the sign-in form and runs it from first tap to outcome. loadView makes the input boxes,
 * lets the subclass add its button, then adds the background, back button, tap recognizer and
 * waiting HUD. viewDidLoad subscribes to the two login notifications. A tap on the button or the
 * password field's return key calls the subclass's loginAction, and the notifications lead to
 * loginSucess or loginFail. Handlers hold the screen weakly, because the views and the
 * notification center would otherwise keep it alive.
 */
#include "screens/LoginFormViewController.h"

#include "core/NSNotificationCenter.h"
#include "login/ZKLogin.h"
#include "screens/LoginScreenParts.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

using LoginScreenParts::color;

namespace {
// The fixed offsets inside a box rely on this height: the 17-point clear button placed 14 from the
// top leaves 45 − 14 − 17 = 14 below it, so it is centred.
constexpr CGFloat kBoxHeight = 45;
constexpr CGFloat kClearButtonSize = 17;

// Runs a member of the screen when the control is tapped, without keeping
// the screen alive.
template <class Screen>
void onTouchUp(const Ref<UIControl>& control, const Ref<Screen>& screen, std::function<void(Screen&)> action) {
    Weak<Screen> weak = screen;
    control->addTarget(screen, [weak, action](UIControl&, UIEvent*) {
        // The locked reference keeps the screen alive until the action returns, even if the action
        // takes it off the navigation stack.
        if (auto self = weak.lock()) action(*self);
    }, UIControlEventTouchUpInside);
}
}  // namespace

LoginFormViewController::LoginFormViewController(Style style) : style_(std::move(style)) {}

LoginFormViewController::~LoginFormViewController() {
    // Matches the registrations in viewDidLoad, which use this object's address as their key; they
    // must not outlive it.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    clearTipStatus();
}

Ref<UIView> LoginFormViewController::makeInputBox(CGFloat fromBottom) {
    auto root = view();
    auto box = New<UIView>();
    box->setBackgroundColor(UIColor::whiteColor());
    if (style_.boxBorder) {
        box->layer()->setBorderWidth(1);
        box->layer()->setBorderColor(color(0x768faf));
    }
    root->addSubview(box);
    makeConstraints(box, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(20);
        make.right().equalTo(root).offset(-20);
        // The offset is negative because y grows downwards: on a screen 568 high, fromBottom 221
        // puts the top of the box at 347.
        make.top().equalTo(root->layoutBottom()).offset(-fromBottom);
        make.height().equalTo(kBoxHeight);
    });
    return box;
}

Ref<UITextField> LoginFormViewController::makeField(const Ref<UIView>& box, const std::string& placeholder) {
    auto field = New<UITextField>();
    field->setPlaceholder(placeholder);
    field->setTextColor(color(style_.fieldTextColor));
    if (style_.styledFields) field->setFont(UIFont::systemFontOfSize(20));
    // The screen owns the field, so the field refers back to it weakly to avoid an ownership
    // cycle.
    field->setDelegate(Weak<UITextFieldDelegate>(selfRef<LoginFormViewController>()));
    box->addSubview(field);
    makeConstraints(field, [&](ConstraintMaker& make) {
        make.left().equalTo(box).offset(10);
        make.right().equalTo(box).offset(-10);
        make.top().equalTo(box).offset(10);
        make.height().equalTo(24);
    });
    return field;
}

// Makes the small button that runs the given member on a tap. It starts hidden, and the editing
// callbacks show and hide it. Call it after makeField: the field reaches to 10 points from the
// box's right edge and overlaps the button, which must lie on top to receive the tap.
Ref<UIButton> LoginFormViewController::makeClearButton(const Ref<UIView>& box,
                                                       void (LoginFormViewController::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    LoginScreenParts::showButtonImageNamed(button, "lg_cancel_normal.png");
    button->setAccessibilityLabel("清除");
    button->setHidden(true);
    box->addSubview(button);
    makeConstraints(button, [&](ConstraintMaker& make) {
        // With a distance of 17, the button's own width, it ends flush with the box: in a box 280
        // wide it spans 263 to 280.
        make.left().equalTo(box->layoutRight()).offset(-style_.clearButtonFromRight);
        make.top().equalTo(box).offset(14);
        make.size().equalTo(CGSize{kClearButtonSize, kClearButtonSize});
    });
    onTouchUp<LoginFormViewController>(button, selfRef<LoginFormViewController>(),
                                       [action](LoginFormViewController& self) { (self.*action)(); });
    return button;
}

// The order of the steps matters. The base call provides the root view that all later steps attach
// to, the boxes must exist before the subclass builds around them, and the HUD comes last so that
// it starts above the other views.
void LoginFormViewController::loadView() {
    UIViewController::loadView();
    accountBox_ = makeInputBox(style_.accountBoxFromBottom);
    username_tf_ = makeField(accountBox_, style_.accountPlaceholder);
    username_tf_->setReturnKeyType(UIReturnKeyType::Next);
    username_cancel_bt_ = makeClearButton(accountBox_, &LoginFormViewController::clearUserName);

    passwordBox_ = makeInputBox(style_.passwordBoxFromBottom);
    password_tf_ = makeField(passwordBox_, "密码");
    password_tf_->setReturnKeyType(UIReturnKeyType::Go);
    password_cancel_bt_ = makeClearButton(passwordBox_, &LoginFormViewController::clearPassword);
    if (style_.styledFields) {
        username_tf_->setKeyboardType(UIKeyboardType::ASCIICapable);
        password_tf_->setSecureTextEntry(true);
    }

    // Called from here and not from the constructor, where a virtual call would not reach the
    // subclass's override.
    buildLoginButton();
    initView();
    initCustomViews();
}

// Sets loginButton_, which the password field's return key also passes to loginAction, so a
// subclass is expected to call this from buildLoginButton.
void LoginFormViewController::addLoginButton(CGFloat fromBottom, std::uint32_t borderColor) {
    auto root = view();
    loginButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    loginButton_->setTitle("登录", UIControlStateNormal);
    loginButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    loginButton_->setBackgroundColor(color(0x265999));
    loginButton_->layer()->setBorderWidth(1);
    loginButton_->layer()->setBorderColor(color(borderColor));
    root->addSubview(loginButton_);
    makeConstraints(loginButton_, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(20);
        make.right().equalTo(root).offset(-20);
        make.top().equalTo(root->layoutBottom()).offset(-fromBottom);
        make.height().equalTo(50);
    });
    onTouchUp<LoginFormViewController>(loginButton_, selfRef<LoginFormViewController>(),
                                       [](LoginFormViewController& self) { self.loginAction(self.loginButton()); });
}

void LoginFormViewController::initView() {
    auto root = view();
    // There is no navigation controller when the screen is shown outside a navigation stack; the
    // bar is then left alone.
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(true);
        nav->navigationBar()->setTintColor(color(0x272b36));
    }
    if (style_.backgroundImage) {
        backgroundImageView_ = LoginScreenParts::makeBackgroundImageView();
        // Index 0 puts the picture behind the boxes and the button, although they were added
        // earlier.
        root->insertSubview(backgroundImageView_, 0);
        makeConstraints(backgroundImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    }

    auto back = LoginScreenParts::addBackButton(root);
    onTouchUp<LoginFormViewController>(back, selfRef<LoginFormViewController>(),
                                       [](LoginFormViewController& self) { self.backAction(); });

    Weak<LoginFormViewController> weak = selfRef<LoginFormViewController>();
    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapView();
    });
    root->addGestureRecognizer(tap);
}

void LoginFormViewController::initCustomViews() {
    auto root = view();
    mTipProgressStatus_ = New<ProgressHUD>(root->bounds());
    // The bounds taken while the view loads may not be the final ones; the flexible mask makes the
    // HUD follow later size changes.
    mTipProgressStatus_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    mTipProgressStatus_->setLabelText("稍等...");
    mTipProgressStatus_->label()->setFont(UIFont::systemFontOfSize(15));
    // The HUD lets touches through to the screen.
    mTipProgressStatus_->setUserInteractionEnabled(false);
    root->addSubview(mTipProgressStatus_);
}

// Subscribes once per loaded view. The observers stay registered while the screen is covered by
// another one and are removed in the destructor.
void LoginFormViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    Weak<LoginFormViewController> weak = selfRef<LoginFormViewController>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, LoginNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->loginSucess(note);
    });
    center.addObserver(this, LoginFailNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->loginFail(note);
    });
}

void LoginFormViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // The bar is shared by the whole navigation stack, so another screen may have shown it since
    // initView hid it.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}

void LoginFormViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    // Hides the HUD but keeps it, as the screen may appear again and need it for another login.
    hideTipStatus();
    resignFields();
}

void LoginFormViewController::loginSucess(const NSNotification&) {
    hideTipStatus();
    // Drops whichever delegate is set on the shared login object, since the sign-in is over,
    // before the screens above the first one are popped.
    ZKLogin::sharedZKLogin()->setLoginDelegate({});
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(false);
}

void LoginFormViewController::backAction() {
    // Removes the HUD for good, so it is not seen during the animated pop. The later hideTipStatus
    // from viewWillDisappear then finds null and does nothing.
    clearTipStatus();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void LoginFormViewController::resignFields() {
    // The checks cover a call made before loadView has created the fields.
    if (username_tf_) username_tf_->resignFirstResponder();
    if (password_tf_) password_tf_->resignFirstResponder();
}

void LoginFormViewController::tapView() { resignFields(); }

// Only the text changes; the field keeps the keyboard, so its clear button stays visible until
// editing ends.
void LoginFormViewController::clearUserName() { username_tf_->setText(""); }

void LoginFormViewController::clearPassword() { password_tf_->setText(""); }

void LoginFormViewController::clickInputArea(std::int64_t senderTag) {
    (senderTag != 0 ? password_tf_ : username_tf_)->becomeFirstResponder();
}

void LoginFormViewController::cancelInput(std::int64_t senderTag) {
    (senderTag != 0 ? password_tf_ : username_tf_)->setText("");
}

void LoginFormViewController::showTipStatus() {
    if (!mTipProgressStatus_) return;
    // Views added or raised after loadView could cover the HUD, so it is brought forward each time
    // it is shown.
    if (auto parent = mTipProgressStatus_->superview()) parent->bringSubviewToFront(mTipProgressStatus_);
    mTipProgressStatus_->show(true);
}

void LoginFormViewController::hideTipStatus() {
    if (mTipProgressStatus_) mTipProgressStatus_->hide(true);
}

// After this, showTipStatus and hideTipStatus do nothing, because only loadView creates a HUD. A
// second call returns at once, which lets both backAction and the destructor use it.
void LoginFormViewController::clearTipStatus() {
    if (!mTipProgressStatus_) return;
    mTipProgressStatus_->removeFromSuperview();
    mTipProgressStatus_ = nullptr;
}

// Tells the fields apart by address. Return in the account field moves on to the password field;
// in the password field it starts the same loginAction as a tap on the button, including the
// subclass's checks.
bool LoginFormViewController::textFieldShouldReturn(UITextField& textField) {
    if (&textField == username_tf_.get()) {
        password_tf_->becomeFirstResponder();
    } else if (&textField == password_tf_.get()) {
        loginAction(loginButton_);
    }
    return true;
}

void LoginFormViewController::textFieldDidBeginEditing(UITextField& textField) {
    if (&textField == username_tf_.get()) username_cancel_bt_->setHidden(false);
    if (&textField == password_tf_.get()) password_cancel_bt_->setHidden(false);
}

// Hides both buttons without asking which field ended. When focus moves between the fields, this
// relies on the old field's end arriving before the new field's begin, which then shows the right
// button again.
void LoginFormViewController::textFieldDidEndEditing(UITextField&) {
    username_cancel_bt_->setHidden(true);
    password_cancel_bt_->setHidden(true);
}
