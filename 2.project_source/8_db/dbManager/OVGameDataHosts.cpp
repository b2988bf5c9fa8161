/*
 * Answers each query from the first source that has a value: one set in this process, the
 * deployment setting of the same key, or a built-in default. The getters and setters are thin
 * calls to read() and write(), which share one map and its mutex. Results are not cached, so a set
 * or reset shows in the next query.
 */
#include "8_db/dbManager/OVGameDataHosts.h"

#include <map>
#include <mutex>

#include "network/settings/DeploymentSettings.h"

namespace {
std::mutex& hostsMutex() {
    static std::mutex m;
    return m;
}
// Values set by the app or a test, by deployment key.
std::map<std::string, std::string>& overrides() {
    static std::map<std::string, std::string> values;
    return values;
}

std::string read(const std::string& key, const char* fallback) {
    {
        std::lock_guard<std::mutex> lock(hostsMutex());
        auto found = overrides().find(key);
        // Presence decides here, so an empty string set by a caller is returned as it is, whereas
        // an empty deployment setting falls through to the default.
        if (found != overrides().end()) return found->second;
    }
    std::string configured = DeploymentSettings::shared().string(key);
    return configured.empty() ? fallback : configured;
}

void write(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(hostsMutex());
    overrides()[key] = value;
}

constexpr const char* kUpdate = "gameDataUpdateBaseUrl";
constexpr const char* kHeroPicture = "heroPictureHost";
constexpr const char* kSkillPicture = "skillPictureHost";
constexpr const char* kItemImage = "itemImageHost";
constexpr const char* kCommunity = "communityWebHost";
}  // namespace

std::string OVGameDataHosts::updateBaseUrl() { return read(kUpdate, "http://gamedata.orvyn.invalid/"); }
std::string OVGameDataHosts::heroPictureHost() { return read(kHeroPicture, "pic.orvyn.invalid"); }
std::string OVGameDataHosts::skillPictureHost() { return read(kSkillPicture, "skillpic.orvyn.invalid"); }
// The fallback is the full hero picture lookup: after setHeroPictureHost("a:80"), items also use
// "a:80" unless they have a value of their own. The temporary string lives until read() has
// returned, so its c_str() stays valid.
std::string OVGameDataHosts::itemImageHost() { return read(kItemImage, heroPictureHost().c_str()); }
std::string OVGameDataHosts::communityWebHost() { return read(kCommunity, "gamedata.orvyn.invalid"); }
void OVGameDataHosts::setUpdateBaseUrl(const std::string& url) { write(kUpdate, url); }
void OVGameDataHosts::setHeroPictureHost(const std::string& host) { write(kHeroPicture, host); }
void OVGameDataHosts::setSkillPictureHost(const std::string& host) { write(kSkillPicture, host); }
void OVGameDataHosts::setItemImageHost(const std::string& host) { write(kItemImage, host); }
void OVGameDataHosts::setCommunityWebHost(const std::string& host) { write(kCommunity, host); }
void OVGameDataHosts::reset() {
    std::lock_guard<std::mutex> lock(hostsMutex());
    overrides().clear();
}
