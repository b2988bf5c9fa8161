/*
 * Turns a share URL into its items and the large data that travels beside it on a pasteboard. read
 * fills everything at once, so later changes to the board do not alter a request. Items stay as
 * sent, and text decodes Base64 on demand.
 */
#include "PeerShareRequest.h"

#include "core/ValueObject.h"
#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/PropertyList.h"
#include "uikit/UIPasteboard.h"

namespace {
constexpr const char* kPeerLargeDataType = "com.velmor.mzk.api.apiLargeData";

Value peerLargeDataOn(const Ref<UIPasteboard>& board) {
    auto data = board ? board->dataForPasteboardType(kPeerLargeDataType) : std::nullopt;
    // A missing board, no data, empty data and a failed unarchive all come out as the same null
    // Value.
    if (!data || data->empty()) return Value();
    auto plain = NSKeyedUnarchiver::unarchivedObjectOfClasses<ValueObject>({}, *data);
    return plain ? plain->value : Value();
}
}  // namespace

std::optional<PeerShareRequest> PeerShareRequest::read(const NSURL& url, const std::string& source) {
    if (str::lowercase(url.scheme()) != "mzkapi" || url.host() != "share") return std::nullopt;
    PeerShareRequest request;
    request.path = url.path();
    request.sourceBundleIdentifier = source;
    for (const auto& piece : str::components(url.query(), "&")) {
        // Only the first "=" splits, so Base64 padding survives: "title=QQ==" stores "QQ==", which
        // text() reads as "A".
        const auto equals = piece.find('=');
        if (equals == std::string::npos) continue;
        const std::string value = piece.substr(equals + 1);
        // A value that cannot be percent-decoded is kept as written, and a repeated key keeps its
        // last value.
        request.items[piece.substr(0, equals)] = str::percentDecode(value).value_or(value);
    }
    request.fromGeneralBoard = request.item("generalpastboard") == "1";
    request.largeData = peerLargeDataOn(request.fromGeneralBoard
                                            ? UIPasteboard::generalPasteboard()
                                            : UIPasteboard::pasteboardWithName(kPeerLargeDataType, false));
    return request;
}

std::optional<std::string> PeerShareRequest::item(const std::string& key) const {
    auto it = items.find(key);
    return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> PeerShareRequest::text(const std::string& key) const {
    auto value = item(key);
    auto bytes = value ? base64Decode(*value) : std::nullopt;
    return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end())) : std::nullopt;
}

std::optional<Bytes> PeerShareRequest::largeBytes(const std::string& key) const {
    // Checked first because at() needs an object that has the key.
    if (!largeData.is_object() || !largeData.contains(key)) return std::nullopt;
    return PropertyList::dataBytes(largeData.at(key));
}
