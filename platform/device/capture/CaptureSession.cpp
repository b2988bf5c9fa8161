/*
 * Holds the inputs and outputs of a capture and decides which may join: one device per media type,
 * one movie output, and each metadata output once. The add methods repeat their canAdd check and
 * silently ignore what it refuses. The session owns its outputs, while they get only a weak
 * reference back, so no ownership cycle forms. The movie output asks that reference for a running
 * session with a camera before it records.
 */
#include "device/capture/CaptureSession.h"

#include <algorithm>

#include "device/capture/CameraScene.h"
#include "device/capture/CaptureDevice.h"
#include "device/capture/CaptureMetadataOutput.h"
#include "device/capture/CaptureMovieFileOutput.h"

bool CaptureSession::canSetSessionPreset(const std::string& preset) const {
    return preset == kPreset640x480 || preset == "high" || preset == "medium" || preset == "low";
}

bool CaptureSession::canAddInput(const Ref<CaptureDevice>& device) const {
    if (!device) return false;
    return std::none_of(inputs_.begin(), inputs_.end(),
                        [&device](const Ref<CaptureDevice>& d) { return d->mediaType() == device->mediaType(); });
}

void CaptureSession::addInput(const Ref<CaptureDevice>& device) {
    if (canAddInput(device)) inputs_.push_back(device);
}

void CaptureSession::removeInput(const Ref<CaptureDevice>& device) { std::erase(inputs_, device); }

Ref<CaptureDevice> CaptureSession::camera() const {
    for (const auto& d : inputs_) {
        if (d->mediaType() == CaptureDevice::MediaType::Video) return d;
    }
    return nullptr;
}

bool CaptureSession::canAddOutput(const Ref<CaptureMovieFileOutput>& output) const { return output && !output_; }

void CaptureSession::addOutput(const Ref<CaptureMovieFileOutput>& output) {
    if (!canAddOutput(output)) return;
    output_ = output;
    output->session_ = weakSelf<CaptureSession>();
}

bool CaptureSession::canAddOutput(const Ref<CaptureMetadataOutput>& output) const {
    return output && std::find(metadataOutputs_.begin(), metadataOutputs_.end(), output) == metadataOutputs_.end();
}

void CaptureSession::addOutput(const Ref<CaptureMetadataOutput>& output) {
    if (!canAddOutput(output)) return;
    metadataOutputs_.push_back(output);
    output->attachToSession(weakSelf<CaptureSession>());
}

void CaptureSession::startRunning() {
    if (running_) return;
    running_ = true;
    if (!camera()) return;
    // Without a picture from the scene the metadata outputs are not called; the session still
    // counts as running.
    if (const auto picture = CameraScene::picture()) {
        for (const auto& metadata : metadataOutputs_) metadata->readPicture(picture);
    }
}

void CaptureSession::stopRunning() {
    // isRecording() is already true between a start request and its queued block, so a recording
    // that has not begun its clock is ended here too.
    if (output_ && output_->isRecording()) output_->stopRecording();
    running_ = false;
}
