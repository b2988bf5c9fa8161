#pragma once
// The build's generated resources (pictures drawn and databases built at
// build time, build/resources/): a second folder of the main bundle, searched
// after the main bundle's own folder, so a shipped file wins over a generated
// one of the same name.
#include <string>
#include <vector>

class GeneratedResources {
public:
    // The folder; by default $OV_GENERATED_RESOURCES_DIR, else the build's
    // resources folder. Empty: none.
    // NSBundle::setMainBundlePath clears it, so that a bundle moved elsewhere
    // (a test's temporary one) sees only its own files.
    static std::string path();
    static void setPath(const std::string& path);

    // The folders a resource of the bundle at `bundlePath` is searched in:
    // that folder and, for the main bundle, the generated folder.
    static std::vector<std::string> searchRoots(const std::string& bundlePath);
};
