// Creating a temporary team and entering it in an amateur match, against the
// esports fake: only the leader enrols, only with a complete contest profile
// (107 otherwise), once per team, on a date with room; a failed enrolment
// keeps the new team so that a retry enrols it and makes no second one; and
// team names with hostile characters arrive as typed or are refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CommunityTestSupport.h"
#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"
#include "esports/amateur/OVEsportMatchCreateClanEnrollHelper.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "foundation/GraphQLText.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "support/servers/EsportsFake.h"
#include "core/RunLoop.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "support/fakes/CommunitySessions.h"

namespace {

using Helper = OVEsportMatchCreateClanEnrollHelper;

// A logo that is already an address needs no upload, so a creation with it reports the single step
// 创建战队. The address is stored as given, and the test of the team names expects to read it back
// unchanged.
constexpr const char* kLogo = "http://127.0.0.1:1/logo/a.png";

// A small picked picture.
Ref<UIImage> pickedLogo() { return UIImage::imageWithPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)); }

// Runs the enrolment helper against the esports fake. The small methods below each start one
// request, settle it, and return what the callbacks reported, so a test reads as a plain sequence
// of steps.
class EnrolmentFakeTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        acceptUploads();
        std::string whyNot;
        // Stops the test here with the fake's own reason if it can't be made ready, before later
        // steps fail for less obvious causes.
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&whyNot)) << whyNot;
        auto& centre = NSNotificationCenter::defaultCenter();
        // The notices are written to the same list as the callbacks of create() and enrol(), so a
        // test can check which of them came first.
        centre.addObserver(this, Helper::kMatchEnrollNotification, [this](const NSNotification&) {
            events.push_back("enrolled-notice");
        });
        centre.addObserver(this, Helper::kCreateTeamNotification, [this](const NSNotification&) {
            events.push_back("created-notice");
        });
    }
    void TearDown() override {
        // The observers hold a pointer to this fixture. They go first, because settling the
        // remaining requests may still post notices.
        NSNotificationCenter::defaultCenter().removeObserver(this);
        testenv::settle();
        OVPostApiData::resetSharedInstanceForTesting();
    }

    // Opens a community session for the player and then signs in to the esports side with it.
    // Tests call it again to change players halfway. It returns false if the login callback did
    // not run or no esports sign-in came of it.
    bool signInAs(std::int64_t uid) {
        signInCommunity(uid, testsupport::EsportsFake::communitySessions().open(uid));
        // Drops the token of the previous player; otherwise the requests after a change of players
        // could still go out under the old one.
        OVPostApiData::sharedInstance()->setEsportToken(std::nullopt);
        bool done = false;
        OVPostApiData::sharedInstance()->esportPossLoginWithBlock(
            [&done](bool, const std::optional<std::string>&) { done = true; });
        testenv::settle();
        return done && OVPostApiData::sharedInstance()->isEsportPossLogin();
    }

    // The signed-in player's profile as the fake has it, stored as the app
    // stores it after loading the team list.
    Ref<OVEsportUserModel> loadProfile(std::int64_t uid, bool store = true) {
        // The callback fills this local by reference, which works because the request is settled
        // before the method returns. It stays null if the request fails or the reply is of another
        // type.
        Ref<OVEsportUserModel> user;
        OVMatchApiClient::queryEsportUserInfoWithUid(
            uid,
            [&user](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
                if (rsp && rsp->data) user = rsp->data->user;
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        // With store set to false the app's stored copy stays as it was, so a test can look at the
        // server's state alone.
        if (store && user) OVPostApiData::sharedInstance()->setEsportUserInfo(user);
        return user;
    }

    // One profile field of the signed-in player, as the profile editor would
    // send it.
    void setProfileField(const std::string& field, const std::string& value) {
        // A fatal assertion in this helper ends the helper and not the calling test: the failure
        // is recorded and the test carries on.
        const auto token = OVEsportGraphQL::storedToken();
        ASSERT_TRUE(token);
        bool done = false;
        // The field name goes into the mutation bare, as an argument name, while the token and the
        // value are quoted by graphql::str. Both callbacks merely mark the request as finished, so
        // a reply that refuses the value is not noticed here.
        OVEsportGraphQL::post("mutation{updateUserInformation(token:" + graphql::str(*token) + "," + field + ":" +
                                  graphql::str(value) + "){status,msg}}",
                              [&done](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) { done = true; },
                              [&done](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
        testenv::settle();
        ASSERT_TRUE(done);
    }

    // What one creation reported: the steps in order, then either the id of the new team or the
    // text of the failure.
    struct Creation {
        std::optional<std::string> teamId;
        std::vector<std::string> steps;
        std::optional<std::string> failure;
    };
    Creation create(const std::string& name) {
        Creation out;
        Helper::createClanWithName(
            name, std::string(kLogo),
            [&out](bool goingOn, const std::string& text) {
                // The helper uses one callback for two things: with goingOn true the text names
                // the step that starts, with false it is the reason the creation ended.
                if (goingOn) {
                    out.steps.push_back(text);
                } else {
                    out.failure = text;
                }
            },
            [&out, this](const std::string& teamId) {
                // Written when the callback runs, so its place relative to created-notice shows
                // which of the two came first.
                events.push_back("created");
                out.teamId = teamId;
            });
        testenv::settle();
        return out;
    }

    // The status starts at -1, so a callback that did not run can be told apart from a reported 0.
    // The calls are counted because a completion that runs twice would otherwise go unnoticed.
    struct Enrolment {
        int calls = 0;
        bool success = false;
        std::int64_t status = -1;
        std::string message;
    };
    // A play date of the fake's seasons, given as at the demo moment: the
    // seasons stand as then on the test's clock, their dates moved.
    static std::string day(const std::string& demoDay) { return testsupport::EsportsFake::shared().seasonDay(demoDay); }
    Enrolment enrol(const std::string& matchId, const std::string& teamId, const std::string& date) {
        Enrolment out;
        Helper::joinMatchWithMatchId(matchId, teamId, date,
                                     [&out, this](bool success, std::int64_t status, const std::string& message) {
                                         events.push_back("enrol-complete");
                                         ++out.calls;
                                         out.success = success;
                                         out.status = status;
                                         out.message = message;
                                     });
        testenv::settle();
        return out;
    }

    // Reads the team back from the server, so that a test compares what was stored there and not
    // what the app sent. The result is null if the request fails.
    Ref<OVEsportTeamModel> teamDetail(const std::string& teamId) {
        Ref<OVEsportTeamModel> team;
        OVMatchApiClient::queryEsportTeamDetailWithTeamId(
            teamId,
            [&team](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                if (auto raw = std::dynamic_pointer_cast<ValueObject>(reply)) {
                    team = OVEsportTeamModel::teamFromDetailReply(raw->value);
                }
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        return team;
    }

    // Runs the requests and the clock until `done` holds (or a while passed).
    template <class Done>
    void settleUntil(Done done) {
        // Gives up after 40 rounds of 0.25 seconds, which is 10 seconds on the run loop's clock.
        // It doesn't report that it gave up, so callers check the condition again afterwards.
        for (int i = 0; i < 40 && !done(); ++i) {
            testenv::settle();
            RunLoop::main().advance(0.25);
        }
    }

    // Notices and callbacks in the order they happened. Tests clear it first when earlier steps,
    // such as making the team, would add entries of their own.
    std::vector<std::string> events;
};

// The picker as the match detail page pushes it, for match am4 and one date.
class PickerFakeTest : public EnrolmentFakeTest {
protected:
    Ref<OVEsportMyClanVC> openPicker(std::int64_t uid = 91001) {
        // One test opens the picker twice, and the second round must not find the result of the
        // first.
        handedBack.clear();
        auto picker = OVEsportMyClanVC::getMyClanControllerWithUid(uid, true, true);
        picker->setMatchId("am4");
        picker->setMatchName("云岚网咖城市赛");
        picker->setMatchType(3);
        picker->setSelectedTime(day("2026-12-20"));
        picker->setEnrollMatchSucceed([this](const std::string& teamId, std::int64_t members) {
            handedBack.emplace_back(teamId, members);
        });
        // The picker is pushed on top of a blank page, so that it has something to go back to when
        // it closes itself. The navigation then holds 1 page again, which a test below waits for.
        navigation = New<UINavigationController>(New<UIViewController>());
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(picker, false);
        window->layoutIfNeeded();
        // The team list loads after the push, so the picker is returned only once that load is
        // over and clans() can be counted.
        settleUntil([&] { return !picker->isRefreshing(); });
        return picker;
    }
    void TearDown() override {
        // The pages are released before the base class settles the remaining work and drops the
        // shared data they use.
        window.reset();
        navigation.reset();
        EnrolmentFakeTest::TearDown();
    }

    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
    std::vector<std::pair<std::string, std::int64_t>> handedBack;
};

TEST_F(EnrolmentFakeTest, OnlyTheLeaderEnrolsAndOnlyOnce) {
    ASSERT_TRUE(signInAs(91001));
    const auto team = create("星火先锋");
    ASSERT_TRUE(team.teamId) << team.failure.value_or("");
    // The logo was given as an address, so there is no upload step before the creation.
    EXPECT_EQ(team.steps, (std::vector<std::string>{"创建战队"}));

    ASSERT_TRUE(signInAs(91002));
    const auto stranger = enrol("am4", *team.teamId, day("2026-12-20"));
    EXPECT_FALSE(stranger.success);
    EXPECT_EQ(stranger.message, "只有队长可以报名");

    // Signing in as the leader again replaces the session and the token of 91002; the same team
    // and date now pass.
    ASSERT_TRUE(signInAs(91001));
    events.clear();
    const auto first = enrol("am4", *team.teamId, day("2026-12-20"));
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.message, "");
    // The caller hears first; the lists that reload on the notice after.
    EXPECT_EQ(events, (std::vector<std::string>{"enrol-complete", "enrolled-notice"}));

    // Another date of the same match is refused as well, so a team can enter once per match and
    // not once per date. This date is also full, as the test of the full play date shows, yet the
    // status is 5 and not 8: the check for an earlier enrolment comes before the one for room.
    const auto second = enrol("am4", *team.teamId, day("2026-12-13"));
    EXPECT_FALSE(second.success);
    EXPECT_EQ(second.status, 5);
    EXPECT_EQ(second.message, "该战队已报名此赛事");
}

TEST_F(EnrolmentFakeTest, AnIncompleteContestProfileIsRefusedWith107) {
    struct Row {
        const char* field;
    };
    ASSERT_TRUE(signInAs(91001));
    // Each row makes a team of its own, because the row ends with a successful enrolment and the
    // same team would then be refused with status 5.
    for (const Row& row : {Row{"realName"}, Row{"zk"}, Row{"telephone"}, Row{"IDNumber"}}) {
        const auto team = create(std::string("资料") + row.field);
        ASSERT_TRUE(team.teamId) << team.failure.value_or("");
        // A single space is not an empty string, but it must count as a missing value all the
        // same.
        setProfileField(row.field, " ");
        const auto refused = enrol("am4", *team.teamId, day("2026-12-20"));
        EXPECT_FALSE(refused.success) << row.field;
        EXPECT_EQ(refused.status, 107) << row.field;
        EXPECT_FALSE(refused.message.empty()) << row.field;
        // Fills the field again, which lets this enrolment pass and also leaves the profile
        // complete for the next row. Otherwise the next refusal could not be put down to the one
        // field under test.
        setProfileField(row.field, "1234567");
        EXPECT_TRUE(enrol("am4", *team.teamId, day("2026-12-20")).success) << row.field;
    }
}

TEST_F(EnrolmentFakeTest, SchoolMatchesAlsoNeedTheSchool) {
    ASSERT_TRUE(signInAs(91001));
    const auto team = create("校园之队");
    ASSERT_TRUE(team.teamId);
    // 星火校园杯 is a school match; this player names no school yet.
    const auto refused = enrol("xh-cup", *team.teamId, day("2026-12-27"));
    EXPECT_EQ(refused.status, 107);
    // A city match does not ask for one.
    EXPECT_TRUE(enrol("am4", *team.teamId, day("2026-12-20")).success);
    // With the school filled in, the same team gets into the second match too: an enrolment in am4
    // does not stop one in xh-cup.
    setProfileField("universityId", "un01");
    EXPECT_TRUE(enrol("xh-cup", *team.teamId, day("2026-12-27")).success);
}

TEST_F(EnrolmentFakeTest, AFullPlayDateTakesNoMoreTeams) {
    ASSERT_TRUE(signInAs(91001));
    const auto team = create("迟到之队");
    ASSERT_TRUE(team.teamId);
    // 2026-12-13 of am4 takes two teams and has two.
    const auto full = enrol("am4", *team.teamId, day("2026-12-13"));
    EXPECT_FALSE(full.success);
    EXPECT_EQ(full.status, 8);
    EXPECT_EQ(full.message, "该比赛日报名已满");
    // The refusal for the full date left nothing behind, so the same team can still take the other
    // date.
    EXPECT_TRUE(enrol("am4", *team.teamId, day("2026-12-20")).success);
}

TEST_F(EnrolmentFakeTest, RefusalsPostNothing) {
    ASSERT_TRUE(signInAs(91001));
    const auto team = create("不来之队");
    ASSERT_TRUE(team.teamId);
    events.clear();
    struct Row {
        const char* matchId;
        const char* date;
        std::int64_t status;
    };
    // Each row fails for a different cause: am5 is refused with 2, an empty date with 3 and an
    // unknown match with 1. The caller must hear about each of them exactly once and with a text
    // to show.
    for (const Row& row : {Row{"am5", "2026-12-13", 2}, Row{"am4", "", 3}, Row{"nothing", "2026-12-13", 1}}) {
        const auto outcome = enrol(row.matchId, *team.teamId, row.date);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.status, row.status) << row.matchId;
        EXPECT_FALSE(outcome.message.empty());
    }
    // Lists reload when they get the notice, so it may not follow a refusal; the entries allowed
    // here are those from the callbacks.
    for (const auto& event : events) EXPECT_NE(event, "enrolled-notice");
}

TEST_F(EnrolmentFakeTest, WithoutAnEsportsSignInNothingIsSent) {
    // No signInAs comes before this, so there is no esports token. The status reported is 0, the
    // same as for a success, which means a caller has to go by the success flag and not by the
    // status.
    const auto outcome = enrol("am4", "at3", day("2026-12-20"));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.message, "赛事报名失败");
    // The fake keeps the requests it received with their parsed fields. None may be the enrolment
    // itself, so the failure text above can't have come from an enrolment reply.
    for (const auto& request : testsupport::EsportsFake::shared().requests()) {
        EXPECT_NE(request["fields"][0]["name"], "signUpUnprofessionalGame");
    }
}

TEST_F(EnrolmentFakeTest, AFailedEnrolmentKeepsTheTeamSoTheRetryMakesNoSecond) {
    ASSERT_TRUE(signInAs(91001));
    // This also stores the profile, which the creation below needs: the new team is added to the
    // teams of the stored profile.
    const auto before = loadProfile(91001);
    ASSERT_TRUE(before);
    const std::size_t teamsBefore = before->teams.size();
    setProfileField("realName", "");

    events.clear();
    const auto team = create("重试之队");
    ASSERT_TRUE(team.teamId) << team.failure.value_or("");
    // Announced before the caller continues, and already in the stored teams.
    EXPECT_EQ(events, (std::vector<std::string>{"created-notice", "created"}));
    const auto stored = OVPostApiData::sharedInstance()->esportUserInfo();
    ASSERT_TRUE(stored);
    ASSERT_FALSE(stored->teams.empty());
    // The new team goes to the end of the stored teams, and that is where the retry below picks it
    // up.
    EXPECT_EQ(stored->teams.back()->clanId, *team.teamId);

    const auto refused = enrol("am4", *team.teamId, day("2026-12-20"));
    EXPECT_EQ(refused.status, 107);
    EXPECT_EQ(OVPostApiData::sharedInstance()->esportUserInfo()->teams.back()->clanId, *team.teamId)
        << "the team stays for the next attempt";

    setProfileField("realName", "林青锋");
    EXPECT_TRUE(enrol("am4", OVPostApiData::sharedInstance()->esportUserInfo()->teams.back()->clanId, day("2026-12-20"))
                    .success);
    // Asks the server again without storing the answer. Its count is what shows that the retry
    // made no second team, since the stored copy could be right by itself.
    const auto after = loadProfile(91001, false);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->teams.size(), teamsBefore + 1) << "one team, not two";
}

TEST_F(EnrolmentFakeTest, HostileTeamNamesArriveAsTypedOrAreRefused) {
    ASSERT_TRUE(signInAs(91001));
    struct Row {
        std::string name;
        bool accepted;
    };
    // The accepted names hold a quote, a backslash or a bracket, which would break the mutation if
    // they were sent unescaped. The NUL row gives an explicit length of 4, three bytes for 空 and
    // one for the NUL, as the string would otherwise end before it. The emoji name is refused
    // although it is just three characters long, and the last one has sixteen characters.
    const std::vector<Row> rows = {
        {"\"引号\"队", true},
        {"反\\斜杠", true},
        {"\"){x}", true},
        // Control characters (line breaks, tabs, NUL) are no part of a name.
        {"回车\r队", false},
        {"制表\t队", false},
        {std::string("空\0字", 4) + "队", false},
        {"表情😀", false},
        {"一二三四五六七八九十一二三四五六", false},
    };
    for (const auto& row : rows) {
        const auto team = create(row.name);
        // A refused name must come with a text for the player, not just with a missing team.
        if (!row.accepted) {
            EXPECT_FALSE(team.teamId) << row.name;
            ASSERT_TRUE(team.failure) << row.name;
            EXPECT_FALSE(team.failure->empty());
            continue;
        }
        ASSERT_TRUE(team.teamId) << row.name << " " << team.failure.value_or("");
        // Reading the team back shows that the escaping was undone correctly on the other side:
        // the stored name has to match what was typed, character for character.
        const auto detail = teamDetail(*team.teamId);
        ASSERT_TRUE(detail) << row.name;
        EXPECT_EQ(detail->name, row.name);
        EXPECT_EQ(detail->logo, kLogo);
    }
}

TEST_F(EnrolmentFakeTest, ARefusedCreationReportsTheServersText) {
    ASSERT_TRUE(signInAs(91001));
    ASSERT_TRUE(create("同名之队").teamId);
    const auto again = create("同名之队");
    EXPECT_FALSE(again.teamId);
    // The server's own words reach the caller unchanged, in place of a general failure text.
    EXPECT_EQ(again.failure, std::optional<std::string>("战队名已存在"));
}

TEST_F(EnrolmentFakeTest, ALogoIsUploadedFirstAndItsFailureStopsTheCreation) {
    ASSERT_TRUE(signInAs(91001));
    // Makes the first upload of the test fail; the -1 further down lets the uploads through again.
    failUploadNumber = 1;
    std::vector<std::string> steps;
    std::optional<std::string> failure;
    bool created = false;
    Helper::createClanWithName(
        "上传之队", pickedLogo(),
        [&](bool goingOn, const std::string& text) {
            if (goingOn) {
                steps.push_back(text);
            } else {
                failure = text;
            }
        },
        [&](const std::string&) { created = true; });
    // Waits for either outcome, so that a creation which wrongly succeeds is caught by the checks
    // below without waiting any longer.
    testenv::waitFor([&] { return failure.has_value() || created; });
    EXPECT_EQ(failure, std::optional<std::string>("上传战队LOGO失败"));
    EXPECT_FALSE(created);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "上传战队LOGO");
    // The missing team is checked on the server's side too: a createTeam request sent despite the
    // failed upload would leave a team without a logo.
    for (const auto& request : testsupport::EsportsFake::shared().requests()) {
        EXPECT_NE(request["fields"][0]["name"], "createTeam") << "no team without its logo";
    }

    failUploadNumber = -1;
    steps.clear();
    failure.reset();
    std::string teamId;
    // The same name can be used again, as the first attempt ended before anything was created
    // under it.
    Helper::createClanWithName(
        "上传之队", pickedLogo(),
        [&](bool goingOn, const std::string& text) {
            if (goingOn) {
                steps.push_back(text);
            } else {
                failure = text;
            }
        },
        [&](const std::string& id) { teamId = id; });
    testenv::waitFor([&] { return failure.has_value() || !teamId.empty(); });
    ASSERT_FALSE(teamId.empty()) << failure.value_or("");
    // The upload has to come first, because the creation sends the address that the upload
    // produces.
    EXPECT_EQ(steps, (std::vector<std::string>{"上传战队LOGO", "创建战队"}));
    const auto detail = teamDetail(teamId);
    ASSERT_TRUE(detail);
    ASSERT_FALSE(uploadedKeys.empty());
    // The key of the last upload must be part of the team's logo address, which ties the stored
    // logo to this picture and not to the failed attempt.
    EXPECT_NE(detail->logo.find(uploadedKeys.back()), std::string::npos) << detail->logo;
}

TEST_F(PickerFakeTest, ATeamMadeInThePickerIsKeptWhenItsEnrolmentFailsAndEnrolledOnRetry) {
    ASSERT_TRUE(signInAs(91001));
    // Emptied before the picker opens, so that the creation passes and the enrolment after it is
    // the step that fails.
    setProfileField("zk", "");
    auto picker = openPicker();
    const std::size_t teamsBefore = picker->clans().size();
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("临时组队"));
    auto form = picker->createClanView();
    ASSERT_FALSE(form->isHidden());
    // The spaces around the name are typed on purpose. The question before the enrolment below
    // quotes the name without them, so they are trimmed on the way.
    form->textField()->setText("  临时之队 ");
    form->setPickedLogo(pickedLogo());
    ASSERT_TRUE(driver.tapText("提交并创建战队"));
    settleUntil([&] { return driver.isAlertShown(); });
    // Made, then refused for the profile: the editor is offered.
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "你的资料不完整，请完善姓名、电话、ZK和身份证信息");
    EXPECT_TRUE(form->isHidden()) << "the card goes once the team exists";
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    // The list is loaded again after the refusal, which takes a request, so the test waits for the
    // new row to arrive.
    settleUntil([&] { return picker->clans().size() == teamsBefore + 1; });
    ASSERT_EQ(picker->clans().size(), teamsBefore + 1) << "the list reloads with the new team";
    // The page that opened the picker hears of successful enrolments only; a team that was made
    // but not entered is not handed back.
    EXPECT_TRUE(handedBack.empty());

    setProfileField("zk", "700001");
    // Lays out the reloaded table first, so that the new row and its button are there to be
    // tapped.
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.tapText("报名参加"));
    settleUntil([&] { return driver.isAlertShown(); });
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "你确定率领 临时之队 参加 云岚网咖城市赛？");
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    settleUntil([&] { return !handedBack.empty(); });
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0].second, 1) << "its members: the leader";
    // Closing follows the handing back and may take some time on the clock, so the two are waited
    // for separately.
    settleUntil([&] { return navigation->viewControllers().size() == 1; });
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the picker closes itself";
    const auto after = loadProfile(91001, false);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->teams.size(), teamsBefore + 1) << "one team, not two";
}

TEST_F(PickerFakeTest, ATeamMadeAndEnrolledAtOnceHandsBackNoMembers) {
    ASSERT_TRUE(signInAs(91001));
    auto picker = openPicker();
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("临时组队"));
    picker->createClanView()->textField()->setText("一气呵成");
    picker->createClanView()->setPickedLogo(pickedLogo());
    ASSERT_TRUE(driver.tapText("提交并创建战队"));
    settleUntil([&] { return !handedBack.empty(); });
    ASSERT_EQ(handedBack.size(), 1u);
    // A team that is enrolled straight after its creation is handed back with 0 members, while the
    // same kind of team enrolled from the list above gives 1. Whoever receives the number can't
    // take 0 to mean that the team has no leader.
    EXPECT_EQ(handedBack[0].second, 0);
    EXPECT_FALSE(handedBack[0].first.empty());
}

TEST_F(PickerFakeTest, ThePickerHandsBackTheMembersOfTheTeamItEnrolled) {
    // Teams of five of the tour's seeds; one of them loses a member first.
    struct Row {
        std::int64_t leader;
        const char* teamId;
        bool dropOne;
        std::int64_t members;
    };
    // The uids of the first team run on from its leader, so leader + 4 is 70205, the fifth member.
    // Removing that player leaves 4 to be handed back, while the untouched second team gives 5.
    for (const Row& row : {Row{70201, "xh-t1", true, 4}, Row{70206, "xh-t2", false, 5}}) {
        ASSERT_TRUE(signInAs(row.leader));
        if (row.dropOne) {
            bool kicked = false;
            // The member is removed on the server before the picker opens, so the number handed
            // back has to come from the freshly loaded list.
            OVMatchApiClient::kickMemberForTeam(
                row.teamId, row.leader + 4, [&kicked](bool ok, const std::optional<std::string>&) { kicked = ok; },
                [] {});
            testenv::settle();
            ASSERT_TRUE(kicked);
        }
        auto picker = openPicker(row.leader);
        Ref<OVEsportClanModel> clan;
        for (const auto& listed : picker->clans()) {
            // The team is found by its id, as its place in the list is not fixed.
            if (listed->clanId == row.teamId) clan = listed;
        }
        ASSERT_TRUE(clan) << row.teamId;
        // Called directly and not through a button, because the button text would not say which
        // team is meant if the list held several.
        picker->joinMatchWithClan(clan);
        UITestDriver driver;
        settleUntil([&] { return driver.isAlertShown(); });
        ASSERT_TRUE(driver.pressAlertButton("确定"));
        settleUntil([&] { return !handedBack.empty(); });
        ASSERT_EQ(handedBack.size(), 1u) << row.teamId;
        EXPECT_EQ(handedBack[0].first, row.teamId);
        EXPECT_EQ(handedBack[0].second, row.members) << row.teamId;
    }
}

}  // namespace
