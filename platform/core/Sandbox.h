#pragma once
// The app's sandbox: one root folder per install holding Documents,
// Library/Caches, Library/Preferences and tmp. Tests give every test a fresh
// temporary root; the simulator keeps one per install.
#include <filesystem>

class Sandbox {
public:
    // Sets the root and creates the standard folders below it.
    static void setRoot(const std::filesystem::path& root);
    // The current root. Until setRoot(), $OV_SANDBOX_ROOT or a folder
    // "orvyn-sandbox" in the system's temporary directory.
    static std::filesystem::path root();

    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path caches();
    static std::filesystem::path preferences();
    static std::filesystem::path temporary();
};
