/*
 * Saves the current screen as a picture and a text tree, and clears away what an earlier run
 * saved. shoot wraps writeShot with optional timing, and writeShot records the name in the
 * folder's list before it draws. clearEarlierShots later reads that list to know which files to
 * remove, so the list is the link between runs.
 */
#include "simulator/ScreenShooter.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "simulator/ScriptParser.h"
#include "simulator/SimulatorScreen.h"
#include "uikit/UIImage.h"

namespace simulator {
namespace {

bool writeFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing here brings out write errors that buffering would hide until the destructor, where
    // they would be lost.
    return static_cast<bool>(out.flush());
}

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

ScreenShooter::ScreenShooter(std::filesystem::path folder, CGFloat scale)
    : folder_(std::move(folder)), scale_(scale) {
    // An unset or empty variable leaves timesFile_ empty, which is the sign used by shoot to skip
    // timing.
    if (const char* times = std::getenv("OV_SHOT_TIMES"); times && *times) timesFile_ = times;
}

// The extension is appended, not replaced, so a shot named "a.b" becomes "a.b.png".
std::filesystem::path ScreenShooter::pngPath(const std::string& name) const { return folder_ / (name + ".png"); }

std::filesystem::path ScreenShooter::textPath(const std::string& name) const { return folder_ / (name + ".txt"); }

bool ScreenShooter::shoot(const std::string& name, std::string* error) const {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = timesFile_.empty() ? 0 : processCpuMs();
    // A failed shot returns here and so leaves no line in the times file.
    if (!writeShot(name, error)) return false;
    if (timesFile_.empty()) return true;
    // The wall time is taken before the times file is opened, so it covers the shot alone.
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    std::ofstream times(timesFile_, std::ios::app);
    times << name << ' ' << wallMs << ' ' << processCpuMs() - cpuStart << '\n';
    if (!times.flush()) {
        *error = "cannot write " + timesFile_.string();
        return false;
    }
    return true;
}

bool ScreenShooter::clearEarlierShots(const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path listPath = folder / kShotList;
    std::ifstream list(listPath);
    // No readable list counts as nothing to clear, as in a new folder.
    if (!list) return true;
    std::error_code ec;
    for (std::string name; std::getline(list, name);) {
        // The name check rejects slashes and leading dots, so a damaged line cannot lead out of
        // the folder.
        if (!ScriptParser::isShotName(name)) continue;
        for (const char* extension : {".png", ".txt"}) {
            const std::filesystem::path shot = folder / (name + extension);
            // Removing a file that does not exist is no error, so names listed twice or shots that
            // were never finished pass.
            std::filesystem::remove(shot, ec);
            if (ec) {
                *error = "cannot remove the earlier run's shot " + shot.string() + ": " + ec.message();
                return false;
            }
        }
    }
    list.close();
    // The list goes last: if a shot cannot be removed, the list remains and a later run can try
    // again.
    std::filesystem::remove(listPath, ec);
    if (ec) {
        *error = "cannot remove " + listPath.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool ScreenShooter::writeShot(const std::string& name, std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        *error = "cannot create " + folder_.string() + ": " + ec.message();
        return false;
    }
    {
        // Appending keeps the names of earlier shots. Since the name is on record before any file
        // exists, even a half-written shot can be cleared.
        std::ofstream list(folder_ / kShotList, std::ios::app);
        list << name << '\n';
        if (!list.flush()) {
            *error = "cannot write " + (folder_ / kShotList).string();
            return false;
        }
    }
    Bytes png = SimulatorScreen::composePNG(scale_);
    if (png.empty()) {
        *error = "the screen could not be drawn";
        return false;
    }
    if (!writeFile(pngPath(name), png.data(), png.size())) {
        *error = "cannot write " + pngPath(name).string();
        return false;
    }
    const std::string tree = SimulatorScreen::textTree();
    if (!writeFile(textPath(name), tree.data(), tree.size())) {
        *error = "cannot write " + textPath(name).string();
        return false;
    }
    return true;
}

}  // namespace simulator
