// Every sign-in, account, configuration and user-family operation against the
// esports fake, with ordinary and hostile texts: each document validates, the
// fake reads the very texts typed, block-list operations use only their
// listener, and the reply reaches the success callback.
#include <functional>

#include "EsportsFakeTest.h"
#include "community/OVPostApiData.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportBaseModel.h"
#include "esports/model/OVMatchAppMenuItemRspModel.h"
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;

// Typed texts and what the fake must read: also a NUL inside, the other
// control characters, the line and paragraph separators (line ends in script,
// not in JSON), bytes that are not UTF-8 (each one U+FFFD, so the document
// stays valid) and a text far longer than any field.
struct EsportText {
    std::string typed;
    std::string read;
};
// 70000 ASCII letters and then one multi-byte character, so a text cut short anywhere would lose
// its ending and fail the comparison. It must stay above the table, which copies it: globals of
// one source file are initialised from top to bottom.
const std::string kEsportLongText = std::string(70000, 'x') + "尾";
// The explicit length 11 is needed because a string built from a plain literal stops at the first
// NUL; it covers "nul", the NUL, "inside" and the literal's own terminator. In the row of broken
// bytes each stray byte counts alone: FF FE gives two replacement characters, a C3 without its
// second byte gives one, and the encoded surrogate ED A0 80 gives three.
const EsportText kEsportTexts[] = {
    {"云岚城", "云岚城"},
    {"say \"hi\"", "say \"hi\""},
    {"back\\slash", "back\\slash"},
    {"two\nlines\r\ttab", "two\nlines\r\ttab"},
    {"(null)", "(null)"},
    {"\"){x}", "\"){x}"},
    {"", ""},
    {std::string("nul\0inside", 11), std::string("nul\0inside", 11)},
    {"\x01\x08\x0b\x0c\x1b\x1f\x7f", "\x01\x08\x0b\x0c\x1b\x1f\x7f"},
    {"line\u2028para\u2029end", "line\u2028para\u2029end"},
    {"bad \xff\xfe \xc3 end \xed\xa0\x80", "bad \uFFFD\uFFFD \uFFFD end \uFFFD\uFFFD\uFFFD"},
    {kEsportLongText, kEsportLongText},
};

// Collects what the callbacks of one operation report. The counters tell whether a callback ran,
// and how often, while mappedGood holds the verdict it carried. A refusal delivered through the
// success callback therefore counts as a success with mappedGood false.
struct Outcome {
    int successes = 0;
    int failures = 0;
    // Starts as true so that operations whose callback carries no verdict to store here, such as
    // the block-list rows, still pass the check on it.
    bool mappedGood = true;
};

// The callback keeps a reference to the outcome, so the outcome has to live until the reply has
// been delivered. The same holds for the other helpers below.
OVEsportGraphQL::Success esportMapped(Outcome& o) {
    return [&o](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
        ++o.successes;
        // A null reply or one of another type fails the cast and leaves mappedGood as it was; only
        // a base model can turn the verdict.
        if (auto rsp = std::dynamic_pointer_cast<OVEsportBaseModel>(reply)) o.mappedGood = rsp->isGood();
    };
}
OVEsportGraphQL::Failure esportFailed(Outcome& o) {
    return [&o](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { ++o.failures; };
}
// For operations whose failure callback takes no arguments; it feeds the same counter as
// esportFailed, so the tests check both kinds alike.
OVEsportGraphQL::PlainFailure esportPlainFailed(Outcome& o) {
    return [&o] { ++o.failures; };
}
// Here the message comes first and the status second; esportStatusMessage takes them the other way
// round. The operations use one order or the other, so the two helpers are not interchangeable.
OVEsportGraphQL::MessageStatusSuccess esportMessageStatus(Outcome& o) {
    return [&o](const std::optional<std::string>&, bool ok) {
        ++o.successes;
        o.mappedGood = ok;
    };
}
OVEsportGraphQL::StatusMessageSuccess esportStatusMessage(Outcome& o) {
    return [&o](bool ok, const std::optional<std::string>&) {
        ++o.successes;
        o.mappedGood = ok;
    };
}

// One operation of the text test. The call both sends the request and states what must arrive,
// which keeps the arguments given and the arguments expected side by side in one lambda.
struct OperationRow {
    const char* name;
    const char* field;  // the root field the fake must see
    const char* listener;
    // Calls the operation with `text`; returns the arguments the fake must read,
    // `read` being what the text arrives as.
    std::function<Value(const std::string& text, const std::string& read, Outcome&)> call;
    // The outcome: a success whose reply is good (false: the fake's answer is a refusal or null).
    bool good = true;
};

class EsportsUserOpsTest : public EsportsFakeTest {
protected:
    // The base fixture is set up before the sign-in. ASSERT_TRUE makes a failed sign-in fatal, and
    // a fatal failure in SetUp keeps the test body from running, so no operation is judged without
    // a session.
    void SetUp() override {
        EsportsFakeTest::SetUp();
        ASSERT_TRUE(signIn(91001, "青锋"));
    }
};

// Each row passes the typed text to the client but builds its expectations from the read form, as
// the two differ for bytes that are not UTF-8. Arguments left out of the returned Value are not
// compared. Where one call takes several texts, suffixes can tell them apart.
std::vector<OperationRow> esportOperationRows() {
    using C = OVMatchApiClient;
    return {
        {"sign-in", "userLogin", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             // One text serves as session id, name and avatar, so each of the three arguments has
             // to carry the hostile characters unharmed.
             C::doEsportLoginWithSid(t, t, t, 91001, esportMapped(o), esportFailed(o));
             // The records keep the session id only as its fingerprint.
             const std::string sid = testsupport::EsportsFake::shared().recordedSecret(r);
             return Value{{"sid", sid}, {"username", r}, {"avatar", r}};
         }},
        {"live url", "liveUrl", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::queryForLiveUrlOfM3U8WithAbandonedUrl(t, esportMapped(o), esportFailed(o));
             return Value{{"url", r}};
         }},
        {"keyword search", "users", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::queryEsportUsersWithKey(t, 20, 20, esportMapped(o), esportFailed(o));
             return Value{{"key", r}, {"offset", 20}, {"limit", 20}};
         }},
        {"game accounts", "usersOfGame", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::queryEsportUsersOfGameWithKey(t, 3, 0, 20, esportMapped(o), esportFailed(o));
             return Value{{"key", r}, {"gameSection", 3}};
         }},
        {"nearby players", "users", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             // The suffix separates the two ids: for the text "(null)" the city must read "(null)"
             // and the university "(null)u", so swapped arguments would show. The range 1000.5 has
             // an exact binary form, so widening the float to a double leaves its value unchanged.
             C::queryEsportUserInTheSameCity(t, t + "u", 36.5, 103.25, 1000.5f, 1, 0, 20, esportMapped(o),
                                             esportFailed(o));
             return Value{{"cityId", r}, {"universityId", r + "u"}, {"sex", 1}, {"range", 1000.5}};
         }},
        {"profile update", "updateUserInformation", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::applyForUpdateUserInformationWithAvatar("http://a/b.png", t, 1, 946684800, t + "!",
                                                        esportMessageStatus(o), esportPlainFailed(o));
             return Value{{"name", r}, {"signature", r + "!"}, {"sex", 1}, {"birthday", 946684800}};
         }},
        {"contest profile", "updateUserInformation", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             // Seven neighbouring string parameters are easy to mix up, and the compiler would
             // accept any order. The digits 1 to 7 tie each one to its field: the text "a" must
             // arrive as "a1" in university and "a7" in IDNumber.
             C::applyForUpdateUserInformationWithUniversityId(t + "1", t + "2", t + "3", t + "4", t + "5", t + "6",
                                                              t + "7", esportMessageStatus(o), esportPlainFailed(o));
             return Value{{"university", r + "1"}, {"realName", r + "2"}, {"zk", r + "3"}, {"telephone", r + "4"},
                          {"adeptHero", r + "5"}, {"adeptPosition", r + "6"}, {"IDNumber", r + "7"}};
         }},
        {"real name", "updateUserInformation", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::applyForUpdateUserInformationWithRealName(t, t, t, t, t, esportMessageStatus(o), esportPlainFailed(o));
             return Value{{"realName", r}, {"zk", r}, {"telephone", r}, {"adeptHero", r}, {"adeptPosition", r}};
         }},
        {"city", "updateUserInformation", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::applyForUpdateUserInforOnlyForCity(t, esportMessageStatus(o), esportPlainFailed(o));
             return Value{{"city", r}};
         }},
        {"whole profile", "updateUserInformation", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             // Only four members are set and only these four are expected back. The callback for
             // this operation gets a bare bool, hence the lambda in place of a shared helper.
             OVEsportProfileFields profile;
             profile.name = t;
             profile.signature = t;
             profile.cityId = t;
             profile.sex = 2;
             C::applyForUpdateUserInformationsuccess(
                 profile,
                 [&o](bool ok) {
                     ++o.successes;
                     o.mappedGood = ok;
                 },
                 esportPlainFailed(o));
             return Value{{"name", r}, {"signature", r}, {"cityId", r}, {"sex", 2}};
         }},
        {"follow", "concernUser", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::applyForConcernUserWithBeConcernUserId(t, esportMessageStatus(o), esportPlainFailed(o));
             return Value{{"beConcernUserId", r}};
         }},
        {"unfollow", "cancelConcernUser", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::applyForCancelConcernUserWithBeCancelConcernUserId(t, esportMessageStatus(o), esportPlainFailed(o));
             return Value{{"beCancelConcernUserId", r}};
         }},
        {"send red packet", "SendRedPacket", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             // The id is made before the call because it is needed twice, as the argument sent and
             // as the md5 the fake must report.
             const std::string id = C::makeRedPacketId();
             C::sendRedPacketToUid(91002, t, id, 5, esportStatusMessage(o), esportPlainFailed(o));
             return Value{{"message", r}, {"md5", id}, {"toUid", 91002}, {"money", 5}};
         }},
        {"red packet detail", "redPacket", "main",
         [](const std::string& t, const std::string& r, Outcome& o) {
             C::queryRedPacketDetailWithMD5(t, esportMapped(o), esportFailed(o));
             return Value{{"md5", r}};
         }},
    };
}

TEST_F(EsportsUserOpsTest, TextOperationsSendTheTypedTextsInValidDocuments) {
    // Only the requests since the last look: the long texts would make
    // fetching every earlier request again cost minutes.
    std::size_t before = requests().size();
    // Each of the 14 operations runs with each of the 12 texts, one request at a time, so 168
    // requests are sent in all. Settling after each call ties a request to the row and text named
    // in the trace.
    for (const auto& row : esportOperationRows()) {
        for (std::size_t index = 0; index < std::size(kEsportTexts); ++index) {
            const auto& text = kEsportTexts[index];
            SCOPED_TRACE(std::string(row.name) + " with text " + std::to_string(index));
            Outcome outcome;
            // The callbacks write into outcome through a reference, so it is declared outside the
            // call and stays alive across the settling that follows.
            const Value expected = row.call(text.typed, text.read, outcome);
            testenv::settle();
            EXPECT_EQ(outcome.successes, 1);
            EXPECT_EQ(outcome.failures, 0);
            const Value seen = requests(before);
            // This has to be fatal: with no request there would be nothing to index below, and
            // with two it would be unclear which one belongs to this call.
            ASSERT_EQ(seen.size(), 1u) << seen.dump();
            // Moves the starting point past the request just read. If 5 were already seen, the
            // next look starts at 6, so every look returns only the new record.
            before += seen.size();
            const Value& request = seen[0];
            EXPECT_EQ(request["valid"], true) << request.dump();
            EXPECT_EQ(request["listener"], row.listener);
            // An operation must send a single root field, which is what allows the checks below to
            // look at index 0 alone.
            ASSERT_EQ(request["fields"].size(), 1u);
            EXPECT_EQ(request["fields"][0]["name"], row.field);
            // Walks the expected arguments, not the received ones, so a further argument in the
            // document, such as the paging of the game accounts, does not fail the row.
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                const Value& got = request["fields"][0]["args"][it.key()];
                // Floating values are compared with gtest's tolerance of a few units in the last
                // place, as they pass through text on their way; everything else has to match
                // exactly.
                if (it->is_number_float()) {
                    EXPECT_DOUBLE_EQ(got.get<double>(), it->get<double>()) << it.key();
                } else {
                    EXPECT_EQ(got, *it) << it.key();
                }
            }
        }
    }
}

TEST_F(EsportsUserOpsTest, OperationsWithoutTextsReachTheFakeAndAnswer) {
    using C = OVMatchApiClient;
    struct PlainRow {
        const char* field;
        const char* listener;
        std::function<void(Outcome&)> call;
    };
    // The order of the last three rows matters. The status query counts a success only if the uid
    // is blocked, so it has to follow blockUser, and the document check after the loop finds the
    // blockUser request by its distance from the end.
    const PlainRow rows[] = {
        {"user", "main", [](Outcome& o) { C::queryEsportAccountInfoWithSuccess(esportMapped(o), esportFailed(o)); }},
        {"attendActivity", "main",
         [](Outcome& o) { C::esportFirstVisitActivityWithSuccess(esportMapped(o), esportFailed(o)); }},
        {"configures", "main",
         [](Outcome& o) {
             // The switch itself is stored as the verdict, so this row passes only if the fake's
             // configuration reports the store as open.
             C::queryConfiguresForJudgeIfNeedShowStoreWithsuccess(
                 [&o](bool open) {
                     ++o.successes;
                     o.mappedGood = open;
                 },
                 esportPlainFailed(o));
         }},
        {"appMenuItems", "main", [](Outcome& o) { C::queryHomeNavigationMenuSuccess(esportMapped(o), esportFailed(o)); }},
        {"places", "main",
         [](Outcome& o) { C::queryPlaceWithLongitude(103.8341, 36.0612, esportMapped(o), esportFailed(o)); }},
        {"user", "main", [](Outcome& o) { C::queryEsportUserInfoWithUid(91002, esportMapped(o), esportFailed(o)); }},
        {"gloryUsers", "main",
         [](Outcome& o) { C::queryEsportUserGloriesWithUid(91001, 0, 20, esportMapped(o), esportFailed(o)); }},
        {"cashs", "main", [](Outcome& o) { C::queryMoneyCashsWithOffset(0, 20, esportMapped(o), esportFailed(o)); }},
        {"updateUserInformation", "main",
         [](Outcome& o) {
             C::applyForUpdateUserInformationWithSection(3, esportMessageStatus(o), esportPlainFailed(o));
         }},
        {"blockUser", "block",
         [](Outcome& o) {
             // A false answer adds nothing to successes, so the expected count of 1 demands both
             // that the callback ran and that it said yes.
             C::setBlackForUid(91002, [&o](bool ok) { o.successes += ok ? 1 : 0; }, esportPlainFailed(o));
         }},
        {"blacklist", "block",
         [](Outcome& o) {
             C::queryBlackStatusForUid(91002, [&o](bool blocked) { o.successes += blocked ? 1 : 0; },
                                       esportPlainFailed(o));
         }},
        {"unblockUser", "block",
         [](Outcome& o) {
             C::unSetBlackForUid(91002, [&o](bool ok) { o.successes += ok ? 1 : 0; }, esportPlainFailed(o));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        const auto before = requests().size();
        Outcome outcome;
        row.call(outcome);
        testenv::settle();
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_TRUE(outcome.mappedGood);
        const Value seen = requests();
        // Exactly one more record than before the call, so the new request sits at index before.
        ASSERT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen[before]["valid"], true) << seen[before].dump();
        EXPECT_EQ(seen[before]["listener"], row.listener);
        EXPECT_EQ(seen[before]["fields"][0]["name"], row.field);
    }
    // The blocked uid goes as a bare number.
    const Value seen = requests();
    // The last three requests are blockUser, blacklist and unblockUser, so the third from the end
    // is blockUser. A row added after them would shift this index.
    const std::string blockDocument = seen[seen.size() - 3]["document"];
    // The closing parenthesis is part of the search: it must follow the digits directly, which
    // rules out a quote after the number.
    EXPECT_NE(blockDocument.find("blockedUid:91002)"), std::string::npos) << blockDocument;
}

TEST_F(EsportsUserOpsTest, ARedPacketTravelsFromSenderToReceiver) {
    const std::string id = OVMatchApiClient::makeRedPacketId();
    // An optional keeps "the callback never ran" apart from "it ran and said false"; a plain bool
    // would blur the two. The same goes for state and received below.
    std::optional<bool> sent;
    OVMatchApiClient::sendRedPacketToUid(
        91002, "恭喜发财,\"大吉\"大利!", id, 30, [&](bool ok, const std::optional<std::string>&) { sent = ok; }, nullptr);
    testenv::settle();
    ASSERT_EQ(sent, true);
    std::optional<std::int64_t> state;
    OVMatchApiClient::queryRedPacketStatusWithMD5(id, [&](std::int64_t status) { state = status; }, nullptr);
    int failures = 0;
    // An unknown id has to end in the failure callback. Both queries are settled together, and
    // each passes null for the callback it does not expect, so this also covers a missing callback
    // on the side not taken.
    OVMatchApiClient::queryRedPacketStatusWithMD5("no-such-packet", nullptr, [&] { ++failures; });
    testenv::settle();
    // The packet has been sent but not yet received, and this is the status expected at that
    // stage.
    EXPECT_EQ(state, 0);
    EXPECT_EQ(failures, 1);

    // Receiving takes only the packet's id and no uid, so the receiver is whoever is signed in.
    // The session must change to 91002, the uid the packet was sent to, before the next call.
    ASSERT_TRUE(signIn(91002, "暮雪"));
    std::optional<bool> received;
    OVMatchApiClient::receiveRedPacketWithMd5String(
        id, [&](bool ok, const std::optional<std::string>&) { received = ok; }, nullptr);
    testenv::settle();
    EXPECT_EQ(received, true);
    Ref<NSObject> detail;
    OVMatchApiClient::queryRedPacketDetailWithMD5(
        id, [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) { detail = reply; }, nullptr);
    testenv::settle();
    ASSERT_TRUE(detail);
}

}  // namespace
