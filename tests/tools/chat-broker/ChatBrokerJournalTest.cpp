// The broker's journal of accepted messages on a real file: what survives a
// restart, a record cut short by a crash, and when the journal is emptied.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "ChatBrokerJournal.h"
#include "support/TestEnvironment.h"

class ChatBrokerJournalTest : public ::testing::Test {
protected:
    std::string path = (testenv::sandboxRoot() / "chat.journal").string();
    std::string saved = (testenv::sandboxRoot() / "mosquitto.db").string();

    std::vector<ChatBrokerJournal::Entry> reopen() {
        ChatBrokerJournal journal(path, saved);
        std::vector<ChatBrokerJournal::Entry> left;
        EXPECT_TRUE(journal.open(&left));
        return left;
    }
    // The persistence file written `offset` seconds from now.
    void writeSaved(long offset) {
        std::ofstream(saved) << "saved";
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        now.tv_sec += offset;
        const timespec times[2] = {now, now};
        ASSERT_EQ(::utimensat(AT_FDCWD, saved.c_str(), times, 0), 0);
    }
};

TEST_F(ChatBrokerJournalTest, AcceptedMessagesSurviveARestartAndACutRecordIsDropped) {
    {
        ChatBrokerJournal journal(path, saved);
        ASSERT_TRUE(journal.open(nullptr));
        ASSERT_TRUE(journal.append("3101", R"({"content":"one"})"));
        ASSERT_TRUE(journal.append("3202", R"({"content":"two"})"));
    }
    const std::vector<ChatBrokerJournal::Entry> both = {{"3101", R"({"content":"one"})"}, {"3202", R"({"content":"two"})"}};
    EXPECT_EQ(reopen(), both);
    // A crash in the middle of the next record: it goes, and what follows is whole.
    {
        std::ofstream(path, std::ios::app | std::ios::binary) << std::string("\x04\x00\x00\x00\x09", 5);
    }
    {
        ChatBrokerJournal journal(path, saved);
        std::vector<ChatBrokerJournal::Entry> left;
        ASSERT_TRUE(journal.open(&left));
        EXPECT_EQ(left, both);
        ASSERT_TRUE(journal.append("3303", "three"));
    }
    auto all = both;
    all.push_back({"3303", "three"});
    EXPECT_EQ(reopen(), all);
}

TEST_F(ChatBrokerJournalTest, TheJournalEmptiesOnlyOnceTheBrokerSavedAfterItsNewestEntry) {
    ChatBrokerJournal journal(path, saved);
    ASSERT_TRUE(journal.open(nullptr));
    ASSERT_TRUE(journal.append("3101", "kept"));
    journal.prune();  // no save at all yet
    EXPECT_EQ(journal.size(), 1u);
    writeSaved(-5);  // a save from before the entry
    journal.prune();
    EXPECT_EQ(journal.size(), 1u);
    writeSaved(5);  // a save after it
    journal.prune();
    EXPECT_EQ(journal.size(), 0u);
    EXPECT_TRUE(reopen().empty());
}

TEST(ChatBrokerJournalCodecTest, RecordsEncodeAndDecodeUpToTheFirstCutOne) {
    const ChatBrokerJournal::Entry entry{"3101", std::string("payload\0with zero", 17)};
    const std::string one = ChatBrokerJournal::encode(entry);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t entries;
        std::size_t used;
    };
    const std::vector<Case> cases = {
        {"empty", "", 0, 0},
        {"one", one, 1, one.size()},
        {"two", one + one, 2, 2 * one.size()},
        {"cut header", one + one.substr(0, 5), 1, one.size()},
        {"cut payload", one + one.substr(0, one.size() - 1), 1, one.size()},
        {"lengths past the end", std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8), 0, 0},
    };
    for (const auto& c : cases) {
        std::size_t used = 99;
        const auto entries = ChatBrokerJournal::decode(c.bytes, &used);
        EXPECT_EQ(entries.size(), c.entries) << c.name;
        EXPECT_EQ(used, c.used) << c.name;
        for (const auto& e : entries) EXPECT_EQ(e, entry) << c.name;
    }
}
