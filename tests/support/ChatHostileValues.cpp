/*
 * Builds lists of named chat payloads in which one number or key is spelt in a way a strict reader
 * refuses. The spellings of a number are made first as raw JSON text, then each is put into one
 * field of an otherwise ordinary message. Payloads are joined as text, because a JSON library
 * would drop repeated keys and could not write forms such as +5. The names do more than label: two
 * helpers choose by them which spellings to leave out.
 */
#include "support/ChatHostileValues.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kChatHostileSendTime = "1767225600000";

// `digits` plus 2^64 times `wraps`, as decimal text: a value that a reader
// keeping 64 bits wraps around to `digits`.
std::string chatHostileWrapped(const std::string& digits, unsigned wraps) {
    // 2^64 itself needs more than 64 bits. "5" with one wrap becomes 18446744073709551621, whose
    // low 64 bits are 5 again. `digits` must hold ASCII digits only.
    unsigned __int128 value = 0;
    for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    value += static_cast<unsigned __int128>(wraps) << 64;
    std::string text;
    // Digits come out lowest first, hence the insert at the front; the do loop still writes "0"
    // for zero.
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// The digits as full-width forms (U+FF10 to U+FF19).
std::string chatHostileWide(const std::string& digits) {
    std::string text;
    // In UTF-8 these forms are EF BC 90 to EF BC 99, so only the last byte changes: '5' gives EF
    // BC 95.
    for (char c : digits) text += std::string("\xEF\xBC") + static_cast<char>(0x90 + (c - '0'));
    return text;
}

// Except for `content`, the members are pasted in as they stand, so a text must bring its own
// quotes. playerMessages() fills in an empty `fromUid` or `toUid`.
struct ChatHostileFields {
    std::string fromUid;
    std::string toUid;
    std::string sendTime = kChatHostileSendTime;
    std::string type = "0";
    std::string content = "hostile";
    // Follows the last member directly, so it must begin with its own comma.
    std::string tail;  // more members, raw
};

// A payload with the members as raw JSON texts; the content is a text.
std::string chatHostilePayload(const ChatHostileFields& fields, const std::string& id) {
    // Only the content is escaped, since it is often JSON itself and has to travel inside a JSON
    // string.
    return R"({"userName":"m","fromUid":)" + fields.fromUid + R"(,"toUid":)" + fields.toUid +
           R"(,"sendTime":)" + fields.sendTime + R"(,"type":)" + fields.type +
           R"(,"content":)" + nlohmann::json(fields.content).dump() + R"(,"messageId":")" + id + "\"" +
           fields.tail + "}";
}

std::string chatHostileQuoted(const std::string& text) { return "\"" + text + "\""; }

std::string chatHostileRedPacket(const std::string& money) {
    return R"({"desc":"x","money":)" + money + R"(,"md5":"forged"})";
}

std::string chatHostileVoice(const std::string& time) {
    return R"({"netUrl":"http://127.0.0.1:1/v.amr","time":)" + time + "}";
}

// The sender allows fractions of a second in a voice length.
bool chatHostileIsDecimal(const ChatHostileMessage& spelling) {
    // Matches the names given in spellings(): renaming one there changes which messages are built.
    return spelling.name.find("fraction") != std::string::npos ||
           spelling.name.find("exponent") != std::string::npos;
}

// Content that is no JSON reads as empty on both ends, as it always did: it
// misleads nobody.
bool chatHostileIsNoJson(const ChatHostileMessage& spelling) {
    return spelling.name.find("(no JSON)") != std::string::npos;
}

}  // namespace

std::vector<ChatHostileMessage> ChatHostileValues::spellings(const std::string& digits, bool withText) {
    std::vector<ChatHostileMessage> out;
    if (withText) out.push_back({"decimal text", chatHostileQuoted(digits)});
    // Most forms still lead a lenient reader back to `digits`: for "7", the exponent of a fraction
    // is 0.7e1, which is 7. Negative zero and the boolean do not depend on `digits`.
    const std::vector<ChatHostileMessage> rest = {
        {"ideographic space before", chatHostileQuoted("\\u3000" + digits)},
        {"no-break space before", chatHostileQuoted("\\u00a0" + digits)},
        {"em space after", chatHostileQuoted(digits + "\\u2003")},
        {"line separator before", chatHostileQuoted("\\u2028" + digits)},
        {"byte-order mark before", chatHostileQuoted("\\ufeff" + digits)},
        {"ASCII space before", chatHostileQuoted(" " + digits)},
        {"ASCII space after", chatHostileQuoted(digits + " ")},
        {"tab before", chatHostileQuoted("\\t" + digits)},
        {"newline after", chatHostileQuoted(digits + "\\n")},
        {"plus sign in text", chatHostileQuoted("+" + digits)},
        {"minus sign in text", chatHostileQuoted("-" + digits)},
        {"leading zero in text", chatHostileQuoted("0" + digits)},
        {"full-width digits", chatHostileQuoted(chatHostileWide(digits))},
        {"past 64 bits in text", chatHostileQuoted(chatHostileWrapped(digits, 1))},
        {"trailing letters in text", chatHostileQuoted(digits + "x")},
        {"negative", "-" + digits},
        {"negative zero", "-0"},
        {"plus sign (no JSON)", "+" + digits},
        {"leading zero (no JSON)", "0" + digits},
        {"fraction .0", digits + ".0"},
        {"fraction .5", digits + ".5"},
        {"exponent", digits + "e0"},
        {"upper-case exponent with sign", digits + "E+0"},
        {"exponent of a fraction", "0." + digits + "e" + std::to_string(digits.size())},
        {"past 64 bits", chatHostileWrapped(digits, 1)},
        {"past 64 bits twice", chatHostileWrapped(digits, 2)},
        {"in an array", "[" + digits + "]"},
        {"boolean", "true"},
    };
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<ChatHostileMessage> ChatHostileValues::playerMessages(const std::string& from, const std::string& to) {
    std::vector<ChatHostileMessage> out;
    const auto add = [&](const std::string& name, ChatHostileFields fields) {
        // Empty means the honest value, so each case spells out only the member it distorts.
        if (fields.fromUid.empty()) fields.fromUid = chatHostileQuoted(from);
        if (fields.toUid.empty()) fields.toUid = chatHostileQuoted(to);
        out.push_back({name, chatHostilePayload(fields, "hostile-" + std::to_string(out.size()))});
    };
    // The content is a red packet each time, so a reader that takes the bad type for 5 or 6 would
    // have a packet to show.
    for (const char* type : {"5", "6"}) {
        for (const auto& spelling : spellings(type, true)) {
            add("type " + std::string(type) + ": " + spelling.name,
                {.type = spelling.payload, .content = chatHostileRedPacket("8888")});
        }
    }
    for (const auto& spelling : spellings(kChatHostileSendTime, true)) {
        add("sendTime: " + spelling.name, {.sendTime = spelling.payload});
    }
    // Ids are normally sent as decimal text, so that spelling is left out here and for the
    // receiver.
    for (const auto& spelling : spellings(from, false)) add("fromUid: " + spelling.name, {.fromUid = spelling.payload});
    for (const auto& spelling : spellings(to, false)) add("toUid: " + spelling.name, {.toUid = spelling.payload});
    for (const auto& spelling : spellings("7", true)) {
        if (chatHostileIsDecimal(spelling) || chatHostileIsNoJson(spelling)) continue;
        add("voice time: " + spelling.name, {.type = "4", .content = chatHostileVoice(spelling.payload)});
    }
    const std::string forged = chatHostileQuoted(to + "9");
    // Readers differ in whether the first or the last of two equal keys counts, so the red packet
    // type is tried in both places.
    add("type twice, red packet last", {.content = chatHostileRedPacket("8888"), .tail = R"(,"type":5)"});
    add("type twice, red packet first",
        {.type = "5", .content = chatHostileRedPacket("8888"), .tail = R"(,"type":0)"});
    add("type twice, second key escaped", {.content = chatHostileRedPacket("8888"), .tail = R"(,"\u0074ype":6)"});
    add("sender twice, forged last", {.tail = R"(,"fromUid":)" + forged});
    add("sender twice, forged first", {.fromUid = forged, .tail = R"(,"fromUid":)" + chatHostileQuoted(from)});
    add("receiver twice", {.tail = R"(,"toUid":)" + forged});
    add("sendTime twice", {.tail = R"(,"sendTime":1)"});
    add("content twice", {.tail = R"(,"content":"other")"});
    // Here the repeated key is inside the content, which has to be parsed a second time to find
    // it.
    add("voice time twice", {.type = "4", .content = R"({"netUrl":"u","time":3,"time":9})"});
    return out;
}

std::vector<ChatHostileMessage> ChatHostileValues::redPacketMessages(const std::string& from, const std::string& to) {
    std::vector<ChatHostileMessage> out;
    const auto add = [&](const std::string& name, const std::string& type, const std::string& content) {
        ChatHostileFields fields{.fromUid = chatHostileQuoted(from), .toUid = chatHostileQuoted(to), .type = type,
                                 .content = content};
        out.push_back({name, chatHostilePayload(fields, "hostile-packet-" + std::to_string(out.size()))});
    };
    for (const auto& spelling : spellings("8888", true)) {
        // Fractions and exponents stay in, unlike for the voice length: an amount has to be a
        // plain integer.
        if (chatHostileIsNoJson(spelling)) continue;
        add("money: " + spelling.name, "5", chatHostileRedPacket(spelling.payload));
    }
    add("money twice", "5", R"({"desc":"x","money":1,"money":8888,"md5":"forged"})");
    add("md5 twice", "6", R"({"desc":"x","money":0,"md5":"p1","md5":"forged"})");
    return out;
}

// Ids go in as quoted text, time and type as bare integers. Nothing is escaped, so the arguments
// must not contain quotes or backslashes.
std::string ChatHostileValues::textMessage(const std::string& from, const std::string& to, const std::string& id) {
    return R"({"fromUid":")" + from + R"(","toUid":")" + to + R"(","sendTime":)" + kChatHostileSendTime +
           R"(,"type":0,"content":"marker","messageId":")" + id + "\"}";
}
