#include "uikit/UIDevice.h"

#include "core/NSNotificationCenter.h"
#include "foundation/Crypto.h"

namespace {
Ref<UIDevice>& deviceSlot() {
    static Ref<UIDevice> device = New<UIDevice>();
    return device;
}
}  // namespace

UIDevice::UIDevice() : identifierForVendor_(Crypto::uuidString()) {}

Ref<UIDevice> UIDevice::currentDevice() { return deviceSlot(); }

void UIDevice::setOrientation(UIDeviceOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    NSNotificationCenter::defaultCenter().post(UIDeviceOrientationDidChangeNotification, selfRef());
}

void UIDevice::resetForTesting() {
    auto& device = deviceSlot();
    auto vendorId = device->identifierForVendor_;
    device = New<UIDevice>();
    device->identifierForVendor_ = vendorId;
}
