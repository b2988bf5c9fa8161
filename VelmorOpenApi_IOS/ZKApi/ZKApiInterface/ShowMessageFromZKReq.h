#pragma once
// The IM app asks the app to show content.
#include "ZKApi/ZKApiInterface/ZKBaseReq.h"
#include "ZKApi/Objects/ZKApiObject.h"

class ShowMessageFromZKReq : public ZKBaseReq {
public:
    Ref<ZKApiObject> message;

    static Ref<ShowMessageFromZKReq> reqWithContent(const Ref<ZKApiObject>& content) {
        auto request = New<ShowMessageFromZKReq>();
        request->type = 2;
        request->message = content;
        return request;
    }
};
