/*
 * Builds and checks the signed position text that stands in for a scanned link's placeholder. The
 * scanner asks needsPosition and isMakerLink first, then passes the result of blob to fill, while
 * decode reads a blob back into its object. Everything is static and keeps no state, so the
 * session id and salt come in with each call.
 */
#include "personal/qrcode/OVPositionLink.h"

#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "router/OVMakerWebHosts.h"

bool OVPositionLink::needsPosition(std::string_view text) { return str::contains(text, kMarker); }

bool OVPositionLink::isMakerLink(std::string_view text) {
    // The marker itself holds a "#", so the cut leaves "...?position=" for the host check; without
    // a "#", find gives npos and the whole text is used.
    const auto hash = text.find('#');
    return OVMakerWebHosts::isMakerPage(text.substr(0, hash));
}

std::string OVPositionLink::numberText(double value) {
    const Value number(value);
    return stringValue(&number);
}

std::string OVPositionLink::sign(const std::string& salt, const std::string& latitude, const std::string& longitude,
                                 const std::string& sid) {
    return Crypto::md5Hex(salt + latitude + longitude + sid);
}

std::string OVPositionLink::blob(double latitude, double longitude, const std::string& sid, const std::string& salt) {
    // Each coordinate is turned into text once, so the signed strings and the JSON members are
    // identical.
    const auto lat = numberText(latitude);
    const auto lng = numberText(longitude);
    const Value object{{"latitude", lat}, {"longitude", lng}, {"sid", sid}, {"sign", sign(salt, lat, lng, sid)}};
    // A sid that is not UTF-8 cannot be written as JSON text as it stands:
    // its stray bytes become U+FFFD rather than ending the process.
    return base64URLEncode(object.dump(2, ' ', false, Value::error_handler_t::replace));
}

std::string OVPositionLink::fill(std::string text, const std::string& blob) {
    const std::string placeholder = kPlaceholder;
    // The search resumes behind the inserted blob, so inserted text is not scanned again: in
    // "a?position=#position#" the match is at 11 and the next search starts at 11 plus the blob's
    // length.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + blob.size())) {
        text.replace(at, placeholder.size(), blob);
    }
    return text;
}

std::optional<Value> OVPositionLink::decode(std::string_view blob) {
    const auto bytes = base64URLDecode(blob);
    if (!bytes) return std::nullopt;
    auto object = JsonReader::parse(std::string(bytes->begin(), bytes->end()));
    // Size four plus the four distinct keys found below rules out extra members.
    if (!object || !object->is_object() || object->size() != 4) return std::nullopt;
    for (const char* key : {"latitude", "longitude", "sid", "sign"}) {
        const auto it = object->find(key);
        if (it == object->end() || !it->is_string()) return std::nullopt;
    }
    return object;
}
