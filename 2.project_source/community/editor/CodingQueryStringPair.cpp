/*
 * Flattens a parameter dictionary into an ordered list of key and value pairs and signs a request
 * path with them. The dictionary walk and appendLocationPairs call each other for nested objects,
 * passing the bracketed key down as prefix. Signing joins the encoded pairs and hashes the result,
 * so any change in order or encoding changes the signature.
 */
#include "community/editor/CodingQueryStringPair.h"

#include <algorithm>

#include "6_util/NSString+Common.h"
#include "foundation/StringUtil.h"

namespace {

// Turns a value into plain text before encoding. Booleans become 1 or 0, and a list or object that
// gets this far is written as JSON.
std::string locationQueryText(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) return str::numberString(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_float()) return str::numberString(value.get<double>());
    return value.dump();
}

// For example, {"a": {"b": 1}, "c": [1, 2]} gives a[b]=1, c=1 and c=2.
void appendLocationPairs(std::vector<Ref<CodingQueryStringPair>>& pairs, const std::string& key, const Value& value) {
    if (value.is_null()) return;
    if (value.is_object()) {
        auto nested = CodingQueryStringPair::queryPairsFromDictionary(value, key);
        pairs.insert(pairs.end(), nested.begin(), nested.end());
    } else if (value.is_array()) {
        // Elements are not flattened further: a null element later yields the bare key, and an
        // object element its JSON text.
        for (const auto& element : value) pairs.push_back(New<CodingQueryStringPair>(key, element));
    } else {
        pairs.push_back(New<CodingQueryStringPair>(key, value));
    }
}

}  // namespace

CodingQueryStringPair::CodingQueryStringPair(std::string field, Value value)
    : field_(std::move(field)), value_(std::move(value)) {}

std::string CodingQueryStringPair::URLEncodedStringValue() const {
    const std::string key = str::percentEncode(field_, "[]");
    if (value_.is_null()) return key;
    return key + "=" + str::percentEncode(locationQueryText(value_));
}

std::vector<Ref<CodingQueryStringPair>> CodingQueryStringPair::queryPairsFromDictionary(const Value& dictionary,
                                                                                         const std::string& prefix) {
    std::vector<Ref<CodingQueryStringPair>> pairs;
    if (!dictionary.is_object()) return pairs;
    std::vector<std::string> keys;
    for (const auto& item : dictionary.items()) keys.push_back(item.key());
    // Sorting happens per level on the bare keys, so nested pairs stay at their parent's place.
    std::sort(keys.begin(), keys.end());
    for (const auto& key : keys)
        appendLocationPairs(pairs, prefix.empty() ? key : prefix + "[" + key + "]", dictionary.at(key));
    return pairs;
}

std::string CodingQueryStringPair::buildLocationSign(const std::string& path, const Value& parameters) {
    std::string query;
    for (const auto& pair : queryPairsFromDictionary(parameters)) {
        if (!query.empty()) query += "&";
        query += pair->URLEncodedStringValue();
    }
    // The "?" is added even without parameters, and the already encoded pairs are encoded again as
    // part of the whole text.
    return NSString_Common::md5Str(NSString_Common::URLEncoding(path + "?" + query));
}
