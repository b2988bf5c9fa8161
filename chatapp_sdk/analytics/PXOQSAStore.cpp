/*
 * Keeps events, the user and the remote configuration in an SQLite file and feeds waiting events
 * to the socket in batches. Changes asked for by callers are posted to a serial queue and so run
 * in order, while dbMutex_ guards the handle against reads from other threads. An event row starts
 * as waiting, is marked as sending for a batch, and is then deleted on delivery or put back until
 * its tries run out. numStoredEvents_ follows the number of waiting rows, and isSendingCacheEvent_
 * keeps flushes from overlapping.
 */
#include "analytics/PXOQSAStore.h"

#include <filesystem>

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "analytics/PXOQSASocket.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/WholeNumber.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"
#include "storage/NSUserDefaults.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kQsaStoreFileName = ".velmor_analysis_PXOQSAStore";
// This code and the next mean that the file itself is unusable. Only they lead to its replacement;
// other failures leave the file in place.
constexpr int kQsaSqliteCorrupt = 11;
constexpr int kQsaSqliteNotADatabase = 26;
// A few dozen starts' events; each start's open reads back at most this many
// log pages.
constexpr int kQsaStoreCheckpointPages = 100;
}  // namespace

PXOQSAStore& PXOQSAStore::getInstance() {
    static PXOQSAStore store;
    return store;
}

PXOQSAStore::PXOQSAStore() : queue_(DispatchQueue::createSerial("StatStore")) {
    std::lock_guard<std::recursive_mutex> lock(dbMutex_);
    getDB();
}

std::string PXOQSAStore::getDbPath() {
    const fs::path directory = Sandbox::caches() / ".qsa";
    std::error_code ec;
    // A plain file standing where the directory belongs would make its creation fail, so it is
    // removed first.
    if (fs::exists(directory, ec) && !fs::is_directory(directory, ec)) fs::remove(directory, ec);
    if (!fs::exists(directory, ec)) fs::create_directories(directory, ec);
    return (directory / kQsaStoreFileName).string();
}

// Expects dbMutex_ to be held. Callers should fetch the pointer anew for each operation and not
// keep it, because a statement that finds damage replaces db_.
SqlDatabase* PXOQSAStore::getDB() {
    if (db_ && db_->isOpen()) return db_.get();
    // After a failed open, later calls give up at once instead of trying the disk again; closeDB
    // clears the flag.
    if (db_ && triedOpen_) return nullptr;
    const std::string path = getDbPath();
    const fs::path old = Sandbox::documents() / kQsaStoreFileName;
    std::error_code ec;
    // A file in the documents directory is moved to the caches path and wins over one already
    // there, whose handle is closed before the file is removed.
    if (fs::exists(old, ec)) {
        if (fs::exists(path, ec)) {
            if (db_) db_->close();
            fs::remove(path, ec);
        }
        fs::rename(old, path, ec);
        if (ec) PXOQSALog::debug("Unable to move file: " + ec.message());
    }
    triedOpen_ = true;
    db_ = New<SqlDatabase>(path);
    if (!db_->open()) {
        PXOQSALog::debug("open sqlite db failed.");
        const int code = db_->lastErrorCode();
        if (code != kQsaSqliteCorrupt && code != kQsaSqliteNotADatabase) return nullptr;
        moveDamagedAside();
        return db_ && db_->isOpen() ? db_.get() : nullptr;
    }
    initDB();
    // db_ is looked at again because initDB may have swapped the file and the handle.
    return db_ && db_->isOpen() ? db_.get() : nullptr;
}

void PXOQSAStore::initDB() {
    if (!db_ || !db_->isOpen()) {
        PXOQSALog::debug("NULL database to init table.");
        return;
    }
    // A write-ahead log with normal syncing: each event's status change is no
    // longer its own disk flush. A power loss may take back the last changes
    // (an event sent again or counted once more), never the file's
    // consistency; a crash of the app loses no committed row. The process
    // ends without closing the file, so every open reads the whole log back
    // (one read and a checksum per page): pages go into the file once the
    // log holds kQsaStoreCheckpointPages, not SQLite's 1,000.
    db_->executeStatements("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=" +
                           std::to_string(kQsaStoreCheckpointPages) + ";");
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (defaults->integerForKey(kDbVersionKey) == 0) defaults->setInteger(kDbVersionKey, 1);
    static const char* const kTables[] = {
        "create table if not exists events(event_id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, content TEXT, "
        "status INTEGER, send_count INTEGER, ts INTEGER)",
        "create table if not exists user(uid TEXT, user_type INTEGER, app_ver TEXT, ts INTEGER, PRIMARY KEY(uid))",
        "create table if not exists config(type INTEGER, content TEXT, md5sum TEXT, version INTEGER, "
        "PRIMARY KEY(type))"};
    for (const char* sql : kTables) {
        // A failure that is not damage does not stop the loop, so the remaining tables are still
        // created.
        if (db_->executeUpdate(sql)) continue;
        const int code = db_->lastErrorCode();
        if (code == kQsaSqliteCorrupt || code == kQsaSqliteNotADatabase) {
            moveDamagedAside();
            return;
        }
    }
}

void PXOQSAStore::moveDamagedAside() {
    const std::string path = db_ ? db_->path() : getDbPath();
    if (db_) db_->close();
    std::error_code ec;
    // The rename replaces an earlier .damaged file, so no more than one such copy is kept. If it
    // fails, the file is deleted to clear the path.
    fs::rename(path, path + ".damaged", ec);
    if (ec) {
        PXOQSALog::debug("Delete database failed reason:" + ec.message());
        fs::remove(path, ec);
    }
    // SQLite would try to apply a log or journal left under this name to the new file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
    // The new file has no rows, so the old count no longer holds.
    numStoredEvents_ = 0;
    db_ = New<SqlDatabase>(path);
    if (!db_->open()) {
        PXOQSALog::debug("open sqlite db failed.");
        return;
    }
    initDB();
}

// Goes by the handle's last error code, so it has to run straight after the failed statement,
// before another one overwrites the code.
void PXOQSAStore::checkDamaged() {
    const int code = db_ ? db_->lastErrorCode() : 0;
    if (code == kQsaSqliteCorrupt || code == kQsaSqliteNotADatabase) moveDamagedAside();
}

void PXOQSAStore::closeDB() {
    if (db_) db_->close();
    db_.reset();
    triedOpen_ = false;
}

void PXOQSAStore::close() {
    std::lock_guard<std::recursive_mutex> lock(dbMutex_);
    closeDB();
}

// False covers both a database that cannot be opened and a failed statement. On damage the file is
// replaced but the statement is not repeated; that is left to the caller, as runBatch does.
bool PXOQSAStore::execute(const std::string& sql, std::initializer_list<Value> args) {
    std::lock_guard<std::recursive_mutex> lock(dbMutex_);
    SqlDatabase* db = getDB();
    if (!db) return false;
    if (db->executeUpdate(sql, args)) return true;
    PXOQSALog::debug("Failed to execute sql:" + sql + " for reason:" + db->lastErrorMessage());
    checkDamaged();
    return false;
}

// Returns the first width columns of each row as text. A row with a null among them is left out,
// so callers can index 0 to width - 1 without checking.
std::vector<std::vector<std::string>> PXOQSAStore::query(const std::string& sql, std::initializer_list<Value> args,
                                                         int width) {
    std::vector<std::vector<std::string>> rows;
    std::lock_guard<std::recursive_mutex> lock(dbMutex_);
    SqlDatabase* db = getDB();
    if (!db) return rows;
    auto results = db->executeQuery(sql, args);
    if (!results) {
        PXOQSALog::debug("Failed to execute sql:" + sql + " for reason:" + db->lastErrorMessage());
        checkDamaged();
        return rows;
    }
    while (results->next()) {
        if (results->columnCount() < width || results->columnIsNull(0)) continue;
        std::vector<std::string> row;
        bool full = true;
        for (int i = 0; i < width; ++i) {
            if (results->columnIsNull(i)) full = false;
            row.push_back(results->stringForColumnIndex(i));
        }
        if (full) rows.push_back(std::move(row));
    }
    // The result set is closed before the damage check, which may close and replace the database
    // it reads from.
    results->close();
    // Damage can show up part-way through the rows; what was read before it is still returned.
    if (db->lastErrorCode() == kQsaSqliteCorrupt || db->lastErrorCode() == kQsaSqliteNotADatabase) checkDamaged();
    return rows;
}

std::uint32_t PXOQSAStore::getStoredEventsNum() {
    std::lock_guard<std::recursive_mutex> lock(dbMutex_);
    SqlDatabase* db = getDB();
    if (!db) return 0;
    // Rows in a batch on its way are not counted, so the number falls when a batch is marked as
    // sending.
    auto results = db->executeQuery("select count(*) from events where status=?", {kStatusWaiting});
    if (!results) {
        checkDamaged();
        return 0;
    }
    std::uint32_t count = 0;
    if (results->next()) count = static_cast<std::uint32_t>(results->longLongIntForColumnIndex(0));
    results->close();
    PXOQSALog::debug(std::to_string(count) + " unsent events.");
    return count;
}

void PXOQSAStore::recount() { numStoredEvents_ = getStoredEventsNum(); }

void PXOQSAStore::launch() {
    queue_->async([this] {
        {
            std::lock_guard<std::recursive_mutex> lock(dbMutex_);
            if (!getDB()) return;
        }
        // Rows still marked as sending come from an earlier run whose answer can no longer arrive.
        // Without this they would never be loaded again, as loading takes waiting rows only.
        execute("update events set status=? where status = ?", {kStatusWaiting, kStatusSending});
        recount();
    });
}

void PXOQSAStore::storeEvent(std::shared_ptr<PXOQSAEvent> event, bool hasTrySent, std::function<void()> completion) {
    queue_->async([this, event = std::move(event), hasTrySent, completion = std::move(completion)] {
        auto& config = PXOQSAConfig::getInstance();
        // The limit is checked before the insert, so room is made first and the new event is the
        // one kept.
        if (numStoredEvents_ >= config.maxStoreEventCount()) {
            PXOQSALog::debug("Too many events stored in db, erase oldest event");
            // Rows in a batch on its way stay: their answer deletes or keeps them.
            execute("delete from events where status = ? and ts in (select min(ts) from events where status = ?)",
                    {kStatusWaiting, kStatusWaiting});
            // The delete takes every waiting row that shares the oldest time stamp, so its effect
            // has to be counted: at 1000 rows with three sharing that stamp, 997 remain.
            recount();
        }
        const std::string json = event ? event->toJsonString() : std::string();
        PXOQSALog::debug((hasTrySent ? "Send failed, then store event:" : "Environment setting, then store event:") +
                         json);
        const bool oversized = json.size() > config.maxReportEventLength();
        // A null event gives empty text and leaves here, before event is used. The type is asked
        // only for oversized text, which cannot come from a null event.
        if (json.empty() || (oversized && event->getType() != PXOQSAEvent::kTypeError)) {
            if (oversized)
                PXOQSALog::debug("[ERROR]Too large event content length to report:" + std::to_string(json.size()));
            // The completion runs although nothing was stored, so a flush that hangs on it still
            // happens for the older events.
            if (completion) completion();
            return;
        }
        // The count starts at 0 even after a failed direct send; hasTrySent changes the log text
        // only.
        if (execute("insert into events(content, status, send_count,ts) values(?, ?, ?, ?)",
                    {json, kStatusWaiting, 0, event->ts}))
            ++numStoredEvents_;
        if (completion) completion();
    });
}

bool PXOQSAStore::isSendingCacheEvent() const {
    std::lock_guard<std::mutex> lock(cacheEventLock_);
    return isSendingCacheEvent_;
}

void PXOQSAStore::finishSending() {
    std::lock_guard<std::mutex> lock(cacheEventLock_);
    isSendingCacheEvent_ = false;
}

void PXOQSAStore::loadCachedEvents(std::vector<PXOQSAStoreEvent>& events) {
    // Takes the oldest waiting rows first, up to the configured load limit, which bounds one batch
    // whatever n the flush was given.
    const auto rows = query(
        "select event_id, content, status, send_count,ts from events where status = ? order by ts limit ?",
        {kStatusWaiting, PXOQSAConfig::getInstance().maxLoadEventCount()}, 5);
    for (const auto& row : rows) {
        const auto eventId = str::wholeNumber<std::uint32_t>(row[0]);
        const auto status = str::wholeNumber<std::uint32_t>(row[2]);
        const auto sendCount = str::wholeNumber<std::uint32_t>(row[3]);
        const auto ts = str::wholeNumber<std::uint32_t>(row[4]);
        // A row whose numbers cannot be read is left where it is, unsent.
        if (!eventId || !status || !sendCount || !ts) continue;
        PXOQSAStoreEvent event;
        event.eventId = *eventId;
        event.content = row[1];
        event.status = *status;
        event.sendCount = *sendCount;
        event.ts = *ts;
        events.push_back(std::move(event));
    }
}

// A negative n goes on until no loadable row is left, 0 sends one batch, and a positive n is
// roughly the number of events to send, counted in whole batches.
void PXOQSAStore::sendCachedEvents(std::int32_t n) {
    queue_->async([this, n] {
        {
            std::lock_guard<std::mutex> lock(cacheEventLock_);
            if (isSendingCacheEvent_) {
                PXOQSALog::debug("sending cache event, return");
                return;
            }
            // From here the flag stays set until the batch is answered, so each way out has to
            // pass through finishSending or later flushes would return at once.
            isSendingCacheEvent_ = true;
        }
        std::vector<PXOQSAStoreEvent> batch;
        if (PXOQSAConfig::getInstance().statEnable() && numStoredEvents_ != 0) loadCachedEvents(batch);
        if (batch.empty()) return finishSending();
        // Posted before the send, so the mark as sending comes ahead of the update or delete that
        // the answer posts to the same queue, even when the socket refuses at once.
        updateEvents(batch, kStatusSending);
        PXOQSASendBatch send;
        send.stored = batch;
        PXOQSASocket::getInstance().send(send, [this, n](bool delivered, const PXOQSASendBatch& answered, bool raise) {
            const std::vector<PXOQSAStoreEvent> events = answered.stored;
            if (!delivered) {
                // The update is posted before the flag is cleared, so a flush asked for after that
                // reads the rows once they are waiting again.
                updateSendFailedEvents(events, raise);
                finishSending();
                return;
            }
            deleteEvents(events, [this, n, size = static_cast<std::int32_t>(events.size())] {
                // Cleared before the next flush is asked for, which would otherwise find the flag
                // set and stop.
                finishSending();
                // With n = 50 and batches of 20, the next calls get 30 and then 10. The third
                // batch of 20 is not below 10, so sending goes on only while at least 10 events
                // wait; deleteEvents has refreshed that count by now.
                if (n < 0) sendCachedEvents(-1);
                else if (n > 0 && size < n) sendCachedEvents(n - size);
                else if (n > 0 && numStoredEvents_ >= static_cast<std::uint32_t>(n)) sendCachedEvents(n);
            });
        });
    });
}

// Runs step for each event inside one transaction, then gives the failed ones a second try in
// another. Each event is copied, and a change made by the first try is carried into the second,
// where the flag tells step not to apply it again. The lock is held throughout so that statements
// from other threads do not fall into the transaction.
void PXOQSAStore::runBatch(const std::vector<PXOQSAStoreEvent>& events,
                           const std::function<bool(PXOQSAStoreEvent&, bool)>& step) {
    std::vector<PXOQSAStoreEvent> failed;
    {
        std::lock_guard<std::recursive_mutex> lock(dbMutex_);
        if (SqlDatabase* db = getDB()) db->executeUpdate("BEGIN TRANSACTION");
        for (PXOQSAStoreEvent event : events)
            if (!step(event, false)) failed.push_back(event);
        // db_ is read afresh because a step that met damage may have replaced or closed it.
        if (db_ && db_->isOpen()) db_->executeUpdate("END TRANSACTION");
        if (!failed.empty()) {
            if (SqlDatabase* db = getDB()) db->executeUpdate("BEGIN TRANSACTION");
            for (PXOQSAStoreEvent& event : failed) step(event, true);
            if (db_ && db_->isOpen()) db_->executeUpdate("END TRANSACTION");
        }
    }
    // One count after the whole batch replaces keeping track of what each step changed.
    recount();
}

void PXOQSAStore::updateEvents(std::vector<PXOQSAStoreEvent> events, std::uint32_t status) {
    queue_->async([this, events = std::move(events), status] {
        runBatch(events, [this, status](PXOQSAStoreEvent& event, bool) {
            return execute("update events set status = ? where event_id = ?", {status, event.eventId});
        });
    });
}

void PXOQSAStore::updateSendFailedEvents(std::vector<PXOQSAStoreEvent> events, bool raise) {
    queue_->async([this, events = std::move(events), raise] {
        runBatch(events, [this, raise](PXOQSAStoreEvent& event, bool secondPass) {
            // The retry of a failed statement applies the same count: one
            // failed send raises it once.
            if (!secondPass && raise) ++event.sendCount;
            PXOQSALog::debug("This event has tried " + std::to_string(event.sendCount) + " times");
            // With a limit of 3, a row at 1 goes back to waiting with 2, while a row at 2 reaches
            // 3 and is deleted. A refusal by a busy socket does not raise the count, so it uses up
            // no try.
            if (event.sendCount < PXOQSAConfig::getInstance().maxSendRetryCount())
                return execute("update events set status=?,send_count=? where event_id = ?",
                               {kStatusWaiting, event.sendCount, event.eventId});
            return execute("delete from events where event_id = ?", {event.eventId});
        });
    });
}

void PXOQSAStore::deleteEvents(std::vector<PXOQSAStoreEvent> events, std::function<void()> completion) {
    queue_->async([this, events = std::move(events), completion = std::move(completion)] {
        runBatch(events, [this](PXOQSAStoreEvent& event, bool) {
            return execute("delete from events where event_id = ?", {event.eventId});
        });
        // Runs after runBatch has recounted, so the completion sees the number of rows still
        // waiting.
        if (completion) completion();
    });
}

void PXOQSAStore::storeUser(const PXOQSAUser& user) {
    queue_->async([this, user] {
        // This changes an existing row only; for an unknown uid it matches nothing. The row itself
        // is created by loadUser.
        execute("update user set user_type=?, app_ver=?, ts=? where uid=?",
                {user.userType, user.appVer.value_or(""), user.tagTime, user.uid.value_or("")});
    });
}

// Waits for the store's queue, so changes posted earlier by storeUser are seen. The lambda may
// hold a reference to the local user because the call does not return before it has run.
PXOQSAUser PXOQSAStore::loadUser() {
    PXOQSAUser user;
    auto load = [this, &user] {
        {
            std::lock_guard<std::recursive_mutex> lock(dbMutex_);
            if (!getDB()) return;
        }
        std::vector<std::vector<std::string>> rows;
        {
            std::lock_guard<std::recursive_mutex> lock(dbMutex_);
            SqlDatabase* db = getDB();
            auto results = db ? db->executeQuery("select uid,user_type,app_ver,ts from user") : nullptr;
            // A failed read returns the default user and must not pass for an empty table, which
            // would lead to the insert below.
            if (!results) return;
            while (results->next()) {
                if (results->columnCount() < 4) continue;
                rows.push_back({results->stringForColumnIndex(0), results->stringForColumnIndex(1),
                                results->stringForColumnIndex(2), results->stringForColumnIndex(3)});
            }
            // The rows are copied and the result set closed before the insert, so no read is open
            // on the table while it is written.
            results->close();
        }
        // First use: the device id becomes the uid, and the row is written so that later loads
        // return the same user.
        if (rows.empty()) {
            const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
            user.uid = env.deviceid;
            user.userType = 0;
            user.appVer = env.app_version;
            user.tagTime = static_cast<std::uint32_t>(static_cast<std::uint64_t>(RunLoop::main().now()));
            execute("insert into user values(?, ?, ?, ?)", {*user.uid, 0, *user.appVer, user.tagTime});
        } else if (rows.size() == 1) {
            user.uid = rows[0][0];
            // A number that cannot be read is a missing one: the next day's check sets it again.
            user.userType = str::wholeNumber<std::int32_t>(rows[0][1]).value_or(0);
            user.appVer = rows[0][2];
            user.tagTime = str::wholeNumber<std::uint32_t>(rows[0][3]).value_or(0);
        }
    };
    // On the store's own queue the work runs directly, since waiting there for a serial queue to
    // reach a new task would never end.
    if (queue_->isCurrent()) load();
    else queue_->sync(load);
    return user;
}

void PXOQSAStore::storeConfig(const PXOQSADataConfig& config) {
    queue_->async([this, config] {
        // The type is the table's primary key, so a newer configuration replaces the row of its
        // type and no second one appears.
        if (!execute("replace into config(type, content, md5sum, version) values(?, ?, ?, ?)",
                     {config.type, config.content, config.md5, config.version}))
            PXOQSALog::debug("Failed to exec satement to insert configs.");
    });
}

// Reads on the caller's thread, so a storeConfig still in the queue is not seen. The rows are
// complete and the lock is released before the first callback, which may therefore use the store
// itself.
void PXOQSAStore::loadConfig(const std::function<void(const PXOQSADataConfig&)>& callback) {
    const auto rows = query("select type, content, md5sum, version from config;", {}, 4);
    for (const auto& row : rows) {
        const auto type = str::wholeNumber<std::uint32_t>(row[0]);
        const auto version = str::wholeNumber<std::uint32_t>(row[3]);
        if (!type || !version) continue;  // unreadable: as if never stored
        PXOQSADataConfig config;
        config.type = *type;
        config.content = row[1];
        config.md5 = row[2];
        config.version = *version;
        callback(config);
    }
}

std::string PXOQSAStore::getQsaOpenUDID() {
    // Also reads without going through the queue; the result is empty until loadUser has written a
    // row.
    const auto rows = query("select uid from user limit 1", {}, 1);
    return rows.empty() ? std::string() : rows[0][0];
}

void PXOQSAStore::drainForTesting() {
    // The empty task returns once the tasks posted before it are done; work that those tasks post
    // in turn may still be waiting.
    if (!queue_->isCurrent()) queue_->sync([] {});
}

void PXOQSAStore::resetForTesting() {
    // Draining has to come before the lock: queued tasks need dbMutex_, and holding it while
    // waiting for them would block both sides.
    drainForTesting();
    std::lock_guard<std::recursive_mutex> lock(dbMutex_);
    closeDB();
    numStoredEvents_ = 0;
    std::lock_guard<std::mutex> sending(cacheEventLock_);
    isSendingCacheEvent_ = false;
}
