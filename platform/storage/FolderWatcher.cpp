/*
 * start() opens an inotify descriptor and an eventfd and launches a thread that polls both;
 * changes travel from there to deliver() on the main queue, which calls the handler. stop() wakes
 * the thread through the eventfd and joins it. The two sides share deliveryPosted_, which is
 * atomic, while watching_ is a plain flag that the waiting thread does not read.
 */
#include "storage/FolderWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>

#include "core/DispatchQueue.h"

namespace {
constexpr std::uint32_t kFolderWatchEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
}

FolderWatcher::FolderWatcher(std::string path, Handler handler)
    : path_(std::move(path)), handler_(std::move(handler)) {}

FolderWatcher::~FolderWatcher() { stop(); }

bool FolderWatcher::start() {
    if (watching_) return true;
    inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ < 0) return false;
    if (inotify_add_watch(inotifyFd_, path_.c_str(), kFolderWatchEvents | IN_ONLYDIR) < 0) {
        ::close(inotifyFd_);
        inotifyFd_ = -1;
        return false;
    }
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        ::close(inotifyFd_);
        inotifyFd_ = -1;
        return false;
    }
    watching_ = true;
    // Taken here, on the owner's thread: the waiting thread must never make
    // a strong reference from `this` while the owner lets go.
    thread_ = std::thread([this, weakSelf = weakSelf<FolderWatcher>()] { waitForChanges(weakSelf); });
    return true;
}

void FolderWatcher::stop() {
    if (!watching_) return;
    // Cleared first, so a delivery already posted finds it false and skips the handler.
    watching_ = false;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
    // The thread still polls both descriptors until it ends, so they are closed after the join.
    if (thread_.joinable()) thread_.join();
    ::close(inotifyFd_);
    ::close(wakeFd_);
    inotifyFd_ = wakeFd_ = -1;
}

void FolderWatcher::waitForChanges(const Weak<FolderWatcher>& weakSelf) {
    std::array<char, 4096> events{};
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{inotifyFd_, POLLIN, 0}, pollfd{wakeFd_, POLLIN, 0}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Looked at before the folder's events, so changes that arrive together with a stop are
        // not reported.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        bool changed = false;
        while (::read(inotifyFd_, events.data(), events.size()) > 0) changed = true;
        // exchange returns the old value: of three bursts before the handler runs, the first posts
        // a block and the other two find true.
        if (changed && !deliveryPosted_.exchange(true)) {
            DispatchQueue::main()->async([weakSelf] {
                if (auto self = weakSelf.lock()) self->deliver();
            });
        }
    }
}

void FolderWatcher::deliver() {
    // Cleared before the handler runs, so a change made meanwhile posts a new delivery instead of
    // being lost.
    deliveryPosted_ = false;
    if (watching_ && handler_) handler_(*this);
}
