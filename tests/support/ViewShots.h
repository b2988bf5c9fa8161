#pragma once
// Rendered shots of screens under test, written for people to look at into
// shots/ of the test's working directory: its folder in the build tree (a
// relative path, so that no build folder goes into the compiler's command
// line). Link ov_render.
#include <filesystem>
#include <string>

#include "render/ViewRenderer.h"
#include "uikit/UIView.h"

constexpr const char* kViewShotDir = "shots";

// Lays the view out and writes kViewShotDir/<name>.png at scale 2; the path,
// or "" when nothing could be written.
inline std::string writeViewShot(const Ref<UIView>& view, const std::string& name) {
    std::filesystem::create_directories(kViewShotDir);
    view->layoutIfNeeded();
    const std::string path = std::string(kViewShotDir) + "/" + name + ".png";
    return ViewRenderer::renderToPNG(view, path, 2) ? path : std::string();
}
