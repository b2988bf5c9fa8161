/*
 * Supplies the mapping table of a most-used hero, built on the first call and handed out by
 * reference.
 */
#include "gamedata/OVRPGDataUsedMostHerosModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRPGDataUsedMostHerosModel>& OVRPGDataUsedMostHerosModel::mapping() {
    static const auto table =
        ModelMapping<OVRPGDataUsedMostHerosModel>().inherit(OVDataInGameUsedMostHerosModel::mapping());
    return table;
}
