#pragma once
// Reading archives written by NSKeyedArchiver. Objects are created by class
// name through the ClassRegistry and filled by NSCoding::initWithCoder.
// A missing or broken file, a document that is not an archive, or an unknown
// class anywhere in it gives null / nullopt.
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class NSKeyedUnarchiver {
public:
    static Ref<NSObject> unarchiveObjectWithData(const Bytes& data);
    static Ref<NSObject> unarchiveObjectWithFile(const std::string& path);
    template <class T>
    static Ref<T> unarchiveObjectWithData(const Bytes& data) {
        return std::dynamic_pointer_cast<T>(unarchiveObjectWithData(data));
    }
    template <class T>
    static Ref<T> unarchiveObjectWithFile(const std::string& path) {
        return std::dynamic_pointer_cast<T>(unarchiveObjectWithFile(path));
    }

    // For archives whose root is an array of objects.
    static std::optional<std::vector<Ref<NSObject>>> unarchiveObjectsWithData(const Bytes& data);
    static std::optional<std::vector<Ref<NSObject>>> unarchiveObjectsWithFile(const std::string& path);
};
