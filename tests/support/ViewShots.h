#pragma once
// Rendered shots of screens under test, written to the build folder
// (OV_SHOT_DIR, set by the test target) for people to look at. Link ov_render.
#include <filesystem>
#include <string>

#include "render/ViewRenderer.h"
#include "uikit/UIView.h"

#ifndef OV_SHOT_DIR
#define OV_SHOT_DIR "shots"
#endif

// Lays the view out and writes OV_SHOT_DIR/<name>.png at scale 2; the path,
// or "" when nothing could be written.
inline std::string writeViewShot(const Ref<UIView>& view, const std::string& name) {
    std::filesystem::create_directories(OV_SHOT_DIR);
    view->layoutIfNeeded();
    const std::string path = std::string(OV_SHOT_DIR) + "/" + name + ".png";
    return ViewRenderer::renderToPNG(view, path, 2) ? path : std::string();
}
