/*
 * Takes a sign-in request apart and sends the answer back over the same pasteboard. read checks
 * the URL, then fetches and unarchives the dictionary from the board it names. The resulting
 * struct remembers the board and its kind, from which writeAnswer picks where to store the archive
 * and builds the reply URL.
 */
#include "PeerSignInRequest.h"

#include "core/ValueObject.h"
#include "foundation/StringUtil.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIPasteboard.h"

namespace {
constexpr const char* kPeerSignInDataType = "lqappDataType";
}  // namespace

std::optional<PeerSignInRequest> PeerSignInRequest::read(const NSURL& url, const std::string& source) {
    if (str::lowercase(url.scheme()) != "mzkopensdkssologin" || url.host() != "SSoLogin") return std::nullopt;
    std::vector<std::string> segments;
    // A path of "/app/board" splits into "", "app" and "board"; dropping empty pieces leaves the
    // two that are required.
    for (const auto& piece : str::components(url.path(), "/")) {
        if (!piece.empty()) segments.push_back(piece);
    }
    if (segments.size() != 2) return std::nullopt;
    PeerSignInRequest request;
    request.appScheme = segments[0];
    request.board = segments[1];
    request.sourceBundleIdentifier = source;
    for (const auto& item : url.queryItems()) {
        // Just "1" selects the general board; a missing item leaves the named board, and the last
        // of repeated items wins.
        if (item.name == "generalpastboard") request.generalBoard = item.value == "1";
    }
    std::optional<Bytes> data;
    if (request.generalBoard) {
        data = UIPasteboard::generalPasteboard()->dataForPasteboardType(request.board);
    } else if (auto board = UIPasteboard::pasteboardWithName(request.board, false)) {
        data = board->dataForPasteboardType(kPeerSignInDataType);
    }
    if (data) {
        // A board without data, or with an archive of something else, leaves dictionary null. The
        // request is still returned, so a result does not promise a dictionary.
        auto plain = NSKeyedUnarchiver::unarchivedObjectOfClasses<ValueObject>({}, *data);
        if (plain && plain->value.is_object()) request.dictionary = plain->value;
    }
    return request;
}

std::string PeerSignInRequest::text(const std::string& key) const {
    // A missing key and a value that is not a string both read as "". The object test comes first
    // because dictionary may be null.
    if (!dictionary.is_object() || !dictionary.contains(key) || !dictionary[key].is_string()) return "";
    return dictionary[key].get<std::string>();
}

std::string PeerSignInRequest::writeAnswer(const Value& answer) const {
    const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(answer));
    if (generalBoard) {
        UIPasteboard::generalPasteboard()->setData(archive, board);
    } else if (auto named = UIPasteboard::pasteboardWithName(board, true)) {
        // The type matches the one read uses for a named board; on the general board the board's
        // name is itself the type.
        named->setData(archive, kPeerSignInDataType);
    }
    return replyURL(appScheme, board, generalBoard);
}

std::string PeerSignInRequest::replyURL(const std::string& appScheme, const std::string& board, bool generalBoard) {
    return appScheme + "://lqapp/" + str::percentEncode(board) + "/0?generalpastboard=" + (generalBoard ? "1" : "0");
}
