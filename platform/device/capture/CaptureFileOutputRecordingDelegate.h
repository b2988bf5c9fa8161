#pragma once
// Listener of a movie-file output; both calls come on the main queue.
#include <string>

#include "core/NSObject.h"

class CaptureMovieFileOutput;
class NSError;

class CaptureFileOutputRecordingDelegate {
public:
    virtual ~CaptureFileOutputRecordingDelegate() = default;
    virtual void captureOutputDidStartRecording(CaptureMovieFileOutput& output, const std::string& path) {}
    virtual void captureOutputDidFinishRecording(CaptureMovieFileOutput& output, const std::string& path,
                                                 const Ref<NSError>& error) = 0;
};
