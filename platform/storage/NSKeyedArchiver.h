#pragma once
// Keyed archiving of model objects into a property list (binary format), for
// files and for data kept in user defaults. The root is an NSCoding object,
// a ValueObject (a plain dictionary, array or other value) or an array of
// such objects. The layout is described in docs/platform-storage.md.
// Archiving fails (false / empty data) for an object that is neither
// NSCoding nor ValueObject, for a cycle, or when the file cannot be written.
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "storage/NSCoder.h"
#include "storage/NSCoding.h"
#include "storage/NSKeyedUnarchiver.h"

class NSKeyedArchiver {
public:
    static Bytes archivedDataWithRootObject(const Ref<NSObject>& root);
    static Bytes archivedDataWithRootObjects(const std::vector<Ref<NSObject>>& roots);
    // Written atomically.
    static bool archiveRootObject(const Ref<NSObject>& root, const std::string& path);
    static bool archiveRootObjects(const std::vector<Ref<NSObject>>& roots, const std::string& path);
};
