/*
 * Makes objectWithURL give links of this class the news content type by default.
 */
#pragma once
// A news link.
#include "ZKApi/Objects/ZKApiURLObject.h"

class ZKApiNewsObject : public ZKApiURLObject {
public:
    static constexpr std::int32_t kDefaultContentType = kNews;
};
