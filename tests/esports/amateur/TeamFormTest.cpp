// The temporary-team card: the refusals in their order, the trimmed name
// handed on, closing by the backdrop only, and a reopened card that starts
// empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bet/BetTestSupport.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

using Form = OVESMatchDetailCreateClanView;

// The buffer holds 8 * 8 * 4 = 256 bytes, four for each pixel. Each call builds a new image, so a
// test that compares pictures has to read back the one the form holds.
Ref<UIImage> someLogo() { return UIImage::imageWithPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)); }

// An empty refusal means the input is accepted. The emoji row also lacks a logo yet expects the
// emoji message, which fixes the emoji test ahead of the logo test.
TEST(TeamFormRefusals, FirstFailingTestWins) {
    struct Row {
        std::string typed;
        bool logo;
        std::string refusal;
    };
    // Exactly at the limit: fifteen characters of one UTF-16 unit each. One more makes 16 and is
    // refused. With a two-unit character at the end, 14 + 2 = 16 is refused too, while 13 + 2 = 15
    // still passes.
    const std::string fifteen = "一二三四五六七八九十一二三四五";
    const std::vector<Row> rows = {
        {"星火", true, ""},
        {"  星火 \n", true, ""},
        // The emoji test reads the untrimmed text and comes first.
        {"😀", false, "战队名称含有表情，请重新输入"},
        {"   \n\t", true, "请输入战队名"},
        {"", true, "请输入战队名"},
        {fifteen, true, ""},
        {fifteen + "六", true, "战队名不能超过15个字符"},
        // Outside the basic plane: two units each.
        {"一二三四五六七八九十一二三四𠀀", true, "战队名不能超过15个字符"},
        {"一二三四五六七八九十一二三𠀀", true, ""},
        {"星火", false, "请添加战队LOGO"},
        {"\"){x}\\", true, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(Form::refusalFor(row.typed, row.logo), row.refusal) << row.typed;
}

class TeamFormTest : public ::testing::Test {
protected:
    void SetUp() override { GeneratedResources::setPath(buildpaths::generatedResourcesDir()); }
    // Puts the form into a key window and pins it to the root view's edges, so that layout yields
    // real frames and the driver has something to tap. The form comes back still hidden; a test
    // opens it with showOrHide().
    Ref<Form> show(std::int64_t gameType) {
        auto form = New<Form>(gameType);
        owner = New<UIViewController>();
        window = New<UIWindow>();
        window->setRootViewController(owner);
        window->makeKeyAndVisible();
        auto root = owner->view();
        root->addSubview(form);
        makeConstraints(form, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
        form->setShowViewController(owner);
        // Names are appended, not overwritten, so the size of the list also tells how often the
        // callback ran.
        form->setCreateClan([this](const std::string& name, const Ref<UIImage>& logo) {
            handed.push_back(name);
            handedLogo = logo;
        });
        window->layoutIfNeeded();
        return form;
    }

    // Held by the fixture so that the hierarchy outlives show(). A second show() in one test
    // replaces both.
    Ref<UIViewController> owner;
    Ref<UIWindow> window;
    std::vector<std::string> handed;
    Ref<UIImage> handedLogo;
};

TEST_F(TeamFormTest, HandsOnTheTrimmedNameAndStaysOpen) {
    auto form = show(0);
    EXPECT_TRUE(form->isHidden()) << "made hidden";
    form->showOrHide();
    window->layoutIfNeeded();
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("创建临时战队"));
    EXPECT_TRUE(driver.findByText("提交并创建战队"));
    form->textField()->setText("  星火一队  ");
    // This submit goes through the button on screen; the later one calls createClick() directly.
    ASSERT_TRUE(driver.tapText("提交并创建战队"));
    EXPECT_TRUE(handed.empty()) << "no logo yet";
    EXPECT_TRUE(driver.findByText("请添加战队LOGO"));
    form->setPickedLogo(someLogo());
    form->createClick();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], "星火一队");
    EXPECT_EQ(handedLogo, form->clanLogo()->image());
    EXPECT_FALSE(form->isHidden()) << "the owner closes it once the team exists";
}

// The emoji would be refused if the checks ran, so this text shows that a missing callback stops
// the submit and leaves the field alone.
TEST_F(TeamFormTest, WithoutACallbackTheSubmitDoesNothing) {
    auto form = show(0);
    form->setCreateClan(nullptr);
    form->showOrHide();
    form->textField()->setText("😀");
    form->createClick();
    EXPECT_FALSE(form->isHidden());
    EXPECT_EQ(form->textField()->text(), "😀");
}

TEST_F(TeamFormTest, OnlyTheBackdropCloses) {
    auto form = show(0);
    form->showOrHide();
    window->layoutIfNeeded();
    UITestDriver driver;
    // Converting to a null view gives window coordinates, which the taps below need.
    const CGRect card = form->cardView()->convertRect(form->cardView()->bounds(), nullptr);
    // An empty part of the card keeps it open.
    ASSERT_TRUE(driver.tapPoint({card.minX() + 5, card.maxY() - 5}));
    EXPECT_FALSE(form->isHidden());
    // 40 points below the card's lower edge, thus on the backdrop.
    ASSERT_TRUE(driver.tapPoint({card.midX(), card.maxY() + 40}));
    EXPECT_TRUE(form->isHidden());
}

TEST_F(TeamFormTest, AReopenedCardStartsEmpty) {
    auto form = show(0);
    form->showOrHide();
    form->textField()->setText("星火");
    form->setPickedLogo(someLogo());
    // The same form is closed and opened again, so the empty field and logo come from a reset and
    // not from a new object.
    form->showOrHide();
    EXPECT_TRUE(form->isHidden());
    form->showOrHide();
    EXPECT_EQ(form->textField()->text(), "");
    EXPECT_FALSE(form->clanLogo()->image());
}

TEST_F(TeamFormTest, TheConditionNoteOnlyForGameTypeOne) {
    struct Row {
        std::int64_t gameType;
        CGFloat height;
        bool note;
    };
    // The game type is fixed at construction, so each row needs its own form. The note makes the
    // card 30 points taller, 250 against 220.
    for (const Row& row : {Row{0, 220, false}, Row{1, 250, true}, Row{2, 220, false}}) {
        auto form = show(row.gameType);
        form->showOrHide();
        window->layoutIfNeeded();
        EXPECT_EQ(form->cardView()->bounds().height(), row.height) << row.gameType;
        // Without the note the label does not exist at all; it is not merely hidden.
        EXPECT_EQ(bool(form->conditionLabel()), row.note) << row.gameType;
        if (row.note) {
            EXPECT_EQ(form->conditionLabel()->text(),
                      "该场赛事报名条件：创建5人战队，成员均需在大区裂风谷地分数≥2600。");
        }
        // The card's vertical centre sits at 35 % of the height.
        const CGRect card = form->cardView()->frame();
        EXPECT_NEAR(card.midY(), form->bounds().height() * 0.35, 1.0) << row.gameType;
    }
}

}  // namespace
