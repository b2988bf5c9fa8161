#include "support/servers/OnDemandTaskQueue.h"

#include <exception>
#include <utility>

namespace testsupport {
namespace {
thread_local bool onDemandQueueRefusing = false;

void joinAll(std::vector<std::thread>& threads) {
    for (auto& thread : threads)
        if (thread.joinable()) thread.join();
}
}  // namespace

OnDemandTaskQueue::OnDemandTaskQueue(const ServerLimits& limits, ThreadStart start, MakeRoom makeRoom,
                                     std::function<void()> onIdle)
    : limits_(limits), start_(std::move(start)), makeRoom_(std::move(makeRoom)), onIdle_(std::move(onIdle)) {
    if (!start_) start_ = [](std::function<void()> body) { return std::thread(std::move(body)); };
}

OnDemandTaskQueue::~OnDemandTaskQueue() { shutdown(); }

bool OnDemandTaskQueue::refusing() { return onDemandQueueRefusing; }

void OnDemandTaskQueue::enqueue(std::function<void()> fn) {
    std::vector<std::thread> ended;
    bool accepted = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended.swap(ended_);
        // Jobs already waiting have a claim on the idle workers.
        if (idle_ > jobs_.size()) {
            accepted = true;
            ready_.notify_one();
        } else if (workers_.size() < limits_.maxWorkers) {
            accepted = startWorker();
        } else if (jobs_.size() < limits_.maxWaiting) {
            accepted = true;
        } else if (makeRoom_ && makeRoom_()) {
            // First, for the worker that frees: behind the waiting jobs it
            // would wait out as many stalls as there are workers.
            jobs_.push_front(std::move(fn));
            fn = nullptr;
            accepted = true;
        }
        if (accepted && fn) jobs_.push_back(std::move(fn));
    }
    if (!accepted) refuse(fn);
    joinAll(ended);
}

bool OnDemandTaskQueue::startWorker() {
    const std::uint64_t id = nextWorker_++;
    try {
        // The worker waits for the mutex held here, so it is listed before it looks.
        workers_.emplace(id, start_([this, id] { work(id); }));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void OnDemandTaskQueue::refuse(std::function<void()>& fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++refused_;
    }
    onDemandQueueRefusing = true;
    fn();
    onDemandQueueRefusing = false;
}

void OnDemandTaskQueue::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shuttingDown_ = true;
        workers.swap(ended_);
        for (auto& [id, worker] : workers_) workers.push_back(std::move(worker));
        workers_.clear();
    }
    ready_.notify_all();
    joinAll(workers);
}

void OnDemandTaskQueue::on_idle() {
    if (onIdle_) onIdle_();
}

std::size_t OnDemandTaskQueue::workerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return workers_.size();
}

std::size_t OnDemandTaskQueue::idleCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return idle_;
}

std::size_t OnDemandTaskQueue::refusedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

void OnDemandTaskQueue::work(std::uint64_t id) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        const bool woken =
            ready_.wait_for(lock, limits_.workerIdle, [this] { return !jobs_.empty() || shuttingDown_; });
        --idle_;
        if (!woken) {
            // Idle too long: this thread ends. Shutdown joins a worker it already took.
            const auto self = workers_.find(id);
            if (self != workers_.end()) {
                ended_.push_back(std::move(self->second));
                workers_.erase(self);
            }
            return;
        }
        // As the library's pool: the jobs queued before shutdown still run.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

}  // namespace testsupport
