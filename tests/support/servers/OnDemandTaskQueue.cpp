#include "support/servers/OnDemandTaskQueue.h"

#include <utility>

namespace testsupport {

OnDemandTaskQueue::~OnDemandTaskQueue() { shutdown(); }

void OnDemandTaskQueue::install(httplib::Server& server) {
    server.new_task_queue = [] { return new OnDemandTaskQueue; };
}

void OnDemandTaskQueue::enqueue(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(fn));
    // Jobs already waiting have a claim on the idle workers.
    if (idle_ < jobs_.size()) {
        workers_.emplace_back([this] { work(); });
    } else {
        ready_.notify_one();
    }
}

void OnDemandTaskQueue::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shuttingDown_ = true;
        workers.swap(workers_);
    }
    ready_.notify_all();
    for (auto& worker : workers) worker.join();
}

std::size_t OnDemandTaskQueue::workerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return workers_.size();
}

std::size_t OnDemandTaskQueue::idleCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return idle_;
}

void OnDemandTaskQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        ready_.wait(lock, [this] { return !jobs_.empty() || shuttingDown_; });
        --idle_;
        // As the library's pool: the jobs queued before shutdown still run.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace testsupport
