/*
 * Holds the order number and app information of a payment, both optional. The factory moves them
 * in unchecked and sets none of the base class's fields.
 */
#pragma once
// A payment order.
#include "ZKApi/Objects/ZKApiObject.h"

class ZKApiPayObject : public ZKApiObject {
public:
    static Ref<ZKApiPayObject> objectWithOrderNo(std::optional<std::string> orderNo,
                                                 std::optional<std::string> appInfo) {
        auto object = New<ZKApiPayObject>();
        object->OrderNo = std::move(orderNo);
        object->AppInfo = std::move(appInfo);
        return object;
    }
    std::optional<std::string> OrderNo{};
    std::optional<std::string> AppInfo{};
};
