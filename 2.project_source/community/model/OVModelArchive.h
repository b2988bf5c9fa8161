#pragma once
// Keyed archiving of a mapped model: its mapped properties travel as the
// model's JSON dictionary under one key, so that the archive and the reply
// read back through the same table; client properties are archived by name
// beside it by the model itself. For .cpp files only.
#include "core/Value.h"
#include "network/mapping/ModelMapping.h"
#include "storage/NSCoder.h"

template <modelmapping::MappedModel M>
class OVModelArchive {
public:
    static constexpr const char* kKey = "json";

    static void encode(const M& model, NSCoder& coder) { coder.encodeValue(kKey, M::mapping().toValue(model)); }

    // A record that is missing or does not map leaves the properties it could
    // not read as they were.
    static bool decode(M& model, const NSCoder& coder) {
        const Value json = coder.decodeValueForKey(kKey);
        modelmapping::Context ctx;
        return json.is_object() && M::mapping().read(model, json, ctx);
    }
};
