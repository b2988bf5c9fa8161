#include "core/DispatchQueue.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/BackgroundWork.h"
#include "core/RunLoop.h"
#include "core/ThreadName.h"

namespace {

thread_local const DispatchQueue* tCurrentQueue = nullptr;

class CurrentQueueScope {
public:
    explicit CurrentQueueScope(const DispatchQueue* queue) : previous_(tCurrentQueue) { tCurrentQueue = queue; }
    ~CurrentQueueScope() { tCurrentQueue = previous_; }

private:
    const DispatchQueue* previous_;
};

// Hands the block to `post` and waits until it ran; what it throws is thrown
// to the caller.
void runAndWait(const DispatchQueue::Block& block, const std::function<void(DispatchQueue::Block)>& post) {
    std::promise<void> done;
    auto finished = done.get_future();
    post([&] {
        try {
            block();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue("main") {}
    void async(Block block) override { RunLoop::main().post(std::move(block)); }
    void sync(const Block& block) override {
        if (RunLoop::main().isMainThread()) {
            block();
            return;
        }
        runAndWait(block, [](Block wrapped) { RunLoop::main().post(std::move(wrapped)); });
    }
    bool isCurrent() const override { return RunLoop::main().isMainThread(); }
};

// One pool of threads works for the global queue and every serial queue, as
// the system's queues share one pool: a thread that ran one queue's block
// runs the next queue's, and a start that makes many queues starts only as
// many threads as blocks run at once (each thread costs a stack, a clone and,
// once it allocates, a malloc arena of its own). A thread starts when a block
// that may run finds every started thread busy. The global queue runs at most
// `globalWidth` blocks at once; a serial queue's turn always gets a thread, so
// a block may wait for another queue's block as it could when each serial
// queue had its own thread. Threads stay for the life of the process.
struct DispatchSerialState {
    std::mutex mutex;
    std::condition_variable drained;
    std::deque<DispatchQueue::Block> blocks;
    bool scheduled = false;  // a turn is queued in the pool or running
    const DispatchQueue* queue = nullptr;
    std::string label;
};

class DispatchPool {
public:
    explicit DispatchPool(unsigned globalWidth) : globalWidth_(globalWidth) {}

    // The pool of this process: a child made by fork() has none of its
    // parent's threads, so it starts a pool of its own (the parent's stays
    // untouched: its locks may have been held at the fork).
    static DispatchPool& shared() {
        DispatchPool* pool = gDispatchPool.load();
        if (pool) return *pool;
        std::lock_guard<std::mutex> lock(gDispatchPoolMutex());
        pool = gDispatchPool.load();
        if (!pool) {
            [[maybe_unused]] static const int forgottenAtFork =
                ::pthread_atfork(nullptr, nullptr, [] { gDispatchPool = nullptr; });
            pool = new DispatchPool(std::max(2u, std::min(8u, std::thread::hardware_concurrency())));
            gDispatchPool = pool;
        }
        return *pool;
    }

    void runGlobal(DispatchQueue::Block block) {
        std::unique_lock<std::mutex> lock(mutex_);
        globalBlocks_.push_back(std::move(block));
        wakeOrStart(lock);
    }

    void runTurn(std::shared_ptr<DispatchSerialState> serial) {
        std::unique_lock<std::mutex> lock(mutex_);
        turns_.push_back(std::move(serial));
        wakeOrStart(lock);
    }

    bool waitUntilGlobalIdle(double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        return globalIdle_.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return globalBlocks_.empty() && globalRunning_ == 0; });
    }

    static const DispatchQueue* globalQueue;

private:
    static inline std::atomic<DispatchPool*> gDispatchPool{nullptr};
    static std::mutex& gDispatchPoolMutex() {
        static std::mutex mutex;
        return mutex;
    }

    std::size_t runnable() const {
        return turns_.size() + std::min<std::size_t>(globalBlocks_.size(), globalWidth_ - globalRunning_);
    }

    // A thread that was signalled but has not woken yet still counts as
    // waiting: it takes one of the blocks.
    void wakeOrStart(std::unique_lock<std::mutex>& lock) {
        if (runnable() <= waiting_) {
            lock.unlock();
            ready_.notify_one();
            return;
        }
        ++waiting_;
        lock.unlock();
        try {
            std::thread([this] { work(); }).detach();
        } catch (...) {
            // No thread after all: the count must not promise one.
            std::lock_guard<std::mutex> relock(mutex_);
            --waiting_;
            throw;
        }
    }

    void work() {
        std::string namedAs;  // renamed only when the queue's label differs
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ready_.wait(lock, [&] { return runnable() > 0; });
            --waiting_;
            if (!turns_.empty()) {
                auto serial = std::move(turns_.front());
                turns_.pop_front();
                lock.unlock();
                if (namedAs != serial->label) {
                    namedAs = serial->label;
                    threadname::setCurrent(namedAs);
                }
                drain(*serial);
                serial.reset();
            } else {
                DispatchQueue::Block block = std::move(globalBlocks_.front());
                globalBlocks_.pop_front();
                ++globalRunning_;
                lock.unlock();
                if (namedAs != "global") {
                    namedAs = "global";
                    threadname::setCurrent(namedAs);
                }
                {
                    CurrentQueueScope scope(globalQueue);
                    block();
                    block = nullptr;  // what the block holds goes before the queue counts as idle
                }
                {
                    std::lock_guard<std::mutex> idleLock(mutex_);
                    if (--globalRunning_ == 0 && globalBlocks_.empty()) globalIdle_.notify_all();
                }
                BackgroundWork::idle();
            }
            lock.lock();
            ++waiting_;
        }
    }

    // Runs the serial queue's blocks in order until it has none.
    static void drain(DispatchSerialState& serial) {
        CurrentQueueScope scope(serial.queue);
        for (;;) {
            DispatchQueue::Block block;
            {
                std::lock_guard<std::mutex> lock(serial.mutex);
                if (serial.blocks.empty()) {
                    serial.scheduled = false;
                    serial.drained.notify_all();
                    return;
                }
                block = std::move(serial.blocks.front());
                serial.blocks.pop_front();
            }
            block();
            block = nullptr;
            BackgroundWork::idle();
        }
    }

    const unsigned globalWidth_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable globalIdle_;
    std::deque<std::shared_ptr<DispatchSerialState>> turns_;
    std::deque<DispatchQueue::Block> globalBlocks_;
    unsigned globalRunning_ = 0;
    std::size_t waiting_ = 0;  // threads started and running nothing
};

const DispatchQueue* DispatchPool::globalQueue = nullptr;

class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue() : DispatchQueue("global") { DispatchPool::globalQueue = this; }
    void async(Block block) override {
        // Busy from here until the block ran and released what it holds.
        BackgroundWork::busy();
        DispatchPool::shared().runGlobal(std::move(block));
    }
    void sync(const Block& block) override { block(); }
    bool isCurrent() const override { return tCurrentQueue == this; }
    bool waitUntilIdle(double seconds) { return DispatchPool::shared().waitUntilGlobalIdle(seconds); }
};

// Blocks one at a time, in order, each on whichever pool thread runs the
// queue's turn.
class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label) : DispatchQueue(label), state_(std::make_shared<DispatchSerialState>()) {
        state_->queue = this;
        state_->label = std::move(label);
    }
    // Waits until the blocks handed in have run; released by one of its own
    // blocks, it leaves the rest to its turn.
    ~SerialQueue() override {
        if (isCurrent()) return;
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->drained.wait(lock, [&] { return !state_->scheduled; });
    }
    void async(Block block) override {
        BackgroundWork::busy();
        bool schedule = false;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->blocks.push_back(std::move(block));
            schedule = !state_->scheduled;
            state_->scheduled = true;
        }
        if (schedule) DispatchPool::shared().runTurn(state_);
    }
    void sync(const Block& block) override {
        if (isCurrent()) throw std::logic_error("sync on serial queue '" + label() + "' from its own thread");
        runAndWait(block, [this](Block wrapped) { async(std::move(wrapped)); });
    }
    bool isCurrent() const override { return tCurrentQueue == this; }

private:
    std::shared_ptr<DispatchSerialState> state_;
};

std::atomic<GlobalQueue*> gGlobalQueueCreated{nullptr};

}  // namespace

// The main and global queues live until the process ends and are never
// destroyed: a worker still finishing a block (an HTTP reply, say) while the
// process exits may hand its result to the main queue, and must not meet a
// queue that static destruction has already torn down.
std::shared_ptr<DispatchQueue> DispatchQueue::main() {
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global() {
    static auto* queue = [] {
        auto* created = new std::shared_ptr<DispatchQueue>(std::make_shared<GlobalQueue>());
        gGlobalQueueCreated = static_cast<GlobalQueue*>(created->get());
        return created;
    }();
    return *queue;
}

bool DispatchQueue::waitForGlobalQueueIdle(double seconds) {
    // Never creates the queue: a process that forks later (the simulator's
    // relaunch) must not hand its child a queue whose threads stayed behind.
    auto* queue = gGlobalQueueCreated.load();
    return !queue || queue->waitUntilIdle(seconds);
}

std::shared_ptr<DispatchQueue> DispatchQueue::createSerial(std::string label) {
    return std::make_shared<SerialQueue>(std::move(label));
}

void DispatchQueue::after(double delay, Block block) {
    auto self = shared_from_this();
    RunLoop::main().postAfter(delay, [self, block = std::move(block)]() mutable {
        if (self == DispatchQueue::main()) {
            block();
        } else {
            self->async(std::move(block));
        }
    });
}
