#pragma once
// The analytics event store: one SQLite file in the caches folder with the
// events waiting to be sent, the user record and the two remote
// configuration records. Asynchronous operations run one at a time on the
// "StatStore" queue; every statement runs under one process-wide lock with
// its values bound, never written into the SQL.
//
// A database file SQLite finds damaged is moved aside (kept beside it with
// the suffix ".damaged") and an empty one takes its place.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/PXOQSADataConfig.h"
#include "analytics/PXOQSASendBatch.h"
#include "analytics/PXOQSAStoreEvent.h"
#include "analytics/PXOQSAUser.h"
#include "core/NSObject.h"

class DispatchQueue;
class SqlDatabase;

class PXOQSAStore {
public:
    static constexpr std::uint32_t kStatusWaiting = 1;
    static constexpr std::uint32_t kStatusSending = 2;
    static constexpr const char* kDbVersionKey = "QSA_SDK_DB_VER";

    static PXOQSAStore& getInstance();

    void launch();
    // Stores the event's JSON (refused when too long, error events aside);
    // the completion runs in every case, on the store's queue.
    void storeEvent(std::shared_ptr<PXOQSAEvent> event, bool hasTrySent, std::function<void()> completion);
    // n < 0: batch after batch until none is left; 0: one batch; n > 0: up
    // to n events.
    void sendCachedEvents(std::int32_t n);
    std::uint32_t storedEventCount() const { return numStoredEvents_; }
    void loadCachedEvents(std::vector<PXOQSAStoreEvent>& events);
    void updateEvents(std::vector<PXOQSAStoreEvent> events, std::uint32_t status);
    void updateSendFailedEvents(std::vector<PXOQSAStoreEvent> events, bool raise);
    void deleteEvents(std::vector<PXOQSAStoreEvent> events, std::function<void()> completion);
    void storeUser(const PXOQSAUser& user);
    PXOQSAUser loadUser();
    void storeConfig(const PXOQSADataConfig& config);
    void loadConfig(const std::function<void(const PXOQSADataConfig&)>& callback);
    std::string getQsaOpenUDID();
    std::uint32_t getStoredEventsNum();
    bool isSendingCacheEvent() const;
    void close();

    static std::string getDbPath();
    std::shared_ptr<DispatchQueue> queue() const { return queue_; }

    // Waits for the queue, closes the file and forgets every count (tests).
    void resetForTesting();
    // Runs on the store's queue and waits for it (tests: let queued work end).
    void drainForTesting();

private:
    PXOQSAStore();
    // Under dbMutex_.
    SqlDatabase* getDB();
    void initDB();
    void closeDB();
    bool execute(const std::string& sql, std::initializer_list<Value> args);
    // Rows of the full width only; a row whose first column is NULL is dropped.
    std::vector<std::vector<std::string>> query(const std::string& sql, std::initializer_list<Value> args,
                                                int width);
    void checkDamaged();
    void moveDamagedAside();
    void runBatch(const std::vector<PXOQSAStoreEvent>& events,
                  const std::function<bool(PXOQSAStoreEvent&, bool secondPass)>& step);
    void recount();
    void finishSending();

    std::shared_ptr<DispatchQueue> queue_;
    mutable std::recursive_mutex dbMutex_;
    Ref<SqlDatabase> db_;
    bool triedOpen_ = false;
    std::atomic<std::uint32_t> numStoredEvents_{0};
    mutable std::mutex cacheEventLock_;
    bool isSendingCacheEvent_ = false;
};
