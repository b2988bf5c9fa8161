#pragma once
// The device the app runs on: system version, model, name, the model
// identifier (the "hw.machine" value) and the physical orientation. Every
// value is settable for tests and the simulator; the defaults describe a
// 4.7-inch phone on system 9.3.
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"
#include "uikit/UIOrientation.h"

inline constexpr const char* UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

class UIDevice : public NSObject {
public:
    static Ref<UIDevice> currentDevice();

    const std::string& systemName() const { return systemName_; }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& modelIdentifier() const { return modelIdentifier_; }
    void setModelIdentifier(std::string identifier) { modelIdentifier_ = std::move(identifier); }

    // The model identifier of the phone or tablet whose screen has this size
    // in points (portrait) at this scale; the simulator machine's "x86_64"
    // for a size no model has. Apps pick sizes by the model, so a device of
    // another screen must also be another model.
    static std::string modelIdentifierForScreen(CGSize points, CGFloat scale);
    // Becomes that model: identifier, model and name.
    void becomeModelForScreen(CGSize points, CGFloat scale);

    // A random UUID made once per process (upper-case 8-4-4-4-12).
    const std::string& identifierForVendor() const { return identifierForVendor_; }
    void setIdentifierForVendor(std::string uuid) { identifierForVendor_ = std::move(uuid); }

    UIDeviceOrientation orientation() const { return orientation_; }
    // Posts UIDeviceOrientationDidChangeNotification when the value changes.
    void setOrientation(UIDeviceOrientation orientation);

    // The stand-in has no sensor: the flag is only kept, so that callers can
    // be checked for turning it on and off.
    bool isProximityMonitoringEnabled() const { return proximityMonitoring_; }
    void setProximityMonitoringEnabled(bool on) { proximityMonitoring_ = on; }

    // Back to the defaults; keeps the identifier for vendor (tests).
    static void resetForTesting();

    UIDevice();

private:
    std::string systemName_ = "iOS";
    std::string systemVersion_ = "9.3";
    std::string model_ = "iPhone";
    std::string name_ = "iPhone";
    std::string modelIdentifier_ = "iPhone8,1";
    std::string identifierForVendor_;
    UIDeviceOrientation orientation_ = UIDeviceOrientation::Portrait;
    bool proximityMonitoring_ = false;
};
