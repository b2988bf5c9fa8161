/*
 * Keeps the chat store's SQLite connection usable, converts entities to bound values and rows back
 * to entities, and runs the shared write steps. insertBatch and write put a block on the store's
 * queue; there State::usable() supplies the connection, the statements run, and a failure's error
 * code goes to recoverIfDamaged, which may clear the way for one more attempt. State is shared by
 * these blocks and has no lock, so the queue is what keeps them apart. The value lists are
 * positional and have to stay in step with the SQL they are bound to.
 */
#include "99_im/db/OVChatDatabaseState.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "8_db/dbManager/OVDbFileInstaller.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "foundation/WholeNumber.h"

// The file at `path` is compared by device and inode with the one recorded at opening, since an
// open connection keeps working on a deleted file and reports no error. A failing stat counts as a
// different file. A connection that is absent or closed is not reopened here; the caller gets
// null.
SqlDatabase* OVChatDatabaseUtil::State::usable() {
    if (!database || !database->isOpen()) return nullptr;
    struct stat now {};
    const bool same = ::stat(path.c_str(), &now) == 0 && static_cast<std::uint64_t>(now.st_dev) == fileDevice &&
                      static_cast<std::uint64_t>(now.st_ino) == fileInode;
    if (!same) {
        Log::warning("chat", "the chat file was removed while open; it is opened again at " + path);
        ovchatdb::openChatFile(*this);
    }
    // Tested again because the reopening above may have failed.
    return database && database->isOpen() ? database.get() : nullptr;
}

// Closing comes before the rename, so that the old connection no longer works on the file while it
// is moved. Nothing is copied from the old file here. False means that a second attempt is
// pointless: either the code does not speak of damage or no fresh file could be opened.
bool OVChatDatabaseUtil::State::recoverIfDamaged(int code) {
    if (!database || !OVDbFileInstaller::codeMeansDamaged(code)) return false;
    database->close();
    ovchatdb::setChatFileAside(path);
    ovchatdb::openChatFile(*this);
    return database && database->isOpen();
}

namespace ovchatdb {

void setChatFileAside(const std::string& path) {
    std::string aside = path + ".damaged";
    // For chat.db the first name tried is chat.db.damaged, then chat.db.damaged-2, then -3. A free
    // name is needed because rename replaces an existing target, which would lose the copy set
    // aside earlier.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) aside = path + ".damaged-" + std::to_string(n);
    // The journals go with it: replayed into a fresh file they would damage it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The suffix is put after the new name as well: chat.db-wal becomes chat.db.damaged-wal.
        // SQLite finds a journal by its database's name, so the moved set still belongs together.
        const std::string from = path + suffix;
        if (::access(from.c_str(), F_OK) == 0) ::rename(from.c_str(), (aside + suffix).c_str());
    }
    Log::warning("chat", "a damaged chat file was moved aside to " + aside + "; a new one takes its place");
}

std::string formatTable(const std::string& sql, const std::string& table) {
    std::string text = sql;
    // The search goes on behind the inserted name, so a table name is not itself searched. In
    // "DELETE FROM %@" the mark is at 12; with "message" put in, the next search starts at 19.
    for (auto at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + table.size())) {
        text.replace(at, 2, table);
    }
    return text;
}

// Keeps NULL apart from an empty string, which stringForColumn alone could not be relied on to do.
std::optional<std::string> textColumn(SqlResultSet& row, const std::string& column) {
    if (row.columnIsNull(column)) return std::nullopt;
    return row.stringForColumn(column);
}

std::string infoText(const OVChatMessageEntity& message) {
    if (!message.info || !message.info->is_object()) return "";
    // Bytes that are not valid UTF-8 are replaced in the output; with the default handler dump
    // would throw.
    return message.info->dump(2, ' ', false, Value::error_handler_t::replace);
}

std::uint64_t storedMillis(double seconds) {
    // Outside the range a time can have (rows of older runs included): none.
    if (!(seconds > 0) || seconds >= 9.0e15) return 0;
    // Rounded, because a fraction such as 12.345 has no exact double; it must come back as 12345
    // and not 12344. The limit above keeps the product at or below 9.0e18, which still fits a
    // signed 64-bit integer. NaN fails the `> 0` test and gives 0 too.
    return static_cast<std::uint64_t>(std::llround(seconds * 1000));
}

Value storedTime(const OVChatMessageEntity& message) {
    const std::uint64_t millis = message.orderMillis();
    // 5000 ms is stored as the whole number in msgTime, 5250 ms as 5.25. storedMillis reverses the
    // second form.
    if (millis % 1000 == 0) return Value(message.msgTime);
    return Value(static_cast<double>(millis) / 1000.0);
}

// The order is that of the column list in kInsertMessageSql, so a column added there needs its
// value at the same place here. sessionType is fixed at 1, and the two reserve columns get 0 and
// "".
std::vector<Value> insertValues(const OVChatMessageEntity& m) {
    return {Value(m.msgID),      text(m.sessionId),  text(m.senderId),   text(m.toUserID),       text(m.msgContent),
            Value(m.state),      storedTime(m),      Value(1),           Value(m.msgType),       Value(infoText(m)),
            Value(m.duration),   Value(m.played),    text(m.userName),   text(m.userAvatar),     text(m.local),
            text(m.localMessageId), Value(m.isRead), text(m.md5),        Value(m.money),         Value(0),
            Value("")};
}

std::string medalsText(const OVChatUserInfoEntity& contact) { return contact.medalsToString(); }

// Bound to inserts that name no columns, so the eight values must follow the column order of
// allContacts. updateContact also picks from this list by index.
std::vector<Value> contactValues(const OVChatUserInfoEntity& c) {
    return {Value(c.uid),        text(c.nickname),       text(c.avatar), text(c.sign),
            Value(c.followtype), Value(medalsText(c)), Value(""),      Value("")};
}

Ref<OVChatMessageEntity> messageFromRow(SqlResultSet& row) {
    auto message = New<OVChatMessageEntity>(
        static_cast<std::uint64_t>(row.intForColumn("messageID")), static_cast<std::uint64_t>(row.intForColumn("messageType")),
        static_cast<std::uint64_t>(row.longLongIntForColumn("msgTime")), textColumn(row, "sessionId"),
        textColumn(row, "fromUserId"), textColumn(row, "content"), textColumn(row, "toUserId"));
    // Seconds, with the milliseconds that order one second's messages as the fraction.
    const std::uint64_t millis = storedMillis(row.doubleForColumn("msgTime"));
    // The milliseconds are kept only when they fall in the second already read. A stored 12.345
    // gives 12 and 12345, which agree; 12.9996 rounds to 13000, which belongs to second 13, and is
    // passed over.
    if (millis / 1000 == message->msgTime) message->msgTimeMillis = millis;
    message->state = static_cast<std::uint64_t>(row.intForColumn("status"));
    message->duration = row.intForColumn("duration");
    message->played = row.intForColumn("played");
    message->userName = textColumn(row, "userName");
    message->userAvatar = textColumn(row, "userAvatar");
    message->localMessageId = textColumn(row, "localMessageId");
    message->local = textColumn(row, "local");
    message->isRead = row.intForColumn("isRead");
    message->autoId = row.intForColumn("id");
    message->md5 = textColumn(row, "md5");
    message->money = row.intForColumn("money");
    if (!row.columnIsNull("info")) {
        // Stored text from an earlier run: checked parse, an object or nothing.
        auto parsed = JsonReader::parse(row.stringForColumn("info"));
        // Text that does not parse to an object becomes an empty object, whereas a NULL column
        // leaves info untouched.
        message->info = std::make_shared<Value>(parsed && parsed->is_object() ? std::move(*parsed) : Value::object());
    }
    return message;
}

Ref<OVChatUserInfoEntity> contactFromRow(SqlResultSet& row) {
    // A row from an earlier run whose uid is not a whole number is nobody's.
    const auto uid = str::wholeNumber<std::int64_t>(row.stringForColumn("uid"));
    if (!uid) return nullptr;
    auto contact = New<OVChatUserInfoEntity>();
    contact->uid = *uid;
    contact->nickname = textColumn(row, "nickname");
    contact->avatar = textColumn(row, "avatar");
    contact->sign = textColumn(row, "sign");
    contact->followtype = row.longLongIntForColumn("followtype");
    const std::string medals = row.stringForColumn("medals");
    if (!medals.empty()) {
        std::vector<std::int64_t> ids;
        std::size_t start = 0;
        // "3,x,7" yields the pieces "3", "x" and "7" and so the ids 3 and 7. After a trailing
        // comma start equals size(), a position substr accepts, returning an empty piece.
        while (start <= medals.size()) {
            const auto comma = medals.find(',', start);
            const std::string piece = medals.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // An unreadable medal id is left out; the others stay.
            if (const auto id = str::wholeNumber<std::int64_t>(piece)) ids.push_back(*id);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        contact->medals = ids;
    }
    return contact;
}

OVChatDatabaseUtil::Messages messages(SqlDatabase* database, const std::string& sql, const std::vector<Value>& args) {
    OVChatDatabaseUtil::Messages result;
    // No connection and a failed query both end as an empty list, so the caller cannot tell them
    // from a query without matches.
    if (auto rows = database ? database->executeQuery(sql, args) : nullptr) {
        while (rows->next()) result.push_back(messageFromRow(*rows));
    }
    return result;
}

Ref<OVChatMessageEntity> firstMessage(SqlDatabase* database, const std::string& sql, const std::vector<Value>& args) {
    if (auto rows = database ? database->executeQuery(sql, args) : nullptr; rows && rows->next()) {
        return messageFromRow(*rows);
    }
    return nullptr;
}

int count(SqlDatabase* database, const std::string& sql, const std::vector<Value>& args) {
    int total = 0;
    if (auto rows = database ? database->executeQuery(sql, args) : nullptr) {
        while (rows->next()) total = rows->intForColumnIndex(0);
    }
    return total;
}

void insertBatch(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<OVChatDatabaseUtil::State>& state,
                 OVChatDatabaseUtil::Messages messages,
                 std::function<bool(SqlDatabase&, const OVChatMessageEntity&)> put,
                 OVChatDatabaseUtil::SuccessBlock success, OVChatDatabaseUtil::FailureBlock failure) {
    queue->async([state, messages = std::move(messages), put = std::move(put), success = std::move(success),
                  failure = std::move(failure)] {
        int code = 0;
        // Null messages are skipped. A second attempt starts again from the first message, so
        // `put` can run twice for one message and must not rely on what it left behind the first
        // time.
        const auto attempt = [&] {
            SqlDatabase* database = state->usable();
            if (!database) return false;
            bool ok = database->beginTransaction();
            for (const auto& message : messages) {
                if (!ok) break;
                ok = !message || put(*database, *message);
            }
            if (ok && database->commit()) return true;
            // Read before the rollback, which is a statement of its own and could change the
            // connection's last error.
            code = database->lastErrorCode();
            // No transaction is open when beginTransaction failed, and SQLite ends one by itself
            // after some errors.
            if (database->inTransaction()) database->rollback();
            return false;
        };
        // A damaged file is set aside once and the batch written to the fresh one.
        const bool failed = !attempt() && !(state->recoverIfDamaged(code) && attempt());
        if (failed) {
            if (failure) failure(OVChatDatabaseUtil::kInsertFailedText);
        } else if (success) {
            success();
        }
    });
}

void write(const std::shared_ptr<DispatchQueue>& queue, const std::shared_ptr<OVChatDatabaseUtil::State>& state,
           std::function<std::string(const OVChatDatabaseUtil::State&)> sql,
           std::function<std::vector<Value>(const OVChatDatabaseUtil::State&)> args,
           OVChatDatabaseUtil::BoolCompletion completion) {
    // The SQL and its values are built inside the block, so they see the State of the moment they
    // run, ownUid included, and are built anew for a second attempt.
    queue->async([state, sql = std::move(sql), args = std::move(args), completion = std::move(completion)] {
        int code = 0;
        const auto attempt = [&] {
            SqlDatabase* database = state->usable();
            if (database && database->executeUpdate(sql(*state), args(*state))) return true;
            code = database ? database->lastErrorCode() : 0;
            return false;
        };
        const bool ok = attempt() || (state->recoverIfDamaged(code) && attempt());
        if (completion) onMain([completion, ok] { completion(ok); });
    });
}

}  // namespace ovchatdb
