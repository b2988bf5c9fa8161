#pragma once
// One derived attribute of the attribute grid: icon name, caption, value.
#include <string>

#include "core/NSObject.h"

class OVHeroPropertyModel : public NSObject {
public:
    OVHeroPropertyModel(std::string imageName, std::string captionText, std::string valueText)
        : image(std::move(imageName)), name(std::move(captionText)), value(std::move(valueText)) {}
    std::string image;
    std::string name;
    std::string value;
};
