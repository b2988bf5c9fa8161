#pragma once
// The environment table: server addresses, salts and credentials that differ
// between the production and the test servers. Every value comes from the
// deployment settings file (never from code) and is read at the moment of
// use, so setEnvType applies to every later request. Values are secrets or
// near-secrets: never log them.
//
// Types 0 and 1 select the test values, 2 and 3 the production ones; any
// other type changes nothing. Before any call the values are those of type 3,
// except kEsportPlainApiUrl, kChatServerHost (type 0) and kPositionSignSalt
// (types 0 and 1).
#include <mutex>
#include <string>

class OVAppConstant {
public:
    static OVAppConstant& sharedInstance();

    void setEnvType(int type);

    // A switched value by its global's name ("kPostApiUrl"); a fixed one
    // ("kMessageAckSalt") from the common block.
    std::string value(const std::string& name) const;
    // The environment type whose column a switched value currently reads.
    int envTypeOf(const std::string& name) const;

    // Back to the values before any call (tests).
    void reset();

private:
    OVAppConstant();

    mutable std::mutex mutex_;
    int switchedType_ = 3;
    bool everSet_ = false;
};

// The globals of the table, read by name.
std::string kPostApiUrl();
std::string kPostSignSalt();
std::string kEsportApiUrl();
std::string kEsportWebHost();
std::string kEsportPlainApiUrl();
std::string kChatServerHost();
std::string kUploadBaseUrl();
std::string kCurrencyIntroUrl();
std::string kCurrencyStoreUrl();
std::string kMemberWebUrl();
std::string kOfficialDomain();
std::string kCookieDomain();
std::string kWebAuthKeyId();
std::string kWebAuthSecret();
std::string kPositionSignSalt();
std::string kPushAppId();
std::string kPushAppKey();
std::string kPushAppSecret();

// Fixed values, the same in every environment.
inline constexpr const char* kPushAliasTag = "Orvyn";
std::string kLotteryWebUrl();
std::string kRedPacketHelpUrl();
std::string kMessageAckSalt();
std::string kLeagueQueryBaseUrl();
