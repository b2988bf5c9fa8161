#pragma once
// A picture share (data and preview).
#include "ZKApi/Objects/ZKApiExtendObject.h"

class ZKApiImageObject : public ZKApiExtendObject {
public:
};
