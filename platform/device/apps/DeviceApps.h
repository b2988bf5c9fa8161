#pragma once
// The other apps installed on the device, as the application sees them: the
// router behind UIApplication's canOpenURL and openURL for their schemes.
// install() puts itself in as the shared application's router; main thread.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "device/apps/OtherApp.h"
#include "uikit/UIApplicationURLRouter.h"

class DeviceApps : public UIApplicationURLRouter {
public:
    static DeviceApps& shared();
    // Installs (or replaces, by bundle id) the app and routes the shared
    // application's URLs through the installed apps.
    void install(const Ref<OtherApp>& app);
    void uninstall(const std::string& bundleIdentifier);
    Ref<OtherApp> appWithBundleIdentifier(const std::string& bundleIdentifier) const;
    // The first installed app registering the scheme.
    Ref<OtherApp> appForScheme(const std::string& scheme) const;
    const std::vector<Ref<OtherApp>>& apps() const { return apps_; }
    // No apps (tests).
    static void resetForTesting();

    bool handlesURL(const NSURL& url) const override;
    void deliverURLToOtherApp(const NSURL& url, const std::string& sourceBundleIdentifier) override;

private:
    std::vector<Ref<OtherApp>> apps_;
};
