#pragma once
// Reports changes of one folder's content (entries made, removed, renamed,
// written) through inotify. A thread of its own waits on the kernel; the
// handler runs on the main queue, once for every burst of changes that
// arrived before it ran.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "core/NSObject.h"

class FolderWatcher : public NSObject {
public:
    using Handler = std::function<void(FolderWatcher& watcher)>;

    FolderWatcher(std::string path, Handler handler);
    ~FolderWatcher() override;

    // False when the folder cannot be watched (missing, not a folder, no
    // inotify); nothing is reported then.
    bool start();
    void stop();
    bool isWatching() const { return watching_; }
    const std::string& path() const { return path_; }

private:
    void waitForChanges(const Weak<FolderWatcher>& weakSelf);
    void deliver();

    std::string path_;
    Handler handler_;
    int inotifyFd_ = -1;
    int wakeFd_ = -1;
    bool watching_ = false;
    std::atomic<bool> deliveryPosted_{false};
    std::thread thread_;
};
