#pragma once
// Reading archives written by NSKeyedArchiver. Objects are created by class
// name through the ClassRegistry and filled by NSCoding::initWithCoder.
// A missing or broken file, a document that is not an archive, or an unknown
// class anywhere in it gives null / nullopt.
#include <cstddef>
#include <optional>
#include <set>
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

    // For data from outside (other apps, pasteboards): only objects of the
    // named classes (plain values always), from at most maxBytes of data.
    // Anything else gives null.
    static constexpr std::size_t kDefaultMaxArchiveBytes = 32u << 20;
    static Ref<NSObject> unarchivedObjectOfClasses(const std::set<std::string>& classes, const Bytes& data,
                                                   std::size_t maxBytes = kDefaultMaxArchiveBytes);
    template <class T>
    static Ref<T> unarchivedObjectOfClasses(const std::set<std::string>& classes, const Bytes& data,
                                            std::size_t maxBytes = kDefaultMaxArchiveBytes) {
        return std::dynamic_pointer_cast<T>(unarchivedObjectOfClasses(classes, data, maxBytes));
    }

    // For archives whose root is an array of objects.
    static std::optional<std::vector<Ref<NSObject>>> unarchiveObjectsWithData(const Bytes& data);
    static std::optional<std::vector<Ref<NSObject>>> unarchiveObjectsWithFile(const std::string& path);
};
