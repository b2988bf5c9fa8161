#pragma once
// Recognises image data by its first bytes, so that a reply that is not a
// picture (an error page served with status 200) never enters the caches.
#include "core/Bytes.h"

enum class ImageFormat { Unknown, PNG, JPEG, GIF, WebP, BMP, TIFF, HEIC };

ImageFormat imageFormatOfData(const Bytes& data);
