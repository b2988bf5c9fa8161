/*
 * Keeps preferences in memory as two dictionaries, stored and registered, and hands the stored one
 * to a background writer after a change. Public operations take mutex_ and call ensureLoaded
 * first, which reads the file on first use or when the sandbox root has changed. Typed getters and
 * setters go through objectForKey and setObject, so lookup order, null handling and persistence
 * are decided in one place. A write failure on the background thread shows up later, through
 * synchronize or waitUntilWritten.
 */
#include "storage/NSUserDefaults.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/Log.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "storage/BackgroundFileWriter.h"
#include "storage/NSBundle.h"
#include "storage/PropertyList.h"
#include "storage/StorageErrors.h"
#include "storage/StoredFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFallbackIdentifier = "com.wq.orvyn";
constexpr const char* kNSUserDefaultsLogTag = "NSUserDefaults";

// The identifier becomes a single file name, so one that is empty, a dot entry or holds a slash
// gives way to the fallback.
std::string preferencesName() {
    std::string identifier = NSBundle::mainBundle()->bundleIdentifier();
    const bool usable = !identifier.empty() && identifier != "." && identifier != ".." &&
                        identifier.find('/') == std::string::npos;
    return (usable ? identifier : std::string(kFallbackIdentifier)) + ".plist";
}

// What the file will hold: nulls inside containers have no property-list form.
Value withoutNulls(const Value& value) {
    // Applied before a value enters memory, so that reads before and after a reload of the file
    // agree. Array elements move up: [1, null, 2] becomes [1, 2]. A null at the very top is
    // returned as it is; setObject has already turned that case into a removal.
    if (value.is_object()) {
        Value copy = Value::object();
        for (const auto& [key, element] : value.items()) {
            if (!element.is_null()) copy[key] = withoutNulls(element);
        }
        return copy;
    }
    if (value.is_array()) {
        Value copy = Value::array();
        for (const auto& element : value) {
            if (!element.is_null()) copy.push_back(withoutNulls(element));
        }
        return copy;
    }
    return value;
}

}  // namespace

struct NSUserDefaults::State {
    fs::path root;  // the sandbox root these values belong to
    std::string path;
    // Always a dictionary, since ensureLoaded accepts nothing else from the file and the setters
    // only add or erase keys.
    Value stored = Value::object();
    Value registered = Value::object();
    // Why the file at `path` could not be used, while it could not be moved
    // aside either: no write may replace it until it is.
    std::optional<std::string> damageInPlace;
};

Ref<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
    static Ref<NSUserDefaults> instance = New<NSUserDefaults>();
    return instance;
}

void NSUserDefaults::resetStandardUserDefaults() { standardUserDefaults()->reset(); }

NSUserDefaults::NSUserDefaults() = default;

NSUserDefaults::~NSUserDefaults() = default;

void NSUserDefaults::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Writes already handed over are not cancelled. The next ensureLoaded waits for them, so it
    // reads their result and not an older file.
    state_.reset();
}

void NSUserDefaults::ensureLoaded() {
    const fs::path root = Sandbox::root();
    // Every access passes here, so the usual case is only a path comparison. A different root
    // falls through and replaces the whole state, registered values included.
    if (state_ && state_->root == root) return;
    state_ = std::make_unique<State>();
    state_->root = root;
    state_->path = (Sandbox::preferences() / preferencesName()).string();

    // Another instance, or this one before a reset, may still be writing it.
    BackgroundFileWriter::waitFor(state_->path);
    bool unreadable = false;
    Ref<NSError> error;
    const auto contents = StoredFile::read(state_->path, unreadable, &error);
    // A file that is merely absent leaves the fresh empty state in place. One that exists but
    // cannot be read goes on to be set aside, like one that does not parse.
    if (!contents && !unreadable) return;  // nothing stored yet
    auto loaded = contents ? PropertyList::parse(*contents, &error) : std::nullopt;
    if (loaded && loaded->is_object()) {
        state_->stored = std::move(*loaded);
        return;
    }
    // Keep the broken file for inspection and start empty.
    const std::string reason = error ? error->localizedDescription() : std::string("not a dictionary");
    if (!StoredFile::setAside(state_->path, ".corrupt", kNSUserDefaultsLogTag, reason)) state_->damageInPlace = reason;
}

// Returns true once the bytes are handed to the background writer, not once they are on the disk.
// The folder and any damaged file are dealt with first, because the queued write will replace
// whatever is at the path.
bool NSUserDefaults::persist(bool flushToDisk) {
    Ref<NSError> error;
    if (!StoredFile::claimFolder(fs::path(state_->path).parent_path().string(), &error)) {
        Log::error(kNSUserDefaultsLogTag, "preferences not written: " + error->localizedDescription());
        return false;
    }
    // A file that could not be read is never replaced: it goes aside first,
    // or nothing is written (the values stay in memory for a later try).
    if (state_->damageInPlace) {
        if (!StoredFile::setAside(state_->path, ".corrupt", kNSUserDefaultsLogTag, *state_->damageInPlace)) {
            Log::error(kNSUserDefaultsLogTag, "preferences not written: the unusable file cannot be moved aside");
            return false;
        }
        state_->damageInPlace.reset();
    }
    // The whole stored dictionary is encoded while the mutex is held, so the writer gets a
    // finished snapshot that later changes cannot touch.
    Bytes bytes = PropertyList::serialize(state_->stored, PropertyList::Format::Binary, &error);
    if (bytes.empty()) {
        Log::error(kNSUserDefaultsLogTag, "cannot write preferences: " + error->localizedDescription());
        return false;
    }
    // The file and the disk flush cost the caller nothing: the values are
    // answered from memory, and every reader of the file waits for the write.
    BackgroundFileWriter::write(state_->path, std::move(bytes), flushToDisk, [](const Ref<NSError>& failure) {
        Log::error(kNSUserDefaultsLogTag, "cannot write preferences: " + failure->localizedDescription());
    });
    return true;
}

void NSUserDefaults::registerDefaults(const Value& dictionary) {
    if (!dictionary.is_object()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    for (const auto& [key, value] : dictionary.items()) {
        if (value.is_null()) {
            // A null withdraws an earlier registration. Other values replace the registered one
            // whole; nested dictionaries are not merged.
            state_->registered.erase(key);
        } else {
            state_->registered[key] = value;
        }
    }
}

Value NSUserDefaults::objectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // The result is a copy, so the caller can keep using it after the lock is released and the
    // state changes.
    if (auto it = state_->stored.find(key); it != state_->stored.end()) return *it;
    if (auto it = state_->registered.find(key); it != state_->registered.end()) return *it;
    return Value();
}

void NSUserDefaults::setObject(const std::string& key, const Value& value) {
    if (value.is_null()) {
        // This has to come before the lock is taken: removeObject locks the same mutex, and
        // std::mutex cannot be locked twice by one thread.
        removeObject(key);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    Value& stored = state_->stored;
    auto it = stored.find(key);
    std::optional<Value> previous;
    // Copied before the assignment below overwrites it, so that a refused value can be undone.
    if (it != stored.end()) previous = *it;
    stored[key] = withoutNulls(value);
    if (persist(false)) return;
    // A value without a property-list form must not block every later write:
    // take it back. (A disk failure keeps it; the next write tries again.)
    if (PropertyList::serialize(stored[key], PropertyList::Format::Binary).empty()) {
        Log::error(kNSUserDefaultsLogTag, "value for \"" + key + "\" cannot be stored; dropped");
        if (previous) {
            stored[key] = std::move(*previous);
        } else {
            stored.erase(key);
        }
    }
}

void NSUserDefaults::removeObject(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // Removing a key that is not stored causes no write. A registered value for the key is not
    // touched and becomes visible again.
    if (state_->stored.erase(key) > 0) persist(false);
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) {
    Value value = objectForKey(key);
    // Null, arrays and dictionaries have no text form here, and that includes tagged dates and
    // data.
    if (!value.is_string() && !value.is_number() && !value.is_boolean()) return std::nullopt;
    return stringValue(&value);
}

std::int64_t NSUserDefaults::integerForKey(const std::string& key) {
    Value value = objectForKey(key);
    return integerValue(&value);
}

double NSUserDefaults::doubleForKey(const std::string& key) {
    Value value = objectForKey(key);
    return doubleValue(&value);
}

bool NSUserDefaults::boolForKey(const std::string& key) {
    Value value = objectForKey(key);
    return boolValue(&value);
}

Value NSUserDefaults::dictionaryForKey(const std::string& key) {
    Value value = objectForKey(key);
    // Dates and data are dictionaries in memory as well, such as {"$date": 0}; they are kept from
    // passing as ordinary ones.
    const bool tagged = PropertyList::dateSeconds(value) || PropertyList::dataBytes(value);
    return value.is_object() && !tagged ? value : Value();
}

Value NSUserDefaults::arrayForKey(const std::string& key) {
    Value value = objectForKey(key);
    return value.is_array() ? value : Value();
}

std::optional<Bytes> NSUserDefaults::dataForKey(const std::string& key) {
    return PropertyList::dataBytes(objectForKey(key));
}

void NSUserDefaults::setString(const std::string& key, const std::string& value) { setObject(key, Value(value)); }

void NSUserDefaults::setInteger(const std::string& key, std::int64_t value) { setObject(key, Value(value)); }

void NSUserDefaults::setDouble(const std::string& key, double value) { setObject(key, Value(value)); }

void NSUserDefaults::setBool(const std::string& key, bool value) { setObject(key, Value(value)); }

void NSUserDefaults::setDictionary(const std::string& key, const Value& dictionary) { setObject(key, dictionary); }

void NSUserDefaults::setArray(const std::string& key, const Value& array) { setObject(key, array); }

void NSUserDefaults::setData(const std::string& key, const Bytes& data) {
    setObject(key, PropertyList::dataValue(data));
}

bool NSUserDefaults::synchronize() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // An earlier write that failed is reported here, besides in the log.
    const bool earlierWritten = !BackgroundFileWriter::takeFailure(state_->path);
    // persist stands first so that an earlier failure does not keep the new write from being made.
    return persist(true) && earlierWritten;
}

bool NSUserDefaults::waitUntilWritten() {
    std::string path;
    {
        // The lock covers only the lookup of the path. Waiting for the disk happens outside it, so
        // other threads can go on reading and setting values meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoaded();
        path = state_->path;
    }
    BackgroundFileWriter::waitFor(path);
    return !BackgroundFileWriter::takeFailure(path);
}

Value NSUserDefaults::dictionaryRepresentation() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // Starts from the registered values and lays the stored ones over them: {a: 1, b: 2} under {b:
    // 3} gives {a: 1, b: 3}.
    Value merged = state_->registered;
    for (const auto& [key, value] : state_->stored.items()) merged[key] = value;
    return merged;
}

std::string NSUserDefaults::filePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return state_->path;
}
