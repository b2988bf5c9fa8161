#pragma once
// Draws QR codes: the text's UTF-8 bytes in byte mode at error-correction
// level M, with the standard quiet zone of four modules, black on white.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIImage;

class QRCodeGenerator {
public:
    static constexpr int kQuietZoneModules = 4;

    // The code's modules, quiet zone included, row by row (true: dark); the
    // side is sqrt(size). Empty when the text does not fit in a QR code.
    static std::vector<bool> moduleMatrix(const std::string& text, int* side);

    // A square grey picture of about `size` points: every module becomes a
    // sharp block of whole pixels (no smoothing), the side is the largest
    // multiple of the module count that fits in size × scale pixels (at least
    // one pixel per module). Null when the text does not fit or size <= 0.
    static Ref<UIImage> imageForText(const std::string& text, CGFloat size, CGFloat scale = 1);
};
