// The broker's journal of accepted messages and its list of subscribers on
// real files: what survives a restart, damaged and cut records, and when the
// journal forgets an entry (on the file times the file system writes).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ChatBrokerJournal.h"
#include "ChatBrokerSubscribers.h"
#include "core/BuildPaths.h"
#include "support/TestEnvironment.h"

namespace {

using Record = ChatBrokerRecordFile::Record;

std::string chatJournalFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A journal the version before the records' mark and checksum wrote (with its
// own code): three messages, two of them to 602.
std::string previousLayoutJournal() {
    return chatJournalFileBytes(std::string(buildpaths::sourceDir()) +
                                "/tests/tools/chat-broker/fixtures/previous-layout.journal");
}

// Bytes to decode and what decoding them must find.
struct ChatRecordDecodeCase {
    const char* name;
    std::string bytes;
    std::size_t records;
    std::size_t previousLayoutRecords;
    std::size_t damaged;
    std::size_t damagedBytes;
    std::size_t cutBytes;
};

ChatBrokerRecordFile::Decoded chatRecordDecodeChecked(const ChatRecordDecodeCase& c) {
    auto decoded = ChatBrokerRecordFile::decode(c.bytes);
    EXPECT_EQ(decoded.records.size(), c.records) << c.name;
    EXPECT_EQ(decoded.damage.previousLayoutRecords, c.previousLayoutRecords) << c.name;
    EXPECT_EQ(decoded.damage.damaged, c.damaged) << c.name;
    EXPECT_EQ(decoded.damage.damagedBytes, c.damagedBytes) << c.name;
    EXPECT_EQ(decoded.damage.cutBytes, c.cutBytes) << c.name;
    return decoded;
}

const std::vector<ChatBrokerRecordFile::Record>& previousLayoutRecords() {
    static const std::vector<ChatBrokerRecordFile::Record> records = {
        {"602", R"({"fromUid":"601","toUid":"602","type":0,"content":"journaled before the upgrade"})"},
        {"602", R"({"fromUid":"601","toUid":"602","type":0,"content":"升级前的第二条"})"},
        {"603", R"({"fromUid":"601","toUid":"603","type":0,"content":"to another player"})"},
    };
    return records;
}

class ChatBrokerJournalTest : public ::testing::Test {
protected:
    std::string path = (testenv::sandboxRoot() / "chat.journal").string();
    std::string saved = (testenv::sandboxRoot() / "mosquitto.db").string();

    static bool lasting(const std::string& topic) { return topic == "3202"; }

    std::vector<Record> reopen(ChatBrokerRecordFile::Damage* damage = nullptr) {
        ChatBrokerJournal journal(path, saved);
        std::vector<Record> left;
        EXPECT_TRUE(journal.open(&left, damage, lasting));
        return left;
    }
    // A save as the broker makes it: a new file written, then renamed into
    // place. `between` runs after the file was begun, before it is in place.
    void save(const std::function<void()>& between = {}) {
        const std::string fresh = saved + ".new";
        std::ofstream out(fresh, std::ios::trunc);
        out << "saved";
        out.flush();
        if (between) between();
        out << " state";
        out.close();
        ASSERT_EQ(std::rename(fresh.c_str(), saved.c_str()), 0);
    }
    // Saves as the broker does after every change until the journal keeps
    // `size` entries: file times may be as coarse as the kernel's tick, so a
    // save begun in the tick of an entry does not count as begun after it.
    bool saveUntilKept(ChatBrokerJournal& journal, std::size_t size) {
        for (int save = 0; save < 100000; ++save) {
            this->save();
            journal.prune();
            if (journal.size() <= size) return journal.size() == size;
        }
        return false;
    }
};

TEST_F(ChatBrokerJournalTest, AcceptedMessagesSurviveARestartAndACutRecordIsDropped) {
    {
        ChatBrokerJournal journal(path, saved);
        ASSERT_TRUE(journal.open(nullptr, nullptr, lasting));
        ASSERT_TRUE(journal.append("3101", R"({"content":"one"})", false));
        ASSERT_TRUE(journal.append("3202", R"({"content":"two"})", true));
    }
    const std::vector<Record> both = {{"3101", R"({"content":"one"})"}, {"3202", R"({"content":"two"})"}};
    EXPECT_EQ(reopen(), both);
    // A crash in the middle of the next record: it goes, and what follows is whole.
    const std::string three = ChatBrokerRecordFile::encode({"3303", "three"});
    { std::ofstream(path, std::ios::app | std::ios::binary) << three.substr(0, 9); }
    {
        ChatBrokerJournal journal(path, saved);
        std::vector<Record> left;
        ChatBrokerRecordFile::Damage damage;
        ASSERT_TRUE(journal.open(&left, &damage, lasting));
        EXPECT_EQ(left, both);
        EXPECT_EQ(damage.cutBytes, 9u);
        EXPECT_EQ(damage.damaged, 0u);
        ASSERT_TRUE(journal.append("3303", "three", false));
    }
    auto all = both;
    all.push_back({"3303", "three"});
    ChatBrokerRecordFile::Damage damage;
    EXPECT_EQ(reopen(&damage), all);
    EXPECT_FALSE(damage.any());
}

TEST_F(ChatBrokerJournalTest, ADamagedRecordIsDroppedAndTheGoodOnesAfterItAreKept) {
    const std::string one = ChatBrokerRecordFile::encode({"3101", "first"});
    const std::string two = ChatBrokerRecordFile::encode({"3202", "second"});
    const std::string three = ChatBrokerRecordFile::encode({"3303", "third"});
    std::string flipped = two;
    flipped[flipped.size() - 2] ^= 0x20;  // a byte of the payload
    std::string longer = two;
    longer[4] = '\x7f';  // its length
    { std::ofstream(path, std::ios::binary) << one << flipped << "garbage" << three << longer << one; }
    ChatBrokerRecordFile::Damage damage;
    const std::vector<Record> good = {{"3101", "first"}, {"3303", "third"}, {"3101", "first"}};
    EXPECT_EQ(reopen(&damage), good);
    EXPECT_EQ(damage.damaged, 2u);
    EXPECT_EQ(damage.damagedBytes, flipped.size() + 7 + longer.size());
    EXPECT_EQ(damage.cutBytes, 0u);
    // The file holds the good ones only from then on.
    EXPECT_EQ(chatJournalFileBytes(path), one + three + one);
}

TEST_F(ChatBrokerJournalTest, AJournalOfThePreviousLayoutIsReadOnceAndWrittenAgainInTheCurrentOne) {
    const std::string previous = previousLayoutJournal();
    ASSERT_FALSE(previous.empty());
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t cutBytes;
    };
    const Case cases[] = {
        {"whole", previous, 0},
        {"its last record cut by a crash", previous + previous.substr(0, 20), 20},
    };
    std::string current;
    for (const auto& record : previousLayoutRecords()) current += ChatBrokerRecordFile::encode(record);
    for (const auto& c : cases) {
        { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes; }
        ChatBrokerRecordFile::Damage damage;
        EXPECT_EQ(reopen(&damage), previousLayoutRecords()) << c.name;
        EXPECT_EQ(damage.previousLayoutRecords, 3u) << c.name;
        EXPECT_EQ(damage.cutBytes, c.cutBytes) << c.name;
        EXPECT_EQ(damage.damaged, 0u) << c.name;
        EXPECT_EQ(chatJournalFileBytes(path), current) << c.name;
        // Read once: from then on it is a journal of the current layout.
        ChatBrokerRecordFile::Damage again;
        EXPECT_EQ(reopen(&again), previousLayoutRecords()) << c.name;
        EXPECT_FALSE(again.any()) << c.name;
        EXPECT_EQ(again.previousLayoutRecords, 0u) << c.name;
    }
}

// Bytes that do not begin with the mark are the previous layout only when its
// first record reads as the broker wrote it; a current journal whose first
// mark was damaged keeps the good records after it.
TEST(ChatBrokerRecordFileCodecTest, ThePreviousLayoutIsToldFromADamagedCurrentOne) {
    const std::string previous = previousLayoutJournal();
    const std::string one = ChatBrokerRecordFile::encode({"3101", "first"});
    const std::string two = ChatBrokerRecordFile::encode({"3202", "second"});
    std::string markDamaged = one;
    markDamaged[0] = 'x';
    std::string markZeroed = one;
    markZeroed.replace(0, 4, std::string(4, '\0'));
    std::string noUidTopic = previous;
    noUidTopic[8] = 'x';  // the first record's topic
    std::string oversized = previous;
    oversized[7] = '\x01';  // the first record's payload length, beyond what the broker accepts
    // The first broker that journaled took any 19 digits for a uid.
    const std::string longestTopic = "9999999999999999999";
    std::string beyondSignedRange(4, '\0');
    beyondSignedRange[0] = static_cast<char>(longestTopic.size());
    beyondSignedRange += std::string("\x02\0\0\0", 4) + longestTopic + "{}";
    const std::vector<ChatRecordDecodeCase> cases = {
        {"previous layout", previous, 3, 3, 0, 0, 0},
        {"previous layout, garbage after its records", previous + "garbage", 3, 3, 0, 0, 7},
        {"current, its first mark damaged", markDamaged + two, 1, 0, 1, one.size(), 0},
        {"current, its first mark zeroed", markZeroed + two, 1, 0, 1, one.size(), 0},
        {"previous layout with a topic that is no uid", noUidTopic, 0, 0, 0, 0, noUidTopic.size()},
        {"previous layout with a payload over the limit", oversized, 0, 0, 0, 0, oversized.size()},
        {"previous layout to a uid beyond the signed range", beyondSignedRange, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto decoded = chatRecordDecodeChecked(c);
        if (c.records == previousLayoutRecords().size()) {
            EXPECT_EQ(decoded.records, previousLayoutRecords()) << c.name;
        }
    }
}

TEST(ChatBrokerRecordFileCodecTest, RecordsReadUpToDamageAndOnAfterIt) {
    const Record record{"3101", std::string("payload\0with zero", 17)};
    const std::string one = ChatBrokerRecordFile::encode(record);
    std::string wrongSum = one;
    wrongSum[9] ^= 1;
    const std::vector<ChatRecordDecodeCase> cases = {
        {"empty", "", 0, 0, 0, 0, 0},
        {"one", one, 1, 0, 0, 0, 0},
        {"two", one + one, 2, 0, 0, 0, 0},
        {"cut header", one + one.substr(0, 5), 1, 0, 0, 0, 5},
        {"cut body", one + one.substr(0, one.size() - 1), 1, 0, 0, 0, one.size() - 1},
        {"garbage only", std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8), 0, 0, 0, 0, 8},
        {"garbage between", one + "xyz" + one, 2, 0, 1, 3, 0},
        {"wrong checksum between", one + wrongSum + one, 2, 0, 1, one.size(), 0},
        {"wrong checksum at the end", one + wrongSum, 1, 0, 0, 0, one.size()},
        {"a mark inside garbage", one + "OVJ1OVJ1" + one, 2, 0, 1, 8, 0},
    };
    for (const auto& c : cases) {
        for (const auto& r : chatRecordDecodeChecked(c).records) EXPECT_EQ(r, record) << c.name;
    }
}

// The journal forgets an entry only on a save that began after the broker
// had it queued, on the times the file system gives its files. Repeated:
// a save in the same clock tick as the entry is the case that matters.
TEST_F(ChatBrokerJournalTest, OnlyASaveBegunAfterAnEntryEmptiesTheJournal) {
    constexpr int kRepetitions = 40;
    struct Case {
        const char* name;
        bool saveBegunBefore;
        bool saveDoneBefore;
    };
    const Case cases[] = {
        {"saved before the entry (kept)", true, true},
        {"save begun before the entry, done after it (kept)", true, false},
        {"saved after the entry (forgotten)", false, false},
    };
    {
        ChatBrokerJournal journal(path, saved);
        ASSERT_TRUE(journal.open(nullptr, nullptr, lasting));
        ASSERT_TRUE(journal.append("3101", "entry", false));
        journal.prune();  // no save at all yet
        EXPECT_EQ(journal.size(), 1u);
    }
    for (const auto& c : cases) {
        int wrong = 0;
        for (int i = 0; i < kRepetitions; ++i) {
            std::filesystem::remove(path);
            std::filesystem::remove(saved);
            ChatBrokerJournal journal(path, saved);
            ASSERT_TRUE(journal.open(nullptr, nullptr, lasting));
            const auto append = [&] { ASSERT_TRUE(journal.append("3101", "entry", false)); };
            if (c.saveDoneBefore) {
                save();
                append();
            } else if (c.saveBegunBefore) {
                save(append);
            } else {
                append();
                if (!saveUntilKept(journal, 0)) ++wrong;
                continue;
            }
            journal.prune();
            if (journal.size() == 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name << ": " << wrong << " of " << kRepetitions;
    }
    EXPECT_TRUE(reopen().empty());
}

TEST_F(ChatBrokerJournalTest, AnEntryForALastingSubscriberIsHeldUntilTheBrokerQueuedIt) {
    ChatBrokerJournal journal(path, saved);
    ASSERT_TRUE(journal.open(nullptr, nullptr, lasting));
    ASSERT_TRUE(journal.append("3202", "held", true));
    ASSERT_TRUE(journal.append("3101", "passing", false));
    // Saves hold the passing one, not the one nobody queued.
    ASSERT_TRUE(saveUntilKept(journal, 1));
    const std::vector<Record> held = {{"3202", "held"}};
    EXPECT_EQ(journal.held("3202"), held);
    EXPECT_TRUE(journal.held("3101").empty());
    EXPECT_EQ(reopen(), held);
    journal.queued("3202", "other payload");
    journal.queued("3101", "held");
    save();
    journal.prune();
    EXPECT_EQ(journal.held("3202"), held);
    journal.queued("3202", "held");
    EXPECT_TRUE(journal.held("3202").empty());
    journal.prune();  // queued after the last save began
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(saveUntilKept(journal, 0));
    EXPECT_TRUE(reopen().empty());
}

TEST_F(ChatBrokerJournalTest, EntriesLeftByARunAreHeldForLastingSubscribersOnly) {
    {
        ChatBrokerJournal journal(path, saved);
        ASSERT_TRUE(journal.open(nullptr, nullptr, lasting));
        ASSERT_TRUE(journal.append("3202", "for a lasting subscriber", true));
        ASSERT_TRUE(journal.append("3101", "for nobody lasting", true));
    }
    ChatBrokerJournal journal(path, saved);
    std::vector<Record> left;
    ASSERT_TRUE(journal.open(&left, nullptr, lasting));
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(journal.held("3202").size(), 1u);
    EXPECT_TRUE(journal.held("3101").empty());
}

// The broker forgot the topic's session (a clean-session login of its
// client): its entries go, held or queued, from memory and file alike.
TEST_F(ChatBrokerJournalTest, ForgettingATopicDropsItsEntriesAndKeepsTheOthers) {
    ChatBrokerJournal journal(path, saved);
    ASSERT_TRUE(journal.open(nullptr, nullptr, lasting));
    ASSERT_TRUE(journal.append("3202", "held", true));
    ASSERT_TRUE(journal.append("3101", "passing", false));
    ASSERT_TRUE(journal.append("3202", "queued", true));
    journal.queued("3202", "queued");
    ASSERT_TRUE(journal.forget("9999"));
    EXPECT_EQ(journal.size(), 3u);
    ASSERT_TRUE(journal.forget("3202"));
    EXPECT_TRUE(journal.held("3202").empty());
    EXPECT_EQ(journal.size(), 1u);
    const std::vector<Record> rest = {{"3101", "passing"}};
    EXPECT_EQ(reopen(), rest);
    ASSERT_TRUE(journal.forget("3101"));
    EXPECT_EQ(journal.size(), 0u);
    EXPECT_TRUE(reopen().empty());
}

TEST_F(ChatBrokerJournalTest, SubscribersSurviveARestartAndTheirFileStaysSmall) {
    const std::string file = path + ".subscribers";
    {
        ChatBrokerSubscribers subscribers(file);
        ASSERT_TRUE(subscribers.open(nullptr));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(subscribers.add("3101"));
            ASSERT_TRUE(subscribers.add("3202"));
            ASSERT_TRUE(subscribers.remove("3202"));
        }
        ASSERT_TRUE(subscribers.add("3303"));
    }
    const std::size_t grown = std::filesystem::file_size(file);
    ChatBrokerSubscribers subscribers(file);
    ASSERT_TRUE(subscribers.open(nullptr));
    EXPECT_TRUE(subscribers.contains("3101"));
    EXPECT_FALSE(subscribers.contains("3202"));
    EXPECT_TRUE(subscribers.contains("3303"));
    EXPECT_LT(std::filesystem::file_size(file), grown);
    ChatBrokerSubscribers again(file);
    ASSERT_TRUE(again.open(nullptr));
    EXPECT_TRUE(again.contains("3101"));
    EXPECT_FALSE(again.contains("3202"));
}

}  // namespace
