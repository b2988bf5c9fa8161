#pragma once
// Joins recorded segments (stand-in movie files) into one movie whose frame
// is the centre square of the first segment's picture at renderSide pixels
// and whose length is the sum of the segments'. Runs on a global queue; the
// completion runs there too. Tests can make the next export fail.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class NSError;

class MovieExportSession : public NSObject {
public:
    enum class Status { Waiting, Exporting, Completed, Failed, Cancelled };
    static constexpr const char* kErrorDomain = "MovieExportSessionErrorDomain";

    MovieExportSession(std::vector<std::string> segments, std::string outputPath, int renderSide);

    static void setFailsNextExport(bool fails);

    void exportAsynchronously(std::function<void()> completion);
    void cancelExport() { cancelled_ = true; }
    Status status() const { return status_; }
    const Ref<NSError>& error() const { return error_; }
    const std::string& outputPath() const { return outputPath_; }
    // The joined length once completed.
    double duration() const { return duration_; }

private:
    void run();

    std::vector<std::string> segments_;
    std::string outputPath_;
    int renderSide_;
    std::atomic<Status> status_{Status::Waiting};
    std::atomic<bool> cancelled_{false};
    Ref<NSError> error_;
    double duration_ = 0;
};
