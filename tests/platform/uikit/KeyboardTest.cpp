// The keyboard's notifications: order, timing on the virtual clock, frames
// and the height of input and accessory views.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIScreen.h"

namespace {

using Events = std::vector<std::string>;

class KeyboardTest : public ::testing::Test {
protected:
    Ref<UIViewController> root = New<UIViewController>();
    Ref<UIWindow> window = showInWindow(root);
    EventLog log = makeLog();
    Ref<UITextField> field = New<UITextField>(CGRect{20, 100, 200, 30});
    NotificationRecorder notes{
        log,
        {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
         UIKeyboardDidHideNotification, UIKeyboardWillChangeFrameNotification,
         UIKeyboardDidChangeFrameNotification}};

    void SetUp() override { root->view()->addSubview(field); }
    CGFloat screenHeight() const { return UIScreen::mainScreen()->bounds().size.height; }
};

TEST_F(KeyboardTest, ShowAndHidePostWillAtOnceAndDidAfterTheAnimation) {
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillShow"}));
    RunLoop::main().advance(UIKeyboard::kAnimationDuration - 0.01);
    EXPECT_TRUE(log->empty());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(drain(log), (Events{"KeyboardDidChangeFrame", "KeyboardDidShow"}));

    const Value& info = notes.userInfos.at(1);
    CGRect begin = UIKeyboard::rectFromUserInfo(info, UIKeyboardFrameBeginUserInfoKey);
    CGRect end = UIKeyboard::rectFromUserInfo(info, UIKeyboardFrameEndUserInfoKey);
    EXPECT_EQ(begin, (CGRect{0, screenHeight(), 375, UIKeyboard::kHeight}));
    EXPECT_EQ(end, (CGRect{0, screenHeight() - 216, 375, 216}));
    EXPECT_DOUBLE_EQ(info[UIKeyboardAnimationDurationUserInfoKey].get<double>(), 0.25);
    EXPECT_TRUE(info.contains(UIKeyboardAnimationCurveUserInfoKey));
    EXPECT_EQ(UIKeyboard::frame(), end);

    notes.userInfos.clear();
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillHide"}));
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_EQ(UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameEndUserInfoKey), begin);
    RunLoop::main().advance(UIKeyboard::kAnimationDuration);
    EXPECT_EQ(drain(log), (Events{"KeyboardDidChangeFrame", "KeyboardDidHide"}));
}

TEST_F(KeyboardTest, HidingBeforeTheShowEndsDropsDidShow) {
    ASSERT_TRUE(field->becomeFirstResponder());
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(field->resignFirstResponder());
    RunLoop::main().advance(1);
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillShow", "KeyboardWillChangeFrame",
                                  "KeyboardWillHide", "KeyboardDidChangeFrame", "KeyboardDidHide"}));
}

TEST_F(KeyboardTest, InputAndAccessoryViewsSetTheKeyboardHeight) {
    field->setInputView(New<UIView>(CGRect{0, 0, 375, 260}));
    field->setInputAccessoryView(New<UIView>(CGRect{0, 0, 375, 44}));
    ASSERT_TRUE(field->becomeFirstResponder());
    CGRect end = UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameEndUserInfoKey);
    EXPECT_DOUBLE_EQ(end.size.height, 304);
    EXPECT_DOUBLE_EQ(end.minY(), screenHeight() - 304);

    auto plain = New<UITextField>(CGRect{20, 200, 200, 30});
    root->view()->addSubview(plain);
    notes.userInfos.clear();
    drain(log);
    ASSERT_TRUE(plain->becomeFirstResponder());
    EXPECT_EQ(drain(log), (Events{"KeyboardWillChangeFrame", "KeyboardWillShow"})) << "no hide in between";
    EXPECT_EQ(UIKeyboard::rectFromUserInfo(notes.userInfos.at(1), UIKeyboardFrameBeginUserInfoKey), end);
    EXPECT_DOUBLE_EQ(UIKeyboard::frame().size.height, 216);
}

TEST_F(KeyboardTest, ADeadInputTakesTheKeyboardDown) {
    ASSERT_TRUE(field->becomeFirstResponder());
    field->removeFromSuperview();
    field.reset();
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_EQ(UIKeyboard::rectFromUserInfo(Value(), UIKeyboardFrameEndUserInfoKey), CGRect());
}

}  // namespace
