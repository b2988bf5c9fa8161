#pragma once
// Players, profiles, follows, the block list, red packets and the statement.
// Callers write OVMatchApiClient::operation(...).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "esports/api/OVEsportGraphQL.h"

// The cached personal profile that applyForUpdateUserInformationsuccess sends.
struct OVEsportProfileFields {
    std::string name;
    std::string homePage;
    std::int64_t sex = 0;
    std::int64_t birthday = 0;
    std::string cityId;
    std::string universityId;
    std::string realName;
    std::string zk;
    std::string adeptPosition;
    std::string adeptHero;
    std::string signature;
};

struct OVMatchUserApi {
    using Success = OVEsportGraphQL::Success;
    using Failure = OVEsportGraphQL::Failure;
    using PlainFailure = OVEsportGraphQL::PlainFailure;
    using MessageStatusSuccess = OVEsportGraphQL::MessageStatusSuccess;
    using StatusMessageSuccess = OVEsportGraphQL::StatusMessageSuccess;
    using FlagSuccess = std::function<void(bool)>;

    // --- reading players (mapped) ---
    // A player's full profile (OVEsportUserModelRsp). The private fields are
    // asked only for the signed-in user's own uid.
    static void queryEsportUserInfoWithToken(const std::string& token, std::int64_t uid, Success success,
                                             Failure failure);
    static std::string userInfoQuery(const std::string& token, std::int64_t uid);
    static void queryEsportUserInfoWithUid(std::int64_t uid, Success success, Failure failure);
    // Players of a city or university near a position (OVEsportUsersModelRsp).
    static void queryEsportUserInTheSameCity(const std::string& cityId, const std::string& universityId,
                                             double latitude, double longitude, float range, std::int64_t sex,
                                             std::int64_t offset, std::int64_t limit, Success success,
                                             Failure failure);
    static std::string sameCityQuery(const std::string& cityId, const std::string& universityId, double latitude,
                                     double longitude, float range, std::int64_t sex, std::int64_t offset,
                                     std::int64_t limit);
    static void queryEsportUsersWithKey(const std::string& key, std::int64_t offset, std::int64_t limit,
                                        Success success, Failure failure);
    // OVEsportUserGameAccountModelRsp.
    static void queryEsportUsersOfGameWithKey(const std::string& key, std::int64_t gameSection, std::int64_t offset,
                                              std::int64_t limit, Success success, Failure failure);
    // OVEsportUserGloryModelRsp.
    static void queryEsportUserGloriesWithUid(std::int64_t uid, std::int64_t offset, std::int64_t limit,
                                              Success success, Failure failure);
    // The signed-in user's statement (OVEsportUserCashModelRsp).
    static void queryMoneyCashsWithOffset(std::int64_t offset, std::int64_t limit, Success success, Failure failure);
    // OVEsportRedDetailModelRsp. Red-packet queries carry the stored token:
    // only the packet's sender and receiver get it.
    static void queryRedPacketDetailWithMD5(const std::string& md5, Success success, Failure failure);

    // --- the profile and follows: success(message, ok), failure() ---
    // The avatar is not sent.
    static void applyForUpdateUserInformationWithAvatar(const std::string& avatar, const std::string& nickName,
                                                        std::int64_t sex, std::int64_t birthday,
                                                        const std::string& signature, MessageStatusSuccess success,
                                                        PlainFailure failure);
    static void applyForUpdateUserInformationWithSection(std::int64_t section, MessageStatusSuccess success,
                                                         PlainFailure failure);
    static void applyForUpdateUserInformationWithUniversityId(const std::string& universityId,
                                                              const std::string& realName, const std::string& zk,
                                                              const std::string& telephone,
                                                              const std::string& adeptHero,
                                                              const std::string& adeptPosition,
                                                              const std::string& idNumber,
                                                              MessageStatusSuccess success, PlainFailure failure);
    // The same with the student card's address, sent as "stuCard" only when there is one.
    static void applyForUpdateUserInformationWithUniversityId(const std::string& universityId,
                                                              const std::string& realName, const std::string& zk,
                                                              const std::string& telephone,
                                                              const std::string& adeptHero,
                                                              const std::string& adeptPosition,
                                                              const std::string& idNumber,
                                                              const std::optional<std::string>& stuCard,
                                                              MessageStatusSuccess success, PlainFailure failure);
    static void applyForUpdateUserInformationWithRealName(const std::string& realName, const std::string& zk,
                                                          const std::string& telephone, const std::string& adeptHero,
                                                          const std::string& adeptPosition,
                                                          MessageStatusSuccess success, PlainFailure failure);
    static void applyForUpdateUserInforOnlyForCity(const std::string& cityId, MessageStatusSuccess success,
                                                   PlainFailure failure);
    // The whole cached profile in one update; success(ok).
    static void applyForUpdateUserInformationsuccess(const OVEsportProfileFields& profile, FlagSuccess success,
                                                     PlainFailure failure);
    static void applyForConcernUserWithBeConcernUserId(const std::string& userId, MessageStatusSuccess success,
                                                       PlainFailure failure);
    static void applyForCancelConcernUserWithBeCancelConcernUserId(const std::string& userId,
                                                                   MessageStatusSuccess success,
                                                                   PlainFailure failure);

    // --- the block list (its own endpoint): success(flag), failure() ---
    static void setBlackForUid(std::int64_t uid, FlagSuccess success, PlainFailure failure);
    static void unSetBlackForUid(std::int64_t uid, FlagSuccess success, PlainFailure failure);
    static void queryBlackStatusForUid(std::int64_t uid, FlagSuccess success, PlainFailure failure);
    // status == 0 at `statusKey`; none when it is missing, null or no number.
    static std::optional<bool> blockResultFromReply(const Value& reply, const std::string& statusKey);
    // data.blacklist non-empty; none when it is not a list.
    static std::optional<bool> blacklistFromReply(const Value& reply);

    // --- red packets ---
    // A new packet id: 16 random bytes as 32 lower-case hex digits.
    static std::string makeRedPacketId();
    // success(ok, message), failure(). The wish text goes in as it is typed.
    static void sendRedPacketToUid(std::int64_t toUid, const std::string& message, const std::string& md5,
                                   std::int64_t money, StatusMessageSuccess success, PlainFailure failure);
    static void receiveRedPacketWithMd5String(const std::string& md5, StatusMessageSuccess success,
                                              PlainFailure failure);
    // success(status of data.redPacket; 0 when it has none), failure().
    static void queryRedPacketStatusWithMD5(const std::string& md5, std::function<void(std::int64_t)> success,
                                            PlainFailure failure);
    static std::optional<std::int64_t> redPacketStatusFromReply(const Value& reply);
};
