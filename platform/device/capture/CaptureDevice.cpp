/*
 * Creates the devices on first request and keeps them in one shared state, so callers get the same
 * objects and see each other's lock, torch, focus and exposure settings. Changing a setting takes
 * a successful lockForConfiguration first; a setter called without the lock, or with something
 * unsupported, silently leaves the old value.
 */
#include "device/capture/CaptureDevice.h"

namespace {
struct CaptureDeviceState {
    bool cameras = true;
    bool microphone = true;
    bool lockFails = false;
    std::vector<Ref<CaptureDevice>> videoDevices;
    Ref<CaptureDevice> microphoneDevice;
};
CaptureDeviceState& captureDeviceState() {
    static CaptureDeviceState state;
    return state;
}
}  // namespace

CaptureDevice::CaptureDevice(MediaType type, Position position, std::string name)
    : type_(type), position_(position), name_(std::move(name)) {}

std::vector<Ref<CaptureDevice>> CaptureDevice::devicesWithMediaType(MediaType type) {
    auto& state = captureDeviceState();
    if (type == MediaType::Video) {
        // Absence only hides the cameras: the cached objects stay, and return with their settings
        // when cameras are available again.
        if (!state.cameras) return {};
        if (state.videoDevices.empty()) {
            state.videoDevices = {New<CaptureDevice>(MediaType::Video, Position::Back, "Back Camera"),
                                  New<CaptureDevice>(MediaType::Video, Position::Front, "Front Camera")};
        }
        return state.videoDevices;
    }
    if (!state.microphone) return {};
    if (!state.microphoneDevice)
        state.microphoneDevice = New<CaptureDevice>(MediaType::Audio, Position::Unspecified, "Microphone");
    return {state.microphoneDevice};
}

void CaptureDevice::setCamerasAvailable(bool available) { captureDeviceState().cameras = available; }
void CaptureDevice::setMicrophoneAvailable(bool available) { captureDeviceState().microphone = available; }
void CaptureDevice::setLockFails(bool fails) { captureDeviceState().lockFails = fails; }
// Drops the cached devices too, so the next query creates new ones. A caller still holding an old
// device has an object separate from those.
void CaptureDevice::resetForTesting() { captureDeviceState() = CaptureDeviceState(); }

bool CaptureDevice::lockForConfiguration() {
    // A failed attempt leaves the flag as it was, so a lock taken earlier still holds.
    if (captureDeviceState().lockFails) return false;
    // This is a flag, not a count: one unlock ends the lock however often it was taken.
    locked_ = true;
    return true;
}

void CaptureDevice::setTorchMode(TorchMode mode) {
    // Off is accepted on a device without a torch, while On and Auto need the back camera.
    if (locked_ && isTorchModeSupported(mode)) torch_ = mode;
}

bool CaptureDevice::isFocusModeSupported(FocusMode mode) const {
    if (type_ != MediaType::Video) return false;
    // The back camera takes each mode, the front one just Locked.
    return position_ == Position::Back || mode == FocusMode::Locked;
}

void CaptureDevice::setFocusMode(FocusMode mode) {
    if (locked_ && isFocusModeSupported(mode)) focus_ = mode;
}

void CaptureDevice::setFocusPointOfInterest(CGPoint point) {
    // The point is stored as given, without a range check.
    if (locked_ && isFocusPointOfInterestSupported()) focusPoint_ = point;
}

void CaptureDevice::setExposureMode(ExposureMode mode) {
    if (locked_ && isExposureModeSupported(mode)) exposure_ = mode;
}

void CaptureDevice::setExposurePointOfInterest(CGPoint point) {
    if (locked_ && isExposurePointOfInterestSupported()) exposurePoint_ = point;
}
