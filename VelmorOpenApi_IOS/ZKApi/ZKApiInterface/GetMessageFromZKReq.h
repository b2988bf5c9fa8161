#pragma once
// The IM app asks the app for content.
#include "ZKApi/ZKApiInterface/ZKBaseReq.h"

class GetMessageFromZKReq : public ZKBaseReq {
public:
    static Ref<GetMessageFromZKReq> req() { return New<GetMessageFromZKReq>(); }
};
