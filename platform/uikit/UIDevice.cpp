/*
 * Holds the one current device, matches screen sizes to model identifiers, and announces
 * orientation changes.
 */
#include "uikit/UIDevice.h"

#include "core/NSNotificationCenter.h"
#include "foundation/Crypto.h"

namespace {
struct ScreenModel {
    CGFloat width;
    CGFloat height;
    CGFloat scale;  // 0: any scale
    const char* identifier;
};

// One model of each screen; the 3.5-inch phones and the tablets came with
// and without the doubled scale.
constexpr ScreenModel kScreenModels[] = {
    {320, 480, 1, "iPhone2,1"}, {320, 480, 2, "iPhone4,1"}, {320, 568, 0, "iPhone8,4"},
    {375, 667, 0, "iPhone8,1"}, {414, 736, 0, "iPhone8,2"}, {768, 1024, 1, "iPad2,1"},
    {768, 1024, 2, "iPad4,1"},
};

// Returns a reference to the slot itself so that resetForTesting can put a new device in it.
Ref<UIDevice>& deviceSlot() {
    static Ref<UIDevice> device = New<UIDevice>();
    return device;
}
}  // namespace

UIDevice::UIDevice() : identifierForVendor_(Crypto::uuidString()) {}

Ref<UIDevice> UIDevice::currentDevice() { return deviceSlot(); }

std::string UIDevice::modelIdentifierForScreen(CGSize points, CGFloat scale) {
    for (const ScreenModel& model : kScreenModels) {
        // Sizes must match exactly, in portrait: 768 x 1024 at scale 2 gives "iPad4,1", while 1024
        // x 768 falls through to "x86_64".
        if (model.width == points.width && model.height == points.height && (model.scale == 0 || model.scale == scale)) {
            return model.identifier;
        }
    }
    return "x86_64";
}

void UIDevice::becomeModelForScreen(CGSize points, CGFloat scale) {
    modelIdentifier_ = modelIdentifierForScreen(points, scale);
    // rfind from position 0 is a prefix test. The "x86_64" fallback therefore becomes an "iPhone".
    model_ = modelIdentifier_.rfind("iPad", 0) == 0 ? "iPad" : "iPhone";
    name_ = model_;
}

void UIDevice::setOrientation(UIDeviceOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    // Posted after the value is stored, so observers read the new orientation.
    NSNotificationCenter::defaultCenter().post(UIDeviceOrientationDidChangeNotification, selfRef());
}

void UIDevice::resetForTesting() {
    auto& device = deviceSlot();
    auto vendorId = device->identifierForVendor_;
    // Callers still holding the earlier device keep that old object; only later currentDevice()
    // calls see the new one.
    device = New<UIDevice>();
    device->identifierForVendor_ = vendorId;
}
