#pragma once
// A capture session: camera and microphone inputs, one movie-file output,
// metadata outputs (codes read from what the camera sees), a preset, and
// running or not. Inputs are the devices themselves; a session takes one
// camera and one microphone. Starting a session with a camera and metadata
// outputs lets them read the picture the stand-in camera shows now
// (CameraScene), and every later one while it runs.
#include <string>
#include <vector>

#include "core/NSObject.h"

class CaptureDevice;
class CaptureMetadataOutput;
class CaptureMovieFileOutput;

class CaptureSession : public NSObject {
public:
    static constexpr const char* kPreset640x480 = "640x480";

    bool canSetSessionPreset(const std::string& preset) const;
    void setSessionPreset(const std::string& preset) { preset_ = preset; }
    const std::string& sessionPreset() const { return preset_; }

    bool canAddInput(const Ref<CaptureDevice>& device) const;
    void addInput(const Ref<CaptureDevice>& device);
    void removeInput(const Ref<CaptureDevice>& device);
    const std::vector<Ref<CaptureDevice>>& inputs() const { return inputs_; }
    // The camera among the inputs; null when none.
    Ref<CaptureDevice> camera() const;

    bool canAddOutput(const Ref<CaptureMovieFileOutput>& output) const;
    void addOutput(const Ref<CaptureMovieFileOutput>& output);
    const Ref<CaptureMovieFileOutput>& output() const { return output_; }

    bool canAddOutput(const Ref<CaptureMetadataOutput>& output) const;
    void addOutput(const Ref<CaptureMetadataOutput>& output);
    const std::vector<Ref<CaptureMetadataOutput>>& metadataOutputs() const { return metadataOutputs_; }

    void beginConfiguration() {}
    void commitConfiguration() {}
    void startRunning();
    // Ends a running recording first.
    void stopRunning();
    bool isRunning() const { return running_; }

private:
    std::string preset_ = "high";
    std::vector<Ref<CaptureDevice>> inputs_;
    Ref<CaptureMovieFileOutput> output_;
    std::vector<Ref<CaptureMetadataOutput>> metadataOutputs_;
    bool running_ = false;
};
