/*
 * Looks a class name up in two places: a map filled at run time, searched first, and an index over
 * the linked section, built when first needed. Both sit in one table behind one mutex, which the
 * calls here take. Creation picks its maker under the lock and runs it afterwards.
 */
#include "core/ClassRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "core/LinkedNameIndex.h"

// Bounds of the section OV_REGISTER_CLASS writes to; weak, since a binary
// without any registration has no such section.
extern "C" {
[[gnu::weak]] extern const ClassRegistration __start_ov_class_registry[];
[[gnu::weak]] extern const ClassRegistration __stop_ov_class_registry[];
}

namespace {
struct ClassRegistryTable {
    std::mutex mutex;
    std::optional<LinkedNameIndex<ClassRegistration>> linked;
    std::map<std::string, ClassRegistry::Factory, std::less<>> runtime;

    // Call with the mutex held, since nothing else keeps two threads from filling `linked` at
    // once. With no section both weak bounds are null, which gives an empty range.
    const LinkedNameIndex<ClassRegistration>& linkedIndex() {
        if (!linked) linked.emplace(__start_ov_class_registry, __stop_ov_class_registry);
        return *linked;
    }
};

ClassRegistryTable& classRegistryTable() {
    // Built on first call, so static initialisers in other sources can already register.
    static ClassRegistryTable instance;
    return instance;
}
}  // namespace

bool ClassRegistry::registerClass(const std::string& name, Factory factory) {
    auto& table = classRegistryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.runtime[name] = std::move(factory);
    return true;
}

bool ClassRegistry::hasClass(std::string_view name) {
    auto& table = classRegistryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.runtime.find(name) != table.runtime.end() || table.linkedIndex().find(name) != nullptr;
}

Ref<NSObject> ClassRegistry::create(std::string_view name) {
    Factory factory;
    Ref<NSObject> (*make)() = nullptr;
    {
        auto& table = classRegistryTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        if (auto it = table.runtime.find(name); it != table.runtime.end())
            factory = it->second;
        else if (const ClassRegistration* entry = table.linkedIndex().find(name))
            make = entry->make;
        else
            return nullptr;
    }
    // The lock is released by now, so a constructor may use the registry itself; the mutex is not
    // recursive.
    return make ? make() : factory();
}

std::vector<std::string> ClassRegistry::registeredNames() {
    auto& table = classRegistryTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::vector<std::string> names;
    for (const ClassRegistration* entry : table.linkedIndex().entries()) names.emplace_back(entry->name);
    for (const auto& [name, factory] : table.runtime) names.push_back(name);
    // `unique` drops only neighbouring repeats, so sorting comes first; a name in both places is
    // listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
