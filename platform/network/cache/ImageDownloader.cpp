/*
 * Downloads images over HTTP or reads them from permitted local folders, sharing one transfer
 * among all callers waiting for the same URL. downloadImage() adds a waiter to the URL's entry and
 * starts work only for the first; both sources end in finished(), which removes the entry, checks
 * the result and posts it to each waiter's queue. cancel() removes one waiter and stops the
 * transfer when none is left. mutex_ guards the entries, headers, timeout and folder list.
 */
#include "network/cache/ImageDownloader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/cache/ImageFormat.h"
#include "network/http/NSURLError.h"

ImageDownloader& ImageDownloader::shared() {
    // Allocated and never deleted, so no destructor runs at exit while transfers may still be
    // using it.
    static auto* downloader = new ImageDownloader();
    return *downloader;
}

ImageDownloader::ImageDownloader() : queue_(HTTPOperationQueue::create("image.download")) {
    headers_.set("Accept", "image/*;q=0.8");
}

// The queue is ours alone: releasing it first stops its thread (finishing
// the transfers) while the rest of this object still exists.
ImageDownloader::~ImageDownloader() { queue_.reset(); }

void ImageDownloader::setDownloadTimeout(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    timeout_ = seconds;
}

// An empty optional removes the header. Downloads already started keep the headers they were
// given.
void ImageDownloader::setValue(std::optional<std::string> value, const std::string& field) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (value) {
        headers_.set(field, std::move(*value));
    } else {
        headers_.remove(field);
    }
}

namespace {
// Resolves symbolic links and ".." as far as the path exists, so folders and files are compared in
// the same form. An empty path reports failure.
std::filesystem::path resolvedImagePath(const std::string& path) {
    std::error_code ec;
    auto resolved = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    return ec ? std::filesystem::path() : resolved;
}
}  // namespace

void ImageDownloader::allowLocalFolder(const std::string& folder) {
    const auto resolved = resolvedImagePath(folder);
    if (resolved.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(localFolders_.begin(), localFolders_.end(), resolved.string()) == localFolders_.end())
        localFolders_.push_back(resolved.string());
}

bool ImageDownloader::isAllowedLocalFile(const std::string& path) const {
    const auto file = resolvedImagePath(path);
    // A relative path is refused because the stored folders are compared from the root down.
    if (file.empty() || !file.is_absolute()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& folder : localFolders_) {
        // Whole path components only: "/res2/x.gif" is not inside "/res".
        const std::filesystem::path root(folder);
        // The file is inside when every component of the folder matched and at least one of the
        // file's is left. For "/res" and "/res/a.gif" that is "a.gif"; the folder "/res" itself
        // leaves nothing and is refused.
        auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (rootEnd == root.end() && fileAt != file.end()) return true;
    }
    return false;
}

std::size_t ImageDownloader::currentDownloadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return downloads_.size();
}

ImageDownloader::Token ImageDownloader::downloadImage(const std::string& url, Completion completion,
                                                      std::shared_ptr<DispatchQueue> queue) {
    if (!queue) queue = DispatchQueue::main();
    const auto parsed = NSURL::URLWithString(url);
    const std::string scheme = parsed ? str::lowercase(parsed->scheme()) : "";
    // parsed is not dereferenced when null, because the scheme is then empty and the first test
    // already fails.
    const bool refusedFile = scheme == "file" && !isAllowedLocalFile(parsed->path());
    if (!parsed || refusedFile || (scheme != "http" && scheme != "https" && scheme != "file")) {
        auto error = makeURLError(NSURLErrorBadURL, "bad image URL", url);
        // Even an immediate refusal arrives through the queue, so the completion does not run
        // inside this call. The returned token 0 stands for no download.
        if (completion) queue->async([completion, error] { completion(nullptr, error); });
        return 0;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const Token token = nextToken_++;
    // Creates the entry if the URL is new. The key is the exact URL text, so two spellings of one
    // address are fetched separately.
    auto& download = downloads_[url];
    download.waiters.push_back({token, std::move(completion), std::move(queue)});
    // Someone is already waiting for this URL, so its running download will serve this caller too.
    if (download.waiters.size() > 1) return token;
    // The first waiter's token names the download itself. It stays the name even if that waiter
    // cancels, and lets finished() tell a late result from a newer download of the same URL.
    download.id = token;

    if (scheme == "file") {
        // A picture of the app's own files: read off the calling thread, checked like a download.
        DispatchQueue::global()->async([this, url, token, path = parsed->path()] {
            HTTPOperationQueue::TransferResult result;
            std::ifstream in(path, std::ios::binary);
            if (in) {
                result.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                // The made-up status 200 lets a local file pass the same status test in finished()
                // as a web reply.
                result.response = NSHTTPURLResponse(url, 200, {});
            } else {
                result.error = makeURLError(NSURLErrorFileDoesNotExist, "The image file does not exist.", url);
            }
            finished(url, token, std::move(result));
        });
        return token;
    }
    NSURLRequest request(url);
    request.setTimeoutInterval(timeout_);
    for (const auto& [name, value] : headers_.fields()) request.setValue(value, name);
    HTTPOperationQueue::TransferHandlers handlers;
    handlers.completion = [this, url, token](HTTPOperationQueue::TransferResult result) {
        finished(url, token, std::move(result));
    };
    // Still under mutex_, so finished() cannot erase the entry before its task is recorded, and
    // the reference stays valid.
    download.task = queue_->startTransfer(std::move(request), std::move(handlers));
    return token;
}

// A cancelled waiter's completion is dropped without being called. Once finished() has taken the
// waiters, the token is no longer found and the completion still runs.
void ImageDownloader::cancel(Token token) {
    std::optional<HTTPOperationQueue::TaskId> abandoned;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = downloads_.begin(); it != downloads_.end(); ++it) {
            auto& waiters = it->second.waiters;
            auto w = std::find_if(waiters.begin(), waiters.end(), [&](const Waiter& x) { return x.token == token; });
            if (w == waiters.end()) continue;
            waiters.erase(w);
            if (waiters.empty()) {
                abandoned = it->second.task;
                downloads_.erase(it);
            }
            break;
        }
    }
    // Called after mutex_ is released. An entry with a zero task has no transfer to cancel.
    if (abandoned && *abandoned) queue_->cancelTransfer(*abandoned);
}

void ImageDownloader::finished(const std::string& url, Token download, HTTPOperationQueue::TransferResult result) {
    std::vector<Waiter> waiters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = downloads_.find(url);
        // Every waiter cancelled; the URL may be on its way again since, in a download of its own.
        if (it == downloads_.end() || it->second.id != download) return;
        // Taking the waiters and erasing the entry under one lock means that a later request for
        // this URL starts a new download instead of joining a finished one.
        waiters = std::move(it->second.waiters);
        downloads_.erase(it);
    }
    Ref<NSError> error = result.error;
    ImageData data;
    const int status = result.response.statusCode();
    // The first failure decides the error: the transfer's own, then the status, then an empty
    // body, then an unknown format. A 404 with an HTML page is thus reported as a bad status, not
    // as undecodable data.
    if (!error && (status < 200 || status > 299)) {
        error = NSError::make(NSURLErrorDomain, NSURLErrorBadServerResponse,
                              "Image download failed: status " + std::to_string(status),
                              Value{{"statusCode", status}, {"NSErrorFailingURLStringKey", url}});
    } else if (!error && result.data.empty()) {
        error = makeURLError(NSURLErrorZeroByteResource, "The downloaded image is empty.", url);
    } else if (!error && imageFormatOfData(result.data) == ImageFormat::Unknown) {
        error = makeURLError(NSURLErrorCannotDecodeContentData, "The downloaded data is not an image.", url);
    } else if (!error) {
        // Reached only without an error, so a completion gets either data or an error, not both.
        // All waiters share this one buffer.
        data = std::make_shared<const Bytes>(std::move(result.data));
    }
    for (auto& waiter : waiters) {
        if (!waiter.completion) continue;
        // Posted without holding mutex_, so a completion may call downloadImage() or cancel()
        // again.
        waiter.queue->async([completion = std::move(waiter.completion), data, error] { completion(data, error); });
    }
}
