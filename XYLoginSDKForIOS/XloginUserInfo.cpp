/*
 * Describes an account and keeps a list of accounts in one encrypted record. Reading goes in two
 * stages: data2UserArray opens the record with the GUID and yields names and avatars, then
 * data2UserDict opens each account number with the caller's key and indexes the users by it.
 * userDict2Data is the reverse and must write the fields in the order the reader takes them.
 * Insert and delete decode the old record, change the dictionary and encode it all again into out,
 * leaving storage to the caller.
 */
#include "XloginUserInfo.h"

#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginSigFile.h"
#include "log/XyloginLogLine.h"

namespace {
// A reader keeps each text in 1,024 bytes with a terminator.
constexpr std::size_t kXloginUserListTextMax = 1023;
constexpr std::size_t kXloginUserListDataMax = 1024;
}  // namespace

std::string XloginUserInfo::description() const {
    return " MainAccount:" + sUserMainAccount.value_or("(null)") + " dwUserUin:" + std::to_string(dwUserUin) +
           " wFaceId:" + std::to_string(wFaceId) + " cAge:" + std::to_string(cAge) +
           " cGender:" + std::to_string(cGender) + " sNickName:" + sNickName + " sFaceUrl:" + sFaceUrl.value_or("(null)");
}

// The plain text is a 16-bit count, then for each user the avatar address, the nickname and the
// encrypted number, each with its length in front. Only the leading key-size bytes of the GUID
// serve as the key. Users read before a bad field stay in the output vector, so callers must check
// the result before using it.
int XloginUserInfo::data2UserArray(const Bytes& record, const Bytes& guid, std::vector<Ref<XloginUserInfo>>& users) {
    if (guid.size() < kXloginTeaKeySize) return kListNoGuid;
    Bytes plain;
    if (!teaDecryptBytes(record, Bytes(guid.begin(), guid.begin() + kXloginTeaKeySize), plain)) return kListUndecryptable;
    XloginRecordReader reader(plain);
    std::uint16_t count = 0;
    // A record too short to hold a count is read as an empty list, not as an error.
    if (!reader.u16(count)) count = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        auto user = New<XloginUserInfo>();
        std::string faceUrl;
        if (!reader.lenText(faceUrl, kXloginUserListTextMax) || !reader.lenText(user->sNickName, kXloginUserListTextMax) ||
            !reader.lenBytes(user->quickLoginData, kXloginUserListDataMax))
            return kListBadField;
        // The record has no mark for a missing avatar, so one written from an unset address comes
        // back as an empty string that is set.
        user->sFaceUrl = faceUrl;
        users.push_back(std::move(user));
    }
    return 0;
}

int XloginUserInfo::data2UserDict(const Bytes& record, const Bytes& guid, const Bytes& key,
                                  std::map<std::uint32_t, Ref<XloginUserInfo>>& users) {
    std::vector<Ref<XloginUserInfo>> list;
    int result = data2UserArray(record, guid, list);
    XYLOGIN_LOG(Trace, "userInfo:ret=%d", result);
    if (result != 0) return result;
    for (auto& user : list) {
        auto plain = XyloginSigFile::tryDecrypt(user->quickLoginData, key);
        // An entry that doesn't open under this key is skipped and the rest go on. It is then also
        // absent from a record rebuilt from this dictionary.
        if (!plain) {
            XYLOGIN_LOG(Error, "decypt error");
            continue;
        }
        if (plain->size() < 4) continue;
        // The number is stored low byte first: bytes 0x39 0x30 0 0 give 0x3039, or 12345. The top
        // byte is widened before the shift because a value of 0x80 or more would overflow a signed
        // int.
        std::uint32_t uin = (*plain)[0] | ((*plain)[1] << 8) | ((*plain)[2] << 16) | (std::uint32_t((*plain)[3]) << 24);
        user->dwUserUin = uin;
        // If two entries hold the same number, the later one wins.
        users[uin] = user;
    }
    return result;
}

int XloginUserInfo::userDict2Data(const std::map<std::uint32_t, Ref<XloginUserInfo>>& users, const Bytes& guid,
                                  const Bytes& key, Bytes& out) {
    // The count is written in 16 bits, so more than 65,535 users can't be stored.
    if (guid.size() < kXloginTeaKeySize || key.size() < kXloginTeaKeySize || users.size() > 0xFFFF)
        return kListNoCipherRoom;
    Bytes body;
    appendU16(body, static_cast<std::uint16_t>(users.size()));
    for (const auto& [uin, user] : users) {
        std::string faceUrl = user->sFaceUrl.value_or("");
        // One text over the limit refuses the whole list, since data2UserArray would stop at it
        // and return an error for the record.
        if (faceUrl.size() > kXloginUserListTextMax || user->sNickName.size() > kXloginUserListTextMax)
            return kListNoCipherRoom;
        // The number comes from the map key, not from dwUserUin, and is encrypted afresh;
        // quickLoginData from an earlier read isn't reused.
        Bytes number{static_cast<std::uint8_t>(uin), static_cast<std::uint8_t>(uin >> 8),
                     static_cast<std::uint8_t>(uin >> 16), static_cast<std::uint8_t>(uin >> 24)};
        Bytes quick = teaEncryptBytes(number, Bytes(key.begin(), key.begin() + kXloginTeaKeySize));
        appendU16(body, static_cast<std::uint16_t>(faceUrl.size()));
        appendBytes(body, faceUrl);
        appendU16(body, static_cast<std::uint16_t>(user->sNickName.size()));
        appendBytes(body, user->sNickName);
        appendU16(body, static_cast<std::uint16_t>(quick.size()));
        appendBytes(body, quick);
    }
    Bytes cipher = teaEncryptBytes(body, Bytes(guid.begin(), guid.begin() + kXloginTeaKeySize));
    if (cipher.empty()) return kListNoCipherRoom;
    // Appends to out, so the caller should pass it empty. On the error returns above, out is
    // untouched.
    appendBytes(out, cipher);
    return 0;
}

std::optional<std::vector<Ref<XloginUserInfo>>> XloginUserInfo::readUserInfoListFromPasteboard(
    const Bytes& guid, const std::optional<Bytes>& record) {
    if (guid.empty() || !record) return std::nullopt;
    std::vector<Ref<XloginUserInfo>> users;
    // Drops a partly read list too, so the caller gets the whole list or none.
    if (data2UserArray(*record, guid, users) < 0) return std::nullopt;
    return users;
}

int XloginUserInfo::insertUserInfoToPasteboard(const Ref<XloginUserInfo>& user, const Bytes& guid, const Bytes& key,
                                               const std::optional<Bytes>& record, Bytes& out) {
    if (!user) return kListNoGuid;
    std::map<std::uint32_t, Ref<XloginUserInfo>> users;
    int result = data2UserDict(record.value_or(Bytes{}), guid, key, users);
    // The error is only logged: data2UserDict adds nothing on failure, so the new record starts
    // with just this user. That is also how the first account gets stored, when there is no record
    // yet.
    if (result != 0) XYLOGIN_LOG(Error, "userInfo:_data2UserDict err: %d", result);
    users[user->dwUserUin] = user;
    return userDict2Data(users, guid, key, out);
}

int XloginUserInfo::deleteUserInfoFromPasteboard(std::uint32_t uin, const Bytes& guid, const Bytes& key,
                                                 const std::optional<Bytes>& record, Bytes& out) {
    std::map<std::uint32_t, Ref<XloginUserInfo>> users;
    int result = data2UserDict(record.value_or(Bytes{}), guid, key, users);
    if (result != 0) {
        // Unlike insert, delete stops here and leaves out untouched, so an unreadable record isn't
        // replaced by an empty one.
        XYLOGIN_LOG(Error, "_data2UserDict err: %d", result);
        return kListUnreadable;
    }
    XYLOGIN_LOG(Trace, "data2user dict ok");
    users.erase(uin);
    return userDict2Data(users, guid, key, out);
}
