/*
 * Looks for QR codes in the pictures CameraScene passes on and reports their texts to the
 * delegate. Detection runs at once on the caller's thread, and delivery follows on the main queue.
 * Session, delegate and the output itself are held weakly in between, so each is checked again
 * before the call.
 */
#include "device/capture/CaptureMetadataOutput.h"

#include <algorithm>

#include "core/DispatchQueue.h"
#include "device/capture/CameraScene.h"
#include "device/capture/CaptureSession.h"
#include "device/qrcode/QRCodeDetector.h"

std::vector<std::string> CaptureMetadataOutput::availableMetadataObjectTypes() const {
    if (session_.expired()) return {};
    return {kMetadataObjectTypeQRCode};
}

bool CaptureMetadataOutput::isSessionRunning() const {
    const auto session = session_.lock();
    return session && session->isRunning();
}

void CaptureMetadataOutput::attachToSession(Weak<CaptureSession> session) {
    session_ = std::move(session);
    // Registration happens here, so an output that was never attached isn't offered pictures by
    // the scene.
    CameraScene::addOutput(weakSelf<CaptureMetadataOutput>());
}

void CaptureMetadataOutput::readPicture(const Ref<UIImage>& picture) {
    // Skips the detection work unless QR codes were asked for.
    if (std::find(types_.begin(), types_.end(), kMetadataObjectTypeQRCode) == types_.end()) return;
    std::vector<CaptureMetadataObject> objects;
    for (auto& text : QRCodeDetector::detect(picture)) objects.push_back({kMetadataObjectTypeQRCode, std::move(text)});
    // The delegate is never called with an empty list.
    if (objects.empty()) return;
    const Weak<CaptureMetadataOutput> weak = weakSelf<CaptureMetadataOutput>();
    DispatchQueue::main()->async([weak, objects] {
        auto self = weak.lock();
        // The session may have stopped, or the output gone, since the picture was read; the result
        // is then dropped.
        if (!self || !self->isSessionRunning()) return;
        if (auto delegate = self->delegate_.lock()) delegate->captureOutputDidOutputMetadataObjects(*self, objects);
    });
}
