#pragma once
// Chat messages whose numbers or keys are spelt so that a lenient reader
// takes them for something else: a red packet in a type written with a
// Unicode space before the 5, a sender written twice. Neither the broker nor
// the app may pass any of them. The same table runs against the real broker
// and through the chat engine.
#include <string>
#include <vector>

struct ChatHostileMessage {
    std::string name;     // what is hostile about it
    std::string payload;  // the whole MQTT payload
};

class ChatHostileValues {
public:
    // JSON spellings of the number `digits` (ASCII digits) that are not a
    // plain JSON integer: texts with spaces, signs, leading zeros or wide
    // digits, fractions, exponents, values past 64 bits that wrap to it.
    // With `withText`, the plain decimal text too (hostile where only a
    // number is allowed).
    static std::vector<ChatHostileMessage> spellings(const std::string& digits, bool withText);

    // Messages a player `from` might publish to `to`: every spelling of
    // "type" (as 5 and 6), "sendTime", "fromUid" and "toUid", a voice length
    // that is no number of seconds, and keys given twice.
    static std::vector<ChatHostileMessage> playerMessages(const std::string& from, const std::string& to);

    // Red-packet messages (the server's) whose amount is spelt badly or given
    // twice.
    static std::vector<ChatHostileMessage> redPacketMessages(const std::string& from, const std::string& to);

    // A plain text message from `from` to `to`: what passes.
    static std::string textMessage(const std::string& from, const std::string& to, const std::string& id);
};
