/*
 * Pins how chat messages are turned into wire objects and back, and how a raw payload's top level
 * is read. One path goes from an entity through the shared manager to a key-value object; the
 * other parses JSON text and hands the object to the same manager, which returns an entity, or
 * null when it refuses. Entities hold times in seconds and the wire holds milliseconds, while the
 * shape of the content depends on the numeric type, so the tables are arranged by type. The
 * payload reader is checked apart from the manager, since it takes text and answers with an
 * optional. Constructor defaults and the medal text close the set.
 */
#include <gtest/gtest.h>

#include "99_im/OVChatMessageManager.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/wire/OVChatWireRule.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/Value.h"

namespace {

// The two conversions are instance methods and go through the shared manager; the JSON helpers
// tested further down are static and need no instance.
Ref<OVChatMessageManager> chatEngine() { return OVChatMessageManager::instance(); }

// Fixes the ids and a time of 1000 seconds, so that cases differ only in type and content. The
// fifth argument, "11", is the sender that comes out as fromUid; "22" comes out as both chatId and
// toUid. The three fields assigned afterwards are not part of the constructor call.
Ref<OVChatMessageEntity> entityOfType(std::uint64_t type, std::optional<std::string> content) {
    auto message = New<OVChatMessageEntity>(0, type, 1000, "22", "11", std::move(content), "22");
    message->localMessageId = "0D7A51E2-6F0B-4C1E-9B61-3E1C52A4B7F0";
    message->userName = "Lirae";
    message->userAvatar = "http://127.0.0.1:1/a/b.png";
    return message;
}

TEST(ChatWireFormatTest, EncodesEveryKeyWithMillisecondsAndTypedContent) {
    struct Case {
        std::uint64_t type;
        std::optional<std::string> content;
        std::int64_t duration;
        std::string expectedContent;
    };
    // Types 0 and 1 carry their content unchanged. Type 4 packs address and duration into JSON
    // text, so its content is still a string, and a nil address becomes an empty netUrl instead of
    // a missing key. For types 5, 6 and 2 the expected content is empty even though the entity has
    // some.
    const Case cases[] = {
        {0, "hi 🙂", 0, "hi 🙂"},
        {1, "http://127.0.0.1:1/i.jpg", 0, "http://127.0.0.1:1/i.jpg"},
        {7, std::nullopt, 0, ""},
        {4, std::nullopt, 7, R"({"netUrl":"","time":7})"},
        {4, "http://127.0.0.1:1/v.amr", 3, R"({"netUrl":"http://127.0.0.1:1/v.amr","time":3})"},
        {5, "wish", 0, ""},
        {6, "wish", 0, ""},
        {2, "ignored", 0, ""},
    };
    for (const auto& c : cases) {
        auto message = entityOfType(c.type, c.content);
        message->duration = c.duration;
        // With false the time comes from the entity: 1000 seconds times 1000 gives the 1000000
        // expected below.
        auto wire = chatEngine()->safeTransFromMessage(*message, false);
        EXPECT_EQ((*wire)["sendTime"], 1000000u) << c.type;
        EXPECT_EQ((*wire)["type"], c.type);
        EXPECT_EQ((*wire)["content"], c.expectedContent) << c.type;
        EXPECT_EQ((*wire)["chatId"], "22");
        EXPECT_EQ((*wire)["fromUid"], "11");
        EXPECT_EQ((*wire)["toUid"], "22");
        EXPECT_EQ((*wire)["messageId"], *message->localMessageId);
        EXPECT_EQ((*wire)["userAvatar"], "http://127.0.0.1:1/a/b.png");
    }
}

TEST(ChatWireFormatTest, LeavesOutNilFieldsAndStampsAResendWithTheClockTime) {
    // A default-built entity has no ids, name or avatar. Their keys are left out altogether, not
    // written as null, which the size check would catch.
    OVChatMessageEntity bare;
    auto wire = chatEngine()->safeTransFromMessage(bare, false);
    EXPECT_EQ(wire->size(), 3u);  // sendTime, type, content
    EXPECT_EQ((*wire)["content"], "");

    auto message = entityOfType(0, "x");
    // Taken from the entity, the time would go out as 1000 ms. A value near the present can
    // therefore only come from the clock.
    message->msgTime = 1;  // long ago
    auto resent = chatEngine()->safeTransFromMessage(*message, true);
    // The clock is read after the encoding, so the two values differ slightly; the 2000 ms
    // tolerance covers that gap.
    const auto now = static_cast<std::uint64_t>(RunLoop::main().now() * 1000);
    EXPECT_NEAR(static_cast<double>((*resent)["sendTime"].get<std::uint64_t>()), static_cast<double>(now), 2000.0);
    EXPECT_EQ(message->msgTime, 1u);  // the entity keeps its time
}

// Takes well-formed JSON only: text that does not parse counts as a test failure, not as a
// refusal. A refusal is the null reference the manager returns for an object that parsed.
Ref<OVChatMessageEntity> decode(const std::string& json) {
    auto parsed = JsonReader::parse(json);
    EXPECT_TRUE(parsed) << json;
    return chatEngine()->safeModifyMessage(*parsed);
}

TEST(ChatWireFormatTest, DecodesReceivedObjectsByType) {
    struct Case {
        std::string json;
        std::uint64_t type;
        std::uint64_t time;
        std::string content;
        std::int64_t duration;
        std::int64_t money;
        std::string md5;
        std::string sender;
        std::string receiver;
    };
    // Milliseconds are cut to whole seconds, so 1999 gives 1 and 5 gives 0, and a voice time of
    // 6.8 becomes 6. A missing type reads as 0 and a numeric uid 42 as the text "42". Content that
    // does not fit its type leaves the text empty without refusing the message.
    const Case cases[] = {
        {R"({"type":0,"content":"hello","sendTime":1999,"fromUid":"7","toUid":"8"})", 0, 1, "hello", 0, 0, "", "7",
         "8"},
        {R"({"content":"no type","fromUid":42})", 0, 0, "no type", 0, 0, "", "42", ""},
        {R"({"type":4,"content":"{\"netUrl\":\"U\",\"time\":6.8}"})", 4, 0, "U", 6, 0, "", "", ""},
        {R"({"type":4,"content":"not json"})", 4, 0, "", 0, 0, "", "", ""},
        {R"({"type":4,"content":7})", 4, 0, "", 0, 0, "", "", ""},
        {R"({"type":5,"content":"{\"desc\":\"wish\",\"md5\":\"p1\"}"})", 5, 0, "wish", 0, 0, "p1", "", ""},
        {R"({"type":6,"content":"{\"desc\":\"d\",\"money\":30,\"md5\":\"p2\"}"})", 6, 0, "d", 0, 30, "p2", "", ""},
        {R"({"type":2,"content":"secret"})", 2, 0, "", 0, 0, "", "", ""},
        {R"({"type":1,"content":null,"userName":null})", 1, 0, "", 0, 0, "", "", ""},
        {R"({"type":7,"content":["not","text"],"sendTime":5})", 7, 0, "", 0, 0, "", "", ""},
        {R"({"type":0,"fromUid":"","toUid":null})", 0, 0, "", 0, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        auto message = decode(c.json);
        EXPECT_EQ(message->msgType, c.type) << c.json;
        EXPECT_EQ(message->msgTime, c.time) << c.json;
        EXPECT_EQ(OVChatMessageEntity::text(message->msgContent), c.content) << c.json;
        EXPECT_EQ(message->duration, c.duration) << c.json;
        EXPECT_EQ(message->money, c.money) << c.json;
        // State and read flag are the same for a received message whatever its type.
        EXPECT_EQ(message->state, 2u);
        EXPECT_EQ(message->isRead, 0);
        EXPECT_EQ(OVChatMessageEntity::text(message->senderId), c.sender) << c.json;
        EXPECT_EQ(OVChatMessageEntity::text(message->toUserID), c.receiver) << c.json;
        // Only types 5 and 6 bring an md5 inside their content in this table, so the others are
        // not compared.
        if (c.type == 5 || c.type == 6) {
            EXPECT_EQ(OVChatMessageEntity::text(message->md5), c.md5);
        }
        // The name is present but empty, even where the object says null or has no such key;
        // nullopt would fail here.
        EXPECT_EQ(message->userName, std::optional<std::string>(""));
        EXPECT_FALSE(message->info);
    }
}

TEST(ChatWireFormatTest, RefusesNumbersAndUidsThatAreNotPlainIntegers) {
    const char* const refused[] = {
        R"({"type":"5","content":"{\"desc\":\"w\",\"money\":30}"})",
        R"({"type":"\u30005"})",
        R"({"type":5.0})",
        R"({"type":-1})",
        R"({"type":18446744073709551621})",
        R"({"type":5,"content":"{\"desc\":\"w\",\"money\":-30,\"md5\":\"p3\"}"})",
        R"({"type":6,"content":"{\"money\":\"30\"}"})",
        R"({"type":4,"content":"{\"netUrl\":\"U\",\"time\":\"6\"}"})",
        R"({"type":4,"content":"{\"netUrl\":\"U\",\"time\":-6}"})",
        R"({"type":0,"sendTime":-5})",
        R"({"type":0,"sendTime":"1999"})",
        R"({"type":0,"fromUid":"07"})",
        R"({"type":0,"fromUid":" 7"})",
        R"({"type":0,"fromUid":7.0})",
        R"({"type":0,"toUid":-8})",
    };
    for (const char* json : refused) EXPECT_FALSE(decode(json)) << json;
}

TEST(ChatWireFormatTest, WhatIsEncodedDecodesToTheSameMessage) {
    auto message = entityOfType(4, "http://127.0.0.1:1/v.amr");
    message->duration = 12;
    auto wire = chatEngine()->safeTransFromMessage(*message, false);
    // Going through text, not handing the object straight back, also exercises the escaping of the
    // JSON nested in the voice content.
    auto back = decode(wire->dump(4));
    EXPECT_EQ(back->msgContent, message->msgContent);
    EXPECT_EQ(back->duration, 12);
    EXPECT_EQ(back->msgTime, 1000u);
    EXPECT_EQ(back->localMessageId, message->localMessageId);
    EXPECT_EQ(back->senderId, message->senderId);
}

TEST(ChatWireFormatTest, JsonHelpersWriteSlashesPlainlyAndRefuseWhatCannotBeText) {
    Value dictionary = {{"url", "http://127.0.0.1:1/a"}};
    EXPECT_EQ(OVChatMessageManager::dictionaryToJson(dictionary), std::optional<std::string>(R"({"url":"http://127.0.0.1:1/a"})"));
    // The bytes FF and FE cannot occur in UTF-8, so no JSON text can hold them and the result is
    // nullopt, not a shortened string.
    Value broken = {{"text", std::string("\xff\xfe")}};
    EXPECT_EQ(OVChatMessageManager::dictionaryToJson(broken), std::nullopt);

    EXPECT_EQ(OVChatMessageManager::dictionaryWithJsonString(std::nullopt), nullptr);
    EXPECT_EQ(OVChatMessageManager::dictionaryWithJsonString("{broken"), nullptr);
    auto parsed = OVChatMessageManager::dictionaryWithJsonString(R"({"a":[1]})");
    ASSERT_TRUE(parsed);
    (*parsed)["a"].push_back(2);  // mutable containers
    EXPECT_EQ((*parsed)["a"].size(), 2u);
}

// What the broker and the app read of a payload's top level: a key given
// twice there refuses it, a field that is an object or array is no uid or
// number, and nothing below the top level is read or checked.
TEST(ChatWireFormatTest, TheWireRuleReadsOnlyTheTopLevel) {
    // At 100000 levels, a reader that called itself once per bracket could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string payload;
        std::optional<std::string> fromUid;  // nullopt: refused
    };
    // Skipping what lies below the top still requires a well-formed payload: an unclosed bracket
    // or a lone surrogate down there refuses it, while a repeated key there does not. The type
    // must fit 64 bits, so 2^64 - 1 passes and 2^64 is refused. A numeric uid is read as text.
    const Case cases[] = {
        {"plain", R"({"type":0,"fromUid":"7","toUid":"8","sendTime":1})", "7"},
        {"white space around", " \n{\"fromUid\":7}\t ", "7"},
        {"null and missing fields", R"({"fromUid":"7","toUid":null})", "7"},
        {"a key twice", R"({"fromUid":"7","fromUid":"7"})", std::nullopt},
        {"a key twice, the first an object", R"({"fromUid":{"a":1},"toUid":"8","fromUid":"7"})", std::nullopt},
        {"a key twice below the top", R"({"fromUid":"7","info":{"a":1,"a":2,"b":[{"c":1,"c":2}]}})", "7"},
        {"the uid an object", R"({"fromUid":{"uid":"7"}})", std::nullopt},
        {"the uid an empty array", R"({"fromUid":[]})", std::nullopt},
        {"deep nesting below the top", R"({"fromUid":"7","x":)" + deep + "}", "7"},
        {"deep nesting left open", R"({"fromUid":"7","x":)" + std::string(100000, '['), std::nullopt},
        {"text after the object", R"({"fromUid":"7"} x)", std::nullopt},
        {"a second object", R"({"fromUid":"7"}{})", std::nullopt},
        {"a trailing comma", R"({"fromUid":"7",})", std::nullopt},
        {"an array at the top", R"([{"fromUid":"7"}])", std::nullopt},
        {"a text at the top", R"("7")", std::nullopt},
        {"nothing", "", std::nullopt},
        {"a type past 64 bits", R"({"fromUid":"7","type":18446744073709551616})", std::nullopt},
        {"the largest type", R"({"fromUid":"7","type":18446744073709551615})", "7"},
        {"a lone surrogate below the top", R"({"fromUid":"7","x":["\ud800"]})", std::nullopt},
        {"broken UTF-8 in a text", "{\"fromUid\":\"7\",\"userName\":\"\xff\"}", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto fields = OVChatWireRule::read(c.payload);
        ASSERT_EQ(fields.has_value(), c.fromUid.has_value()) << c.name;
        if (fields) {
            EXPECT_EQ(fields->fromUid, c.fromUid) << c.name;
        }
    }
}

TEST(ChatEntitiesTest, InitialisersAndMedalText) {
    OVChatMessageEntity plain;
    EXPECT_FALSE(plain.info);
    EXPECT_FALSE(plain.sessionId);
    // The long constructor creates an info object, whereas the default one above leaves it null.
    OVChatMessageEntity designated(0, 1, 5, "2", "1", "c", "2");
    ASSERT_TRUE(designated.info);
    EXPECT_TRUE(designated.info->is_object());
    EXPECT_EQ(designated.msgTime, 5u);

    EXPECT_EQ(OVChatUserInfoEntity(1, "", 0, "n", "s", {3, 12}).medalsToString(), "3,12");
    EXPECT_EQ(OVChatUserInfoEntity(1, "", 0, "n", "s", {}).medalsToString(), "");
}

}  // namespace
