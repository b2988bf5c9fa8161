#pragma once
// The deployment's hosts, salts, keys, app ids and credentials, read once
// from the main bundle's "settings/deployment.json":
//
//     {"environments": {"0": {...}, "1": {...}, "2": {...}, "3": {...}},
//      "common": {...}}
//
// Each environment block holds the values that switch with the environment
// type; "common" holds the rest. Values are never logged or shown: a missing
// file or key is reported by name only.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSError;

class DeploymentSettings {
public:
    static DeploymentSettings& shared();

    // The value of `key` in the block of environment type `envType`, falling
    // back to "common"; "" when neither has it.
    std::string string(int envType, const std::string& key) const;
    // The value of `key` in "common"; "" when missing.
    std::string string(const std::string& key) const;
    bool hasEnvironment(int envType) const;
    bool has(int envType, const std::string& key) const;

    // Replaces everything with the file's contents; false (settings unchanged)
    // when the file is missing or malformed.
    bool loadFromFile(const std::string& path, Ref<NSError>* error = nullptr);
    // Reloads the bundled file (start-up, and test resets).
    bool reload(Ref<NSError>* error = nullptr);
    // Tests and the simulator point a value elsewhere (a loopback server's
    // port); envType -1 means "common".
    void setString(int envType, const std::string& key, const std::string& value);

    // Lays the top-level block `name` (e.g. "demo": key → text) over every
    // environment block and "common", with each "${var}" in a text replaced by
    // `variables` (a server's port). False, with `error` naming the block or key,
    // when the block is missing or malformed or uses a variable not given; the
    // settings are then unchanged.
    bool applyOverlay(const std::string& name, const std::map<std::string, std::string>& variables,
                      std::string* error = nullptr);

    static std::string bundledFilePath();

private:
    DeploymentSettings();
    void ensureLoaded() const;
    bool loadBundled(Ref<NSError>* error) const;
    bool loadFile(const std::string& path, Ref<NSError>* error) const;

    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::unique_ptr<Value> root_;
};
