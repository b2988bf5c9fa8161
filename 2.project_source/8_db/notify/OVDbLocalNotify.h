#pragma once
// The table "localnotify" of "localnotify.db": reminders per user.
#include <cstdint>
#include <string>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/notify/OVDbLocalNotifyModel.h"

class OVDbLocalNotify : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    bool isCollectWholePeopleMatch(const OptString& matchId, std::int64_t userId) const;
    bool isBetMatchExist(const OptString& matchId, std::int64_t userId) const;
    bool isBetExist(const OptString& betId, std::int64_t userId) const;
    // A reminder of the match id exists (any user).
    bool isLocalNotifyExist(const OptString& matchId) const;
    // Stores the reminder; the same reminder of the same user saved again
    // refreshes its update_time instead of adding a second row.
    bool saveOrUpdateNews(const Ref<OVDbLocalNotifyModel>& model) const;
    bool deleteBet(const OptString& betId, std::int64_t userId) const;
    bool deleteBetWithMatchId(const OptString& matchId, std::int64_t userId) const;
    // The user's reminders in table order.
    std::vector<Ref<OVDbLocalNotifyModel>> queryWithUserId(const std::string& userId) const;
    static Value genSaveMap(const Ref<OVDbLocalNotifyModel>& model);

private:
    bool isSameReminderExist(const OVDbLocalNotifyModel& model) const;
};
