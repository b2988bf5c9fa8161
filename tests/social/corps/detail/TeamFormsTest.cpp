// The team texts and forms: the 15- and 70-character limits with an emoji
// across the boundary and composing text, hostile texts through the profile
// save and the create form reaching the fake unchanged, the create form's
// submit, and the realm row.
#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/StringUtil.h"
#include "social/corps/OVClanNameSettingCell.h"
#include "social/corps/OVCropsAreaPickerVC.h"
#include "social/corps/OVCropsCreateCell.h"
#include "social/corps/OVCropsCreateSignCell.h"
#include "social/corps/OVCropsCreateVC.h"
#include "social/corps/OVCropsInfoEditVC.h"
#include "social/corps/OVCropsInfoVC.h"
#include "social/corps/OVLogoNameSettingVC.h"
#include "social/corps/invite/CorpsScreenTest.h"
#include "uikit/UICollectionView.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextInputMode.h"
#include "uikit/UITextView.h"
#include "widgets/OVTextView.h"

namespace {

// The zero byte is added as a single character because a plain literal would end there; the text
// must go on to "尾". The quote, backslash, line break and closing brackets would each change a
// request that took the text in unescaped.
const std::string kHostile = std::string("引号\"反斜杠\\换行\n\"){disband(teamid:\"x\")}") + '\0' + "尾";

class TeamFormsTest : public corpstest::CorpsScreenTest {
protected:
    void TearDown() override {
        // The input language is shared by the whole process and two tests switch it to pinyin.
        // Resetting it here also covers a test that an ASSERT ended early, so later tests do not
        // inherit the composing behaviour.
        UITextInputMode::setCurrentPrimaryLanguage(UITextInputMode::kDefaultLanguage);
        corpstest::CorpsScreenTest::TearDown();
    }
    bool signInWithProfile(std::int64_t uid) {
        signInCommunityOnly(uid, "玩家" + std::to_string(uid));
        OVPostApiData::sharedInstance()->esportPossLogin();
        testenv::settle();
        // Only the login is reported here, not whether the profile has arrived.
        return OVPostApiData::sharedInstance()->isEsportPossLogin();
    }
};

TEST_F(TeamFormsTest, TheSeventyLimitCutsWholeCharactersAndWaitsForTheComposition) {
    auto editor = New<OVCropsInfoEditVC>();
    editor->setInfotext("");
    show(editor);
    const auto& text = editor->textView();
    // The driver types into the focused field, so the editor must have taken the focus by itself
    // when shown.
    ASSERT_TRUE(text->isFirstResponder());
    // 69 units and an emoji of two: the emoji goes whole.
    driver.pasteText(std::string(69, 'a') + "😀");
    EXPECT_EQ(text->text(), std::string(69, 'a'));
    EXPECT_TRUE(driver.findByText("最多只能输入70个字哦~~"));

    // With the pinyin keyboard the composition is never cut while marked.
    UITextInputMode::setCurrentPrimaryLanguage("zh-Hans");
    driver.composeText("nihao");
    // The 69 letters and the five marked ones make 74, which is allowed for now. Committing
    // replaces the five with two characters, 71 in all, so the last is cut and the text ends in
    // "你" at 70.
    EXPECT_EQ(str::utf16Length(text->text()), 74u);
    driver.commitComposition("你好");
    EXPECT_EQ(str::utf16Length(text->text()), 70u);
    EXPECT_TRUE(str::hasSuffix(text->text(), "你"));
}

TEST_F(TeamFormsTest, TheEditorHandsTheTextBackAsTyped) {
    // The starting value tells a callback that never ran from one that handed over an empty text.
    std::string received = "unset";
    auto editor = New<OVCropsInfoEditVC>();
    editor->setInfotext("");
    editor->setModifyInfoTotext([&](const std::string& text) { received = text; });
    show(editor);
    driver.pasteText("a\\b\nc");
    editor->saveClick();
    EXPECT_EQ(received, "a\\b\nc");
}

TEST_F(TeamFormsTest, TheNameScreenLimitsFifteenAndHandsOverTheTrimmedName) {
    std::string saved;
    auto naming = New<OVLogoNameSettingVC>();
    naming->setSaveNameSucceed([&](const std::string& name) { saved = name; });
    show(naming);
    const auto& field = naming->nameTextField();
    ASSERT_TRUE(field->becomeFirstResponder());
    struct Case {
        const char* name;
        std::string paste;
        std::string shown;
    };
    // Blanks are trimmed only when the text is too long. The space and 16 letters make 17 units,
    // so the space goes first and 15 letters remain, while the short name keeps its leading space.
    // The emoji would end at unit 16, so it is dropped whole and 14 letters remain.
    const std::vector<Case> cases{
        {"20 units", std::string(20, 'b'), std::string(15, 'b')},
        {"emoji across 15", std::string(14, 'c') + "😀", std::string(14, 'c')},
        {"space then 16", " " + std::string(16, 'd'), std::string(15, 'd')},
        {"short with space", " 云岚", " 云岚"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is emptied for each case, so the limit applies to the pasted text alone.
        field->setText("");
        driver.pasteText(c.paste);
        EXPECT_EQ(field->text(), c.shown);
    }
    // A 16th typed character is refused; deleting always works.
    field->setText(std::string(15, 'e'));
    driver.typeText("f");
    EXPECT_EQ(field->text(), std::string(15, 'e'));
    driver.deleteBackward();
    EXPECT_EQ(field->text(), std::string(14, 'e'));

    // The composition is not cut while marked; once committed it is.
    UITextInputMode::setCurrentPrimaryLanguage("zh-Hans");
    // Thirteen letters and the marked "yun" make 16 units, one over the limit, and stay. The three
    // committed characters make 16 again, and now the last one is cut to reach 15.
    field->setText(std::string(13, 'g'));
    driver.composeText("yun");
    EXPECT_EQ(field->text(), std::string(13, 'g') + "yun");
    driver.commitComposition("云岚战");
    EXPECT_EQ(field->text(), std::string(13, 'g') + "云岚");

    field->setText("   ");
    naming->saveClick();
    EXPECT_TRUE(driver.findByText("请输入战队名称,战队名称不能为空字符"));
    // A name of blanks only stops at the message; the callback must not have been run.
    EXPECT_TRUE(saved.empty());
    field->setText("  云岚战队 ");
    naming->saveClick();
    EXPECT_EQ(saved, "云岚战队");
}

TEST_F(TeamFormsTest, TheOlderNameRowRefusesTheSixteenthCharacterAndCutsWhole) {
    auto cell = New<OVClanNameSettingCell>(UITableViewCellStyle::Default, "name");
    auto nav = show(New<UIViewController>());
    // The row is placed in a view that is on screen, so that its text field can take the focus and
    // receive the paste.
    nav->topViewController()->view()->addSubview(cell);
    cell->setFrame(CGRect{0, 100, 375, 44});
    const auto& field = cell->nameTextField();
    ASSERT_TRUE(field->becomeFirstResponder());
    // Fourteen letters and the two units of the emoji make 16, one over the limit of 15.
    driver.pasteText(std::string(14, 'h') + "😀");
    EXPECT_EQ(field->text(), std::string(14, 'h'));
    EXPECT_TRUE(driver.findByText("最多只能输入15个字哦!"));
}

TEST_F(TeamFormsTest, HostileTextsOfTheProfileSaveArriveUnchanged) {
    ASSERT_TRUE(signInWithProfile(10006));
    // A reply with no team in it gives no model, so the team to edit is built by hand below with
    // just an id and a realm.
    auto team = OVEsportTeamModel::teamFromDetailReply(Value());
    ASSERT_FALSE(team);
    auto model = New<OVEsportTeamModel>();
    model->teamId = "team-yunlan";
    model->section = 1;
    Value posted;
    NSNotificationCenter::defaultCenter().addObserver(this, "OVMessageTypeOfEditTeamInfo",
                                                      [&](const NSNotification& n) { posted = n.userInfo(); });
    auto root = New<UIViewController>();
    show(root);
    auto editor = New<OVCropsInfoVC>();
    editor->setTeamModel(model);
    nav->pushViewController(editor, false);
    settle();
    // Choosing a realm stays with the editor until the save.
    editor->tableViewDidSelectRowAtIndexPath(*editor->tableView(), NSIndexPath(0, 2));
    settle();
    auto picker = std::dynamic_pointer_cast<OVCropsAreaPickerVC>(nav->topViewController());
    ASSERT_TRUE(picker);
    ASSERT_FALSE(picker->serverKeyArray().empty());
    // The key "0" means no realm and comes after the real ones.
    EXPECT_EQ(picker->serverKeyArray().back(), "0");
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), NSIndexPath(0, 2));
    settle();
    // The picker's choice reaches the editor only; the shared team model still has its old realm,
    // so leaving without saving would not alter it.
    EXPECT_EQ(model->section, 1);
    EXPECT_EQ(editor->section(), 3);

    editor->tableViewDidSelectRowAtIndexPath(*editor->tableView(), NSIndexPath(1, 0));
    settle();
    auto text = std::dynamic_pointer_cast<OVCropsInfoEditVC>(nav->topViewController());
    ASSERT_TRUE(text);
    text->textView()->setText(kHostile);
    text->saveClick();
    settle();
    EXPECT_EQ(editor->desc(), kHostile);
    editor->saveInfoAction();
    settle();
    // These are the arguments as the fake received them, so equality shows that the text survived
    // the request, zero byte included.
    const Value args = lastArgsOf("updateTeamInformation");
    EXPECT_EQ(args["description"], kHostile);
    EXPECT_EQ(args["section"], 3);
    EXPECT_EQ(model->desc, kHostile);
    EXPECT_EQ(model->section, 3);
    // The notification carries the realm as a string, although the request sends it as a number.
    EXPECT_EQ(posted["section"], "3");
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(TeamFormsTest, TheCreateFormAsksForANameThenCreatesTheTeamAndCloses) {
    ASSERT_TRUE(signInWithProfile(91001));
    bool created = false;
    auto root = New<UIViewController>();
    show(root);
    auto form = New<OVCropsCreateVC>();
    form->setCreateSuccess([&] { created = true; });
    nav->pushViewController(form, false);
    settle();
    form->commitInfo();
    EXPECT_TRUE(driver.findByText("请输入战队名称"));
    // The missing name must be noticed before anything is sent, so the count stays at zero.
    EXPECT_EQ(countOf("createTeam"), 0);

    form->tableViewDidSelectRowAtIndexPath(*form->tableView(), NSIndexPath(0, 1));
    settle();
    auto naming = std::dynamic_pointer_cast<OVLogoNameSettingVC>(nav->topViewController());
    ASSERT_TRUE(naming);
    naming->nameTextField()->setText("新\"战队\\");
    naming->saveClick();
    settle();
    EXPECT_EQ(form->clanName(), "新\"战队\\");
    EXPECT_TRUE(driver.findByText("新\"战队\\"));

    // The introduction is typed straight into its table row, not on a screen of its own, so the
    // row's cell is fetched to put the focus on its text view.
    auto intro = std::dynamic_pointer_cast<OVCropsCreateSignCell>(
        form->tableView()->cellForRowAtIndexPath(NSIndexPath(1, 0)));
    ASSERT_TRUE(intro);
    ASSERT_TRUE(intro->textView()->becomeFirstResponder());
    driver.pasteText(kHostile);
    form->commitInfo();
    settle();
    const Value args = lastArgsOf("createTeam");
    EXPECT_EQ(args["teamName"], "新\"战队\\");
    EXPECT_EQ(args["description"], kHostile);
    // No realm was chosen, and the form sends 0 for that.
    EXPECT_EQ(args["section"], 0);
    EXPECT_TRUE(created);
    EXPECT_NE(nav->topViewController(), form);

    // The same name again: the server's message, the form stays.
    created = false;
    // The first form's team is still in the fake, so entering the same name in a new form makes
    // the server refuse it.
    auto again = New<OVCropsCreateVC>();
    nav->pushViewController(again, false);
    settle();
    again->tableViewDidSelectRowAtIndexPath(*again->tableView(), NSIndexPath(0, 1));
    settle();
    auto naming2 = std::dynamic_pointer_cast<OVLogoNameSettingVC>(nav->topViewController());
    ASSERT_TRUE(naming2);
    naming2->nameTextField()->setText("新\"战队\\");
    naming2->saveClick();
    settle();
    again->commitInfo();
    settle();
    EXPECT_TRUE(driver.findByText("战队名已存在"));
    EXPECT_FALSE(created);
    EXPECT_EQ(nav->topViewController(), again);
}

TEST_F(TeamFormsTest, TheRealmRowAddsNoRealmLastAndKeepsTheMark) {
    struct Case {
        std::size_t realms;
        double height;
    };
    // Even with no realms the row needs a height, as the choice of no realm is still offered.
    for (const auto& c : std::vector<Case>{{0, 68}, {6, 188}, {7, 218}}) {
        std::map<std::string, std::string> servers;
        for (std::size_t i = 1; i <= c.realms; ++i) servers[std::to_string(i)] = "区" + std::to_string(i);
        EXPECT_DOUBLE_EQ(OVCropsCreateCell::getCellHeightWithServerDict(servers), c.height) << c.realms;
    }
    auto cell = New<OVCropsCreateCell>(UITableViewCellStyle::Default, "realm");
    std::int64_t chosen = -1;
    cell->setTapForChooseArea([&](std::int64_t key) { chosen = key; });
    // A stored id that is not one whole number is no realm to choose.
    std::map<std::string, std::string> servers{{"11", "十一"}, {"3", "三"}, {"1", "一"}, {"2abc", "坏"}, {" 4", "坏"},
                                               {"", "坏"}, {"99999999999999999999", "坏"}};
    cell->setServerDict(servers);
    EXPECT_EQ(cell->dataArray(), (std::vector<std::string>{"1", "3", "11", "0"}));
    // Nothing has been chosen yet, so the mark is on the no-realm entry, at index 3 behind the
    // three usable ids.
    EXPECT_EQ(cell->collectionView()->indexPathsForSelectedItems(), (std::vector<NSIndexPath>{NSIndexPath(0, 3)}));
    // Index 1 holds the key "3", and it is the key, not the index, that is handed over.
    cell->collectionViewDidSelectItemAtIndexPath(*cell->collectionView(), NSIndexPath(0, 1));
    EXPECT_EQ(chosen, 3);
    // Setting the same realms again must not send the mark back to the no-realm entry.
    cell->setServerDict(servers);
    EXPECT_EQ(cell->collectionView()->indexPathsForSelectedItems(), (std::vector<NSIndexPath>{NSIndexPath(0, 1)}));
}

}  // namespace
