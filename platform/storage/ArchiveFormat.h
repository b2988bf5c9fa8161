#pragma once
// The layout of keyed archives (see docs/platform-storage.md), shared by
// NSCoder, NSKeyedArchiver and NSKeyedUnarchiver only.
//
//   {"$archiver": "OVKeyedArchiver", "$version": 1, "$top": item}
//   item := {"$class": name, "values": {key: value}, "objects": {key: item | [item]}}
//         | {"$value": value}      (a ValueObject)
//         | [item, ...]            (only as "$top": an array of objects)
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Value.h"
#include "storage/NSCoder.h"

struct NSCoder::Context {
    std::vector<const NSObject*> encoding;  // objects being encoded, to catch cycles
    const std::set<std::string>* allowedClasses = nullptr;  // decoding: null admits every registered class
    bool failed = false;
    std::string problem;

    Value fail(std::string message) {
        if (!failed) problem = std::move(message);
        failed = true;
        return Value();
    }
    Ref<NSObject> failObject(std::string message) {
        fail(std::move(message));
        return nullptr;
    }
};

namespace archive {
inline constexpr const char* kArchiverKey = "$archiver";
inline constexpr const char* kArchiverName = "OVKeyedArchiver";
inline constexpr const char* kVersionKey = "$version";
inline constexpr int kVersion = 1;
inline constexpr const char* kTopKey = "$top";
inline constexpr const char* kClassKey = "$class";
inline constexpr const char* kValueKey = "$value";
inline constexpr const char* kValuesKey = "values";
inline constexpr const char* kObjectsKey = "objects";

// Null (and the context marked failed) when the object cannot be archived.
Value encodeItem(const Ref<NSObject>& object, const std::shared_ptr<NSCoder::Context>& context);
// Null (and the context marked failed) for a broken item or an unknown class.
Ref<NSObject> decodeItem(const Value& item, const std::shared_ptr<NSCoder::Context>& context);
}  // namespace archive
