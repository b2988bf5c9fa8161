/*
 * Builds a request body in one growing buffer. The constructor writes a four-byte head, stored,
 * kept and made append encoded TLVs behind it and raise the count, and finish patches that count
 * into the head.
 */
#include "protocol/XloginRequestBody.h"

#include <cstdio>

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

XloginRequestBody::XloginRequestBody(std::uint16_t subCmd, Store& store) : store_(store) {
    body_.reserve(1000);
    appendU16(body_, subCmd);
    // Placeholder at offset 2; finish overwrites it once the count is known.
    appendU16(body_, 0);
}

std::string XloginRequestBody::tagText(std::uint16_t tag) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%x", tag);
    return text;
}

bool XloginRequestBody::has(std::uint16_t tag) const { return store_.count(tagText(tag)) != 0; }

bool XloginRequestBody::stored(std::uint16_t tag, bool required) {
    auto it = store_.find(tagText(tag));
    // A null entry is treated like a missing one, so an optional tag is skipped without touching
    // the count.
    if (it == store_.end() || !it->second) return !required;
    if (it->second->encode(body_) != 0) return false;
    ++count_;
    XLOGIN_LOG(Info, "encode tlv %s, tlvnum=%d nowLen=%zu", it->first.c_str(), count_, body_.size());
    return true;
}

bool XloginRequestBody::kept(const Ref<XloginTlv>& tlv) {
    if (!tlv) return false;
    // Stored before encoding, so the TLV replaces an earlier one of the same tag even when the
    // encoding then fails.
    store_[tagText(tlv->wTlvT)] = tlv;
    if (tlv->encode(body_) != 0) return false;
    ++count_;
    XLOGIN_LOG(Info, "encode tlv 0x%x, tlvnum=%d nowLen=%zu", tlv->wTlvT, count_, body_.size());
    return true;
}

bool XloginRequestBody::made(const Ref<XloginTlv>& tlv) {
    if (!tlv || tlv->encode(body_) != 0) return false;
    ++count_;
    return true;
}

const Bytes& XloginRequestBody::finish() {
    XLOGIN_LOG(Info, "total tlv num = %d", count_);
    patchU16(body_, 2, count_);
    return body_;
}
