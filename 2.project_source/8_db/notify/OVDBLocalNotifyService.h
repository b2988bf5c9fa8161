#pragma once
// Reminders of the signed-in user for the guessing screens.
#include <cstdint>
#include <string>
#include <vector>

#include "8_db/notify/OVDbLocalNotifyModel.h"

class OVDBLocalNotifyService {
public:
    // For the signed-in user; false when nobody is signed in.
    static bool isCollectWholePeopleMatch(const OptString& matchId);
    static bool isCollectWholePeopleMatch(const OptString& matchId, std::int64_t userId);
    static bool isBetMatchExist(const OptString& matchId, std::int64_t userId);
    static bool isBetExist(const OptString& betId, std::int64_t userId);
    static bool saveOrUpdateNews(const Ref<OVDbLocalNotifyModel>& model);
    static bool deleteBet(const OptString& betId, std::int64_t userId);
    static bool deleteBetWithMatchId(const OptString& matchId, std::int64_t userId);
    static std::vector<Ref<OVDbLocalNotifyModel>> queryWithUserId(const std::string& userId);
};
