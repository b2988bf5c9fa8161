/*
 * Frames requests to the collector and unpacks its replies. A request is compressed, prefixed with
 * its JSON length, enciphered and put behind a plain header. For a reply, the magic and total
 * length can be checked from the header before the body is read; decodeReplyBody() then undoes the
 * steps its flags name, and isSuccess() judges the resulting object.
 */
#include "analytics/PXOQSAPacket.h"

#include "analytics/PXOQSACompression.h"
#include "analytics/PXOQSARc4.h"
#include "core/JsonReader.h"
#include "core/Value.h"

namespace {
void qsaPacketPutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
}  // namespace

std::uint32_t PXOQSAPacket::readBigEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

std::optional<Bytes> PXOQSAPacket::frameRequest(std::string_view json, std::string_view key) {
    if (key.empty()) return std::nullopt;
    auto compressed = PXOQSACompression::gzip(json);
    // Keeps the compressed size plus the 20 prefix bytes within the 32-bit length field.
    if (!compressed || compressed->size() > 0xffffffffu - kRequestPrefixLength) return std::nullopt;
    Bytes inner;
    inner.reserve(4 + compressed->size());
    qsaPacketPutBigEndian(inner, static_cast<std::uint32_t>(json.size()));
    inner.insert(inner.end(), compressed->begin(), compressed->end());
    PXOQSARc4(key).apply(inner);
    Bytes packet;
    packet.reserve(kRequestPrefixLength + compressed->size());
    qsaPacketPutBigEndian(packet, kMagic);
    // The total counts the 16 header bytes and the 4 enciphered length bytes: 100 compressed bytes
    // give 120.
    qsaPacketPutBigEndian(packet, static_cast<std::uint32_t>(compressed->size() + kRequestPrefixLength));
    qsaPacketPutBigEndian(packet, 1);
    qsaPacketPutBigEndian(packet, 0x01030000u);
    packet.insert(packet.end(), inner.begin(), inner.end());
    return packet;
}

bool PXOQSAPacket::hasMagic(const Bytes& firstFour) {
    return firstFour.size() >= 4 && readBigEndian(firstFour.data()) == kMagic;
}

// The total sits in bytes 4 to 7. A total of 122888 needs 2 * 122888 - 16 = 245760 bytes and just
// fits; 122889 is refused. The product is taken in 64 bits so that a huge total cannot wrap and
// pass.
std::optional<std::uint32_t> PXOQSAPacket::replyTotalLength(const Bytes& header) {
    if (header.size() < kHeaderLength) return std::nullopt;
    const std::uint32_t total = readBigEndian(header.data() + 4);
    if (total <= kHeaderLength) return std::nullopt;
    // The buffer holds the reply and, while the body is handled, its body again.
    if (2ull * total - kHeaderLength > kReadBufferCapacity) return std::nullopt;
    return total;
}

std::optional<Value> PXOQSAPacket::decodeReplyBody(Bytes body, std::uint8_t flags, std::string_view key,
                                                   std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<Value> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // Deciphering must come before inflating, because the sender compresses first. Flags of 3 run
    // both steps; 0 hands the body straight to the parser.
    if (flags & kFlagEnciphered) {
        if (key.empty()) return fail("no key to decipher the reply");
        PXOQSARc4(key).apply(body);
    }
    if (flags & kFlagCompressed) {
        auto inflated = PXOQSACompression::gunzip(
            std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        if (!inflated) return fail("Failed to gzip data.");
        body = std::move(*inflated);
    }
    std::string reason;
    auto parsed = JsonReader::parse(std::string(body.begin(), body.end()), &reason);
    if (!parsed) return fail("Decode JSON error :" + reason);
    if (!parsed->is_object()) return fail(std::string("Not NSDictionary for decoded object:") + parsed->type_name());
    return parsed;
}

// Accepts the text "0" or the integer 0; a missing "ret" or any other type means failure.
bool PXOQSAPacket::isSuccess(const Value& reply) {
    const auto ret = reply.find("ret");
    if (ret == reply.end()) return false;
    if (ret->is_string()) return ret->get<std::string>() == "0";
    return ret->is_number_integer() && ret->get<std::int64_t>() == 0;
}
