#include "core/DispatchQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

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

// Starts queues' threads on behalf of the main thread, which then never waits
// in pthread_create: a thread start takes the dynamic loader's lock, and a
// library being loaded on another thread (libcurl's tree on the transfer
// thread) holds that lock for its whole load. One thread per process, started
// with the first queue; a forked child starts its own.
class QueueThreadStarter {
public:
    static QueueThreadStarter& shared() {
        static auto* starter = [] {
            auto* made = new QueueThreadStarter;  // never destroyed: its thread runs to the end
            ::pthread_atfork([] { shared().mutex_.lock(); }, [] { shared().mutex_.unlock(); },
                             [] { shared().forgetAfterFork(); });
            return made;
        }();
        return *starter;
    }

    // Started with the first queue, before the launch loads libraries on
    // other threads, so that its own start does not wait either.
    void ensureRunning() {
        std::lock_guard<std::mutex> lock(mutex_);
        startLocked();
    }

    void post(std::function<void()> start) {
        std::lock_guard<std::mutex> lock(mutex_);
        startLocked();
        pending_.push_back(std::move(start));
        ready_.notify_one();
    }

private:
    void startLocked() {
        if (running_) return;
        std::thread([this] { run(); }).detach();
        running_ = true;
    }

    void run() {
        threadname::setCurrent("queue.starter");
        for (;;) {
            std::function<void()> start;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [&] { return !pending_.empty(); });
                start = std::move(pending_.front());
                pending_.pop_front();
            }
            start();
        }
    }

    // In a forked child (the lock held across the fork by this thread): the
    // parent's starter thread does not exist there, nor do the queues whose
    // threads it still had to start.
    void forgetAfterFork() {
        new (&mutex_) std::mutex;
        new (&ready_) std::condition_variable;
        pending_.clear();
        running_ = false;
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> pending_;
    bool running_ = false;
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
        : DispatchQueue(std::move(label)), state_(std::make_shared<State>()), maxThreads_(maxThreads) {
        QueueThreadStarter::shared().ensureRunning();
    }
    ~ThreadQueue() override {
        {
            std::unique_lock<std::mutex> lock(state_->mutex);
            state_->stopping = true;
            // A thread still to be started by the starter joins workers_ first.
            state_->started.wait(lock, [&] { return state_->pendingStarts == 0; });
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
            const std::size_t idle = state_->threads - static_cast<unsigned>(state_->running);
            if (state_->blocks.size() > idle && state_->threads < maxThreads_) {
                ++state_->threads;
                needsThread = true;
            }
        }
        if (!needsThread) {
            state_->ready.notify_one();
        } else if (RunLoop::main().isMainThread()) {
            {
                std::lock_guard<std::mutex> lock(state_->mutex);
                ++state_->pendingStarts;
            }
            // The queue waits in its destructor for this start: `this` lives
            // until the count drops; what follows uses the shared state only.
            QueueThreadStarter::shared().post([this, state = state_] {
                startWorker();
                {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    --state->pendingStarts;
                }
                state->started.notify_all();
            });
        } else {
            startWorker();
        }
    }
    bool isCurrent() const override { return tCurrentQueue == this; }

    bool waitUntilIdle(double seconds) {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return state_->blocks.empty() && state_->running == 0 && !state_->held; });
    }

protected:
    // Runs the block on the calling thread when nothing is queued or running,
    // holding the queue meanwhile (blocks queued in the meantime wait for it),
    // as dispatch_sync does: no thread of the queue is needed for it.
    bool runHereWhenIdle(const Block& block) {
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (!state_->blocks.empty() || state_->running > 0 || state_->held) return false;
            state_->held = true;
        }
        struct Release {
            State& state;
            ~Release() {
                {
                    std::lock_guard<std::mutex> lock(state.mutex);
                    state.held = false;
                    if (state.blocks.empty() && state.running == 0) state.idle.notify_all();
                }
                state.ready.notify_all();
            }
        } release{*state_};
        CurrentQueueScope scope(this);
        block();
        return true;
    }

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
        std::condition_variable started;  // a start by the starter ended
        std::deque<Block> blocks;
        int running = 0;
        unsigned threads = 0;       // threads started or asked for so far
        unsigned pendingStarts = 0;  // asked of the starter, not yet started
        bool held = false;           // a sync runs on its caller's thread
        bool stopping = false;
    };

    void startWorker() {
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers_.emplace_back([state = state_, self = static_cast<const DispatchQueue*>(this), name = label()] {
            threadname::setCurrent(name);
            work(*state, self);
        });
    }

    static void work(State& state, const DispatchQueue* queue) {
        CurrentQueueScope scope(queue);
        for (;;) {
            Block block;
            {
                std::unique_lock<std::mutex> lock(state.mutex);
                state.ready.wait(lock, [&] {
                    return (!state.blocks.empty() && !state.held) || (state.stopping && state.blocks.empty());
                });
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
        if (!runHereWhenIdle(block)) syncThroughQueue(block);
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

void DispatchQueue::startThreadStarter() { QueueThreadStarter::shared().ensureRunning(); }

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
