#pragma once
// The basic facts of a signed-in account that the login library hands back,
// and the account-list record of the quick-login list (a list of users whose
// account numbers are encrypted under the caller's key, the whole encrypted
// under the device GUID).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class XloginUserInfo : public NSObject {
public:
    XloginUserInfo() = default;
    XloginUserInfo(std::uint32_t uin, std::string nickName, std::optional<std::string> faceUrl = std::nullopt)
        : dwUserUin(uin), sNickName(std::move(nickName)), sFaceUrl(std::move(faceUrl)) {}

    std::uint32_t dwUserUin = 0;
    // The name the user signs in with, when it is not the number.
    std::optional<std::string> sUserMainAccount;
    std::uint16_t wFaceId = 0;
    std::uint8_t cAge = 0;
    std::uint8_t cGender = 0;
    std::string sNickName;
    // The avatar address; none when the account has no avatar.
    std::optional<std::string> sFaceUrl;
    // Only in users read from the account-list record: the account number,
    // encrypted. Never archived.
    Bytes quickLoginData;

    std::string description() const;

    // ---- account-list record ----
    static constexpr int kListNoGuid = -171;
    static constexpr int kListNoRoom = -177;
    static constexpr int kListUndecryptable = -183;
    static constexpr int kListBadField = -231;
    static constexpr int kListUnreadable = -145;
    static constexpr int kListNoCipherRoom = -310;

    // The users of a record (no account numbers); none when it cannot be read.
    static std::optional<std::vector<Ref<XloginUserInfo>>> readUserInfoListFromPasteboard(const Bytes& guid,
                                                                                         const std::optional<Bytes>& record);
    static int insertUserInfoToPasteboard(const Ref<XloginUserInfo>& user, const Bytes& guid, const Bytes& key,
                                          const std::optional<Bytes>& record, Bytes& out);
    static int deleteUserInfoFromPasteboard(std::uint32_t uin, const Bytes& guid, const Bytes& key,
                                            const std::optional<Bytes>& record, Bytes& out);
    static int data2UserArray(const Bytes& record, const Bytes& guid, std::vector<Ref<XloginUserInfo>>& users);
    static int data2UserDict(const Bytes& record, const Bytes& guid, const Bytes& key,
                             std::map<std::uint32_t, Ref<XloginUserInfo>>& users);
    static int userDict2Data(const std::map<std::uint32_t, Ref<XloginUserInfo>>& users, const Bytes& guid,
                             const Bytes& key, Bytes& out);
};
