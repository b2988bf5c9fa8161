// The storage of mapped texts, lists and raw values comes from SlotHeap's
// slots: whatever is moved out of a model stays intact after the models, their
// arena and many later replies are gone, and slots return once unused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/SlotHeap.h"
#include "network/mapping/ModelArena.h"
#include "network/mapping/ModelMapper.h"

namespace {

// GTEST_SKIP returns from the function it stands in, so the macro has to be used directly in a
// test's body, before anything that needs the slots.
#define SKIP_WITHOUT_FIELD_SLOTS()                                                       \
    if (!SlotHeap::kServesOperatorNew) GTEST_SKIP() << "the sanitizer's operator new is in place"

// What the converter and setter saw of the switch (app code runs with it off).
thread_local bool tFieldStorageTestSawSlots = false;

// Has one field for each kind of storage under test: a text, a list of texts, a raw value, a text
// set by a setter and a number from a converter.
class FieldStorageTestItem : public NSObject {
public:
    std::int64_t id = 0;
    std::string title;
    std::vector<std::string> tags;
    Value extra;
    std::string note;
    std::int64_t stamp = 0;

    const std::string& getNote() const { return note; }
    // The flag is or-ed, so one sighting in thousands of calls sticks until a test clears it. The
    // added "!" shows that the value came through this setter.
    void setNote(std::string value) {
        tFieldStorageTestSawSlots = tFieldStorageTestSawSlots || SlotHeap::inUse();
        note = std::move(value) + "!";
    }
    static const ModelMapping<FieldStorageTestItem>& mapping();
};

const ModelMapping<FieldStorageTestItem>& FieldStorageTestItem::mapping() {
    using M = FieldStorageTestItem;
    static const auto table =
        ModelMapping<M>()
            .field("id", &M::id)
            .field("title", &M::title)
            .field("tags", &M::tags)
            .field("extra", &M::extra)
            .property("note", &M::getNote, &M::setNote)
            .transform("stamp", &M::stamp, [](const Value& v) -> std::optional<std::int64_t> {
                tFieldStorageTestSawSlots = tFieldStorageTestSawSlots || SlotHeap::inUse();
                // The text "throw" is the test's way to leave the mapper by an exception; any
                // other text becomes 0.
                if (v.is_string() && v.get<std::string>() == "throw") throw std::runtime_error("converter");
                return v.is_number() ? v.get<std::int64_t>() : 0;
            });
    return table;
}

class FieldStorageTestReply : public NSObject {
public:
    std::string message;
    std::vector<Ref<FieldStorageTestItem>> items;
    static const ModelMapping<FieldStorageTestReply>& mapping();
};

const ModelMapping<FieldStorageTestReply>& FieldStorageTestReply::mapping() {
    using M = FieldStorageTestReply;
    static const auto table = ModelMapping<M>().field("message", &M::message).field("items", &M::items);
    return table;
}

// A reply of `count` items whose texts all carry `mark`, so that one reply's
// storage reused by another would show.
std::string fieldStorageTestReply(int count, const std::string& mark, const std::string& lastStamp = "1") {
    // lastStamp is pasted as raw JSON into the last item only, so a text has to bring its own
    // quotes. All items before it get 1.
    std::string text = R"({"message": "reply )" + mark + R"(", "items": [)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        const std::string n = std::to_string(i);
        text += R"({"id": )" + n + R"(, "title": "title )" + mark + " " + n + R"( of a long enough text",)" +
                R"( "tags": ["tag )" + mark + R"(", "more )" + n + R"("],)" + R"( "extra": {"k": [1, "v )" + mark +
                R"("]}, "note": "note )" + mark + R"(", "stamp": )" + (i + 1 == count ? lastStamp : "1") + "}";
    }
    return text + "]}";
}

// What is moved out of one item and has to survive the item, its reply and their arena.
struct FieldStorageTestKept {
    std::string title;
    std::vector<std::string> tags;
    Value extra;
};

TEST(ModelFieldStorageTest, FieldsMovedOutOfModelsStayIntactWhileLaterRepliesReuseSlots) {
    SKIP_WITHOUT_FIELD_SLOTS();
    const std::size_t arenas = ModelArena::aliveCount();
    FieldStorageTestKept kept;
    std::string copied;
    std::size_t perReply = 0;
    {
        const std::size_t inUse = SlotHeap::slotsInUse();
        auto reply = ModelMapper::modelOfJSONText<FieldStorageTestReply>(fieldStorageTestReply(2000, "first"));
        ASSERT_TRUE(reply);
        // The slots one reply takes, used below as the measure for how far the total may grow.
        perReply = SlotHeap::slotsInUse() - inUse;
        ASSERT_EQ(reply->items.size(), 2000u);
        FieldStorageTestItem& item = *reply->items[1234];
        // The fields' storage is the slots' (so this test tests them).
        ASSERT_TRUE(SlotHeap::owns(item.title.data()));
        ASSERT_TRUE(SlotHeap::owns(item.tags.data()));
        // "tag first" is nine characters, which the common standard libraries keep inside the
        // string object. That object lies in the list's storage, so the address is a slot's either
        // way.
        ASSERT_TRUE(SlotHeap::owns(item.tags[0].data()));
        ASSERT_TRUE(SlotHeap::owns(&item.extra.get_ref<const Value::object_t&>()));
        // Copies are the heap's.
        copied = item.title;
        EXPECT_FALSE(SlotHeap::owns(copied.data()));
        // Moving hands over the buffers themselves, so `kept` now points into slots that the
        // models no longer own. Copying here would leave the test with nothing to test.
        kept.title = std::move(item.title);
        kept.tags = std::move(item.tags);
        kept.extra = std::move(item.extra);
        EXPECT_TRUE(SlotHeap::owns(kept.title.data()));
    }
    EXPECT_EQ(ModelArena::aliveCount(), arenas) << "the models and their arena are gone";
    // Read after the first reply is gone, when its unused slots are free for the later ones.
    const std::size_t made = SlotHeap::slotsMade();
    for (int round = 0; round < 40; ++round) {
        auto later = ModelMapper::modelOfJSONText<FieldStorageTestReply>(
            fieldStorageTestReply(2000, "later" + std::to_string(round)));
        ASSERT_TRUE(later);
    }
    // Allows one more reply's worth and two slots. Forty replies without reuse would need about
    // forty times perReply.
    EXPECT_LE(SlotHeap::slotsMade(), made + perReply + 2) << "later replies reuse the slots of earlier ones";
    EXPECT_EQ(kept.title, "title first 1234 of a long enough text");
    EXPECT_EQ(kept.tags, (std::vector<std::string>{"tag first", "more 1234"}));
    EXPECT_EQ(kept.extra, *JsonReader::parse(R"({"k": [1, "v first"]})"));
    EXPECT_EQ(copied, kept.title);
    // Growing or reassigning a kept field takes heap storage.
    kept.title += std::string(200, '+');
    EXPECT_FALSE(SlotHeap::owns(kept.title.data()));
}

TEST(ModelFieldStorageTest, SlotsReturnAfterManyRepliesFailuresAndThrowsAndAppCodeRunsWithoutThem) {
    SKIP_WITHOUT_FIELD_SLOTS();
    // The thread's slot in use from here on.
    ASSERT_TRUE(ModelMapper::modelOfJSONText<FieldStorageTestReply>(fieldStorageTestReply(1, "warm")));
    // Read after the warm-up, so the slot this thread holds on to is already counted and the
    // comparison at the end can be exact.
    const std::size_t before = SlotHeap::slotsInUse();
    const std::size_t made = SlotHeap::slotsMade();
    std::size_t onePeak = 0;
    {
        auto one = ModelMapper::modelOfJSONText<FieldStorageTestReply>(fieldStorageTestReply(1000, "one"));
        ASSERT_TRUE(one);
        onePeak = SlotHeap::slotsInUse() - before;
        // A reply that fitted into one slot would not show that further slots come back.
        EXPECT_GE(onePeak, 2u);
    }
    // Cleared so that the flag speaks for the hundred rounds that follow.
    tFieldStorageTestSawSlots = false;
    // The three ways out of the mapper take turns: 34 rounds succeed, 33 fail on a field and 33
    // throw.
    for (int round = 0; round < 100; ++round) {
        const std::string mark = std::to_string(round);
        switch (round % 3) {
            case 0: {
                auto reply = ModelMapper::modelOfJSONText<FieldStorageTestReply>(fieldStorageTestReply(1000, mark));
                ASSERT_TRUE(reply);
                EXPECT_EQ(reply->items[999]->note, "note " + mark + "!");
                break;
            }
            case 1: {
                // The last item fails: the models made so far go.
                std::string text = fieldStorageTestReply(1000, mark);
                Ref<NSError> error;
                // The search runs from the end and finds the last item's id, whose text is 9
                // characters long. The list [9] cannot go into an integer, so 999 finished items
                // have to be undone.
                text.replace(text.rfind(R"("id": 999)"), 9, R"("id": [9])");
                EXPECT_FALSE(ModelMapper::modelOfJSONText<FieldStorageTestReply>(text, &error));
                ASSERT_TRUE(error);
                EXPECT_EQ(error->code(), ModelMappingErrorWrongKind);
                break;
            }
            default:
                // The last item's converter throws through the mapper.
                EXPECT_THROW(ModelMapper::modelOfJSONText<FieldStorageTestReply>(
                                 fieldStorageTestReply(1000, mark, R"("throw")")),
                             std::runtime_error);
                // Unwinding has to switch the slots off too, or later allocations of this thread
                // would land in them.
                EXPECT_FALSE(SlotHeap::inUse());
                break;
        }
    }
    EXPECT_FALSE(tFieldStorageTestSawSlots) << "setters and converters run with the heap's storage";
    // Checked after successes, failures and throws together, so a leak on any of the three ways
    // shows here.
    EXPECT_EQ(SlotHeap::slotsInUse(), before) << "every slot came back";
    EXPECT_LE(SlotHeap::slotsMade(), made + onePeak + 2) << "memory stays that of one reply";
}

TEST(ModelFieldStorageTest, RepliesMappedOnThreadsThatEndAndFreedElsewhereReturnTheirSlots) {
    SKIP_WITHOUT_FIELD_SLOTS();
    ASSERT_TRUE(ModelMapper::modelOfJSONText<FieldStorageTestReply>(fieldStorageTestReply(1, "warm")));
    const std::size_t before = SlotHeap::slotsInUse();
    // Sized before the threads start: each writes its own element and the vector does not
    // reallocate under them.
    std::vector<Ref<FieldStorageTestReply>> replies(4);
    {
        std::vector<std::thread> mappers;
        for (int t = 0; t < 4; ++t) {
            mappers.emplace_back([&, t] {
                replies[t] = ModelMapper::modelOfJSONText<FieldStorageTestReply>(
                    fieldStorageTestReply(500, "thread" + std::to_string(t)));
            });
        }
        for (auto& mapper : mappers) mapper.join();
    }
    std::string kept;
    for (int t = 0; t < 4; ++t) {
        ASSERT_TRUE(replies[t]);
        EXPECT_EQ(replies[t]->items[7]->title, "title thread" + std::to_string(t) + " 7 of a long enough text");
    }
    // Taken from the last item of reply 2, which is then freed on another thread while this text
    // lives on.
    kept = std::move(replies[2]->items[499]->title);
    EXPECT_GT(SlotHeap::slotsInUse(), before);
    // Freed on two other threads at once.
    std::thread first([&] {
        replies[0] = nullptr;
        replies[1] = nullptr;
    });
    std::thread second([&] {
        replies[2] = nullptr;
        replies[3] = nullptr;
    });
    first.join();
    second.join();
    EXPECT_EQ(kept, "title thread2 499 of a long enough text");
    EXPECT_EQ(SlotHeap::slotsInUse(), before + 1) << "only the kept text's slot";
    // Swapping with a temporary frees the buffer. clear() may keep the capacity, and with it the
    // slot.
    std::string().swap(kept);
    EXPECT_EQ(SlotHeap::slotsInUse(), before);
}

}  // namespace
