/*
 * Adds a file name to the bytes, preview and texts of ZKApiExtendObject.
 */
#pragma once
// A file share.
#include "ZKApi/Objects/ZKApiExtendObject.h"

class ZKApiFileObject : public ZKApiExtendObject {
public:
    std::optional<std::string> fileName{};
};
