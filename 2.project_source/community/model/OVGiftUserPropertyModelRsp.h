/*
 * Wraps one balance object with the base reply fields; the reference is null until "data" is
 * mapped.
 */
#pragma once
// Reply of the gift balances ("7-8").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVGiftUserPropertyModel.h"

class OVGiftUserPropertyModelRsp : public OVPostBaseModel {
public:
    Ref<OVGiftUserPropertyModel> dataModel;

    static const ModelMapping<OVGiftUserPropertyModelRsp>& mapping();
};
