#include "esports/api/OVMatchLeagueApi.h"

#include "core/DispatchQueue.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportGroupModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "storage/NSError.h"

void OVMatchLeagueApi::queryEsportGameListSuccess(OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportGameModelRsp>(OVEsportGameModel::getJsonParam(), std::move(success),
                                                      std::move(failure));
}

void OVMatchLeagueApi::queryEsportProfessionalMatchDetalWithGameId(const std::string& gameId,
                                                                  OVEsportGraphQL::Success success,
                                                                  OVEsportGraphQL::Failure failure) {
    // "game()" is no valid query.
    if (gameId.empty()) {
        if (!failure) return;
        auto error = NSError::make(OVEsportGraphQL::kErrorDomain, kErrorNoLeagueId, "No league id to ask for.");
        DispatchQueue::main()->async([failure = std::move(failure), error] { failure(nullptr, error); });
        return;
    }
    OVEsportGraphQL::post(OVEsportGameModel::getProfessionalDetailJsonParamWithGameId(gameId), std::move(success),
                          std::move(failure));
}

void OVMatchLeagueApi::queryEsportScheduleListWithGameId(const std::string& gameId, OVEsportGraphQL::Success success,
                                                         OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportScheduModelRsp>(OVEsportScheduModel::getJsonParam(gameId), std::move(success),
                                                        std::move(failure));
}

void OVMatchLeagueApi::queryEsportGroupListWithScheduleId(const std::string& scheduleId,
                                                          OVEsportGraphQL::Success success,
                                                          OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportGroupModelRsp>(OVEsportGroupModel::getJsonParam(scheduleId),
                                                       std::move(success), std::move(failure));
}

void OVMatchLeagueApi::queryEsportMatchListWithScheduleId(const std::string& scheduleId,
                                                          OVEsportGraphQL::Success success,
                                                          OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportMatchModelRsp>(OVEsportMatchModel::getJsonParam(scheduleId),
                                                       std::move(success), std::move(failure));
}

void OVMatchLeagueApi::queryEsportMatchOffDataWithMatchId(const std::string& matchId, std::int64_t round,
                                                          OVEsportGraphQL::Success success,
                                                          OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::post(OVEsportTeamMatchOffDataModel::getJsonParamWithMatchId(matchId, round), std::move(success),
                          std::move(failure));
}
