#include "core/DispatchQueue.h"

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

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue("main") {}
    void async(Block block) override { RunLoop::main().post(std::move(block)); }
    void sync(const Block& block) override {
        if (RunLoop::main().isMainThread()) {
            block();
            return;
        }
        std::promise<void> done;
        auto finished = done.get_future();
        RunLoop::main().post([&] {
            try {
                block();
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        });
        finished.get();
    }
    bool isCurrent() const override { return RunLoop::main().isMainThread(); }
};

// A queue of blocks worked off by up to `maxThreads` threads of its own. A
// thread starts only when a block finds every started one busy: a queue that
// is made but little used costs no threads (each costs a stack and, once it
// allocates, a malloc arena, at a start-up that makes many queues). The state
// lives apart from the queue object so that a queue released by one of its own
// blocks can let that thread finish instead of joining itself.
class ThreadQueue : public DispatchQueue {
public:
    ThreadQueue(std::string label, unsigned maxThreads)
        : DispatchQueue(std::move(label)), state_(std::make_shared<State>()), maxThreads_(maxThreads) {}
    ~ThreadQueue() override {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->stopping = true;
        }
        state_->ready.notify_all();
        std::lock_guard<std::mutex> lock(workersMutex_);
        for (auto& worker : workers_) {
            if (worker.get_id() == std::this_thread::get_id()) {
                worker.detach();
            } else {
                worker.join();
            }
        }
    }
    void async(Block block) override {
        // Busy from here until the block ran and released what it holds.
        BackgroundWork::busy();
        bool needsThread = false;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->blocks.push_back(std::move(block));
            // More blocks waiting than threads free to take them: one more
            // thread, while the queue has fewer than its maximum.
            const std::size_t idle = state_->started - static_cast<unsigned>(state_->running);
            if (state_->blocks.size() > idle && state_->started < maxThreads_) {
                ++state_->started;
                needsThread = true;
            }
        }
        if (needsThread) {
            std::lock_guard<std::mutex> lock(workersMutex_);
            workers_.emplace_back([state = state_, self = static_cast<const DispatchQueue*>(this), name = label()] {
                threadname::setCurrent(name);
                work(*state, self);
            });
        } else {
            state_->ready.notify_one();
        }
    }
    bool isCurrent() const override { return tCurrentQueue == this; }

    bool waitUntilIdle(double seconds) {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return state_->blocks.empty() && state_->running == 0; });
    }

protected:
    void syncThroughQueue(const Block& block) {
        std::promise<void> done;
        auto finished = done.get_future();
        async([&] {
            try {
                block();
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        });
        finished.get();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::condition_variable idle;
        std::deque<Block> blocks;
        int running = 0;
        unsigned started = 0;  // threads started so far
        bool stopping = false;
    };

    static void work(State& state, const DispatchQueue* queue) {
        CurrentQueueScope scope(queue);
        for (;;) {
            Block block;
            {
                std::unique_lock<std::mutex> lock(state.mutex);
                state.ready.wait(lock, [&] { return state.stopping || !state.blocks.empty(); });
                if (state.blocks.empty()) return;
                block = std::move(state.blocks.front());
                state.blocks.pop_front();
                ++state.running;
            }
            block();
            block = nullptr;  // what the block holds goes before the queue counts as idle
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                if (--state.running == 0 && state.blocks.empty()) state.idle.notify_all();
            }
            BackgroundWork::idle();
        }
    }

    std::shared_ptr<State> state_;
    const unsigned maxThreads_;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
};

class GlobalQueue final : public ThreadQueue {
public:
    GlobalQueue() : ThreadQueue("global", std::max(2u, std::min(8u, std::thread::hardware_concurrency()))) {}
    void sync(const Block& block) override { block(); }
};

class SerialQueue final : public ThreadQueue {
public:
    explicit SerialQueue(std::string label) : ThreadQueue(std::move(label), 1) {}
    void sync(const Block& block) override {
        if (isCurrent()) throw std::logic_error("sync on serial queue '" + label() + "' from its own thread");
        syncThroughQueue(block);
    }
};

std::atomic<ThreadQueue*> gGlobalQueueCreated{nullptr};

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
        gGlobalQueueCreated = static_cast<ThreadQueue*>(created->get());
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
