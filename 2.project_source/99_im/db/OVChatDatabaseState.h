#pragma once
// Inside the chat store: its connection state and the few steps every
// operation shares (run on the queue, test the table, hand the result to the
// main queue). Only the store's own sources include this.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "99_im/db/OVChatDatabaseUtil.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"

// Touched only on the store's queue.
struct OVChatDatabaseUtil::State {
    Ref<SqlDatabase> database;
    // The uid whose file is open: own rows are the rows it sent.
    std::string ownUid;
    // The signed-in user's file, and the device and inode it had when opened.
    std::string path;
    std::uint64_t fileDevice = 0;
    std::uint64_t fileInode = 0;

    // The open connection, or null when none is usable. A file removed or
    // replaced beneath the connection (its folder deleted) is opened again at
    // its path first: writes into a file nobody can reach would be lost.
    SqlDatabase* usable();
    // After a statement failed with SQLite's `code`: when that says the file
    // is damaged, it is set aside and a fresh one opened; true when that
    // happened (try again).
    bool recoverIfDamaged(int code);
};

namespace ovchatdb {

// Opens `state.path` (setting a damaged file aside first) and brings its
// schema up to date; on the store's queue.
void openChatFile(OVChatDatabaseUtil::State& state);
// Moves a damaged file and its journals aside ("<file>.damaged", numbered
// when one is there already), keeping what they held, and says so in the log.
void setChatFileAside(const std::string& path);

// A text column's value: NULL for nil.
inline Value text(const std::optional<std::string>& field) { return field ? Value(*field) : Value(); }
// A text column as read: nil for NULL.
std::optional<std::string> textColumn(SqlResultSet& row, const std::string& column);

// The statement text with each "%@" replaced by the table name.
std::string formatTable(const std::string& sql, const std::string& table);

// msgTime as stored: whole seconds, or seconds with the milliseconds that
// order one second's messages as the fraction.
Value storedTime(const OVChatMessageEntity& message);
// A stored msgTime in milliseconds; 0 outside the range a time can have.
std::uint64_t storedMillis(double seconds);
// The 21 values of the insert into "message" or "recentMessage".
std::vector<Value> insertValues(const OVChatMessageEntity& message);
// The info dictionary as stored: pretty-printed JSON, "" without one.
std::string infoText(const OVChatMessageEntity& message);
// The medal ids joined by ",".
std::string medalsText(const OVChatUserInfoEntity& contact);
std::vector<Value> contactValues(const OVChatUserInfoEntity& contact);

Ref<OVChatMessageEntity> messageFromRow(SqlResultSet& row);
// Null for a row whose uid is not a whole number (the row is skipped).
Ref<OVChatUserInfoEntity> contactFromRow(SqlResultSet& row);

constexpr const char* kInsertMessageSql =
    "INSERT INTO %@ (messageID,sessionID,fromUserID,toUserID,content,status,msgTime,sessionType,messageType,info,"
    "duration,played,userName,userAvatar,local,localMessageId,isRead,md5,money,reserve1,reserve2) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

inline void onMain(std::function<void()> block) { DispatchQueue::main()->async(std::move(block)); }

// A read: runs `query` on the queue when `table` exists; without it the
// query sees no connection (null), so the caller completes empty.
inline void read(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<OVChatDatabaseUtil::State>& state,
                 std::string table, std::function<void(SqlDatabase*)> query) {
    queue->async([state, table = std::move(table), query = std::move(query)] {
        SqlDatabase* database = state->usable();
        query(database && database->tableExists(table) ? database : nullptr);
    });
}

// Every row of a query as message entities.
OVChatDatabaseUtil::Messages messages(SqlDatabase* database, const std::string& sql, const std::vector<Value>& args);
// The first row as a message entity, or null.
Ref<OVChatMessageEntity> firstMessage(SqlDatabase* database, const std::string& sql, const std::vector<Value>& args);
// Column 0 of the last row as a 32-bit count; 0 without rows.
int count(SqlDatabase* database, const std::string& sql, const std::vector<Value>& args);
// Unread messages in table "message"; 0 without a connection.
int unreadTotal(SqlDatabase* database);
// Makes `message` its conversation's recent row (table "recentMessage")
// unless that row shows a newer message still stored; false when a
// statement failed. Inside the caller's transaction.
bool putRecentRow(SqlDatabase& database, const OVChatMessageEntity& message);

// One transaction that writes each message with `put` (false: a statement
// failed, and the batch rolls back); success() after the commit,
// failure("插入数据失败") after the rollback, both on the store's queue.
void insertBatch(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<OVChatDatabaseUtil::State>& state,
                 OVChatDatabaseUtil::Messages messages,
                 std::function<bool(SqlDatabase&, const OVChatMessageEntity&)> put,
                 OVChatDatabaseUtil::SuccessBlock success, OVChatDatabaseUtil::FailureBlock failure);

// A single statement: its success goes to `completion` on the main queue.
void write(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<OVChatDatabaseUtil::State>& state,
           std::function<std::string(const OVChatDatabaseUtil::State&)> sql,
           std::function<std::vector<Value>(const OVChatDatabaseUtil::State&)> args,
           OVChatDatabaseUtil::BoolCompletion completion);

}  // namespace ovchatdb
