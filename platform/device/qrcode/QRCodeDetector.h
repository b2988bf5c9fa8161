#pragma once
// Finds QR codes in a picture. The picture is read as grey (transparent parts
// over white); codes are reported in the order the scanner meets them.
#include <string>
#include <vector>

#include "core/NSObject.h"

class UIImage;

class QRCodeDetector {
public:
    // The texts of the QR codes found; empty for a null picture or one
    // without a readable code.
    static std::vector<std::string> detect(const Ref<UIImage>& picture);
    // The same on grey pixels (width × height bytes, one per pixel). Sizes
    // that do not match the bytes find nothing.
    static std::vector<std::string> detectInGrey(const std::vector<std::uint8_t>& grey, int width, int height);
};
