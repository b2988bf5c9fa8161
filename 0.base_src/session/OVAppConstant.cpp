/*
 * Resolves each name of the environment table when it is asked for: names listed in kSwitched read
 * the settings column of the current environment type, and other names read the common block. The
 * type and the flag that one was set share a mutex, so a reader sees them change together. The
 * global functions at the end go through the shared instance and keep no copy.
 */
#include "session/OVAppConstant.h"

#include <array>
#include <string_view>

#include "network/settings/DeploymentSettings.h"

namespace {

// A name missing from this list is read from the common block, whatever the environment type.
constexpr std::array<std::string_view, 19> kSwitched{
    "kPostApiUrl",       "kPostSignSalt",     "kEsportApiUrl", "kEsportWebHost",    "kEsportPlainApiUrl",
    "kChatServerHost",   "kUploadBaseUrl",    "kCurrencyIntroUrl", "kCurrencyStoreUrl", "kMemberWebUrl",
    "kOfficialDomain",   "kCookieDomain",     "kWebAuthKeyId", "kWebAuthSecret",    "kPositionSignSalt",
    "kPushAppId",        "kPushAppKey",       "kPushAppSecret", "gameAppsWebScheme"};

bool isSwitched(const std::string& name) {
    for (auto s : kSwitched) {
        if (s == name) return true;
    }
    return false;
}

// The column a switched value reads before any setEnvType.
int initialType(const std::string& name) {
    // Before the first setEnvType, kChatServerHost reads column 0 while kPostApiUrl reads column
    // 3.
    if (name == "kEsportPlainApiUrl" || name == "kChatServerHost" || name == "kPositionSignSalt") return 0;
    return 3;
}

}  // namespace

OVAppConstant::OVAppConstant() = default;

OVAppConstant& OVAppConstant::sharedInstance() {
    static OVAppConstant instance;
    return instance;
}

void OVAppConstant::setEnvType(int type) {
    // An out-of-range type leaves everSet_ alone, so the mixed starting columns stay in force.
    if (type < 0 || type > 3) return;
    std::lock_guard<std::mutex> lock(mutex_);
    switchedType_ = type;
    everSet_ = true;
}

int OVAppConstant::envTypeOf(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Once a type is set it holds for every switched name: after setEnvType(3), kChatServerHost
    // moves from column 0 to column 3.
    return everSet_ ? switchedType_ : initialType(name);
}

std::string OVAppConstant::value(const std::string& name) const {
    auto& settings = DeploymentSettings::shared();
    if (!isSwitched(name)) return settings.string(name);
    return settings.string(envTypeOf(name), name);
}

void OVAppConstant::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    switchedType_ = 3;
    everSet_ = false;
}

// The function's name is also the settings key, so the two cannot drift apart.
#define OV_APP_CONSTANT(name) \
    std::string name() { return OVAppConstant::sharedInstance().value(#name); }

OV_APP_CONSTANT(kPostApiUrl)
OV_APP_CONSTANT(kPostSignSalt)
OV_APP_CONSTANT(kEsportApiUrl)
OV_APP_CONSTANT(kEsportWebHost)
OV_APP_CONSTANT(kEsportPlainApiUrl)
OV_APP_CONSTANT(kChatServerHost)
OV_APP_CONSTANT(kUploadBaseUrl)
OV_APP_CONSTANT(kCurrencyIntroUrl)
OV_APP_CONSTANT(kCurrencyStoreUrl)
OV_APP_CONSTANT(kMemberWebUrl)
OV_APP_CONSTANT(kOfficialDomain)
OV_APP_CONSTANT(kCookieDomain)
OV_APP_CONSTANT(kWebAuthKeyId)
OV_APP_CONSTANT(kWebAuthSecret)
OV_APP_CONSTANT(kPositionSignSalt)
OV_APP_CONSTANT(kPushAppId)
OV_APP_CONSTANT(kPushAppKey)
OV_APP_CONSTANT(kPushAppSecret)
OV_APP_CONSTANT(kLotteryWebUrl)
OV_APP_CONSTANT(kRedPacketHelpUrl)
OV_APP_CONSTANT(kMessageAckSalt)
OV_APP_CONSTANT(kLeagueQueryBaseUrl)
