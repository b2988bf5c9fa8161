#pragma once
// Helpers of the utility tests: images made of known pixels, and a main
// bundle of the test's own.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/NSObject.h"

class UIImage;

namespace utiltest {

// A w × h pixel image filled with one RGBA colour (0xRRGGBBAA).
Ref<UIImage> solidImage(int width, int height, std::uint32_t rgba, double scale = 1);
// An image whose pixel (x, y) is 0xXXYY00FF (x and y below 256): every pixel
// tells where it came from.
Ref<UIImage> coordinateImage(int width, int height);
// Makes a fresh folder of that name inside the test's sandbox the main
// bundle; returns its path.
std::filesystem::path useTemporaryMainBundle(const std::string& name = "MainBundle");
// Writes `image` as PNG to `path` (creating folders).
void writePNG(const Ref<UIImage>& image, const std::filesystem::path& path);

}  // namespace utiltest
