/*
 * Sends one enrolment request and brings its four outcomes (no token, transport failure,
 * unreadable reply, decoded reply) to a single reporting step. The token is fetched first, since
 * the request text needs it.
 */
#include "esports/api/OVEsportMatchCreateClanEnrollHelper.h"

#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchAmateurApi.h"
#include "esports/model/OVEsportMatchEnrollReply.h"

namespace {

void reportEnrollment(const OVEsportMatchCreateClanEnrollHelper::Complete& complete,
                      const OVEsportMatchEnrollReply& result) {
    // Posted ahead of the callback and independent of it, so a success is announced even when
    // complete is empty.
    if (result.success) {
        NSNotificationCenter::defaultCenter().post(OVEsportMatchCreateClanEnrollHelper::kMatchEnrollNotification);
    }
    if (complete) complete(result.success, result.status, result.message);
}

}  // namespace

void OVEsportMatchCreateClanEnrollHelper::joinMatchWithMatchId(const std::string& matchId, const std::string& teamId,
                                                               const std::string& time, Complete complete) {
    std::string token;
    const OVEsportGraphQL::PlainFailure noToken = [complete] {
        reportEnrollment(complete, OVEsportMatchEnrollReply::failed());
    };
    if (!OVEsportGraphQL::withStoredToken(token, noToken)) return;
    // The team id goes before the match id here, the reverse of this method's own parameters. Both
    // are strings, so the compiler would not notice a swap.
    OVMatchAmateurApi::queryEnrollMatchWithToken(
        token, teamId, matchId, time,
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // The cast gives null for a missing reply or another type, which is then reported as a
            // failure instead of being dereferenced.
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            reportEnrollment(complete, json ? OVEsportMatchEnrollReply::decode(json->value)
                                            : OVEsportMatchEnrollReply::failed());
        },
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            reportEnrollment(complete, OVEsportMatchEnrollReply::failed());
        });
}
