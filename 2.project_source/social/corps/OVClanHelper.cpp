/*
 * Answers two yes-or-no questions from the signed-in user's esports profile, read afresh from the
 * shared OVPostApiData at each call. A missing profile or nested object gives false.
 */
#include "social/corps/OVClanHelper.h"

#include "community/OVPostApiData.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"

bool OVClanHelper::currentUserInfoIsComplte() {
    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    if (!profile || !profile->city || !profile->university) return false;
    return !profile->city->cityId.empty() && !profile->university->universityId.empty();
}

bool OVClanHelper::currentUserIsLeader() {
    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    if (!profile || !profile->clan || !profile->clan->leader) return false;
    // Matching uids are not enough: a leader whose team has a status other than 1 also gets false.
    return profile->clan->leader->uid == profile->uid && profile->clan->status == 1;
}

