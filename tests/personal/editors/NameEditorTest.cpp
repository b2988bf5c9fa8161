// The nickname editor against the community fake: the local checks, the
// length rule, the confirmation by rename count and what a rename changes.
#include <gtest/gtest.h>

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPersonalInfosCache.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "personal/editors/PersonalEditorTest.h"
#include "uikit/UITextField.h"

namespace personaltest {
namespace {

// Runs the nickname page through its text field, save button and alerts, and checks what is sent
// and what changes locally. open() signs a player in with a chosen rename count and pushes the
// page over an empty root screen. A test then enters a name, presses save and answers the
// confirmation; a test that expects a reply sets it with answerRename() before confirming. Results
// are read from the request, the user info, the cache, the posted notifications and told.
class NameEditorTest : public PersonalEditorTest {
protected:
    Ref<OVPersonalNameViewController> open(std::int64_t renames = 0) {
        signInPlayer(42, renames);
        OVPersonalInfosCache::instance()->setUserName("青锋");
        show(New<UIViewController>());
        auto editor = New<OVPersonalNameViewController>();
        editor->setModifyNameSucceed([this](const std::string& name) { told.push_back(name); });
        push(editor);
        return editor;
    }
    void enter(const Ref<OVPersonalNameViewController>& editor, const std::string& text) {
        editor->nameTextField()->setText(text);
    }
    static std::string confirmTitle() { return NSBundle_Orvyn::ovLocalizedString("confirm"); }
    void answerRename(Value reply) { community.on("V1.2", "1-5", std::move(reply)); }

    std::vector<std::string> told;
};

TEST_F(NameEditorTest, NamesThatMayNotBeSentAreRefusedHereWithTheirText) {
    struct Case {
        std::string name;
        const char* shown;
    };
    // The NUL case states its length, 3 + 1 + 3 = 7 bytes, because a plain literal would end at
    // the NUL and leave only 青. Invisible characters alone count as an empty name, while between
    // visible ones they bring the sensitive text.
    const Case cases[] = {
        {"", OVPersonalNameViewController::kEmptyText},
        {"   \n ", OVPersonalNameViewController::kEmptyText},
        // Nothing visible, or characters a name cannot hold.
        {"\u200B\u200B\u200B", OVPersonalNameViewController::kEmptyText},
        {"\u200B \u2060", OVPersonalNameViewController::kEmptyText},
        {"青\n锋", OVPersonalNameViewController::kSensitiveText},
        {"青\t锋", OVPersonalNameViewController::kSensitiveText},
        {std::string("青\0锋", 7), OVPersonalNameViewController::kSensitiveText},
        {"青\u202E锋", OVPersonalNameViewController::kSensitiveText},
        {"青\u200B锋", OVPersonalNameViewController::kSensitiveText},
        {"青 锋", OVPersonalNameViewController::kSpaceText},
        {"青\u3000锋", OVPersonalNameViewController::kSpaceText},
        {"\u2800", OVPersonalNameViewController::kEmptyText},
        {"青\u2800锋", OVPersonalNameViewController::kSensitiveText},
        {"青\uFFFC锋", OVPersonalNameViewController::kSensitiveText},
        {"青\uFE0F锋", OVPersonalNameViewController::kSensitiveText},
        {"青锋😀", OVPersonalNameViewController::kEmojiText},
        {"外挂大王", OVPersonalNameViewController::kSensitiveText},
        {"GoldBot7", OVPersonalNameViewController::kSensitiveText},
    };
    auto editor = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(editor, c.name);
        ASSERT_TRUE(driver.pressBarButton("保存"));
        EXPECT_TRUE(shows(c.shown));
        EXPECT_FALSE(driver.isAlertShown());
        // Neighbouring cases often expect the same text, so without this pause a message left from
        // the previous case could satisfy shows().
        driver.wait(2);
    }
    EXPECT_EQ(sent("1-5"), 0u);
}

TEST_F(NameEditorTest, TheFieldHoldsSevenUnitsOfWholeCharacters) {
    struct Case {
        const char* what;
        const char* typed;
        const char* pasted;
        const char* kept;
    };
    // An emoji takes 2 units, so 😀😀😀a is 3 x 2 + 1 = 7 and fits. In ab😀😀😀😀 two emoji bring the
    // count to 6 and a third would make 8, so it is dropped whole and 6 units stay. Cutting before
    // trimming would keep two spaces and only five characters in the last case.
    const Case cases[] = {
        {"an eighth character is refused", "一二三四五六七八", "", "一二三四五六七"},
        {"a long paste is cut after seven", "", "一二三四五六七八九", "一二三四五六七"},
        {"three emoji and a letter fit", "😀😀😀a", "", "😀😀😀a"},
        {"an emoji crossing the limit goes whole", "", "ab😀😀😀😀", "ab😀😀"},
        {"the ends are trimmed before the cut", "", "  一二三四五六七八  ", "一二三四五六七"},
    };
    auto editor = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(editor, "");
        ASSERT_TRUE(driver.tap(editor->nameTextField()));
        if (*c.typed) driver.typeText(c.typed);
        if (*c.pasted) driver.pasteText(c.pasted);
        EXPECT_EQ(editor->nameTextField()->text(), c.kept);
    }
}

TEST_F(NameEditorTest, ComposingTextIsNotCountedUntilItIsCommitted) {
    auto editor = open();
    enter(editor, "");
    ASSERT_TRUE(driver.tap(editor->nameTextField()));
    driver.typeText("一二三四五六");
    // Six characters plus qi make 8 units, yet the text stays whole while it is being composed.
    // The commit puts 七八 in place of qi, again 8 units, and now the limit applies and 八 is
    // dropped.
    ASSERT_TRUE(driver.composeText("qi"));
    EXPECT_EQ(editor->nameTextField()->text(), "一二三四五六qi") << "a composition is not cut";
    ASSERT_TRUE(driver.commitComposition("七八"));
    EXPECT_EQ(editor->nameTextField()->text(), "一二三四五六七");
}

TEST_F(NameEditorTest, ARenameIsConfirmedByItsPriceAndThenChangesCountCacheAndOpener) {
    answerRename(Value{{"code", 0}, {"msg", ""}});
    // With 2 renames made the free text is still shown. The success raises the count to 3, and at
    // 3 the next page shows the paid text.
    auto editor = open(2);
    enter(editor, "  新名字 ");
    ASSERT_TRUE(driver.pressBarButton("保存"));
    EXPECT_EQ(driver.alertMessage(), OVPersonalNameViewController::kFreeConfirmText);
    ASSERT_TRUE(driver.pressAlertButton(confirmTitle()));
    settle();

    EXPECT_EQ(lastParams("1-5")["nickName"], "新名字");
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->nameTimes, 3);
    EXPECT_EQ(OVPersonalInfosCache::instance()->userName(), "新名字");
    EXPECT_EQ(posted, (std::vector<std::string>{messageTypeOfModifyPersonalInfo,
                                                messageTypeOfModifyPersonalInfoEsportPossLogin}));
    EXPECT_EQ(told, std::vector<std::string>{"新名字"});
    // settle() has already used 0.4 seconds of driver time, so 0.6 more passes the half second
    // after which the page closes.
    driver.wait(0.6);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the page closes half a second later";

    auto again = New<OVPersonalNameViewController>();
    push(again);
    // Nothing is typed here, so the confirmation can appear only if the new page starts with a
    // name that passes the local checks.
    ASSERT_TRUE(driver.pressBarButton("保存"));
    EXPECT_EQ(driver.alertMessage(), OVPersonalNameViewController::kPaidConfirmText)
        << "the fourth rename is announced as paid";
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    settle();
    EXPECT_EQ(sent("1-5"), 1u) << "a cancelled confirmation sends nothing";
}

TEST_F(NameEditorTest, ARefusedOrFailedRenameChangesNothingAndStays) {
    struct Case {
        const char* what;
        Value reply;
        const char* shown;
    };
    // The server's text is shown only when it is a non-empty string; otherwise the fixed failure
    // text appears. A reply without a code counts as a failure too, even when its message is ok.
    const Case cases[] = {
        {"the server's message", Value{{"code", 10061}, {"msg", "积分不足,无法改名"}}, "积分不足,无法改名"},
        {"no message", Value{{"code", 10061}, {"msg", ""}}, "修改失败"},
        {"a message that is no text", Value{{"code", 1}, {"msg", 5}}, "修改失败"},
        {"no code", Value{{"msg", "ok"}}, "ok"},
    };
    auto editor = open(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerRename(c.reply);
        enter(editor, "新名字");
        ASSERT_TRUE(driver.pressBarButton("保存"));
        ASSERT_TRUE(driver.pressAlertButton(confirmTitle()));
        testenv::settle();
        EXPECT_TRUE(shows(c.shown));
        driver.wait(2);
    }
    EXPECT_EQ(OVPostApiData::sharedInstance()->userInfo()->nameTimes, 3);
    EXPECT_EQ(OVPersonalInfosCache::instance()->userName(), "青锋");
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(NameEditorTest, WithoutAConnectionNothingIsSent) {
    auto editor = open();
    enter(editor, "新名字");
    // The connection goes away once the page is open. The alert still appears, and the confirmed
    // save ends in the network text without a request.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    ASSERT_TRUE(driver.pressBarButton("保存"));
    ASSERT_TRUE(driver.pressAlertButton(confirmTitle()));
    testenv::settle();
    EXPECT_TRUE(shows(NSBundle_Orvyn::ovLocalizedString("netNotWork")));
    EXPECT_EQ(sent("1-5"), 0u);
}

}  // namespace
}  // namespace personaltest
