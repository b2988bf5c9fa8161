/*
 * Runs downloads from a suspended task to a file on disk. The manager stores a start closure in
 * the task; resume() runs it, which lists the task and queues an HTTP operation, and success,
 * failure and a refused URL all end in one finish closure that unlists the task and calls the
 * completion. The closures hold task and manager weakly, so the running list is what keeps a
 * started task alive when its caller drops it. Neither the list nor the task state has a lock.
 */
#include "network/http/URLDownloadManager.h"

#include <cctype>

#include "core/DispatchQueue.h"
#include "foundation/NSURL.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/NSURLError.h"
#include "network/http/URLDownloadTask.h"
#include "storage/NSFileManager.h"

namespace {
bool isWebDownloadURL(const std::string& text) {
    const auto url = NSURL::URLWithString(text);
    if (!url) return false;
    std::string scheme = url->scheme();
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (scheme == "http" || scheme == "https") && !url->host().empty();
}
}  // namespace

URLDownloadManager::URLDownloadManager(std::size_t maximumBytes) : queue_(HTTPOperationQueue::create("download")) {
    queue_->setMaximumResponseBodySize(maximumBytes);
}

Ref<URLDownloadTask> URLDownloadManager::downloadTaskWithRequest(const NSURLRequest& request, Destination destination,
                                                                 Completion completion) {
    auto task = New<URLDownloadTask>(request);
    Weak<URLDownloadManager> weakManager = weakSelf<URLDownloadManager>();
    Weak<URLDownloadTask> weakTask = task;
    auto finish = [weakManager, weakTask, completion](const std::string& path, const Ref<NSError>& error) {
        auto task = weakTask.lock();
        // Makes completion one-shot: a second report for the same task stops here.
        if (!task || task->state_ == URLDownloadTask::State::Completed) return;
        task->state_ = URLDownloadTask::State::Completed;
        // Unlisted before the completion runs, so the completion no longer sees this task in
        // downloadTasks().
        if (auto manager = weakManager.lock()) manager->taskEnded(task);
        if (completion) completion(path, error);
    };
    task->start_ = [weakManager, weakTask, request, destination, finish] {
        auto task = weakTask.lock();
        auto manager = weakManager.lock();
        if (!task || !manager) return;
        manager->running_.push_back(task);
        if (!isWebDownloadURL(request.URLString())) {
            auto error = makeURLError(NSURLErrorUnsupportedURL, "unsupported URL", request.URLString());
            // Deferred so that the completion does not run inside resume().
            DispatchQueue::main()->async([finish, error] { finish({}, error); });
            return;
        }
        auto success = [weakTask, destination, finish](const Ref<HTTPRequestOperation>& operation,
                                                       const Ref<NSObject>&) {
            const auto response = operation->response();
            const std::string responseURL = response ? response->URLString() : operation->request().URLString();
            if (auto task = weakTask.lock()) task->response_ = response;
            const std::string path = destination ? destination(responseURL) : std::string();
            Ref<NSError> error;
            // An empty path, also the result of a missing destination block, skips the write and
            // leaves error null, which the next test turns into "no destination".
            if (path.empty() ||
                !NSFileManager::defaultManager().writeAtomically(path, operation->responseData(), &error)) {
                if (!error) error = makeURLError(NSURLErrorCannotParseResponse, "no destination", responseURL);
                finish({}, error);
                return;
            }
            finish(path, nullptr);
        };
        auto failure = [weakTask, finish](const Ref<HTTPRequestOperation>& operation, const Ref<NSError>& error) {
            if (auto task = weakTask.lock(); task && operation) task->response_ = operation->response();
            finish({}, error);
        };
        auto operation = New<HTTPRequestOperation>(request);
        operation->setResponseSerializer(HTTPResponseSerializer::serializer());
        operation->setCompletionBlockWithSuccess(success, failure);
        // Set before queueing, so that cancel() has an operation to act on.
        task->operation_ = operation;
        manager->queue_->addOperation(operation);
    };
    return task;
}

std::vector<Ref<URLDownloadTask>> URLDownloadManager::downloadTasks() const { return running_; }

void URLDownloadManager::invalidateAndCancel() {
    // Walks a copy, since a cancelled task that finishes is erased from running_, which would
    // upset the loop.
    for (const auto& task : std::vector<Ref<URLDownloadTask>>(running_)) task->cancel();
}

void URLDownloadManager::taskEnded(const Ref<URLDownloadTask>& task) { std::erase(running_, task); }

void URLDownloadTask::resume() {
    if (state_ != State::Suspended) return;
    state_ = State::Running;
    // Moved to a local, so that a started task no longer holds the closure and what it captured.
    auto start = std::move(start_);
    if (start) start();
}

void URLDownloadTask::cancel() {
    if (state_ != State::Running) return;
    // The state stays Running until the operation reports back through finish; a refused URL has
    // no operation, so its own error still arrives.
    if (operation_) operation_->cancel();
}
