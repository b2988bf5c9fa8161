#pragma once
// The task queue of the loopback HTTP servers (BoundedHttpServer): it starts
// a worker only when a connection arrives and every worker is busy, up to
// ServerLimits::maxWorkers, and a worker with nothing to do for
// ServerLimits::workerIdle ends. The library's default pool starts eight
// threads per server up front, and tests start servers by the dozen; a pool
// that only grows kept a thread for every connection of a burst for good.
// Beyond the workers, up to maxWaiting connections wait for one. When they
// are full the queue asks its room maker to give up a worker's connection (one
// that stalls) and puts the job first, for the worker that frees; a job that
// gets no room (or whose worker cannot be started) runs at once on the
// accepting thread with refusing() true, so that its connection is closed
// without being read: the accept loop goes on, and no exception leaves it.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "support/servers/ServerLimits.h"

namespace testsupport {

class OnDemandTaskQueue : public httplib::TaskQueue {
public:
    // Starts a thread running the body; throws (std::system_error) when the
    // system gives none. Tests pass one that fails.
    using ThreadStart = std::function<std::thread(std::function<void()>)>;
    // Called with the queue's mutex held, when a job finds no room: true
    // when a worker's job was told to end soon, making room.
    using MakeRoom = std::function<bool()>;

    explicit OnDemandTaskQueue(const ServerLimits& limits = ServerLimits::current(), ThreadStart start = {},
                               MakeRoom makeRoom = {}, std::function<void()> onIdle = {});
    ~OnDemandTaskQueue() override;
    OnDemandTaskQueue(const OnDemandTaskQueue&) = delete;
    OnDemandTaskQueue& operator=(const OnDemandTaskQueue&) = delete;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;
    // The accepting thread between connections, when the server sets an idle interval.
    void on_idle() override;

    // Workers running, those of them waiting for a job, and jobs refused.
    std::size_t workerCount() const;
    std::size_t idleCount() const;
    std::size_t refusedCount() const;

    // True on a thread while it runs a job the queue refused.
    static bool refusing();

private:
    void work(std::uint64_t id);
    // Under the mutex; false when the system gives no thread.
    bool startWorker();
    void refuse(std::function<void()>& fn);

    const ServerLimits limits_;
    ThreadStart start_;
    const MakeRoom makeRoom_;
    const std::function<void()> onIdle_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::map<std::uint64_t, std::thread> workers_;
    // Workers that ended while idle; joined by the next enqueue or shutdown.
    std::vector<std::thread> ended_;
    std::uint64_t nextWorker_ = 0;
    std::size_t idle_ = 0;
    std::size_t refused_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace testsupport
