#pragma once
// The answer to a request for content, carrying it.
#include "ZKApi/ZKApiInterface/ZKBaseResp.h"
#include "ZKApi/Objects/ZKApiObject.h"

class GetMessageFromZKResp : public ZKBaseResp {
public:
    Ref<ZKApiObject> message;

    static Ref<GetMessageFromZKResp> respWithContent(const Ref<ZKApiObject>& content) {
        auto response = New<GetMessageFromZKResp>();
        response->type = 1;
        response->message = content;
        return response;
    }
};
