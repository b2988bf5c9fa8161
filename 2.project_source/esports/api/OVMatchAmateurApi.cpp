/*
 * Turns typed arguments into request texts and sends them to the esports server. Each operation
 * has a static builder of a model class write the text, then passes it with both callbacks to
 * OVEsportGraphQL, keeping nothing between calls. The reads go through postMapped, whose template
 * argument names the type the reply is mapped onto, while the enrolment goes through post and
 * leaves decoding to its caller.
 */
#include "esports/api/OVMatchAmateurApi.h"

#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"
#include "esports/model/OVEsportSubMatchModelRsp.h"

void OVMatchAmateurApi::queryFoundMatchWithCityId(const std::string& cityId, std::int64_t state, std::int64_t type,
                                                  std::int64_t offset, std::int64_t limit, std::int64_t map,
                                                  OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    // The template argument must fit the fields the builder asks for, so a change to the request
    // text usually needs a matching change in the response type.
    OVEsportGraphQL::postMapped<OVEsportFoundMatchModelRsp>(
        OVEsportMatchDetailModel::getListJsonParamWithCityId(cityId, state, type, offset, limit, map),
        std::move(success), std::move(failure));
}

void OVMatchAmateurApi::querySubMatchWithFatherGameId(const std::string& fatherGameId, const std::string& cityId,
                                                      std::int64_t offset, std::int64_t limit,
                                                      OVEsportGraphQL::Success success,
                                                      OVEsportGraphQL::Failure failure) {
    // Sub-matches have a builder and a response type of their own, so changes to the city list
    // above do not carry over to them.
    OVEsportGraphQL::postMapped<OVEsportSubMatchModelRsp>(
        OVEsportMatchDetailModel::getSubMatchListJsonParamWithFatherGameId(fatherGameId, cityId, offset, limit),
        std::move(success), std::move(failure));
}

void OVMatchAmateurApi::queryFoundMatchWithMatchId(const std::string& matchId, OVEsportGraphQL::Success success,
                                                   OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportFoundMatchDetailModelRsp>(
        OVEsportMatchDetailModel::getDetailJsonParamWithMatchId(matchId), std::move(success), std::move(failure));
}

void OVMatchAmateurApi::queryMyEsportMatchWithToken(const std::string& token, std::int64_t uid, std::int64_t offset,
                                                    std::int64_t limit, OVEsportGraphQL::Success success,
                                                    OVEsportGraphQL::Failure failure) {
    // The token travels inside the request text. It is used as given, with no check here for "",
    // so the caller has to settle that first.
    OVEsportGraphQL::postMapped<OVEsportFoundMatchMineModelRsp>(
        OVEsportMatchDetailModel::getMineJsonParamWithToken(token, uid, offset, limit), std::move(success),
        std::move(failure));
}

void OVMatchAmateurApi::queryUnpMatchSchedulesWithMatchId(const std::string& matchId, std::int64_t offset,
                                                          std::int64_t limit, OVEsportGraphQL::Success success,
                                                          OVEsportGraphQL::Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportMatchUnpScheduleModelRsp>(
        OVEsportMatchUnpScheduleModel::getUnpSchedulesJsonParamWithMatchId(matchId, offset, limit),
        std::move(success), std::move(failure));
}

void OVMatchAmateurApi::queryEnrollMatchWithToken(const std::string& token, const std::string& teamId,
                                                  const std::string& unprofessionalGameId, const std::string& time,
                                                  OVEsportGraphQL::Success success, OVEsportGraphQL::Failure failure) {
    // Uses post and not postMapped because OVEsportMatchCreateClanEnrollHelper casts the reply to
    // ValueObject and decodes it itself. A mapped object would fail that cast and turn accepted
    // enrolments into reported failures.
    OVEsportGraphQL::post(
        OVEsportMatchDetailModel::getEnrollJsonParamWithToken(token, teamId, unprofessionalGameId, time),
        std::move(success), std::move(failure));
}
