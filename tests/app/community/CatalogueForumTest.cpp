// The forum and account methods: what each sends, with and without a user.
#include "CommunityTestSupport.h"
#include "community/OVPostApiClient.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/RunLoop.h"
#include "storage/NSError.h"

using communitytest::CommunityTest;
using communitytest::Outcome;
using C = OVPostApiClient;

namespace {

using Send = std::function<void(Outcome&)>;

// One row of the table: a call to make and the request it must produce. The call is wrapped in a
// function taking the Outcome by reference, so each test supplies its own result object and
// decides under which sign-in state the call runs.
struct ForumCase {
    const char* name;
    Send send;
    const char* method;
    // Compared as a whole with what the server received, so an extra key fails a row just as a
    // missing or wrong one does. An argument the client leaves out must therefore be absent here
    // too.
    Value params;  // "sid" included where sent
    // Kept apart from "sid" on purpose: the two medal rows send no "sid", yet they keep the
    // default and must still fail without a user.
    bool needsUser = true;
};

// Expands to two arguments, success before failure, and relies on the lambda's parameter being
// called out.
#define OUT out.success(), out.failure()

// Builds a fresh table on each call. The poll row's lambda captures the vote model by value as a
// shared reference, so the model stays alive after this function returns.
std::vector<ForumCase> forumCases() {
    // The model's fields come out under other names in the poll row: text becomes the one entry of
    // "content", expiration 7 becomes "days", isImage 0 becomes "pollType", and multiple 1 becomes
    // "pollMulti".
    auto vote = New<OVPostVoteModel>();
    vote->text = "which?";
    vote->expiration = 7;
    vote->isImage = 0;
    vote->multiple = 1;
    vote->pollTextArray = {"a", "b"};
    return {
        {"list board 0", [](Outcome& out) { C::getPostListWithType(1, 0, 0, 20, OUT); }, "4-1",
         {{"type", 1}, {"start", 0}, {"limit", 20}, {"sid", "s"}}},
        {"list board 5", [](Outcome& out) { C::getPostListWithType(2, 5, 20, 20, OUT); }, "4-1",
         {{"type", 2}, {"start", 20}, {"limit", 20}, {"fid", 5}, {"sid", "s"}}},
        {"list default board", [](Outcome& out) { C::getPostListWithType(1, 0, 20, OUT); }, "4-1",
         {{"type", 1}, {"start", 0}, {"limit", 20}, {"fid", 2}, {"sid", "s"}}},
        {"my threads", [](Outcome& out) { C::getMyPostListWithStart(0, 20, OUT); }, "4-2",
         {{"start", 0}, {"limit", 20}, {"sid", "s"}}},
        {"floors", [](Outcome& out) { C::getPostContentWithTid(9, 0, 20, 1, 0, OUT); }, "5-1",
         {{"tid", 9}, {"start", 0}, {"limit", 20}, {"order", 1}, {"onlyHost", 0}, {"replyPostStart", 0},
          {"replyPostLimit", 4}},
         false},
        {"replies", [](Outcome& out) { C::getReplyReplyWithTid(9, 3, 0, 20, OUT); }, "5-4",
         {{"tid", 9}, {"pid", 3}, {"start", 0}, {"limit", 20}}, false},
        {"one floor", [](Outcome& out) { C::getReplyDetailWithTid(9, 3, OUT); }, "5-5",
         {{"tid", 9}, {"pid", 3}, {"replyPostStart", 0}, {"replyPostLimit", 0}}, false},
        {"new thread", [](Outcome& out) {
             // The location is given but the address is empty, and neither is sent. Forum 0 and
             // the empty mention list are dropped too. The content starts with the text, followed
             // by the keys with their tags: "k1|i", "k2|i", then "a1|a".
             C::sendPostWithTitle("T", "hi", {"k1", "k2"}, {"a1"}, {}, 0, "116.4,39.9", "", {}, OUT);
         }, "2-1",
         {{"articleTitle", "T"}, {"content", {"hi", "k1|i", "k2|i", "a1|a"}}, {"sid", "s"}}},
        {"new thread full", [](Outcome& out) {
             // With a non-empty address the same location now goes out beside it. Forum 3 appears
             // as "forumId", and the mention becomes an object with name and uid.
             C::sendPostWithTitle("T", "hi", {}, {}, {"v"}, 3, "116.4,39.9", "Here", {{"Nick", 5}}, OUT);
         }, "2-1",
         {{"articleTitle", "T"}, {"content", {"hi", "v|v"}}, {"address", "Here"}, {"location", "116.4,39.9"},
          {"forumId", 3}, {"uids", {{{"name", "Nick"}, {"uid", 5}}}}, {"sid", "s"}}},
        {"poll", [vote](Outcome& out) { C::sendVotePostWithTitle("P", *vote, 0, OUT); }, "2-1",
         {{"articleTitle", "P"}, {"type", 1}, {"days", 7}, {"pollType", 0}, {"pollMulti", 1}, {"content", {"which?"}},
          {"pollText", {"a", "b"}}, {"sid", "s"}}},
        {"vote", [](Outcome& out) { C::pollAnswersWithTid(9, "1|2", OUT); }, "26-1",
         {{"tid", 9}, {"pollanswers", "1|2"}, {"sid", "s"}}},
        {"delete by author", [](Outcome& out) { C::deletePostWithTid(9, 2, "", OUT); }, "2-3",
         {{"tid", 9}, {"fid", 2}, {"sid", "s"}}},
        {"delete by moderator", [](Outcome& out) { C::deletePostWithTid(9, 2, "恶意灌水", OUT); }, "2-3",
         {{"tid", 9}, {"fid", 2}, {"reason", "恶意灌水"}, {"sid", "s"}}},
        {"reply", [](Outcome& out) { C::replyPostWithTid(9, 2, 3, "ok", {}, 0, OUT); }, "3-1",
         {{"tid", 9}, {"fid", 2}, {"pid", 3}, {"content", {"ok"}}, {"sid", "s"}}},
        {"reply in floor", [](Outcome& out) { C::replyPostWithTid(9, 2, 3, "ok", {"i"}, 4, OUT); }, "3-1",
         {{"tid", 9}, {"fid", 2}, {"pid", 3}, {"content", {"ok", "i|i"}}, {"replypostid", 4}, {"sid", "s"}}},
        {"delete floor", [](Outcome& out) { C::deleteReplyWithTid(9, 2, 3, OUT); }, "3-3",
         {{"tid", 9}, {"fid", 2}, {"pid", 3}, {"sid", "s"}}},
        {"pin", [](Outcome& out) { C::topPostOrCancelWithTid(9, 2, 1, OUT); }, "6-1",
         {{"tid", 9}, {"fid", 2}, {"type", 1}, {"sid", "s"}}},
        {"close", [](Outcome& out) { C::closePostOrCancelWithTid(9, 2, 0, OUT); }, "6-2",
         {{"tid", 9}, {"fid", 2}, {"type", 0}, {"sid", "s"}}},
        {"digest", [](Outcome& out) { C::bestPostOrCancelWithTid(9, 2, 1, OUT); }, "6-3",
         {{"tid", 9}, {"fid", 2}, {"type", 1}, {"sid", "s"}}},
        {"raise", [](Outcome& out) { C::upOrDownPostWithTid(9, 2, 1, OUT); }, "6-5",
         {{"tid", 9}, {"fid", 2}, {"type", 1}, {"sid", "s"}}},
        {"praise", [](Outcome& out) { C::praiseOrCancelWithTid(9, true, OUT); }, "8-1", {{"tid", 9}, {"sid", "s"}}},
        {"withdraw praise", [](Outcome& out) { C::praiseOrCancelWithTid(9, false, OUT); }, "8-4",
         {{"tid", 9}, {"sid", "s"}}},
        {"collect", [](Outcome& out) { C::collectOrCancelWithTid(9, true, OUT); }, "7-1", {{"tid", 9}, {"sid", "s"}}},
        {"cancel collection", [](Outcome& out) { C::collectOrCancelWithTid(77, false, OUT); }, "7-2",
         {{"favid", 77}, {"sid", "s"}}},
        {"my collections", [](Outcome& out) { C::getMyCollectWithStart(0, 20, OUT); }, "7-4",
         {{"start", 0}, {"limit", 20}, {"order", 0}, {"sid", "s"}}},
        {"report", [](Outcome& out) { C::reportWithType(4, 2, 3, OUT); }, "15-1",
         {{"rtype", "post"}, {"reportType", 4}, {"fid", 2}, {"rid", 3}, {"sid", "s"}}},
        {"share", [](Outcome& out) { C::updateSharePostWithTid(9, OUT); }, "9-1", {{"tid", 9}, {"sid", "s"}}},
        {"servers", [](Outcome& out) { C::getServerListWithSuccess(OUT); }, "20-1", {{"sid", "s"}}},
        {"default server", [](Outcome& out) { C::modifyDefaultServerWithAreaid(11, OUT); }, "20-2",
         {{"areaId", 11}, {"sid", "s"}}},
        {"upload key", [](Outcome& out) { C::getQnUploadKeyWithType("audio", OUT); }, "10-2",
         {{"type", "audio"}, {"sid", "s"}}},
        {"daily sign-in", [](Outcome& out) { C::signInWithBlockSuccess(OUT); }, "12-1", {{"sid", "s"}}},
        {"sign-in month", [](Outcome& out) { C::querySignInDataWithDate("2026-03", OUT); }, "12-2",
         {{"date", "2026-03"}, {"sid", "s"}}},
        {"rename", [](Outcome& out) { C::editPersonalName("New", OUT); }, "1-5", {{"nickName", "New"}, {"sid", "s"}}},
        {"profile", [](Outcome& out) { C::editPersonalInfoWithGender(2, "2000-01-01", "hi", "http://x", OUT); },
         "1-6", {{"gender", "2"}, {"birthday", "2000-01-01"}, {"sightml", "hi"}, {"sid", "s"}}},
        {"personal info", [](Outcome& out) { C::getPersonalInfoWithBlockSuccess(OUT); }, "1-4", {{"sid", "s"}}},
        {"modules", [](Outcome& out) { C::loadPostModulesWithBlockSuccess(OUT); }, "21-1", {{"sid", "s"}}},
        {"medals of one", [](Outcome& out) { C::batchGetUserMetaListWithUids({"5"}, OUT); }, "25-4", {{"uid", "5"}}},
        {"medals of three", [](Outcome& out) { C::batchGetUserMetaListWithUids({"5", "6", "7"}, OUT); }, "25-4",
         {{"uid", "5|6|7"}}},
    };
}

class CatalogueForumTest : public CommunityTest {};

// Signs in with the sid "s" because the expected parameters of the table contain that text.
TEST_F(CatalogueForumTest, EachMethodSendsItsParameters) {
    signInCommunity(42, "s");
    for (const auto& c : forumCases()) {
        // The answer must be in place before the call is made. Null data is enough here: each
        // method of the table has to report success on code 0 without a payload.
        server.on("V1.2", c.method, Value{{"code", 0}, {"msg", ""}, {"data", nullptr}});
        Outcome out;
        c.send(out);
        // The request has to be finished before the server is asked for its last one; otherwise
        // the row could be compared with its predecessor's request.
        wait(out);
        EXPECT_TRUE(out.succeeded) << c.name;
        // Asserted rather than expected, since the lines below dereference it.
        const auto request = server.last();
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->version, "V1.2") << c.name;
        EXPECT_EQ(request->method, c.method) << c.name;
        EXPECT_EQ(request->params, c.params) << c.name << " sent " << request->params.dump();
        // The fake server was constructed with the salt of settings column 3, so this shows that
        // the client signed with the same one.
        EXPECT_TRUE(request->signatureOk) << c.name;
    }
}

// A host account is present but no community user. Rows that need a user must fail on their own
// without sending anything; the other three must still go out, just without "sid".
TEST_F(CatalogueForumTest, SignedOutMethodsFailAtOnceOrGoWithoutSid) {
    signInAccount();
    for (const auto& c : forumCases()) {
        // Taken before the call so that a row is measured by its own effect, as rows share
        // methods: "2-1" alone appears three times.
        const std::size_t before = server.count("V1.2", c.method);
        Outcome out;
        c.send(out);
        if (c.needsUser) {
            // There is no wait before this check: the failure callback has to run before the
            // method returns. Asserting also protects the next line, which reads the error.
            ASSERT_TRUE(out.done) << c.name;
            EXPECT_EQ(out.error->localizedDescription(), "未登录！") << c.name;
        } else {
            // No answer is registered in this test, so the row waits for the call to end either
            // way and looks only at the request that went out.
            wait(out);
            EXPECT_FALSE(server.last()->params.contains("sid")) << c.name;
        }
        // Lets work that is already due on the main loop run before counting, so a request queued
        // behind the immediate failure gets its chance to show up.
        RunLoop::main().runDue();
        if (c.needsUser) {
            EXPECT_EQ(server.count("V1.2", c.method), before) << c.name;
        }
    }
}

// Without a date the client must derive the month from the run loop's clock. One case needs a
// leading zero ("03"), the other has two digits and lies in a later year.
TEST_F(CatalogueForumTest, SignInMonthDefaultsToTheCurrentMonth) {
    signInCommunity(42, "s");
    struct Case {
        double now;  // mid-month noon UTC: the same month in every time zone
        const char* month;
    };
    const Case cases[] = {{1773576000.0, "2026-03"}, {1826280000.0, "2027-11"}};
    for (const auto& c : cases) {
        // Must precede the call, because the default month is read from this clock. It also
        // replaces the time left by the previous case.
        RunLoop::main().resetForTesting(c.now);
        Outcome out;
        C::querySignInDataWithDate(std::nullopt, out.success(), out.failure());
        wait(out);
        EXPECT_EQ(server.last()->params["date"], c.month);
    }
    // The clock still stands in November 2027 here, so "2020-02" can reach the server only if a
    // given date takes precedence over it.
    Outcome given;
    C::querySignInDataWithDate(std::string("2020-02"), given.success(), given.failure());
    wait(given);
    EXPECT_EQ(server.last()->params["date"], "2020-02");
}

using Mentions = std::vector<OVPostMention>;

// A chosen user counts as mentioned when the text contains "@", the name and a blank, in that
// order. The result follows the chosen list and not the text: "@Bo then @Ann " with Ann chosen
// first gives Ann, Bo.
TEST(MentionTest, ListHoldsEachChosenUserFoundInTheTextOnce) {
    // Anna begins with Ann's name to test the blank: "@Anna hi" contains "@Anna " but not "@Ann ".
    // The user with the empty name needs a rule of its own, because "@" plus nothing plus a blank
    // does occur in "@ hi" and would otherwise match.
    const OVPostMention ann{"Ann", 1}, anna{"Anna", 2}, bo{"Bo", 3}, empty{"", 4};
    struct Case {
        const char* name;
        std::string text;
        Mentions chosen;
        Mentions listed;
    };
    const Case cases[] = {
        {"none chosen", "hi @Ann there", {}, {}},
        {"mentioned once", "hi @Ann there", {ann, bo}, {ann}},
        {"mentioned twice, listed once", "@Ann and @Ann again", {ann}, {ann}},
        {"chosen twice, listed once", "@Ann ok", {ann, ann}, {ann}},
        {"order of the chosen list", "@Bo then @Ann ", {ann, bo}, {ann, bo}},
        {"mention deleted from the text", "hi Ann", {ann}, {}},
        {"needs the blank after the name", "hi @Ann", {ann}, {}},
        {"a longer name is not a mention of a shorter one", "@Anna hi", {ann, anna}, {anna}},
        {"no name, no mention", "@ hi", {empty}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C::mentionList(c.text, c.chosen), c.listed) << c.name;
    }
}

// Each mention is wrapped in a tag carrying the user's uid, with the "@" inside and the blank left
// outside. The same trailing blank is required as for the list, so both functions agree on what a
// mention is.
TEST(MentionTest, MarkupReplacesEveryMentionOfAListedUser) {
    // The third name contains a closing tag and what looks like a mention of Ann. Were Ann
    // replaced first, the inner "@Ann " would be wrapped and the long name no longer found, so the
    // longer match must win and its text must not be searched again.
    const OVPostMention ann{"Ann", 7}, anna{"Anna", 8}, odd{"x[/kelat] @Ann", 9};
    struct Case {
        const char* name;
        std::string text;
        Mentions listed;
        std::string marked;
    };
    const Case cases[] = {
        {"nothing listed", "@Ann hi", {}, "@Ann hi"},
        {"every occurrence", "@Ann and @Ann ", {ann},
         "[kelat=7]@Ann[/kelat] and [kelat=7]@Ann[/kelat] "},
        {"the longer name wins", "@Anna @Ann ", {ann, anna}, "[kelat=8]@Anna[/kelat] [kelat=7]@Ann[/kelat] "},
        {"not without the blank", "@Ann", {ann}, "@Ann"},
        {"a name holding another mention is replaced whole", "@x[/kelat] @Ann done", {odd, ann}, "[kelat=9]@x[/kelat] @Ann[/kelat] done"},
        {"multibyte names", "你好 @小明 !", {{"小明", 12}}, "你好 [kelat=12]@小明[/kelat] !"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C::mentionMarkup(c.text, c.listed), c.marked) << c.name;
    }
}

// Runs the steps of posting in sequence. Bo is chosen but not in the text, so he drops out; Ann is
// mentioned twice, so she is listed once and marked up twice.
TEST_F(CatalogueForumTest, NewThreadSendsTheMentionListAndTheMarkedUpText) {
    signInCommunity(42, "s");
    const Mentions chosen{{"Ann", 7}, {"Bo", 8}};
    const std::string text = "@Ann look, @Ann ";
    // The list has to be taken from the plain text. After the markup "@Ann" is followed by
    // "[/kelat]" instead of a blank and would no longer be found.
    const Mentions listed = C::mentionList(text, chosen);
    Outcome out;
    // One list serves both the markup and the "uids" parameter, which keeps the uids in the tags
    // and in the request in step.
    C::sendPostWithTitle("T", C::mentionMarkup(text, listed), {}, {}, {}, 0, std::nullopt, std::nullopt, listed,
                         out.success(), out.failure());
    wait(out);
    const auto request = server.last("V1.2", "2-1");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params["uids"], (Value::array({Value{{"name", "Ann"}, {"uid", 7}}})));
    EXPECT_EQ(request->params["content"][0], "[kelat=7]@Ann[/kelat] look, [kelat=7]@Ann[/kelat] ");
}

// A user is signed in, so the failure comes from the empty list and not from a missing login. The
// count without arguments covers requests of every method.
TEST_F(CatalogueForumTest, EmptyMedalListFailsWithoutRequest) {
    signInCommunity(42, "s");
    Outcome out;
    C::batchGetUserMetaListWithUids({}, out.success(), out.failure());
    wait(out);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(server.count(), 0u);
}

}  // namespace
