#pragma once
// Downloads to files: every task fetches one http(s) URL into a file whose
// path the destination block picks from the reply's (final) URL, written
// whole or not at all. Replies larger than maximumBytes fail. The manager
// lists its running tasks, so a caller can see whether a URL already loads.
// Completions run on the main queue.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/http/NSURLRequest.h"

class HTTPOperationQueue;
class NSError;
class URLDownloadTask;

class URLDownloadManager : public NSObject {
public:
    // The reply's URL text in; the path to write the file to out.
    using Destination = std::function<std::string(const std::string& responseURL)>;
    // The file's path (empty on failure) and the error (null on success).
    using Completion = std::function<void(const std::string& filePath, const Ref<NSError>& error)>;

    static constexpr std::size_t kDefaultMaximumBytes = 16 * 1024 * 1024;

    explicit URLDownloadManager(std::size_t maximumBytes = kDefaultMaximumBytes);

    // Suspended until resume(). A URL other than http(s) fails on resume
    // with NSURLErrorUnsupportedURL and reaches no server.
    Ref<URLDownloadTask> downloadTaskWithRequest(const NSURLRequest& request, Destination destination,
                                                 Completion completion);
    // Tasks resumed and not yet completed, in the order they started.
    std::vector<Ref<URLDownloadTask>> downloadTasks() const;
    void invalidateAndCancel();

private:
    void taskEnded(const Ref<URLDownloadTask>& task);

    std::shared_ptr<HTTPOperationQueue> queue_;
    std::vector<Ref<URLDownloadTask>> running_;
};
