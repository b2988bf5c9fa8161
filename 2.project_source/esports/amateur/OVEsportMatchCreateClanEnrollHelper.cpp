/*
 * Creates a team and enrols a team in a match, as two separate operations. Creation with an image
 * first uploads the logo, then passes its URL to the second createClanWithName, which sends the
 * request and keeps the new id in the user's esports profile. Progress and failures of creation go
 * to process, and complete runs only with a usable team id. Enrolment works differently: its
 * complete receives both success and failure, always through reportEnrollment.
 */
#include "esports/amateur/OVEsportMatchCreateClanEnrollHelper.h"

#include <optional>
#include <vector>

#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchAmateurApi.h"
#include "esports/api/OVMatchCorpsApi.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchEnrollReply.h"
#include "esports/model/OVEsportUserModel.h"
#include "session/OVAppConstant.h"
#include "uikit/UIImage.h"

namespace {

constexpr double kLogoJpegQuality = 0.5;

void reportEnrollment(const OVEsportMatchCreateClanEnrollHelper::Complete& complete,
                      const OVEsportMatchEnrollReply& result) {
    // The caller learns the outcome before the lists that observe the
    // notification reload.
    if (complete) complete(result.success, result.status, result.message);
    // Posted even if the caller gave no complete; a failed enrolment posts nothing.
    if (result.success) {
        NSNotificationCenter::defaultCenter().post(OVEsportMatchCreateClanEnrollHelper::kMatchEnrollNotification);
    }
}

void keepCreatedTeam(const std::string& teamId) {
    // Kept even when a later enrolment fails, so that the next attempt
    // enrols this team instead of making a second one.
    auto profile = OVPostApiData::sharedInstance()->esportUserInfo();
    // Without a loaded profile there is nowhere to keep the team, and the id reaches the caller
    // only through complete.
    if (!profile) return;
    auto clan = New<OVEsportClanModel>();
    // Only the id is filled in here, not the name or logo just sent.
    clan->clanId = teamId;
    profile->addTeamsItemWithClan(clan);
}

}  // namespace

void OVEsportMatchCreateClanEnrollHelper::createClanWithName(const std::string& name, const Ref<UIImage>& logo,
                                                             Process process, CreateComplete complete) {
    if (process) process(true, kUploadLogoText);
    // A missing image and one that cannot be encoded both end as empty bytes, so the single check
    // below covers them.
    const Bytes jpeg = logo ? UIImageJPEGRepresentation(logo, kLogoJpegQuality) : Bytes{};
    if (jpeg.empty()) {
        if (process) process(false, kUploadLogoFailedText);
        return;
    }
    // The uploader's own step texts are not passed on; its failure is ours.
    auto failed = std::make_shared<bool>(false);
    OVPostAnnexesUploader::uplaodImages(
        {jpeg}, std::nullopt, std::nullopt,
        [process, failed](bool working, const std::string&) {
            // Any report that work has stopped is taken as a failure; success is recognised only
            // by the image keys in the next closure.
            if (working || *failed) return;
            *failed = true;
            if (process) process(false, kUploadLogoFailedText);
        },
        [name, process, complete, failed](const std::optional<std::vector<std::string>>& imageKeys,
                                          const std::optional<std::string>&, const std::optional<std::string>&) {
            if (*failed) return;
            // An empty first key is rejected as well, since it would leave just the base address
            // as the logo URL.
            if (!imageKeys || imageKeys->empty() || imageKeys->front().empty()) {
                if (process) process(false, kUploadLogoFailedText);
                return;
            }
            createClanWithName(name, kUploadBaseUrl() + imageKeys->front(), process, complete);
        });
}

void OVEsportMatchCreateClanEnrollHelper::createClanWithName(const std::string& name, const std::string& logoUrl,
                                                             Process process, CreateComplete complete) {
    if (process) process(true, kCreateTeamText);
    // The name goes into the document as a string literal as typed: no
    // escaping of our own on top of the writer's.
    OVMatchCorpsApi::crateTeamName(
        name, "", "", 0, logoUrl,
        [process, complete](bool ok, const std::optional<std::string>& message,
                            const std::optional<std::string>& teamId) {
            // A positive reply without an id counts as a failure, because nothing could be
            // enrolled with it.
            if (ok && teamId && !teamId->empty()) {
                // The team is stored before the notification goes out, so observers that read the
                // profile find it there; complete comes last.
                keepCreatedTeam(*teamId);
                NSNotificationCenter::defaultCenter().post(kCreateTeamNotification);
                if (complete) complete(*teamId);
                return;
            }
            // The reply's own message is preferred, with the general text for a missing or empty
            // one.
            if (process) process(false, message && !message->empty() ? *message : kCreateTeamFailedText);
        },
        [process] {
            if (process) process(false, kCreateTeamFailedText);
        });
}

void OVEsportMatchCreateClanEnrollHelper::joinMatchWithMatchId(const std::string& matchId, const std::string& teamId,
                                                               const std::string& time, Complete complete) {
    std::string token;
    const OVEsportGraphQL::PlainFailure noToken = [complete] {
        reportEnrollment(complete, OVEsportMatchEnrollReply::failed());
    };
    // Ends here before any request when there is no stored token; noToken is what carries the
    // failed result to complete.
    if (!OVEsportGraphQL::withStoredToken(token, noToken)) return;
    OVMatchAmateurApi::queryEnrollMatchWithToken(
        token, teamId, matchId, time,
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // A reply that is null or of another type makes the cast null and is reported as
            // failed, the same result as a request error below.
            const auto json = std::dynamic_pointer_cast<ValueObject>(reply);
            reportEnrollment(complete, json ? OVEsportMatchEnrollReply::decode(json->value)
                                            : OVEsportMatchEnrollReply::failed());
        },
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            reportEnrollment(complete, OVEsportMatchEnrollReply::failed());
        });
}
