// The chat store's recent conversations (table "recentMessage") and the
// unread counts of table "message".
#include "99_im/db/OVChatDatabaseState.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "community/OVPostApiData.h"

namespace {
using RecentDbState = OVChatDatabaseUtil::State;

std::function<std::string(const RecentDbState&)> recentTableSql(std::string sql) {
    return [sql = std::move(sql)](const RecentDbState&) { return ovchatdb::formatTable(sql, "recentMessage"); };
}
}  // namespace

namespace ovchatdb {

// A late redelivery never hides the newest message, while a row whose
// message was deleted gives way to the conversation's new newest.
bool putRecentRow(SqlDatabase& database, const OVChatMessageEntity& message) {
    bool exists = false;
    bool keep = false;
    if (auto rows = database.executeQuery("SELECT msgTime, localMessageId, fromUserId FROM recentMessage where sessionId = ? ",
                                          {text(message.sessionId)});
        rows && rows->next()) {
        exists = true;
        if (storedMillis(rows->doubleForColumn("msgTime")) > message.orderMillis()) {
            const std::string shownId = rows->stringForColumn("localMessageId");
            const std::string shownSender = rows->stringForColumn("fromUserId");
            rows->close();
            auto stored = database.executeQuery("SELECT 1 FROM message WHERE localMessageId = ? AND fromUserId IS ? LIMIT 1",
                                                {Value(shownId), Value(shownSender)});
            keep = shownId.empty() || (stored && stored->next());
        }
    }
    if (keep) return true;
    if (exists &&
        !database.executeUpdate("DELETE FROM recentMessage WHERE sessionId = ?", {text(message.sessionId)})) {
        return false;
    }
    static const std::string insertSql = formatTable(kInsertMessageSql, "recentMessage");
    return database.executeUpdate(insertSql, insertValues(message));
}

int unreadTotal(SqlDatabase* database) { return count(database, "SELECT COUNT(*) FROM message where isRead = 0", {}); }

}  // namespace ovchatdb

void OVChatDatabaseUtil::insertRecentMessage(const Messages& messages, SuccessBlock success, FailureBlock failure) {
    ovchatdb::insertBatch(queue_, state_, messages, ovchatdb::putRecentRow, std::move(success), std::move(failure));
}

void OVChatDatabaseUtil::getAllRecentMessage(MessagesCompletion completion) {
    ovchatdb::read(queue_, state_, "message", [completion](SqlDatabase* database) {
        auto rows = ovchatdb::messages(
            database, "SELECT * FROM recentMessage where sessionId != '' group by sessionId  ORDER BY msgTime DESC,rowid DESC ",
            {});
        if (completion) ovchatdb::onMain([completion, rows = std::move(rows)] { completion(rows); });
    });
}

void OVChatDatabaseUtil::geRecentMessageForSession(const std::string& sessionId, MessageCompletion completion) {
    ovchatdb::read(queue_, state_, "message", [sessionId, completion](SqlDatabase* database) {
        auto message = ovchatdb::firstMessage(database, "SELECT * from recentMessage where sessionId=? ", {Value(sessionId)});
        if (completion) ovchatdb::onMain([completion, message] { completion(message); });
    });
}

void OVChatDatabaseUtil::deleteRecentMesagesForSession(const std::string& sessionId, BoolCompletion completion) {
    ovchatdb::write(queue_, state_, recentTableSql("DELETE FROM %@ WHERE sessionId = ?"),
                    [sessionId](const RecentDbState&) { return std::vector<Value>{Value(sessionId)}; },
                    std::move(completion));
}

void OVChatDatabaseUtil::updateRecentMessageForSession(const std::string& sessionId, BoolCompletion completion) {
    ovchatdb::write(queue_, state_, recentTableSql("UPDATE %@ set messageType = 9999 where sessionId = ? "),
                    [sessionId](const RecentDbState&) { return std::vector<Value>{Value(sessionId)}; },
                    std::move(completion));
}

void OVChatDatabaseUtil::updateRecentMessageForMessage(const Ref<OVChatMessageEntity>& message,
                                                       BoolCompletion completion) {
    if (!message) {
        if (completion) ovchatdb::onMain([completion] { completion(false); });
        return;
    }
    const OVChatMessageEntity& m = *message;
    using ovchatdb::text;
    std::vector<Value> args{Value(m.msgID), text(m.senderId), text(m.toUserID), text(m.msgContent),
                            Value(m.state), ovchatdb::storedTime(m), Value(1),         Value(m.msgType),
                            Value(ovchatdb::infoText(m)),     text(m.sessionId)};
    ovchatdb::write(queue_, state_,
                    recentTableSql("UPDATE %@ set messageID = ? , fromUserId = ? , toUserId = ? , content = ? , status = "
                                   "? , msgTime = ? , sessionType = ? , messageType = ? , info = ? where sessionId = ?"),
                    [args = std::move(args)](const RecentDbState&) { return args; }, std::move(completion));
}

// ---- unread counts ----

void OVChatDatabaseUtil::getUnReadMessagesCountForSessionID(const std::string& sessionId, CountCompletion completion) {
    ovchatdb::read(queue_, state_, "message", [sessionId, completion](SqlDatabase* database) {
        const int total = ovchatdb::count(database, "SELECT COUNT(*) FROM message where sessionId=? and isRead = 0",
                                          {Value(sessionId)});
        if (completion) ovchatdb::onMain([completion, total] { completion(total); });
    });
}

void OVChatDatabaseUtil::getUnReadMessagesCountCompletion(CountCompletion completion) {
    ovchatdb::read(queue_, state_, "message", [completion](SqlDatabase* database) {
        const int total = ovchatdb::unreadTotal(database);
        if (completion) ovchatdb::onMain([completion, total] { completion(total); });
    });
}

std::int64_t OVChatDatabaseUtil::getUnReadMessagesCount() {
    if (!OVPostApiData::sharedInstance()->userInfo() || !queue_) return 0;
    std::int64_t total = 0;
    queue_->sync([this, &total] {
        SqlDatabase* database = state_->usable();
        if (database && database->tableExists("message")) total = ovchatdb::unreadTotal(database);
    });
    return total;
}

void OVChatDatabaseUtil::setUnReadMessageAsHasReadForSessionId(const std::string& sessionId,
                                                              BoolCompletion completion) {
    ovchatdb::write(queue_, state_,
                    [](const RecentDbState&) { return std::string("UPDATE message set isRead = 1 where sessionId = ? and isRead = 0"); },
                    [sessionId](const RecentDbState&) { return std::vector<Value>{Value(sessionId)}; },
                    std::move(completion));
}
