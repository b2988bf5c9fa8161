#pragma once
// The app's preferences: one dictionary persisted as a binary property list
// at Sandbox::preferences()/<bundle identifier>.plist, plus an in-memory
// registration domain whose values are answered when nothing is stored.
//
// Every change is answered from memory at once and replaces the file in the
// background (temporary file + rename, storage/BackgroundFileWriter), in
// order: the file never tears, and ends with the last values set.
// synchronize() also forces the file to the disk, in the background too; a
// process waits for these writes before it leaves, and whoever reads the file
// (a reset, another instance) waits for them first. Values follow
// PropertyList's mapping (dates and data are tagged values). All operations
// are thread-safe.
//
// The loaded state belongs to one sandbox root: when Sandbox::root() changes
// (a new install, or a new test) the store starts over from that root's file
// and the registration domain is cleared. A broken file is moved aside to
// "<name>.plist.corrupt" and the store starts empty.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSUserDefaults : public NSObject {
public:
    static Ref<NSUserDefaults> standardUserDefaults();
    // Drops the loaded state and the registration domain; the next access
    // reads the file again.
    static void resetStandardUserDefaults();

    NSUserDefaults();
    ~NSUserDefaults() override;

    // Merges the dictionary into the registration domain.
    void registerDefaults(const Value& dictionary);

    // The stored value, else the registered one, else null.
    Value objectForKey(const std::string& key);
    // Stores the value; null removes the key.
    void setObject(const std::string& key, const Value& value);
    void removeObject(const std::string& key);

    // Typed reads with the platform's conversions: texts convert to numbers
    // and booleans ("12" -> 12, "YES"/"true"/"1" -> true), numbers to texts.
    std::optional<std::string> stringForKey(const std::string& key);
    std::int64_t integerForKey(const std::string& key);
    double doubleForKey(const std::string& key);
    bool boolForKey(const std::string& key);
    // The dictionary / array stored under the key, or null for another type.
    Value dictionaryForKey(const std::string& key);
    Value arrayForKey(const std::string& key);
    std::optional<Bytes> dataForKey(const std::string& key);

    void setString(const std::string& key, const std::string& value);
    void setInteger(const std::string& key, std::int64_t value);
    void setDouble(const std::string& key, double value);
    void setBool(const std::string& key, bool value);
    void setDictionary(const std::string& key, const Value& dictionary);
    void setArray(const std::string& key, const Value& array);
    void setData(const std::string& key, const Bytes& data);

    // Writes the stored values and forces them to the disk, off the calling
    // thread. False when they have no stored form, or when an earlier write
    // of the file failed (each failure is also logged as it happens).
    bool synchronize();
    // Waits for the writes handed over so far; false when one of them failed
    // and no synchronize() reported it yet.
    bool waitUntilWritten();

    // The stored and registered values merged (stored ones win).
    Value dictionaryRepresentation();
    // Where the values are kept for the current sandbox root.
    std::string filePath();

private:
    struct State;
    void ensureLoaded();             // mutex_ held
    bool persist(bool flushToDisk);  // mutex_ held
    void reset();

    std::mutex mutex_;
    std::unique_ptr<State> state_;
};
