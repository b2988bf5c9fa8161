// Every user-home test finds the pictures the build draws, as the app does.
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"

namespace {
const bool kUserHomePicturesRegistered = [] {
    testenv::addResetHook([] { GeneratedResources::setPath(buildpaths::generatedResourcesDir()); });
    return true;
}();
}  // namespace
