/*
 * Keeps two dictionaries in the user defaults and answers from an entry only when the file state
 * stored in it equals the state the caller passes. Reads fetch a whole dictionary, pick the entry
 * for the path and check its shape; writes build an entry and hand it to one shared routine that
 * skips unchanged data. The public methods hold one mutex over their whole read or
 * read-change-write, while the helpers take no lock and rely on the caller for it.
 */
#include "8_db/dbManager/OVDbLaunchRecord.h"

#include <filesystem>
#include <mutex>
#include <vector>

#include "core/Value.h"
#include "storage/NSUserDefaults.h"

namespace {
constexpr const char* kOVDbLaunchRecordIntactKey = "OVDbIntactFiles";
constexpr const char* kOVDbLaunchRecordShippedKey = "OVDbShippedVersions";
constexpr const char* kOVDbLaunchRecordState = "state";
constexpr const char* kOVDbLaunchRecordDataVer = "globalDataVer";
constexpr const char* kOVDbLaunchRecordVer = "globalVer";

// Entries are read, changed and written back whole: one change at a time.
std::mutex ovDbLaunchRecordMutex;

// The result points into `record`, so it is valid only while that object lives and is not
// modified. A record that is not an object counts as empty.
const Value* ovDbLaunchRecordEntry(const Value& record, const std::string& path) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(path);
    return it == record.end() ? nullptr : &*it;
}

// Stores `entry` under `path` of the dictionary `key` (none removes it), and
// writes only when something changed.
void ovDbLaunchRecordPut(const char* key, const std::string& path, const std::optional<Value>& entry) {
    // The caller must already hold ovDbLaunchRecordMutex; locking it here again would deadlock, as
    // std::mutex is not recursive.
    auto defaults = NSUserDefaults::standardUserDefaults();
    Value record = defaults->dictionaryForKey(key);
    if (!record.is_object()) record = Value::object();
    const Value* current = ovDbLaunchRecordEntry(record, path);
    // With an entry, stop if the same one is stored; without one, stop if there is nothing to
    // remove. Such a call also skips the pruning below.
    if (entry ? current && *current == *entry : !current) return;
    if (entry) {
        record[path] = *entry;
    } else {
        record.erase(path);
    }
    // Entries of files that are gone (an earlier sandbox's paths) are dropped
    // whenever the record is written anyway.
    std::vector<std::string> gone;
    // Paths are collected first and erased afterwards, because erasing inside the loop would
    // invalidate its iterators.
    for (const auto& [kept, value] : record.items()) {
        std::error_code error;
        // `path` is exempt, so the entry just stored stays even if its file does not exist. The
        // error_code overload keeps a failing check from throwing.
        if (kept != path && !std::filesystem::exists(kept, error)) gone.push_back(kept);
    }
    for (const auto& kept : gone) record.erase(kept);
    defaults->setObject(key, record);
}

// An absent key and a value of another type both give none, but an empty string is returned as a
// value.
std::optional<std::string> ovDbLaunchRecordText(const Value& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
}  // namespace

bool OVDbLaunchRecord::isKnownIntact(const std::string& path, const OVDbFileState& state) {
    std::lock_guard lock(ovDbLaunchRecordMutex);
    const Value record = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kOVDbLaunchRecordIntactKey);
    const Value* entry = ovDbLaunchRecordEntry(record, path);
    if (!entry) return false;
    const auto kept = OVDbFileState::fromValue(*entry);
    return kept && *kept == state;
}

void OVDbLaunchRecord::keepIntact(const std::string& path, const std::optional<OVDbFileState>& state) {
    std::lock_guard lock(ovDbLaunchRecordMutex);
    // An unset state must become an unset entry, which erases the path, rather than a stored null
    // value.
    ovDbLaunchRecordPut(kOVDbLaunchRecordIntactKey, path,
                        state ? std::optional<Value>(state->toValue()) : std::nullopt);
}

std::optional<OVDbLaunchRecord::Versions> OVDbLaunchRecord::shippedVersions(const std::string& path,
                                                                            const OVDbFileState& state) {
    std::lock_guard lock(ovDbLaunchRecordMutex);
    const Value record = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kOVDbLaunchRecordShippedKey);
    const Value* entry = ovDbLaunchRecordEntry(record, path);
    // Exactly the three members written by keepShippedVersions() are accepted; an entry with one
    // more or one fewer is treated as absent.
    if (!entry || !entry->is_object() || entry->size() != 3) return std::nullopt;
    auto stateValue = entry->find(kOVDbLaunchRecordState);
    if (stateValue == entry->end()) return std::nullopt;
    const auto kept = OVDbFileState::fromValue(*stateValue);
    auto dataVer = ovDbLaunchRecordText(*entry, kOVDbLaunchRecordDataVer);
    auto ver = ovDbLaunchRecordText(*entry, kOVDbLaunchRecordVer);
    // The versions are given out only as a pair and only for the same state; one missing text
    // rejects the whole entry.
    if (!kept || *kept != state || !dataVer || !ver) return std::nullopt;
    return Versions{std::move(*dataVer), std::move(*ver)};
}

void OVDbLaunchRecord::keepShippedVersions(const std::string& path, const OVDbFileState& state,
                                           const Versions& versions) {
    std::lock_guard lock(ovDbLaunchRecordMutex);
    // Adding a member here also means changing the size check in shippedVersions(), or every new
    // entry would be rejected.
    Value entry = Value::object();
    entry[kOVDbLaunchRecordState] = state.toValue();
    entry[kOVDbLaunchRecordDataVer] = versions.globalDataVer;
    entry[kOVDbLaunchRecordVer] = versions.globalVer;
    ovDbLaunchRecordPut(kOVDbLaunchRecordShippedKey, path, entry);
}
