#pragma once
// One pair of a map-provider query, its encoding, and the "sn" signature
// built from a request's path and parameters.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"

class CodingQueryStringPair : public NSObject {
public:
    CodingQueryStringPair(std::string field, Value value);

    const std::string& field() const { return field_; }
    const Value& value() const { return value_; }

    // "key=value", both percent-encoded as UTF-8 (the key keeps "[" and "]");
    // the key alone when the value is null. Numbers enter as decimal text.
    std::string URLEncodedStringValue() const;

    // The pairs of a dictionary, keys in ascending order, keys without a value
    // skipped, nested dictionaries as prefix[key], one pair per list element.
    static std::vector<Ref<CodingQueryStringPair>> queryPairsFromDictionary(const Value& dictionary,
                                                                             const std::string& prefix = "");
    // MD5 (lower-case hex) of the percent-encoded text path + "?" + the encoded
    // pairs joined by "&". No secret is mixed in: the provider account decides
    // whether it checks the signature.
    static std::string buildLocationSign(const std::string& path, const Value& parameters);

private:
    std::string field_;
    Value value_;
};
