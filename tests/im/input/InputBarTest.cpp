// The chat input bar in the key window: heights, panels and their states,
// following the keyboard, sending with its checks, drafts per peer, the
// downward drag, and attaching/detaching with the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "99_im/input/EKEmojiKeyboardView.h"
#include "99_im/input/OVIPlaceHolderTextView.h"
#include "99_im/input/OVMessageInputView.h"
#include "99_im/input/OVMessageInputViewDelegate.h"
#include "99_im/input/OVMessageInputView_Add.h"
#include "99_im/input/OVMessageInputView_Voice.h"
#include "platform/uikit/ControllerTestSupport.h"
#include "support/TestEnvironment.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Stands in for the conversation screen and stores what the bar reports, one list per kind of
// call. The heights list grows over a whole test, so tests look at its last entry or compare its
// size.
struct InputBarOwner : OVMessageInputViewDelegate {
    std::vector<std::string> texts;
    std::vector<int> indexes;
    std::vector<double> heights;
    std::vector<std::pair<std::string, double>> voices;
    void messageInputViewSendText(OVMessageInputView&, const std::string& text) override { texts.push_back(text); }
    void messageInputViewAddIndexClicked(OVMessageInputView&, int index) override { indexes.push_back(index); }
    void messageInputViewHeightToBottomChenged(OVMessageInputView&, double height) override {
        heights.push_back(height);
    }
    void messageInputViewSendVoice(OVMessageInputView&, const std::string& path, double duration) override {
        voices.emplace_back(path, duration);
    }
};

class InputBarTest : public ::testing::Test {
protected:
    // Drafts sit in a static table that outlives a bar, so one test's drafts would otherwise turn
    // up in the next.
    void SetUp() override { OVMessageInputView::draftTable().clear(); }

    // A shown conversation's bar: always shown, resting at the bottom.
    Ref<OVMessageInputView> shownBar() {
        window = New<UIWindow>();
        window->makeKeyAndVisible();
        // The placeholder is passed by address, since a null pointer asks for the default text.
        std::string placeHolder = OVMessageInputView::kPrivatePlaceHolder;
        auto bar = OVMessageInputView::messageInputViewWithPlaceHolder(&placeHolder);
        bar->setIsAlwaysShow(true);
        // The fixture owns the owner, so replacing it here also cuts a bar from an earlier call
        // off from its lists.
        owner = std::make_shared<InputBarOwner>();
        bar->setDelegate(owner);
        bar->prepareToShow();
        // The bar moves in with an animation; 0.3 seconds is the wait these tests use before they
        // read a frame.
        driver.wait(0.3);
        return bar;
    }
    // Read anew on each call, because one test changes the screen size.
    static double H() { return UIScreen::mainScreen()->bounds().size.height; }
    static std::string imageName(const Ref<UIButton>& button) {
        auto image = button->imageForState(UIControlStateNormal);
        return image ? image->name() : std::string("(none)");
    }
    // Taps the box first, as typing needs the focus. An empty text is useful too: it just opens
    // the keyboard.
    void typeLine(const Ref<OVMessageInputView>& bar, const std::string& text) {
        driver.tap(bar->inputTextView());
        driver.wait(0.3);
        driver.typeText(text);
    }

    Ref<UIWindow> window;
    std::shared_ptr<InputBarOwner> owner;
    UITestDriver driver;
};

TEST_F(InputBarTest, NewBarSitsBelowTheScreenWithItsLayout) {
    // Not shown yet, so the bar and its three panels are parked just below the 667-point screen.
    auto bar = OVMessageInputView::messageInputViewWithPlaceHolder(nullptr);
    EXPECT_EQ(bar->frame(), (CGRect{0, 667, 375, 50}));
    EXPECT_EQ(bar->placeHolder(), "说点什么吧...");
    EXPECT_EQ(bar->inputTextView()->placeholder(), "说点什么吧...");
    // Buttons of 35 are centred in the 50-point bar, (50 - 35) / 2 = 7.5. The right pair ends 7.5
    // before the edge: 375 - 7.5 - 35 = 332.5, and 297.5 beside it. The text box starts at 7 + 35
    // + 7 = 49 and leaves 7 points above and below, hence 36.
    EXPECT_EQ(bar->voiceButton()->frame(), (CGRect{7, 7.5, 35, 35}));
    EXPECT_EQ(bar->emotionButton()->frame(), (CGRect{297.5, 7.5, 35, 35}));
    EXPECT_EQ(bar->addButton()->frame(), (CGRect{332.5, 7.5, 35, 35}));
    EXPECT_EQ(bar->contentView()->frame(), (CGRect{49, 7, 241, 36}));
    EXPECT_EQ(bar->inputTextView()->frame().size.width, 241);
    EXPECT_TRUE(bar->arrowKeyboardButton()->isHidden());
    EXPECT_EQ(imageName(bar->voiceButton()), "OrvynChat.bundle/keyboard_voice");
    EXPECT_EQ(bar->emojiKeyboardView()->frame(), (CGRect{0, 667, 375, 216}));
    EXPECT_EQ(bar->addKeyboardView()->frame(), (CGRect{0, 667, 375, 216}));
    EXPECT_EQ(bar->voiceKeyboardView()->frame(), (CGRect{0, 667, 375, 216}));
    EXPECT_EQ(bar->inputState(), 0);
}

TEST_F(InputBarTest, PlaceholderShowsWhileTheTextIsEmpty) {
    auto bar = shownBar();
    auto textView = bar->inputTextView();
    // The label can be reached by tag as well as by its accessor, and both must lead to the same
    // object.
    auto label = std::dynamic_pointer_cast<UILabel>(textView->viewWithTag(OVIPlaceHolderTextView::kPlaceholderTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label, textView->placeHolderLabel());
    EXPECT_EQ(label->text(), "请输入私信内容");
    EXPECT_EQ(label->alpha(), 1);
    // Inside the text's inset, widened to 8 at both sides: 5 more at the left.
    EXPECT_EQ(textView->textContainerInset().left, 8);
    EXPECT_EQ(label->frame().origin.x, 13);
    EXPECT_EQ(label->frame().origin.y, 8);
    // The text width less 13 points at both sides.
    EXPECT_EQ(label->frame().size.width, 241 - 26);
    typeLine(bar, "有字");
    // The label fades and is not removed, so its alpha is read after a wait.
    driver.wait(0.3);
    EXPECT_EQ(label->alpha(), 0);
    driver.deleteBackward(2);
    driver.wait(0.3);
    EXPECT_EQ(label->alpha(), 1);
    // Changing the text updates the existing label as well as the bar's own value.
    bar->setPlaceHolder("换一句");
    EXPECT_EQ(label->text(), "换一句");
    EXPECT_EQ(bar->placeHolder(), "换一句");
}

TEST_F(InputBarTest, HeightGrowsWithTheTextUpToTheScreensLimit) {
    struct Case {
        CGFloat width, height, scale;
        double limit;
    };
    // The limits follow no single proportion: a height of 736 gives 368, exactly half, while the
    // taller 812 gives only 140. A new screen size therefore needs its own expected value.
    const Case cases[] = {{320, 568, 2, 230}, {375, 667, 2, 290}, {414, 736, 3, 368}, {375, 812, 3, 140}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        // Has to come before the bar is built, since the bar's frame is derived from the screen.
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, c.width, c.height});
        UIScreen::mainScreen()->setScale(c.scale);
        EXPECT_EQ(OVMessageInputView::maxHeightForScreen(), c.limit);
        auto bar = shownBar();
        EXPECT_EQ(bar->frame().size.height, 50);
        EXPECT_EQ(bar->frame().origin.y, c.height - 50);
        typeLine(bar, "一行");
        EXPECT_EQ(bar->frame().size.height, 50);
        std::string longText;
        // 40 phrases of 8 characters are long enough to pass the limit on each of these screens.
        for (int i = 0; i < 40; ++i) longText += "很长的一行文字，";
        driver.pasteText(longText);
        // Pasted text far beyond the limit must give exactly the limit, so the bar stops growing
        // there.
        EXPECT_EQ(bar->frame().size.height, c.limit);
        // The bottom edge stays on the keyboard.
        EXPECT_EQ(bar->frame().maxY(), c.height - 216);
        // The last line stays in view: the box scrolls inside.
        EXPECT_GT(bar->contentView()->contentSize().height, c.limit - 14);
        // Closes the keyboard and takes the bar out of its window before the next round builds
        // another.
        bar->prepareToDismiss();
        driver.wait(0.3);
    }
}

TEST_F(InputBarTest, VoiceStateKeepsTheBarAtFiftyWhateverTheText) {
    auto bar = shownBar();
    typeLine(bar, "第一行");
    // Three line breaks after the first line make four lines, enough to raise the bar above 50.
    driver.pasteText("\n第二行\n第三行\n第四行");
    const double tall = bar->frame().size.height;
    EXPECT_GT(tall, 50);
    driver.tap(bar->voiceButton());
    driver.wait(0.3);
    // State 3 is the voice panel. The text stays in the hidden box, but its height no longer
    // counts.
    EXPECT_EQ(bar->inputState(), 3);
    EXPECT_EQ(bar->frame().size.height, 50);
    // The panel is 216 high like the keyboard, so the bar lands at 667 - 216 - 50 = 401.
    EXPECT_EQ(bar->frame().origin.y, H() - 216 - 50);
    EXPECT_TRUE(bar->contentView()->isHidden());
    EXPECT_FALSE(bar->arrowKeyboardButton()->isHidden());
    EXPECT_EQ(bar->arrowKeyboardButton()->center(), (CGPoint{187.5, 25}));
    EXPECT_EQ(imageName(bar->voiceButton()), "OrvynChat.bundle/keyboard_keyboard");
    // Back to the text: the height follows the text again.
    driver.tap(bar->voiceButton());
    driver.wait(0.3);
    EXPECT_EQ(bar->inputState(), 0);
    // Exactly the old height, which shows that the text was kept while the voice panel was open.
    EXPECT_EQ(bar->frame().size.height, tall);
}

TEST_F(InputBarTest, ButtonsOpenTheirPanelsAndSwapThem) {
    auto bar = shownBar();
    struct Step {
        const char* button;
        int state;
        const char* voice;
        const char* emotion;
        const char* add;
        const char* openPanel;
    };
    // The rows depend on each other, as every step starts from the panel the previous one left
    // open. States are 0 for text, 1 for emoticons, 2 for add and 3 for voice. The button of the
    // open panel shows the keyboard picture, and the other two show their own.
    const Step steps[] = {
        {"emotion", 1, "keyboard_voice", "keyboard_keyboard", "keyboard_add", "emotion"},
        {"add", 2, "keyboard_voice", "keyboard_emotion", "keyboard_keyboard", "add"},
        {"voice", 3, "keyboard_keyboard", "keyboard_emotion", "keyboard_add", "voice"},
        {"emotion", 1, "keyboard_voice", "keyboard_keyboard", "keyboard_add", "emotion"},
        // The open panel's button again: the system keyboard comes back.
        {"emotion", 0, "keyboard_voice", "keyboard_emotion", "keyboard_add", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " -> " + std::to_string(step.state));
        const std::string b = step.button;
        driver.tap(b == "emotion" ? bar->emotionButton() : b == "add" ? bar->addButton() : bar->voiceButton());
        driver.wait(0.3);
        EXPECT_EQ(bar->inputState(), step.state);
        EXPECT_EQ(imageName(bar->voiceButton()), std::string("OrvynChat.bundle/") + step.voice);
        EXPECT_EQ(imageName(bar->emotionButton()), std::string("OrvynChat.bundle/") + step.emotion);
        EXPECT_EQ(imageName(bar->addButton()), std::string("OrvynChat.bundle/") + step.add);
        const std::string open = step.openPanel;
        // A closed panel is moved back below the screen, so at most one of the three stands at H()
        // - 216.
        EXPECT_EQ(bar->emojiKeyboardView()->frame().origin.y, open == "emotion" ? H() - 216 : H());
        EXPECT_EQ(bar->addKeyboardView()->frame().origin.y, open == "add" ? H() - 216 : H());
        EXPECT_EQ(bar->voiceKeyboardView()->frame().origin.y, open == "voice" ? H() - 216 : H());
        // Panel or keyboard: the bar stays 216 points above the bottom.
        EXPECT_EQ(bar->frame().origin.y, H() - 216 - bar->frame().size.height);
        // The text box has the focus only while the system keyboard is up. The bar as a whole
        // still counts as active with a panel open, which the next check reads.
        EXPECT_EQ(bar->inputTextView()->isFirstResponder(), step.state == 0);
        EXPECT_EQ(bar->isCustomFirstResponder(), true);
    }
    // The reported height runs from the screen's bottom to the bar's top: 216 + 50.
    EXPECT_EQ(owner->heights.back(), 266);
}

TEST_F(InputBarTest, ClosingPutsTheBarBackAtTheBottom) {
    auto bar = shownBar();
    // Returns whether there was anything to close; a resting bar gives false.
    EXPECT_FALSE(bar->isAndResignFirstResponder());
    driver.tap(bar->addButton());
    driver.wait(0.3);
    // The answer is immediate while the slide is still to come, so state and frames are only right
    // after the wait.
    EXPECT_TRUE(bar->isAndResignFirstResponder());
    // The state changes when the slide ends.
    EXPECT_EQ(bar->inputState(), 2);
    driver.wait(0.3);
    EXPECT_EQ(bar->inputState(), 0);
    EXPECT_EQ(bar->frame().origin.y, H() - 50);
    EXPECT_EQ(bar->addKeyboardView()->frame().origin.y, H());
    EXPECT_FALSE(bar->isCustomFirstResponder());

    // The same closing call, now with the system keyboard open instead of a panel.
    typeLine(bar, "x");
    EXPECT_EQ(bar->frame().origin.y, H() - 216 - 50);
    EXPECT_TRUE(bar->isAndResignFirstResponder());
    driver.wait(0.3);
    EXPECT_EQ(bar->frame().origin.y, H() - 50);
    EXPECT_FALSE(bar->inputTextView()->isFirstResponder());

    // A tap on the text while a panel is open brings the keyboard.
    driver.tap(bar->emotionButton());
    driver.wait(0.3);
    driver.tap(bar->inputTextView());
    driver.wait(0.3);
    EXPECT_EQ(bar->inputState(), 0);
    EXPECT_TRUE(bar->inputTextView()->isFirstResponder());
    EXPECT_EQ(bar->emojiKeyboardView()->frame().origin.y, H());
    EXPECT_EQ(bar->frame().origin.y, H() - 216 - 50);
    // False because the text box already has the focus and there is nothing to open.
    EXPECT_FALSE(bar->notAndBecomeFirstResponder());
}

TEST_F(InputBarTest, AddPanelItemsReachTheOwner) {
    auto bar = shownBar();
    // Detached first, so that the next call has to attach the bar and open the add panel in one
    // go.
    bar->prepareToDismiss();
    driver.wait(0.3);
    bar->prepareToShowAddItems();
    driver.wait(0.3);
    EXPECT_EQ(bar->inputState(), 2);
    EXPECT_EQ(bar->frame().origin.y, H() - 216 - 50);
    EXPECT_TRUE(driver.tapText("红包"));
    EXPECT_TRUE(driver.tapText("照片"));
    // The panel's own indexes arrive unchanged, 3 for the first caption and 0 for the second.
    EXPECT_EQ(owner->indexes, (std::vector<int>{3, 0}));
}

TEST_F(InputBarTest, ReturnSendsWithTheChecks) {
    auto bar = shownBar();
    struct Case {
        std::string text;
        bool sent;
        bool alert;
        bool kept;
    };
    const std::string u3000(3000, 'a');
    // One letter above the limit; 3000 itself is still sent.
    const std::string u3001(3001, 'a');
    // 1500 emoji of two UTF-16 units each are 3000 units; one more letter is too many.
    std::string emoji1500;
    for (int i = 0; i < 1500; ++i) emoji1500 += "😀";
    // Blank text is cleared without being sent and without an alert, while spaces around real text
    // are sent as typed. Text that is too long raises the alert and stays in the box, so the user
    // can shorten it. Length is counted in UTF-16 units, so 1500 emoji pass and one more letter
    // does not.
    const Case cases[] = {
        {"你好", true, false, false},        {"  \t ", false, false, false},  {u3000, true, false, false},
        {u3001, false, true, true},           {emoji1500, true, false, false}, {emoji1500 + "a", false, true, true},
        {" 前后空格 ", true, false, false},
    };
    typeLine(bar, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        owner->texts.clear();
        driver.pasteText(c.text);
        // A typed line break is the return key here: it triggers the sending and does not become
        // part of the text.
        driver.typeText("\n");
        EXPECT_EQ(owner->texts.size(), c.sent ? 1u : 0u);
        if (c.sent) { EXPECT_EQ(owner->texts[0], c.text); }
        EXPECT_EQ(driver.isAlertShown(), c.alert);
        if (c.alert) {
            EXPECT_EQ(driver.alertMessage(), "消息长度不能超过3000字符!");
            driver.pressAlertButton("确定");
        }
        EXPECT_EQ(bar->inputTextView()->text(), c.kept ? c.text : "");
        // The refused text must be emptied by hand, or the next paste would be added to it.
        if (c.kept) bar->inputTextView()->setTextAndUpdate("");
    }
}

TEST_F(InputBarTest, ReturnDuringDictationDoesNothing) {
    auto bar = shownBar();
    // The last three bytes are UTF-8 for U+FFFC, the object replacement character. Its presence in
    // the text is what makes return do nothing: no sending, no clearing and no added line break.
    typeLine(bar, "听写中\xEF\xBF\xBC");
    driver.typeText("\n");
    EXPECT_TRUE(owner->texts.empty());
    EXPECT_EQ(bar->inputTextView()->text(), "听写中\xEF\xBF\xBC");
}

TEST_F(InputBarTest, NoOwnerSendsNothingAndClearsTheText) {
    auto bar = shownBar();
    // An empty weak reference behaves like an owner that has gone away: return still clears the
    // box, and the text is not kept for later.
    bar->setDelegate(Weak<OVMessageInputViewDelegate>());
    typeLine(bar, "无人接收");
    driver.typeText("\n");
    EXPECT_EQ(bar->inputTextView()->text(), "");
}

TEST_F(InputBarTest, DraftsArePerPeerAndGoWhenSent) {
    auto bar = shownBar();
    // The peer's number selects the draft, stored under "privateMessage_" plus the number. The
    // peer has to be set before typing, so that the text is filed under the right key.
    bar->setToUid(1001);
    EXPECT_EQ(bar->inputTextView()->placeholder(), "请输入私信内容");
    typeLine(bar, "草稿一");
    // Closing the bar is the moment at which the draft is stored.
    bar->isAndResignFirstResponder();
    driver.wait(0.3);
    EXPECT_EQ(OVMessageInputView::draftTable().at("privateMessage_1001"), "草稿一");

    bar->setToUid(2002);
    // A peer without a draft starts with an empty box, not with the text left by the previous one.
    EXPECT_EQ(bar->inputTextView()->text(), "");
    typeLine(bar, "草稿二");
    bar->isAndResignFirstResponder();
    driver.wait(0.3);
    bar->setToUid(1001);
    EXPECT_EQ(bar->inputTextView()->text(), "草稿一");
    bar->setToUid(2002);
    EXPECT_EQ(bar->inputTextView()->text(), "草稿二");

    // Sending takes the draft away; closing an empty bar stores nothing.
    typeLine(bar, "");
    driver.typeText("\n");
    EXPECT_EQ(owner->texts, (std::vector<std::string>{"草稿二"}));
    bar->isAndResignFirstResponder();
    driver.wait(0.3);
    EXPECT_EQ(OVMessageInputView::draftTable().count("privateMessage_2002"), 0u);
    // Sending to one peer must leave the other peer's draft alone.
    EXPECT_EQ(OVMessageInputView::draftTable().count("privateMessage_1001"), 1u);

    // A text refused as too long keeps its draft.
    bar->setToUid(3003);
    typeLine(bar, "");
    driver.pasteText(std::string(3001, 'x'));
    // Stores the long text as a draft. The length check belongs to sending, not to storing.
    bar->isAndResignFirstResponder();
    driver.wait(0.3);
    EXPECT_TRUE(bar->notAndBecomeFirstResponder());
    driver.wait(0.3);
    driver.typeText("\n");
    EXPECT_TRUE(driver.isAlertShown());
    driver.pressAlertButton("确定");
    EXPECT_EQ(OVMessageInputView::draftTable().at("privateMessage_3003").size(), 3001u);
    // Emptied before the peer changes, so the next part starts from the stored draft alone.
    bar->inputTextView()->setTextAndUpdate("");

    // Emptying the text and closing removes a stored draft.
    bar->setToUid(1001);
    typeLine(bar, "");
    // Three deletions, one for each character of the stored draft.
    driver.deleteBackward(3);
    bar->isAndResignFirstResponder();
    driver.wait(0.3);
    EXPECT_EQ(OVMessageInputView::draftTable().count("privateMessage_1001"), 0u);
}

TEST_F(InputBarTest, DownwardDragBeyondSixtyPointsCloses) {
    const struct {
        // The distance must be exceeded: 60 points leave the panel open and 61 close it.
        double distance;
        bool closes;
    } cases[] = {{60, false}, {61, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        auto bar = shownBar();
        driver.tap(bar->emotionButton());
        driver.wait(0.3);
        const CGPoint start{bar->frame().midX(), bar->frame().midY()};
        std::vector<CGPoint> points;
        // Moves down from the bar's centre in steps of one point, so the last point lies exactly
        // at the given distance.
        for (double dy = 0; dy <= c.distance; dy += 1) points.push_back(CGPoint{start.x, start.y + dy});
        driver.drag(points);
        driver.wait(0.3);
        EXPECT_EQ(bar->inputState(), c.closes ? 0 : 1);
        bar->prepareToDismiss();
        driver.wait(0.3);
    }
}

TEST_F(InputBarTest, AttachingTwiceOrDetachingADetachedBarChangesNothing) {
    auto bar = shownBar();
    bar->prepareToDismiss();
    driver.wait(0.3);
    EXPECT_FALSE(bar->superview());
    EXPECT_FALSE(bar->emojiKeyboardView()->superview());
    // Remembered so that dismissing a bar that is already off the screen can be seen to report no
    // height.
    const auto reported = owner->heights.size();
    bar->prepareToDismiss();
    driver.wait(0.3);
    EXPECT_EQ(owner->heights.size(), reported);

    bar->prepareToShowAddItems();
    driver.wait(0.3);
    // Taken with the add panel open. Showing the bar again must neither move it to the bottom nor
    // reset its state.
    const CGRect frame = bar->frame();
    bar->prepareToShow();
    driver.wait(0.3);
    EXPECT_EQ(bar->frame(), frame);
    EXPECT_EQ(bar->inputState(), 2);
    EXPECT_EQ(bar->superview(), std::static_pointer_cast<UIView>(window));
    const auto& subviews = window->subviews();
    // The bar, then the emoticon, add and voice panels.
    ASSERT_GE(subviews.size(), 4u);
    // Counted from the end, because the window may hold other views below these four.
    EXPECT_EQ(subviews[subviews.size() - 4], std::static_pointer_cast<UIView>(bar));
    EXPECT_EQ(subviews.back(), std::static_pointer_cast<UIView>(bar->voiceKeyboardView()));
}

TEST_F(InputBarTest, AScreenBackDuringTheSlideKeepsItsBar) {
    auto bar = shownBar();
    bar->prepareToDismiss();
    // Shorter than the usual 0.3, so the dismissal is still sliding when the bar is shown again.
    // Its ending then falls into the next wait and must not take the bar out of the window.
    driver.wait(0.1);
    bar->prepareToShow();
    driver.wait(0.3);
    EXPECT_EQ(bar->superview(), std::static_pointer_cast<UIView>(window));
    EXPECT_EQ(bar->frame().origin.y, H() - 50);
}

TEST_F(InputBarTest, EmoticonKeysTypeAtTheCursorAndSendSends) {
    auto bar = shownBar();
    typeLine(bar, "ab");
    // Puts the cursor between the two letters, with nothing selected.
    bar->inputTextView()->setSelectedRange(NSRange{1, 0});
    // Opening the panel takes the focus from the text box, yet the cursor position has to survive
    // for the insertion below.
    driver.tap(bar->emotionButton());
    driver.wait(0.3);
    auto keyboard = bar->emojiKeyboardView();
    // The keys are created during layout, so it is forced before one is looked up by its text.
    keyboard->layoutIfNeeded();
    // Taken from the loaded list, so the test does not depend on which emoticon comes first.
    const std::string first = keyboard->emojiListForCategory("emoji").at(0);
    EXPECT_TRUE(driver.tapText(first));
    EXPECT_EQ(bar->inputTextView()->text(), "a" + first + "b");
    EXPECT_TRUE(driver.tap(driver.findByAccessibilityIdentifier("emojiSendButton")));
    EXPECT_EQ(owner->texts, (std::vector<std::string>{"a" + first + "b"}));
    EXPECT_EQ(bar->inputTextView()->text(), "");
    driver.tapText(first);
    driver.tapText(first);
    EXPECT_TRUE(driver.tapText("删除"));
    // Two emoticons less one backspace leave exactly one: the key removes a whole emoticon, not a
    // part of its encoding.
    EXPECT_EQ(bar->inputTextView()->text(), first);
}

}  // namespace
