// Every editor test finds the pictures the build draws, as the app does, and
// starts with a stand-in device that has no position and no placemark.
#include "core/BuildPaths.h"
#include "device/location/CLGeocoder.h"
#include "device/location/CLLocationManager.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"

namespace {
const bool kEditorPicturesRegistered = [] {
    testenv::addResetHook([] {
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        CLGeocoder::resetForTesting();
        CLLocationManager::resetForTesting();
    });
    return true;
}();
}  // namespace
