/*
 * Keeps one JSON tree of text values in memory behind mutex_ and answers lookups from it. Each
 * lookup or edit first calls ensureLoaded(), which reads the bundled file if no load has been
 * tried yet, and only then locks mutex_, because the loaders lock it themselves. loadFile() is the
 * one place that swaps in a new tree, and it does so only after the parsed one has passed its
 * check. setString() and applyOverlay() change the tree in memory only, so a later successful
 * reload() or loadFromFile() discards their edits.
 */
#include "network/settings/DeploymentSettings.h"

#include <optional>

#include "core/Log.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "storage/NSBundle.h"
#include "storage/NSFileManager.h"
#include "storage/StorageErrors.h"

namespace {

// Missing names and values that are not objects both give nullptr, so callers need a single check.
// The pointer aims into `parent` and is good only while that tree is left alone, which for root_
// means while mutex_ is held.
const Value* child(const Value& parent, const std::string& name) {
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(name);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

// Any name but "common" is looked up under "environments", so other top-level blocks cannot be
// reached from here; applyOverlay() finds those through child() instead.
const Value* block(const Value& root, const std::string& name) {
    if (name == "common") return child(root, "common");
    const Value* environments = child(root, "environments");
    return environments ? child(*environments, name) : nullptr;
}

// A value that is not a string counts as absent. A number stored under an environment's key
// therefore does not hide a string of the same key in "common".
const Value* entry(const Value& root, const std::string& blockName, const std::string& key) {
    const Value* b = block(root, blockName);
    if (!b) return nullptr;
    const auto it = b->find(key);
    return it != b->end() && it->is_string() ? &*it : nullptr;
}

Value emptyRoot() { return Value{{"environments", Value::object()}, {"common", Value::object()}}; }

}  // namespace

// Starting from two empty blocks lets lookups and edits work on a well-formed tree even when the
// first load fails.
DeploymentSettings::DeploymentSettings() : root_(std::make_unique<Value>(emptyRoot())) {}

DeploymentSettings& DeploymentSettings::shared() {
    static DeploymentSettings settings;
    return settings;
}

std::string DeploymentSettings::bundledFilePath() {
    return NSBundle::mainBundle()->pathForResource("deployment", "json", "settings");
}

void DeploymentSettings::ensureLoaded() const {
    {
        // The lock must be released before loadBundled(), which takes mutex_ again; std::mutex is
        // not recursive, so holding it across the call would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        if (loaded_) return;
    }
    loadBundled(nullptr);
}

bool DeploymentSettings::reload(Ref<NSError>* error) { return loadBundled(error); }

bool DeploymentSettings::loadFromFile(const std::string& path, Ref<NSError>* error) { return loadFile(path, error); }

bool DeploymentSettings::loadBundled(Ref<NSError>* error) const {
    const std::string path = bundledFilePath();
    if (path.empty()) {
        {
            // A missing file also counts as loaded, so the search and its log line are not
            // repeated by every lookup that follows.
            std::lock_guard<std::mutex> lock(mutex_);
            loaded_ = true;
        }
        Log::error("settings", "deployment settings file missing from the main bundle");
        NSError::report(error, storage::makeError(NSFileNoSuchFileError, "settings/deployment.json is missing"));
        return false;
    }
    return loadFile(path, error);
}

bool DeploymentSettings::loadFile(const std::string& path, Ref<NSError>* error) const {
    const auto contents = NSFileManager::defaultManager().contentsAtPath(path);
    // A missing file and a failed parse both end as an empty Value, which child() then rejects.
    // Reading and parsing are done before the lock is taken, so other threads' lookups do not wait
    // for them.
    Value parsed = contents ? JsonReader::parse(asStringView(*contents)).value_or(Value()) : Value();
    const bool valid = child(parsed, "environments") != nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = true;
    if (!valid) {
        Log::error("settings", "deployment settings unreadable: " + path);
        // `contents` tells the two failures apart: set means the file was read but had no usable
        // "environments", unset means it could not be read at all.
        NSError::report(error, storage::makeError(contents ? NSPropertyListReadCorruptError : NSFileNoSuchFileError,
                                                  "deployment settings unreadable: " + path));
        return false;
    }
    // "environments" is required but "common" is optional. It is made an object here because
    // setString() and applyOverlay() index straight into it.
    if (!parsed.contains("common") || !parsed["common"].is_object()) parsed["common"] = Value::object();
    *root_ = std::move(parsed);
    return true;
}

std::string DeploymentSettings::string(int envType, const std::string& key) const {
    ensureLoaded();
    std::lock_guard<std::mutex> lock(mutex_);
    // With "host" set to "a" in block "1" and to "b" in "common", type 1 gives "a" and type 2,
    // lacking the key, gives "b". An empty string in the environment block is still a hit and
    // stops the fallback.
    if (const Value* v = entry(*root_, std::to_string(envType), key)) return v->get<std::string>();
    if (const Value* v = entry(*root_, "common", key)) return v->get<std::string>();
    return "";
}

std::string DeploymentSettings::string(const std::string& key) const {
    ensureLoaded();
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = entry(*root_, "common", key);
    return v ? v->get<std::string>() : "";
}

bool DeploymentSettings::hasEnvironment(int envType) const {
    ensureLoaded();
    std::lock_guard<std::mutex> lock(mutex_);
    return block(*root_, std::to_string(envType)) != nullptr;
}

bool DeploymentSettings::has(int envType, const std::string& key) const {
    ensureLoaded();
    std::lock_guard<std::mutex> lock(mutex_);
    return entry(*root_, std::to_string(envType), key) || entry(*root_, "common", key);
}

void DeploymentSettings::setString(int envType, const std::string& key, const std::string& value) {
    ensureLoaded();
    std::lock_guard<std::mutex> lock(mutex_);
    // Every negative type goes to "common". Otherwise a block that does not exist yet is created
    // by the indexing, so setting a key for type 7 makes hasEnvironment(7) true.
    if (envType < 0) {
        (*root_)["common"][key] = value;
    } else {
        (*root_)["environments"][std::to_string(envType)][key] = value;
    }
}

namespace {

// "${var}" replaced from `variables`; nullopt (with `missing` set) for a variable not given
// or an unclosed "${".
std::optional<std::string> substituteOverlayVariables(const std::string& text,
                                                      const std::map<std::string, std::string>& variables,
                                                      std::string* missing) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find("${", at);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('}', open + 2);
        if (close == std::string::npos) {
            *missing = "an unclosed ${";
            return std::nullopt;
        }
        // For "a${p}b", `open` is 1 and `close` is 4, so the name is the 1 character at index 3.
        // With p given as "80" the result is "a80b".
        const std::string name = text.substr(open + 2, close - open - 2);
        const auto found = variables.find(name);
        if (found == variables.end()) {
            *missing = name;
            return std::nullopt;
        }
        out += text.substr(at, open - at);
        // The inserted text goes straight to `out` and the search resumes after the brace, so a
        // "${" inside a variable's value is not expanded again.
        out += found->second;
        at = close + 1;
    }
    out += text.substr(at);
    return out;
}

}  // namespace

bool DeploymentSettings::applyOverlay(const std::string& name, const std::map<std::string, std::string>& variables,
                                      std::string* error) {
    ensureLoaded();
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    std::lock_guard<std::mutex> lock(mutex_);
    // The two structural blocks are refused as overlay names, since their contents are what the
    // overlay is written onto.
    const Value* overlay = name == "common" || name == "environments" ? nullptr : child(*root_, name);
    if (!overlay) return fail("the deployment settings have no block \"" + name + "\"");
    // All texts are checked and expanded into `values` before the tree is touched; this is what
    // leaves the settings unchanged when a later key fails.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : overlay->items()) {
        if (!value.is_string()) return fail("\"" + name + "\"." + key + " is not a text");
        std::string missing;
        auto text = substituteOverlayVariables(value.get<std::string>(), variables, &missing);
        if (!text) return fail("\"" + name + "\"." + key + " uses an unknown variable: " + missing);
        values[key] = std::move(*text);
    }
    Value& environments = (*root_)["environments"];
    for (const auto& [key, value] : values) {
        (*root_)["common"][key] = value;
        // Writing to "common" alone would not be enough, because string() prefers an environment's
        // own value and would keep returning the old one.
        for (auto& [envName, block] : environments.items()) {
            if (block.is_object()) block[key] = value;
        }
    }
    return true;
}
