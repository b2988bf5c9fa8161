#pragma once
// Pictures of the demo content (posters, news pictures, avatars), drawn with
// cairo: a diagonal gradient in colours taken from a seed, with a caption
// centred on it. The same size, seed and caption always give the same PNG.
#include <cstdint>
#include <string>

namespace demo {

class DemoPicture {
public:
    // PNG bytes; empty when the size is not 1 to 4096 on each side.
    static std::string png(int width, int height, std::uint32_t seed, const std::string& caption);
};

}  // namespace demo
