/*
 * Extends the base reply with a single counters object where other replies carry a list.
 */
#pragma once
// Reply of the unread counters ("6-16").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVMessageNoReadCountModel.h"

class OVMessageNoReadCountModelRsp : public OVPostBaseModel {
public:
    // Its name differs from the JSON key "data", so the raw `data` member of the base is not
    // hidden here.
    Ref<OVMessageNoReadCountModel> dataModel;

    static const ModelMapping<OVMessageNoReadCountModelRsp>& mapping();
};
