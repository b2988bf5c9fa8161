#pragma once
// The stand-in device's cameras (back with a torch, front without) and its
// microphone. Configuration changes need the lock, which tests can make
// fail; torch, focus and exposure modes apply only where supported.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class CaptureDevice : public NSObject {
public:
    enum class MediaType { Video, Audio };
    enum class Position { Unspecified, Back, Front };
    enum class TorchMode { Off = 0, On = 1, Auto = 2 };
    enum class FocusMode { Locked = 0, AutoFocus = 1, ContinuousAutoFocus = 2 };
    enum class ExposureMode { Locked = 0, AutoExpose = 1, ContinuousAutoExposure = 2 };

    CaptureDevice(MediaType type, Position position, std::string name);

    // The devices present, in order: back camera, front camera; microphone.
    static std::vector<Ref<CaptureDevice>> devicesWithMediaType(MediaType type);
    // Tests: take cameras or the microphone away, make locks fail.
    static void setCamerasAvailable(bool available);
    static void setMicrophoneAvailable(bool available);
    static void setLockFails(bool fails);
    static void resetForTesting();

    MediaType mediaType() const { return type_; }
    Position position() const { return position_; }
    const std::string& localizedName() const { return name_; }

    bool lockForConfiguration();
    void unlockForConfiguration() { locked_ = false; }
    bool isLocked() const { return locked_; }

    bool hasTorch() const { return position_ == Position::Back; }
    bool isTorchModeSupported(TorchMode mode) const { return hasTorch() || mode == TorchMode::Off; }
    TorchMode torchMode() const { return torch_; }
    // Only while locked and supported.
    void setTorchMode(TorchMode mode);
    bool isFocusModeSupported(FocusMode mode) const;
    bool isFocusPointOfInterestSupported() const { return position_ == Position::Back; }
    FocusMode focusMode() const { return focus_; }
    void setFocusMode(FocusMode mode);
    CGPoint focusPointOfInterest() const { return focusPoint_; }
    void setFocusPointOfInterest(CGPoint point);
    bool isExposureModeSupported(ExposureMode mode) const { return type_ == MediaType::Video; }
    bool isExposurePointOfInterestSupported() const { return type_ == MediaType::Video; }
    ExposureMode exposureMode() const { return exposure_; }
    void setExposureMode(ExposureMode mode);
    CGPoint exposurePointOfInterest() const { return exposurePoint_; }
    void setExposurePointOfInterest(CGPoint point);

private:
    MediaType type_;
    Position position_;
    std::string name_;
    bool locked_ = false;
    TorchMode torch_ = TorchMode::Off;
    FocusMode focus_ = FocusMode::ContinuousAutoFocus;
    ExposureMode exposure_ = ExposureMode::ContinuousAutoExposure;
    CGPoint focusPoint_{0.5, 0.5};
    CGPoint exposurePoint_{0.5, 0.5};
};
