#pragma once
// The layer that shows a session's camera picture (aspect fill by default).
// Here it draws nothing of its own; it keeps its session and gravity.
#include <string>

#include "uikit/CALayer.h"

class CaptureSession;

class CaptureVideoPreviewLayer : public CALayer {
public:
    static constexpr const char* kGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";

    explicit CaptureVideoPreviewLayer(const Ref<CaptureSession>& session) : session_(session) {}

    const Ref<CaptureSession>& session() const { return session_; }
    const std::string& videoGravity() const { return videoGravity_; }
    void setVideoGravity(std::string gravity) { videoGravity_ = std::move(gravity); }

private:
    Ref<CaptureSession> session_;
    std::string videoGravity_ = kGravityResizeAspectFill;
};
