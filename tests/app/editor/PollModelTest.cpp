// Poll decoding, its states and the options sorted by votes.
#include <gtest/gtest.h>

#include "community/editor/OVPostVoteModel.h"
#include "core/Value.h"
#include "network/mapping/ModelClass.h"
#include "storage/NSError.h"

namespace {

// Parsing happens before the mapping call, so the error printed on failure is the mapping's own. A
// function that returns a value cannot use the ASSERT macros, so a failed decode is recorded and
// null is handed back; callers need their own ASSERT_TRUE(poll) before they dereference it.
Ref<OVPostVoteModel> decodePoll(const std::string& json) {
    const Value dictionary = Value::parse(json);
    Ref<NSError> error;
    auto model = as<OVPostVoteModel>(ModelClass::of<OVPostVoteModel>().modelFromJSONDictionary(dictionary, &error));
    EXPECT_TRUE(model) << (error ? error->localizedDescription() : "");
    return model;
}

// Ids are numbered from 1 in list order, so {5, 9, 5} gives option 1 five votes, option 2 nine and
// option 3 five. An expected id list can therefore be read as positions in pollOption.
Ref<OVPostVoteModel> pollWithVotes(std::initializer_list<std::int64_t> votes) {
    auto poll = New<OVPostVoteModel>();
    std::int64_t id = 1;
    for (auto count : votes) {
        auto option = New<OVPostVoteOptionModel>();
        option->polloptionid = id++;
        option->votes = count;
        poll->pollOption.push_back(option);
    }
    return poll;
}

// Goes through sortOption(), so a call also brings the kept order up to date. Some tests call it
// just for that, before they change an option.
std::vector<std::int64_t> sortedIds(OVPostVoteModel& poll) {
    std::vector<std::int64_t> ids;
    for (const auto& option : poll.sortOption()) ids.push_back(option->polloptionid);
    return ids;
}

TEST(PollModel, DecodesPollAndOptions) {
    // Several keys are spelled differently from their fields: maxchoices, isimage, polloption and
    // isset fill maxChoices, isImage, pollOption and isSet. The second option leaves out isset, so
    // one decode covers a given, a null and a missing number.
    auto poll = decodePoll(R"({"tid": 77, "multiple": 1, "maxchoices": 2, "isimage": 1, "expiration": 3600,
        "voters": 12, "allowVote": 1, "pollOption": [
          {"polloptionid": 5, "tid": 77, "votes": 7, "displayorder": 2, "polloption": "晚霞", "imgInfo": "http://i/a.png",
           "isset": 1},
          {"polloptionid": 6, "tid": 77, "votes": null, "polloption": "晨雾"}]})");
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->tid, 77);
    EXPECT_EQ(poll->multiple, 1);
    EXPECT_EQ(poll->maxChoices, 2);
    EXPECT_EQ(poll->isImage, 1);
    EXPECT_EQ(poll->expiration, 3600);
    EXPECT_EQ(poll->voters, 12);
    EXPECT_EQ(poll->allowVote, 1);
    ASSERT_EQ(poll->pollOption.size(), 2u);
    const auto& first = *poll->pollOption[0];
    EXPECT_EQ(first.polloptionid, 5);
    EXPECT_EQ(first.votes, 7);
    EXPECT_EQ(first.displayorder, 2);
    EXPECT_EQ(first.pollOption, "晚霞");
    EXPECT_EQ(first.imgInfo, "http://i/a.png");
    EXPECT_EQ(first.isSet, 1);
    // The selection is local state with no key in this JSON, so a freshly decoded option starts
    // unselected.
    EXPECT_FALSE(first.isSelected);
    EXPECT_EQ(poll->pollOption[1]->votes, 0);  // null reads as 0
    EXPECT_EQ(poll->pollOption[1]->isSet, 0);
}

TEST(PollModel, NullAndMissingNumbersReadAsZero) {
    auto poll = decodePoll(R"({"tid": 1, "multiple": null, "maxchoices": null, "isimage": null,
        "expiration": null, "voters": null})");
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->multiple, 0);
    EXPECT_EQ(poll->expiration, 0);
    EXPECT_EQ(poll->allowVote, 0);  // missing: shows as voted
    EXPECT_TRUE(poll->pollOption.empty());
}

TEST(PollModel, WrongShapesFailTheirMappingInsteadOfCrashing) {
    // The three texts go wrong at different depths: the list itself, an element of the list, and a
    // field inside an element. A failure in a nested option has to reach the outer call, which
    // gives null and sets the error.
    for (const char* json : {R"({"pollOption": 3})", R"({"pollOption": [3]})",
                             R"({"pollOption": [{"votes": {}}]})"}) {
        SCOPED_TRACE(json);
        Ref<NSError> error;
        // Calls the mapping directly because decodePoll records a test failure when the model is
        // null, which is the expected result here.
        EXPECT_FALSE(ModelClass::of<OVPostVoteModel>().modelFromJSONDictionary(Value::parse(json), &error));
        EXPECT_TRUE(error);
    }
}

TEST(PollModel, EncodesBackToTheSameJson) {
    auto poll = decodePoll(R"({"tid": 3, "multiple": 0, "maxchoices": 1, "isimage": 0, "expiration": -1,
        "voters": 2, "allowVote": 0, "pollOption": [{"polloptionid": 1, "tid": 3, "votes": 2, "displayorder": 0,
        "polloption": "甲", "imgInfo": "", "isset": 0}]})");
    ASSERT_TRUE(poll);
    const auto cls = ModelClass::of<OVPostVoteModel>();
    const auto written = cls.JSONDictionaryFromModel(*poll);
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)["pollOption"][0]["polloption"], "甲");
    EXPECT_EQ((*written)["maxchoices"], 1);
    EXPECT_FALSE(written->contains("isSelected"));
    auto again = as<OVPostVoteModel>(cls.modelFromJSONDictionary(*written));
    ASSERT_TRUE(again);
    // This compares two encodings with each other, one before and one after a further decode. Key
    // names and the missing isSelected are therefore checked directly on the first encoding.
    EXPECT_EQ(cls.JSONDictionaryFromModel(*again), written);
}

TEST(PollModel, ExpiredOnlyWhenExpirationIsNegative) {
    struct Case {
        std::int64_t expiration;
        bool expired;
    };
    // The sign alone decides: -1 and -86400 are both expired, while 0 still counts as running.
    for (auto c : {Case{-1, true}, Case{-86400, true}, Case{0, false}, Case{1, false}, Case{86400, false}}) {
        OVPostVoteModel poll;
        poll.expiration = c.expiration;
        EXPECT_EQ(poll.isExpired(), c.expired) << c.expiration;
    }
}

TEST(PollModel, SortsByVotesMostFirstKeepingServerOrderOnTies) {
    auto poll = pollWithVotes({5, 9, 5});
    // Option 2 leads with 9 votes. Options 1 and 3 tie on 5 and keep their order in pollOption,
    // which gives 2, 1, 3.
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{2, 1, 3}));
    // The sorted list holds the same objects, so a change shows through both.
    poll->sortOption()[0]->isSelected = true;
    EXPECT_TRUE(poll->pollOption[1]->isSelected);
}

TEST(PollModel, SortedListIsKeptWhileNothingChanged) {
    auto poll = pollWithVotes({1, 3, 2});
    // Keeps the address of the returned list, so the later comparison shows that the same list
    // object comes back. The copy covers the contents, since a list refilled in place would have
    // the same address.
    const auto* first = &poll->sortOption();
    const auto copy = poll->sortOption();
    EXPECT_EQ(first, &poll->sortOption());
    EXPECT_EQ(copy, poll->sortOption());
}

TEST(PollModel, SortedListFollowsChangedVoteCounts) {
    auto poll = pollWithVotes({1, 3, 2});
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{2, 3, 1}));
    // The option is written to directly and the poll is not told, so sortOption() has to notice
    // the new count when it is read. With 10, 3 and 2 votes the order becomes 1, 2, 3.
    poll->pollOption[0]->votes = 10;  // a vote counted in place
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(PollModel, EqualCountsAfterAChangeStandInServerOrder) {
    struct Case {
        std::initializer_list<std::int64_t> votes;
        std::size_t changed;
        std::int64_t to;
        std::vector<std::int64_t> ids;
    };
    // Ties must fall back to the order of pollOption, not to the previous sorted order. With {2,
    // 1, 3} the first order is 3, 1, 2; when option 3 drops to 2 votes it ties with option 1 and
    // must now follow it, giving 1, 3, 2. A stable sort of the old sorted list would leave 3 in
    // front.
    for (const Case& c : {Case{{5, 9, 5}, 1, 5, {1, 2, 3}}, Case{{2, 1, 3}, 2, 2, {1, 3, 2}},
                          Case{{1, 1, 4}, 2, 1, {1, 2, 3}}}) {
        auto poll = pollWithVotes(c.votes);
        // The result is dropped on purpose: the call puts a sorted order in place before the count
        // changes. Without it the next read would be a first sort and the case would prove nothing
        // about updating.
        sortedIds(*poll);
        poll->pollOption[c.changed]->votes = c.to;
        EXPECT_EQ(sortedIds(*poll), c.ids) << "option " << c.changed + 1 << " now " << c.to;
    }
}

TEST(PollModel, SortedListFollowsAddedRemovedAndReplacedOptions) {
    auto poll = pollWithVotes({1, 3});
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{2, 1}));
    auto added = New<OVPostVoteOptionModel>();
    added->polloptionid = 9;
    added->votes = 4;
    poll->pollOption.push_back(added);
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{9, 2, 1}));
    // Index 1 is option 2, so options 1 and 9 remain, in that order.
    poll->pollOption.erase(poll->pollOption.begin() + 1);
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{9, 1}));
    auto replacement = New<OVPostVoteOptionModel>();
    replacement->polloptionid = 7;
    // Option 1 makes way for an option whose votes are left at their default. The list length
    // stays 2, so a check on the size alone would miss this change.
    poll->pollOption[0] = replacement;  // same count, other objects
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{9, 7}));
}

TEST(PollModel, SetSortOptionReplacesTheCache) {
    auto poll = pollWithVotes({2, 1});
    poll->setSortOption(OVPostVoteModel::sortedByVotes(poll->pollOption));
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{1, 2}));
    // A list that no longer matches the options is sorted again on read.
    poll->setSortOption({poll->pollOption[1], poll->pollOption[0]});
    EXPECT_EQ(sortedIds(*poll), (std::vector<std::int64_t>{1, 2}));
}

TEST(PollModel, EmptyPollHasEmptySortedList) {
    OVPostVoteModel poll;
    EXPECT_TRUE(poll.sortOption().empty());
}

}  // namespace
