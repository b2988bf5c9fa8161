#pragma once
// The app shares content to the IM app.
#include "ZKApi/ZKApiInterface/ZKBaseReq.h"
#include "ZKApi/Objects/ZKApiObject.h"

class SendMessageToZKReq : public ZKBaseReq {
public:
    Ref<ZKApiObject> message;

    static Ref<SendMessageToZKReq> reqWithContent(const Ref<ZKApiObject>& content) {
        auto request = New<SendMessageToZKReq>();
        request->type = 1;
        request->message = content;
        return request;
    }
};
