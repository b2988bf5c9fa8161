#pragma once
// Downloads images by URL on a transfer queue of its own. Requests for a URL
// that is already on its way share the one download. A download succeeds only
// with a 2xx status and data that is a known image format; otherwise its
// completions get an NSURLErrorDomain error (NSURLErrorBadServerResponse with
// "statusCode", NSURLErrorZeroByteResource, NSURLErrorCannotDecodeContentData).
// A cancelled request's completion is never called. A "file" URL (a picture
// of the app's own files) is read on a global queue and checked the same way
// (NSURLErrorFileDoesNotExist when it cannot be read), but only inside a
// folder the app allowed: picture URLs also come from outside content, which
// must not read the device's other files (NSURLErrorBadURL).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/cache/ImageCache.h"
#include "network/http/HTTPHeaders.h"
#include "network/http/HTTPOperationQueue.h"

class DispatchQueue;
class NSError;

class ImageDownloader {
public:
    using Completion = std::function<void(ImageData data, const Ref<NSError>& error)>;
    using Token = std::uint64_t;
    static constexpr double kDefaultTimeout = 15.0;

    static ImageDownloader& shared();
    ImageDownloader();
    ~ImageDownloader();

    // `completion` runs on `queue` (the main queue when null).
    Token downloadImage(const std::string& url, Completion completion,
                        std::shared_ptr<DispatchQueue> queue = nullptr);
    void cancel(Token token);

    // Lets "file" URLs read pictures inside `folder` and its subfolders.
    void allowLocalFolder(const std::string& folder);
    bool isAllowedLocalFile(const std::string& path) const;

    void setDownloadTimeout(double seconds);
    // A header field sent with every download; nullopt removes it.
    void setValue(std::optional<std::string> value, const std::string& field);
    // Downloads on their way (shared ones count once).
    std::size_t currentDownloadCount() const;

private:
    struct Waiter {
        Token token;
        Completion completion;
        std::shared_ptr<DispatchQueue> queue;
    };
    struct Download {
        // The token of the request that started it: a download of the URL
        // cancelled earlier may end after this one started, and must not
        // answer its waiters.
        Token id = 0;
        HTTPOperationQueue::TaskId task = 0;
        std::vector<Waiter> waiters;
    };

    void finished(const std::string& url, Token download, HTTPOperationQueue::TransferResult result);

    std::shared_ptr<HTTPOperationQueue> queue_;
    mutable std::mutex mutex_;
    std::map<std::string, Download> downloads_;
    Token nextToken_ = 1;
    double timeout_ = kDefaultTimeout;
    HTTPHeaders headers_;
    std::vector<std::string> localFolders_;
};
