/*
 * Shows the code picture, takes the typed code and passes it to ZKLogin, whose delegate the screen
 * becomes in viewDidLoad. The presenting screen stores the first picture beforehand and
 * viewWillAppear draws it; later pictures arrive through showPicture. isManualChange_ connects the
 * two directions: changeVerificationCode sets it before asking for a picture, and showPicture
 * reads and resets it to decide whether the wrong-code tip is due. A finished login is noticed
 * through LoginNotification, not through the delegate, and returns to the root of the navigation
 * stack. Both ways out, goBack and loginSucess, clear the delegate.
 */
#include "screens/VerificationCodeViewController.h"

#include "core/NSNotificationCenter.h"
#include "login/ZKLogin.h"
#include "screens/LoginScreenParts.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

using LoginScreenParts::color;

namespace {
constexpr CGFloat kVerificationSideMargin = 20;

// Gives the shared look of the change and confirm buttons; the caller still has to add the button
// to a view, constrain it and bind an action.
Ref<UIButton> makeTextButton(const std::string& title) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(color(0x265999));
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(color(0x283a52));
    return button;
}
}  // namespace

VerificationCodeViewController::~VerificationCodeViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

// Builds the whole view tree in code. Each view is added to its parent before its constraints are
// made, and views that others are aligned to come first: the picture before the change button and
// the input box, the box before the tip and the confirm button.
void VerificationCodeViewController::loadView() {
    UIViewController::loadView();
    auto root = view();
    root->setBackgroundColor(color(0x16212f));
    Weak<VerificationCodeViewController> weak = selfRef<VerificationCodeViewController>();
    // Connects a button to a member function through a weak reference; a handler owning the screen
    // would form a cycle, since the screen owns the buttons through its view.
    auto bind = [&](const Ref<UIButton>& button, void (VerificationCodeViewController::*action)()) {
        button->addTarget(selfRef<VerificationCodeViewController>(), [weak, action](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) ((*self).*action)();
        }, UIControlEventTouchUpInside);
    };

    auto back = LoginScreenParts::addBackButton(root);
    bind(back, &VerificationCodeViewController::goBack);

    auto title = New<UILabel>();
    title->setText("请输入验证码");
    title->setFont(UIFont::systemFontOfSize(18));
    title->setTextColor(UIColor::whiteColor());
    root->addSubview(title);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.centerX().equalTo(root);
        // Centred on the back button instead of at a fixed offset, so the two stay level if the
        // button moves.
        make.centerY().equalTo(back);
    });

    verificationCodeImageView_ = New<UIImageView>();
    verificationCodeImageView_->setBackgroundColor(UIColor::whiteColor());
    // Needed for the tap recognizer attached in viewDidLoad; UIKit image views ignore touches by
    // default.
    verificationCodeImageView_->setUserInteractionEnabled(true);
    verificationCodeImageView_->setAccessibilityIdentifier("verificationCode");
    root->addSubview(verificationCodeImageView_);
    makeConstraints(verificationCodeImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(kVerificationSideMargin);
        make.top().equalTo(root).offset(90);
        make.size().equalTo(CGSize{130, 53});
    });

    auto change = makeTextButton("换一张");
    root->addSubview(change);
    makeConstraints(change, [&](ConstraintMaker& make) {
        // The picture has a fixed width and this button fills the rest of the row. On a root 375
        // wide the picture spans 20 to 150 and the button 165 to 355.
        make.left().equalTo(verificationCodeImageView_->layoutRight()).offset(15);
        make.right().equalTo(root).offset(-kVerificationSideMargin);
        make.centerY().equalTo(verificationCodeImageView_);
        make.height().equalTo(40);
    });
    bind(change, &VerificationCodeViewController::changeVerificationCodeButton);

    auto box = New<UIView>();
    box->setBackgroundColor(UIColor::whiteColor());
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(color(0x768faf));
    root->addSubview(box);
    makeConstraints(box, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(kVerificationSideMargin);
        make.right().equalTo(root).offset(-kVerificationSideMargin);
        make.top().equalTo(verificationCodeImageView_->layoutBottom()).offset(20);
        make.height().equalTo(45);
    });
    verificationCodeTextField_ = New<UITextField>();
    verificationCodeTextField_->setPlaceholder("验证码");
    verificationCodeTextField_->setFont(UIFont::systemFontOfSize(20));
    verificationCodeTextField_->setTextColor(color(0x89a9d1));
    verificationCodeTextField_->setKeyboardType(UIKeyboardType::ASCIICapable);
    verificationCodeTextField_->setReturnKeyType(UIReturnKeyType::Done);
    // Makes the Done key reach textFieldShouldReturn below.
    verificationCodeTextField_->setDelegate(Weak<UITextFieldDelegate>(selfRef<VerificationCodeViewController>()));
    box->addSubview(verificationCodeTextField_);
    makeConstraints(verificationCodeTextField_, [&](ConstraintMaker& make) {
        make.left().equalTo(box).offset(10);
        // Leaves room for the clear button, which covers the strip from 22 to 5 points before the
        // box's right edge; the text therefore stops 15 points short of it.
        make.right().equalTo(box).offset(-37);
        make.top().equalTo(box).offset(10);
        make.height().equalTo(24);
    });
    auto clearButton = UIButton::buttonWithType(UIButtonType::Custom);
    LoginScreenParts::showButtonImageNamed(clearButton, "lg_cancel_normal.png");
    clearButton->setAccessibilityIdentifier("clearCode");
    clearButton->setAccessibilityLabel("清除");
    box->addSubview(clearButton);
    makeConstraints(clearButton, [&](ConstraintMaker& make) {
        make.right().equalTo(box).offset(-5);
        // Centres the button vertically: 14 above, 17 of its own height and 14 below make up the
        // box's 45.
        make.top().equalTo(box).offset(14);
        make.size().equalTo(CGSize{17, 17});
    });
    bind(clearButton, &VerificationCodeViewController::clear);

    tipInputWrongLabel_ = New<UILabel>();
    tipInputWrongLabel_->setText("验证码错误，请重新输入");
    tipInputWrongLabel_->setFont(UIFont::systemFontOfSize(14));
    tipInputWrongLabel_->setTextColor(color(0xff5a5a));
    // The tip exists from the start but hidden; showPicture reveals it and login() hides it again.
    tipInputWrongLabel_->setHidden(true);
    root->addSubview(tipInputWrongLabel_);
    makeConstraints(tipInputWrongLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(box);
        make.top().equalTo(box->layoutBottom()).offset(8);
    });

    auto confirm = makeTextButton("确定");
    root->addSubview(confirm);
    makeConstraints(confirm, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(kVerificationSideMargin);
        make.right().equalTo(root).offset(-kVerificationSideMargin);
        // Measured from the box and not from the tip, so the button stays put when the tip appears
        // in the gap between them.
        make.top().equalTo(box->layoutBottom()).offset(40);
        make.height().equalTo(50);
    });
    bind(confirm, &VerificationCodeViewController::login);
}

void VerificationCodeViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    isManualChange_ = false;
    // Takes the delegate role over from the screen that started the login, so the pictures that
    // follow arrive here and do not push a second picture-code screen.
    ZKLogin::sharedZKLogin()->setLoginDelegate(Weak<ZKLoginDelegate>(selfRef<VerificationCodeViewController>()));
    Weak<VerificationCodeViewController> weak = selfRef<VerificationCodeViewController>();
    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->changeVerificationCode();
    });
    tap->setDelegate(Weak<UIGestureRecognizerDelegate>(selfRef<VerificationCodeViewController>()));
    // Relies on loadView having created the image view, which UIKit's order guarantees: loadView
    // runs before viewDidLoad.
    verificationCodeImageView_->addGestureRecognizer(tap);
    NSNotificationCenter::defaultCenter().addObserver(this, LoginNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->loginSucess(note);
    });
}

void VerificationCodeViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Draws the picture stored before the push. The image view does not exist until the view is
    // loaded, so the setter only keeps the bytes.
    resetVerificationCodeImageView();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void VerificationCodeViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    // Hidden on the way out as well, so the bar does not appear during the move to the next
    // screen.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void VerificationCodeViewController::showPictureData(const Bytes& data) {
    verificationCodeImageView_->setImage(UIImage::imageWithData(data));
    // When the bytes do not decode, the view gets a label in place of a picture; a later good
    // picture removes it.
    verificationCodeImageView_->setMissingImageName(verificationCodeImageView_->image() ? "" : "验证码");
}

void VerificationCodeViewController::resetVerificationCodeImageView() {
    if (!verificationCodeData_.empty()) showPictureData(verificationCodeData_);
}

void VerificationCodeViewController::login() {
    // Clears the verdict on the previous code, so a visible tip refers to the code sent last.
    tipInputWrongLabel_->setHidden(true);
    ZKLogin::sharedZKLogin()->checkPicture(verificationCodeTextField_->text());
}

void VerificationCodeViewController::clear() { verificationCodeTextField_->setText(""); }

void VerificationCodeViewController::changeVerificationCode() {
    // Has to be set before the request: an answer delivered during the call would otherwise be
    // taken for a rejected code.
    isManualChange_ = true;
    ZKLogin::sharedZKLogin()->changePicture();
}

void VerificationCodeViewController::changeVerificationCodeButton() { changeVerificationCode(); }

void VerificationCodeViewController::goBack() {
    // Later answers must not reach a screen that is being left. The account screen sets itself as
    // delegate again at its next attempt.
    ZKLogin::sharedZKLogin()->setLoginDelegate({});
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void VerificationCodeViewController::loginSucess(const NSNotification&) {
    ZKLogin::sharedZKLogin()->setLoginDelegate({});
    // Goes to the root and not one step back, which also removes the account screen underneath.
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

// Return only puts the keyboard away; the code is sent by the confirm button.
bool VerificationCodeViewController::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void VerificationCodeViewController::showPicture(const Bytes& picData, const std::string&) {
    // A picture nobody asked for answers a rejected code.
    if (!isManualChange_) tipInputWrongLabel_->setHidden(false);
    // The flag covers one picture. After a tap on the picture it is true, so the new picture comes
    // without the tip and resets it; if the next typed code is then answered by another picture,
    // the flag is false and the tip shows.
    isManualChange_ = false;
    // Stored as well as drawn, so that viewWillAppear redraws the newest picture and not the first
    // one.
    verificationCodeData_ = picData;
    showPictureData(picData);
}

// Left empty because leaving the screen is driven by LoginNotification, handled in loginSucess.
void VerificationCodeViewController::onLoginSuccess(const Ref<XloginUserInfo>&) {}
