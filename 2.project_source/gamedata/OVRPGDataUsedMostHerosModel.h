#pragma once
// One most-used hero of the PVE answer: the same fields as a mode's most-used
// hero; `total` is set by the page.
#include "gamedata/OVDataInGameUsedMostHerosModel.h"

class OVRPGDataUsedMostHerosModel : public OVDataInGameUsedMostHerosModel {
public:
    static const ModelMapping<OVRPGDataUsedMostHerosModel>& mapping();
};
