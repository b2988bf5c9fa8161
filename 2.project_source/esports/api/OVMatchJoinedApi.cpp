/*
 * Sends the three enrolment queries of an amateur match. The document text comes from the model
 * classes, and OVEsportGraphQL::postMapped posts it with the reply model named as its template
 * argument. The callbacks are moved along, so a mapped answer goes to the caller without coming
 * back here. Only the play-date query checks its input first; the other arguments go to the
 * builders as given.
 */
#include "esports/api/OVMatchJoinedApi.h"

#include "core/DispatchQueue.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportMatchMyJoinClanModelRsp.h"
#include "storage/NSError.h"

void OVMatchJoinedApi::queryDayJoinClanWithDate(const std::string& date, const std::string& matchId,
                                                std::int64_t offset, std::int64_t limit,
                                                OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    if (date.empty()) {
        if (failure) {
            auto error = NSError::make(OVEsportGraphQL::kErrorDomain, kJoinedErrorNoDate, "No play date chosen.");
            // Queued rather than called in place, so failure runs on the main queue and not inside
            // this call. The lambda copies both values because the locals end with the return
            // below; the null first argument stands for the operation that was never created.
            DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
        }
        return;
    }
    OVEsportGraphQL::postMapped<OVEsportMatchDayJoinClanModelRsp>(
        OVEsportMatchDayJoinClanModel::getDayJoinTeamsJsonParamWithDate(date, matchId, offset, limit),
        std::move(success), std::move(failure));
}

void OVMatchJoinedApi::queryMyJoinClanWithToken(const std::string& token, const std::string& matchId,
                                                OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportMatchMyJoinClanModelRsp>(
        OVEsportMatchMyJoinClanModelRsp::getMyJoinTeamJsonParamWithToken(token, matchId), std::move(success),
        std::move(failure));
}

void OVMatchJoinedApi::queryJoinUserWithMatchId(const std::string& matchId, std::int64_t offset, std::int64_t limit,
                                                OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportMatchJoinUserModelRsp>(
        OVEsportMatchJoinUserModel::getJoinUserJsonParamWithMatchId(matchId, offset, limit), std::move(success),
        std::move(failure));
}
