#pragma once
// The login library's own message table: the texts it shows or puts into
// error records when the server sends none, in simplified Chinese,
// traditional Chinese and English. The language follows the shared platform
// object's locale id at every look-up (1033 English, 1028 traditional
// Chinese, anything else simplified Chinese).
#include <cstdint>
#include <map>
#include <string>

inline constexpr const char* kWordingLoginFailed = "kWordingLoginFailed";
inline constexpr const char* kWordingLoginFailedAndTry = "kWordingLoginFailedAndTry";
inline constexpr const char* kWordingLoginFailedSoTry = "kWordingLoginFailedSoTry";
inline constexpr const char* kWordingSmsGetErrAndTry = "kWordingSmsGetErrAndTry";
inline constexpr const char* kWordingSmsLimitedAndTry = "kWordingSmsLimitedAndTry";
inline constexpr const char* kWordingSmsErrAndTry = "kWordingSmsErrAndTry";
inline constexpr const char* kWordingQrNotConformed = "kWordingQrNotConformed";
inline constexpr const char* kWordingQrTimeExpired = "kWordingQrTimeExpired";
inline constexpr const char* kWordingSvrBusyAndTry = "kWordingSvrBusyAndTry";
inline constexpr const char* kWordingReturnPkgErr = "kWordingReturnPkgErr";
inline constexpr const char* kWordingTipsFromXYLoginSDK = "kWordingTipsFromXYLoginSDK";
inline constexpr const char* kWordingLongTimeNoSee = "kWordingLongTimeNoSee";
inline constexpr const char* kWordingUsingTestEnv = "kWordingUsingTestEnv";
inline constexpr const char* kWordingNeedPic = "kWordingNeedPic";
inline constexpr const char* kWordingTryLater = "kWordingTryLater";
inline constexpr const char* kWordingNeedCurrectAccount = "kWordingNeedCurrectAccount";
inline constexpr const char* kWordingRefressh = "kWordingRefressh";
inline constexpr const char* kWordingOK = "kWordingOK";
inline constexpr const char* kWordingNetTimeOutAndTry = "kWordingNetTimeOutAndTry";
inline constexpr const char* kWordingNetErr = "kWordingNetErr";
inline constexpr const char* kWordingNetNotConnect = "kWordingNetNotConnect";
inline constexpr const char* kWordingAccountOrPasswordError = "kWordingAccountOrPasswordError";

class XloginWording {
public:
    // The shared table, built once (thread-safe); only read afterwards.
    static XloginWording& singleton();

    // The text of `key` in the current language; the key itself when the
    // table has no such entry.
    std::string wording(const std::string& key) const;

    // "EN", "ZHTW" or "ZHCN" for a locale id.
    static const char* langDescForLocale(std::uint32_t localeId);

    const std::map<std::string, std::string>& dict() const { return dict_; }

private:
    XloginWording();
    void initDict();
    const char* langDesc() const;

    std::map<std::string, std::string> dict_;
};
