/*
 * Keeps the installed apps in order of installation and picks the one for a URL by its scheme.
 * Both router methods go through appForScheme(), so the app found for the question is also the one
 * that gets the URL, as long as the list and schemes stay the same in between.
 */
#include "device/apps/DeviceApps.h"

#include <algorithm>
#include <memory>

#include "uikit/UIApplication.h"

namespace {
std::shared_ptr<DeviceApps>& deviceAppsSlot() {
    // Allocated and never deleted, so it stays usable while other statics are destroyed at exit.
    static auto* slot = new std::shared_ptr<DeviceApps>(std::make_shared<DeviceApps>());
    return *slot;
}
}  // namespace

DeviceApps& DeviceApps::shared() { return *deviceAppsSlot(); }

void DeviceApps::resetForTesting() {
    deviceAppsSlot() = std::make_shared<DeviceApps>();
    UIApplication::sharedApplication()->setURLRouter(nullptr);
}

void DeviceApps::install(const Ref<OtherApp>& app) {
    if (!app) return;
    // Keeps bundle ids unique. A replaced app moves to the end: with A and B sharing a scheme,
    // reinstalling A makes B answer it.
    uninstall(app->bundleIdentifier());
    apps_.push_back(app);
    // The application object is replaced between tests: route it each time.
    UIApplication::sharedApplication()->setURLRouter(deviceAppsSlot());
}

void DeviceApps::uninstall(const std::string& bundleIdentifier) {
    std::erase_if(apps_, [&](const Ref<OtherApp>& app) { return app->bundleIdentifier() == bundleIdentifier; });
}

Ref<OtherApp> DeviceApps::appWithBundleIdentifier(const std::string& bundleIdentifier) const {
    for (const auto& app : apps_) {
        if (app->bundleIdentifier() == bundleIdentifier) return app;
    }
    return nullptr;
}

Ref<OtherApp> DeviceApps::appForScheme(const std::string& scheme) const {
    for (const auto& app : apps_) {
        if (app->handlesScheme(scheme)) return app;
    }
    return nullptr;
}

bool DeviceApps::handlesURL(const NSURL& url) const { return appForScheme(url.scheme()) != nullptr; }

void DeviceApps::deliverURLToOtherApp(const NSURL& url, const std::string& sourceBundleIdentifier) {
    if (auto app = appForScheme(url.scheme())) app->openURL(url, sourceBundleIdentifier);
}
