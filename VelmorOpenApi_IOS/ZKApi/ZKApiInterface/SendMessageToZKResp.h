/*
 * Builds the answer that ZKApiInterface hands to the delegate's onResp once a share reply has been
 * accepted.
 */
#pragma once
// The outcome of a share as the IM app reports it.
#include "ZKApi/ZKApiInterface/ZKBaseResp.h"

class SendMessageToZKResp : public ZKBaseResp {
public:
    static Ref<SendMessageToZKResp> respWithResult(std::optional<std::string> result,
                                                   std::optional<std::string> errorDescription,
                                                   std::optional<std::string> extendInfo) {
        auto response = New<SendMessageToZKResp>();
        // Marks a send answer. ZKApiInterface::sendResp routes only types 0 and 1, so it refuses
        // this one.
        response->type = 2;
        response->result = std::move(result);
        response->errorDescription = std::move(errorDescription);
        response->extendInfo = std::move(extendInfo);
        return response;
    }
};
