#pragma once
// Writes what the screen shows: NAME.png (every visible window composed in
// level order, drawn by the renderer) and NAME.txt (their text trees) into
// one folder. With OV_SHOT_TIMES naming a file in the environment, each shot
// also appends a line "NAME WALL_MS CPU_MS" there (the benchmark of shots reads
// it; CPU is the whole process's). Each shot's NAME is added to the folder's
// list of shots (kShotList) before its files are written, so that the next
// command-line run removes exactly what this one wrote.
#include <filesystem>
#include <string>

#include "uikit/Geometry.h"

namespace simulator {

class ScreenShooter {
public:
    ScreenShooter(std::filesystem::path folder, CGFloat scale);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pngPath(const std::string& name) const;
    std::filesystem::path textPath(const std::string& name) const;

    // Creates the folder when needed. False with a message when a file could
    // not be written.
    bool shoot(const std::string& name, std::string* error) const;

    static constexpr const char* kShotList = ".ov-simulator-shots";
    // Removes NAME.png and NAME.txt of every shot the folder's list names (an
    // earlier run's), and the list; nothing else in the folder. Lines that
    // are no shot name are skipped. False with a message when a file listed
    // could not be removed.
    static bool clearEarlierShots(const std::filesystem::path& folder, std::string* error);

private:
    bool writeShot(const std::string& name, std::string* error) const;

    std::filesystem::path folder_;
    CGFloat scale_;
    std::filesystem::path timesFile_;
};

}  // namespace simulator
