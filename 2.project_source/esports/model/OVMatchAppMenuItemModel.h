#pragma once
// One app menu entry configured on the esports server: a picture tile and
// the in-app link a tap opens.
#include <string>

#include "esports/model/OVMatchAppMenuItemImageModel.h"

class OVMatchAppMenuItemModel : public NSObject {
public:
    std::string name;
    Ref<OVMatchAppMenuItemImageModel> image;
    std::string url;

    static const ModelMapping<OVMatchAppMenuItemModel>& mapping();
};
