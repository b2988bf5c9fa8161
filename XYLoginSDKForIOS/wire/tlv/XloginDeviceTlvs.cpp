/*
 * Builds the values of the request TLVs for device and network facts, appending the fields in wire
 * order for XloginTlvItem::encode to frame. The Wi-Fi TLV normalises the access point's address
 * before hashing it, so different spellings of one address give the same digest.
 */
#include "tlv/XloginDeviceTlvs.h"

#include <cctype>

#include "crypto/XloginCodec.h"
#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

std::optional<Bytes> XloginTlv_0x124::encodeValue() const {
    Bytes value;
    appendText16(value, sOs);
    appendText16(value, sOsVer);
    // The constant zero holds a field's place; without it the later fields would shift by two
    // bytes.
    appendU16(value, 0);
    appendText16(value, sNetDetail);
    appendText16(value, sAddr);
    appendU16(value, 0);
    return value;
}

std::optional<Bytes> XloginTlv_0x141::encodeValue() const {
    Bytes value;
    appendU16(value, wDataVer);
    appendText16(value, sOperator.empty() ? std::string("Unknown") : sOperator);
    appendU16(value, wNetType);
    appendU16(value, 0);
    return value;
}

std::string XloginTlv_0x202::standardFormateMAC(const std::string& address) {
    std::string result;
    std::string part;
    auto flush = [&](bool last) {
        // For example "0:1A-b" ends up as "00:1a:0b".
        result += part.size() == 1 ? "0" + part : part;
        if (!last) result += ":";
        part.clear();
    };
    for (char c : address) {
        if (c == ':' || c == '-') flush(false);
        else part.push_back(c);
    }
    flush(true);
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::optional<Bytes> XloginTlv_0x202::encodeValue() const {
    std::string normalised = standardFormateMAC(sBssid);
    std::uint8_t digest[16];
    md5Digest(digest, reinterpret_cast<const std::uint8_t*>(normalised.data()), normalised.size());
    // Limits the name in bytes: a 40-byte name is sent with count 32 and its first 32 bytes.
    std::size_t n = sSsid.size() < kMaxSsidBytes ? sSsid.size() : kMaxSsidBytes;
    Bytes value;
    appendU16(value, 16);
    value.insert(value.end(), digest, digest + 16);
    appendU16(value, static_cast<std::uint16_t>(n));
    appendBytes(value, std::string_view(sSsid).substr(0, n));
    return value;
}

std::optional<Bytes> XloginTlv_0x153::encodeValue() const {
    Bytes value;
    appendU16(value, wDevFlag);
    return value;
}
