#pragma once
// Dispatch queues: the main queue (the main run loop), one global concurrent
// queue (a small thread pool) and serial queues (each on its own thread).
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<DispatchQueue> main();
    static std::shared_ptr<DispatchQueue> global();
    static std::shared_ptr<DispatchQueue> createSerial(std::string label);
    // Waits, at most `seconds` of real time, until the global queue holds no
    // block and runs none; false when it did not get there. A process calls it
    // before it exits, so that no worker meets objects that static
    // destruction has torn down.
    static bool waitForGlobalQueueIdle(double seconds);

    virtual ~DispatchQueue() = default;

    // Runs the block later on this queue.
    virtual void async(Block block) = 0;
    // Runs the block on this queue and waits for it. On the main queue from
    // the main thread, and on the global queue from anywhere, it runs inline.
    // A serial queue refuses a sync call from its own thread (it would wait on
    // itself forever): that throws std::logic_error, a programming error.
    virtual void sync(const Block& block) = 0;
    // True when the calling thread is running this queue's work.
    virtual bool isCurrent() const = 0;

    // Runs the block on this queue `delay` seconds from now, timed by the
    // main run loop's clock (so tests move it with the virtual clock).
    void after(double delay, Block block);

    const std::string& label() const { return label_; }

protected:
    explicit DispatchQueue(std::string label) : label_(std::move(label)) {}

private:
    std::string label_;
};

// dispatch_once: runs the block exactly once per flag, whatever the thread.
using DispatchOnceFlag = std::once_flag;
inline void dispatchOnce(DispatchOnceFlag& flag, const std::function<void()>& block) {
    std::call_once(flag, block);
}
