#pragma once
// Comments on esports topics: a bet (topic type 0, key "betId"), a league (1,
// "gameId") or an amateur match (2, "unprofessionalGameId"). Post, delete,
// like and report answer through the status/message helper; the list maps
// onto OVEsportGuessCommentModelRsp. All go with a fresh token. A topic that
// is none of the three sends nothing and fails.
#include <cstdint>
#include <optional>
#include <string>

#include "esports/api/OVEsportGraphQL.h"

struct OVMatchCommentApi {
    using Success = OVBaseApiClient::Success;
    using Failure = OVBaseApiClient::Failure;
    using StatusMessageSuccess = OVEsportGraphQL::StatusMessageSuccess;
    using PlainFailure = OVEsportGraphQL::PlainFailure;

    // A topic type or key name outside the three (OVEsportGraphQL::kErrorDomain).
    static constexpr long kErrorNoSuchTopic = 123;

    // The argument name of a topic type; "" for any other type.
    static std::string getCommentKeyNameWithType(int type);

    // Posts a comment, or an answer when replyToId is not empty (replyToUid
    // then goes with it).
    static void addCommentWithTopicId(const std::string& topicId, int type, const std::string& content,
                                      std::int64_t replyToUid, const std::string& replyToId,
                                      StatusMessageSuccess success, PlainFailure failure);
    static void addCommentWithTopicId(const std::string& topicId, const std::string& topicKeyName,
                                      const std::string& content, std::int64_t replyToUid,
                                      const std::string& replyToId, StatusMessageSuccess success,
                                      PlainFailure failure);
    static void deleteEsportComment(const std::string& commentId, StatusMessageSuccess success, PlainFailure failure);
    static void favorEsportGuessComment(const std::string& commentId, StatusMessageSuccess success,
                                        PlainFailure failure);
    static void reportEsportComment(const std::string& commentId, std::int64_t type, const std::string& desc,
                                    StatusMessageSuccess success, PlainFailure failure);
    // sortType: 0 by time, 1 by popularity.
    static void queryCommentListWithTopic(const std::string& topic, int type, std::int64_t offset,
                                          std::int64_t limit, std::int64_t sortType, Success success,
                                          Failure failure);
    static void queryCommentListWithTopic(const std::string& topic, const std::string& keyName, std::int64_t offset,
                                          std::int64_t limit, std::int64_t sortType, Success success,
                                          Failure failure);

    // The documents; none for a key name outside the three.
    static std::optional<std::string> addCommentDocument(const std::string& token, const std::string& topicId,
                                                         const std::string& topicKeyName, const std::string& content,
                                                         std::int64_t replyToUid, const std::string& replyToId);
    static std::optional<std::string> commentListDocument(const std::string& token, const std::string& topic,
                                                          const std::string& keyName, std::int64_t offset,
                                                          std::int64_t limit, std::int64_t sortType);
};
