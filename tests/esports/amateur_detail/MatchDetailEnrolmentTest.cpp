// Enrolment from the amateur match detail page against the esports fake: the
// "报名参加" tap with the contest profile short of each field (the school
// only for a school match) or complete, the team picker for a player with
// teams and the member prompt it leads to, the server's 107, and a failed
// enrolment whose team is kept so that the retry enrols it; the success
// message standing its time over the reload that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../tab/EsportsTabTestSupport.h"
#include "community/OVPostApiData.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"
#include "esports/amateur/OVESportSchoolMatchDetailBottom.h"
#include "esports/amateur/OVEsportMatchCreateClanEnrollHelper.h"
#include "esports/amateur/OVEsportMatchDetailDataModel.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/amateur/OVEsportSchollMatchDetailVC.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "foundation/GraphQLText.h"
#include "core/RunLoop.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "uikit/UIAlertController.h"
#include "uikit/UILabel.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {
// This prompt and kPlainPrompt differ only in the closing clause about the school, so the exact
// text also shows which set of fields the page checked. The tests compare the whole string, so a
// change of wording on the page must be made here too.
constexpr const char* kSchoolPrompt = "你的资料不完整，请完善姓名、电话、ZK、身份证和所在高校信息";
constexpr const char* kPlainPrompt = "你的资料不完整，请完善姓名、电话、ZK和身份证信息";
constexpr const char* kEnrolledTip = "报名成功，可以点击右上角分享赛事寻找队友哦～";
// The text states the limit of five but not the team's own count, so the same string is expected
// for a team of four and for one of none.
constexpr const char* kMemberPrompt =
    "裂风杯战队5名成员均需满足裂风谷地分数≥2600，当前战队不足5人，是否立即拉人？";

class MatchDetailEnrolmentTest : public esportstab::EsportsTabTest {
protected:
    // Returns a reference to the shared profile object, not a copy. The tests edit fields through
    // it and the page's enrolment check sees those edits.
    Ref<OVEsportUserModel> profile() { return OVPostApiData::sharedInstance()->esportUserInfo(); }

    // The player's profile from the fake, held as the "mine" pages hold it.
    void holdProfile(std::int64_t uid) {
        // Nothing is stored when the request fails or the reply is of another type. The helper
        // reports neither case, so callers assert on profile() afterwards.
        OVMatchApiClient::queryEsportUserInfoWithUid(
            uid,
            [](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                const auto rsp = as<OVEsportUserModelRsp>(reply);
                if (rsp && rsp->data) OVPostApiData::sharedInstance()->setEsportUserInfo(rsp->data->user);
            },
            nullptr);
        // The reply arrives through callbacks, so it is let in here. Otherwise the caller could
        // read the profile before it has been replaced.
        testenv::settle();
    }

    // The page is given a match that holds nothing but its id, so the title, dates and teams that
    // the tests read come from its own load. Each call replaces shown_, so takeAlert() and the
    // tests then look at the newest page.
    Ref<OVEsportSchollMatchDetailVC> open(const std::string& id) {
        auto match = New<OVEsportMatchDetailModel>();
        match->id_ = id;
        auto page = New<OVEsportSchollMatchDetailVC>();
        page->setMatchDetail(match);
        shown_ = esportstab::showInNavigation(page);
        pump();
        return page;
    }

    // The message of the alert on screen, none without one; the alert is
    // closed so the next step can present again.
    std::optional<std::string> takeAlert() {
        // The cast gives null both when nothing is presented and when the presented controller is
        // not an alert. Either way the result is "no alert".
        auto alert = as<UIAlertController>(shown_.navigation->presentedViewController());
        if (!alert) return std::nullopt;
        const std::string message = alert->message();
        shown_.navigation->dismissViewControllerAnimated(false);
        pump(0.1);
        return message;
    }

    // A field of the signed-in player's profile at the fake, as the profile
    // editor sends it.
    void setServerProfile(const std::string& field, const std::string& value) {
        // Needs a signed-in player, because the mutation is made with the stored token.
        const auto token = OVEsportGraphQL::storedToken();
        ASSERT_TRUE(token);
        bool answered = false;
        // The same callback serves success and failure, so answered proves that a reply came and
        // not that the fake accepted the value. It refers to a local variable, so the request has
        // to finish inside this function, which settle() sees to.
        const auto done = [&answered](auto&&...) { answered = true; };
        // The field name goes into the query as it is, while the token and the value are quoted by
        // graphql::str. This helper therefore suits only fields that take a string.
        OVEsportGraphQL::post("mutation{updateUserInformation(token:" + graphql::str(*token) + "," + field + ":" +
                                  graphql::str(value) + "){status,msg}}",
                              done, done);
        testenv::settle();
        ASSERT_TRUE(answered);
    }

    // A temporary team made at the fake the way the form's last step makes it.
    std::string makeTeam(const std::string& name) {
        // Stays empty unless the last callback delivers a team id, so an empty result means the
        // team was not made. The bool callback is ignored, which is why callers check the id.
        std::string id;
        OVEsportMatchCreateClanEnrollHelper::createClanWithName(
            name, std::string("http://127.0.0.1:1/logo/t.png"), [](bool, const std::string&) {},
            [&id](const std::string& teamId) { id = teamId; });
        testenv::settle();
        return id;
    }

    esportstab::Shown shown_;
};

// Walks one table of profiles, each on a freshly opened page. The held profile is shared by all
// the cases, so every turn fills it completely before emptying one field. Without that, a field
// emptied in one case would still be missing in the next.
TEST_F(MatchDetailEnrolmentTest, AnIncompleteProfileLeadsToTheEditorAndACompleteOneToTheForm) {
    signInApp();  // player 42: no team, no school
    holdProfile(42);
    ASSERT_TRUE(profile());
    // The form is offered only to a player without teams. With a team in the profile the tap would
    // lead to the picker, and the cases that expect the form would fail.
    ASSERT_TRUE(profile()->teams.empty());
    struct Case {
        const char* name;
        const char* match;
        // A pointer to member lets each row name the field to empty, so one loop body serves them
        // all.
        std::string OVEsportUserModel::*field;  // emptied; null: none
        bool school;
        std::optional<std::string> prompt;  // none: the form opens
    };
    // The rows work in contrast. The school match without a school prompts, yet the city match
    // without one opens the form, so the school counts only for the former. The rows with one
    // emptied field show that each is required on its own.
    const std::vector<Case> cases = {
        {"school match without school", "xh-cup", nullptr, false, kSchoolPrompt},
        {"school match, all filled", "xh-cup", nullptr, true, std::nullopt},
        {"school match without name", "xh-cup", &OVEsportUserModel::realName, true, kSchoolPrompt},
        {"city match without school", "zb-city", nullptr, false, std::nullopt},
        {"city match without name", "zb-city", &OVEsportUserModel::realName, false, kPlainPrompt},
        {"city match without IM number", "zb-city", &OVEsportUserModel::zk, false, kPlainPrompt},
        {"city match without telephone", "zb-city", &OVEsportUserModel::telephone, false, kPlainPrompt},
        {"city match without id number", "zb-city", &OVEsportUserModel::idNumber, false, kPlainPrompt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open(c.match);
        ASSERT_TRUE(page->matchDetail());
        // The profile is read and filled after the page has loaded, right before the tap, so these
        // are the values the tap checks.
        const auto user = profile();
        ASSERT_TRUE(user);
        user->realName = "林青锋";
        user->zk = "700042";
        user->telephone = "13800000042";
        user->idNumber = "110000200001010000";
        // An empty university object is enough to count as having a school here, and a null one
        // means none.
        user->university = c.school ? New<OVEsportUniversityModel>() : nullptr;
        // Must follow the assignments above, which would otherwise fill the field again.
        if (c.field) (*user).*(c.field) = "";
        page->enrollClick();
        pump(0.1);
        EXPECT_EQ(takeAlert(), c.prompt);
        // The form and the prompt exclude each other. The filled school match has no prompt, so
        // the form must be visible; a row with a prompt must leave it hidden.
        EXPECT_EQ(page->createClanView()->isHidden(), c.prompt.has_value());
    }
}

// Covers the other branch of the tap: a profile that holds teams leads to the picker, and the page
// then reacts to the picker's result through the handler it installed there.
TEST_F(MatchDetailEnrolmentTest, APlayerWithTeamsPicksOneAndIsAskedForMembersBelowFive) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-10006"}, {"nickname", "云岚"}, {"url", ""}});
    ASSERT_TRUE(signIn(10006, "云岚"));
    holdProfile(10006);
    ASSERT_TRUE(profile());
    // The teams decide the branch, so without one the picker assertion below would fail for an
    // unrelated reason.
    ASSERT_FALSE(profile()->teams.empty());
    auto page = open("am1-lj1");  // a match whose teams need five members
    page->enrollClick();
    pump();
    auto picker = as<OVEsportMyClanVC>(shown_.navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->matchId(), "am1-lj1");
    // The picker must carry the date chosen on the page, as well as the match id, to enrol for the
    // same day.
    EXPECT_EQ(picker->selectedTime(), page->dataModel()->seletedTime());
    // The page sets this handler on the picker. The loop below calls it directly, so it has to be
    // present.
    ASSERT_TRUE(picker->enrollMatchSucceed());
    EXPECT_FALSE(takeAlert()) << "nothing asked before an enrolment";

    struct Case {
        std::int64_t members;
        bool asked;
    };
    // 4 and 5 stand on both sides of the limit: 4 is asked, 5 is not. 0 is asked as well, so a
    // count of zero is not taken for "unknown" and passed over.
    for (const auto& c : {Case{4, true}, Case{5, false}, Case{0, true}}) {
        SCOPED_TRACE(c.members);
        picker->enrollMatchSucceed()("team-yunlan", c.members);
        pump(0.1);
        // takeAlert() also closes the alert, so the case with five members cannot pick up the
        // prompt left by the case with four.
        const auto alert = takeAlert();
        EXPECT_EQ(alert.has_value(), c.asked);
        if (alert) { EXPECT_EQ(*alert, kMemberPrompt); }
    }
}

// Follows one team through a refusal and a retry. The order matters: the team is made first, the
// server refuses it, the held profile keeps it, and only then is the server's profile completed
// and the same id sent again.
TEST_F(MatchDetailEnrolmentTest, TheServersIncompleteProfileAnswerOpensTheEditorPromptAndTheRetryEnrolsTheSameTeam) {
    signInApp();
    holdProfile(42);
    auto page = open("xh-cup");
    ASSERT_TRUE(profile());
    // The app holds a school; the fake's profile has none, so it answers 107.
    profile()->university = New<OVEsportUniversityModel>();
    // The second date is chosen because the first one is already full at the fake, which would get
    // in the way of the enrolment.
    page->dataModel()->setSelectedPlayTime(page->matchDetail()->playTimeArray[1]);
    const std::string teamId = makeTeam("星火临时队");
    ASSERT_FALSE(teamId.empty());
    ASSERT_EQ(profile()->teams.size(), 1u) << "the new team is in the held profile";

    // Calls the enrolment directly instead of tapping, so the prompt that follows comes from the
    // server's answer and not from the check made at the tap.
    page->enrollMatchWithTeamId(teamId);
    pump();
    EXPECT_EQ(takeAlert(), std::optional<std::string>(kSchoolPrompt));
    // A refused enrolment must leave no trace on the page: no team of the player's own and an
    // unchanged button.
    EXPECT_FALSE(page->dataModel()->hasMyTeam());
    EXPECT_EQ(page->bottomView()->enrollLabel()->text(), "报名参加");

    // The next tap offers the kept team instead of a second form.
    page->enrollClick();
    pump();
    auto picker = as<OVEsportMyClanVC>(shown_.navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(page->createClanView()->isHidden());
    // Returns to the detail page, so that the retry runs with it on top again.
    shown_.navigation->popViewControllerAnimated(false);
    pump(0.1);

    // Completes the profile at the server. The school set on the held profile earlier never
    // reached it, which is why the first attempt was refused.
    setServerProfile("universityId", "un01");
    page->enrollMatchWithTeamId(teamId);
    pump();
    EXPECT_FALSE(takeAlert()) << "this match needs no five members";
    ASSERT_TRUE(page->dataModel()->hasMyTeam());
    EXPECT_EQ(page->dataModel()->myJoinClan()->team->teamId, teamId);
    EXPECT_EQ(page->bottomView()->enrollLabel()->text(), "已报名");
    // Still one team with the same id, so the retry neither added a second entry nor dropped the
    // first.
    ASSERT_EQ(profile()->teams.size(), 1u);
    EXPECT_EQ(profile()->teams[0]->clanId, teamId);
}

// Enrols by both routes and then steps the clock by hand, looking at the message before and after
// its time. The reload that follows an enrolment brings its own spinners, which must neither cover
// the message nor outlive it.
TEST_F(MatchDetailEnrolmentTest, TheEnrolledMessageStandsOneAndAHalfSecondsOverTheReload) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-10006"}, {"nickname", "云岚"}, {"url", ""}});
    ASSERT_TRUE(signIn(10006, "云岚"));
    holdProfile(10006);
    struct Case {
        const char* how;
        const char* match;
        // An index into the match's playTimeArray. The school match uses 1 because its first date
        // is full.
        std::size_t date;  // one with room
        bool fromPicker;
    };
    for (const auto& c : {Case{"enrolled by the page", "xh-cup", 1, false},
                          Case{"enrolled in the team picker", "am1-lj1", 0, true}}) {
        SCOPED_TRACE(c.how);
        auto page = open(c.match);
        page->dataModel()->setSelectedPlayTime(page->matchDetail()->playTimeArray.at(c.date));
        if (c.fromPicker) {
            page->enrollClick();
            pump();
            auto picker = as<OVEsportMyClanVC>(shown_.navigation->topViewController());
            ASSERT_TRUE(picker);
            // Five members, so that the page does not put up the member prompt as it would for
            // four.
            picker->enrollMatchWithTeamId("team-yunlan", 5);
        } else {
            page->enrollMatchWithTeamId("team-yunlan");
        }
        // The enrolment's answer, the reload and its loads all come in
        // before the clock moves.
        testenv::settle();
        ASSERT_TRUE(page->dataModel()->hasMyTeam());
        UITestDriver driver(shown_.window);
        double now = 0;
        // These are times since the enrolment, while advance() takes a step, so the loop moves by
        // 0.4, 0.6 and 0.4 seconds. The last look, at 1.4, falls just short of the message's end
        // at 1.5.
        for (const double at : {0.4, 1.0, 1.4}) {
            RunLoop::main().advance(at - now);
            now = at;
            testenv::settle();
            SCOPED_TRACE(at);
            EXPECT_TRUE(driver.findByText(kEnrolledTip)) << "the message shows";
            // Finding the text in the window would not show that it is uncovered, so the HUD
            // returned for the view must itself be the one carrying the message.
            const auto front = ProgressHUD::HUDForView(page->view());
            ASSERT_TRUE(front);
            EXPECT_EQ(front->detailsLabelText(), kEnrolledTip) << "and nothing lies over it";
        }
        // Steps 0.6 seconds from 1.4 to 2.0, past the end at 1.5.
        RunLoop::main().advance(2.0 - now);
        testenv::settle();
        EXPECT_FALSE(driver.findByText(kEnrolledTip, true));
        // Asks whether any HUD is showing, not whether the list is empty, so one that is still
        // attached but no longer showing is accepted.
        const auto huds = ProgressHUD::allHUDsForView(page->view());
        EXPECT_TRUE(std::none_of(huds.begin(), huds.end(), [](const Ref<ProgressHUD>& hud) { return hud->isShowing(); }))
            << "every spinner is gone too";
    }
}

}  // namespace
