/*
 * Stores, finds and deletes match and bet reminders per user. A reminder's identity is the
 * combination of typeId, betTypeId, betType, type and userId; saving the same combination again
 * touches the existing row. Lookups and deletes use parts of that combination: the match id is in
 * typeId, the bet id in betTypeId, and betType 1 marks a bet.
 */
#include "8_db/notify/OVDbLocalNotify.h"

#include "core/Value.h"
#include "foundation/NSDate.h"
#include "foundation/StringFormat.h"
#include "sqlite/SqlResultSet.h"

namespace {
// Keeps an absent text as a null Value instead of an empty text, which the IS comparisons below
// rely on.
Value optionalValue(const OptString& s) { return s ? Value(*s) : Value(); }
}  // namespace

OptString OVDbLocalNotify::getTableName() const { return std::string("localnotify"); }

// The row's create_time and update_time are not read back, as the model has no fields for them.
Ref<NSObject> OVDbLocalNotify::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVDbLocalNotifyModel>();
    m->id = row.longLongIntForColumn("id");
    m->typeId = text(row, "typeId");
    m->type = row.longLongIntForColumn("type");
    m->betType = row.longLongIntForColumn("betType");
    m->betTypeId = text(row, "betTypeId");
    m->notifyTime = row.longLongIntForColumn("notifyTime");
    m->alertBody = text(row, "alertBody");
    m->userId = row.longLongIntForColumn("userId");
    return m;
}

bool OVDbLocalNotify::isCollectWholePeopleMatch(const OptString& matchId, std::int64_t userId) const {
    // The user id is bound as decimal text, 42 as "42"; SQLite's column affinity decides how it
    // compares with the stored value. An absent match id is looked up as an empty text.
    return runHasRow("select * from localnotify where typeId=? and userId=?",
                     {Value(matchId.value_or("")), Value(std::to_string(userId))});
}

bool OVDbLocalNotify::isBetMatchExist(const OptString& matchId, std::int64_t userId) const {
    // Both questions have the same answer: whether the user has a row with this match id.
    return isCollectWholePeopleMatch(matchId, userId);
}

bool OVDbLocalNotify::isBetExist(const OptString& betId, std::int64_t userId) const {
    // The betType condition matters because a match reminder keeps its match id in betTypeId, and
    // that could equal a bet id.
    return runHasRow("select * from localnotify where betTypeId=? and userId=? and betType='1'",
                     {Value(betId.value_or("")), Value(std::to_string(userId))});
}

bool OVDbLocalNotify::isLocalNotifyExist(const OptString& matchId) const {
    if (!nonEmpty(matchId)) return false;
    return exist(std::string("typeId"), matchId);
}

bool OVDbLocalNotify::isSameReminderExist(const OVDbLocalNotifyModel& m) const {
    return runHasRow(
        "select * from localnotify where typeId IS ? and betTypeId IS ? and betType=? and type=? and userId=?",
        {optionalValue(m.typeId), optionalValue(m.betTypeId), Value(m.betType), Value(m.type), Value(m.userId)});
}

bool OVDbLocalNotify::saveOrUpdateNews(const Ref<OVDbLocalNotifyModel>& model) const {
    if (!model) return false;
    Value values = genSaveMap(model);
    // Both times are set in every case, so 2 entries mean an otherwise empty model. One with just
    // a userId has 3 and passes.
    if (values.size() <= 2) values = Value();  // nothing but the times: no new row
    return runUpdateOrInsert(
        "update localnotify set update_time=? where typeId IS ? and betTypeId IS ? and betType=? and type=? "
        "and userId=?",
        {Value(NSDate::now().timeIntervalSince1970()), optionalValue(model->typeId), optionalValue(model->betTypeId),
         Value(model->betType), Value(model->type), Value(model->userId)},
        values);
}

bool OVDbLocalNotify::deleteBet(const OptString& betId, std::int64_t userId) const {
    // Must come before the query, since betId is dereferenced there.
    if (!nonEmpty(betId)) return false;
    return runUpdate("delete from localnotify where betTypeId=? and userId=? and betType='1'",
                     {Value(*betId), Value(std::to_string(userId))});
}

bool OVDbLocalNotify::deleteBetWithMatchId(const OptString& matchId, std::int64_t userId) const {
    if (!nonEmpty(matchId)) return false;
    // Has no betType condition, so it removes the user's match reminder and the bet reminders of
    // that match together.
    return runUpdate("delete from localnotify where typeId=? and userId=?",
                     {Value(*matchId), Value(std::to_string(userId))});
}

std::vector<Ref<OVDbLocalNotifyModel>> OVDbLocalNotify::queryWithUserId(const std::string& userId) const {
    return modelsOf<OVDbLocalNotifyModel>(queryWithWhereField(std::string("where userId = ?"), {Value(userId)}));
}

Value OVDbLocalNotify::genSaveMap(const Ref<OVDbLocalNotifyModel>& m) {
    Value values = Value::object();
    // Zero numbers and absent texts are left out, so those columns take the table's defaults in a
    // new row. The caller must pass a model that is not null.
    if (m->type != 0) values["type"] = m->type;
    if (m->typeId) values["typeId"] = *m->typeId;
    if (m->betType != 0) values["betType"] = m->betType;
    if (m->betTypeId) values["betTypeId"] = *m->betTypeId;
    if (m->alertBody) values["alertBody"] = *m->alertBody;
    if (m->notifyTime != 0) values["notifyTime"] = m->notifyTime;
    if (m->userId != 0) values["userId"] = m->userId;
    // Read once, so a new row starts with equal create and update times.
    auto now = static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970());
    values["create_time"] = now;
    values["update_time"] = now;
    return values;
}
