#pragma once
// A task queue for the loopback HTTP servers that starts a worker only when a
// connection arrives and every worker is busy. The library's default pool
// starts eight threads per server up front, and tests start servers by the
// dozen: most of those threads never ran a request, yet each cost a thread
// start and a stack. Workers stay until shutdown, so a server that answers
// one request at a time keeps one worker; a held reply never blocks others.
//
//     server.new_task_queue = [] { return new testsupport::OnDemandTaskQueue; };
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class OnDemandTaskQueue : public httplib::TaskQueue {
public:
    OnDemandTaskQueue() = default;
    ~OnDemandTaskQueue() override;
    OnDemandTaskQueue(const OnDemandTaskQueue&) = delete;
    OnDemandTaskQueue& operator=(const OnDemandTaskQueue&) = delete;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    // Workers running, and those of them waiting for a job (for tests of the queue).
    std::size_t workerCount() const;
    std::size_t idleCount() const;

    // Gives a server this queue instead of the library's fixed pool.
    static void install(httplib::Server& server);

private:
    void work();

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace testsupport
