/*
 * Maps a row of hero relations to its model. The four texts are copied unsplit, so whoever needs
 * single hero codes must take them apart.
 */
#include "8_db/hero/OVDbHeroRelation.h"

#include "sqlite/SqlResultSet.h"

OptString OVDbHeroRelation::getTableName() const { return std::string("hero_relation"); }

Ref<NSObject> OVDbHeroRelation::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVHeroRelationModel>();
    m->code = row.intForColumn("code");
    m->wo_shi_da_sha_shen = text(row, "wo_shi_da_sha_shen");
    m->zui_qiang_dui_shou = text(row, "zui_qiang_dui_shou");
    m->pei_he_yi_qi_fei = text(row, "pei_he_yi_qi_fei");
    m->tong_lei_ying_xiong = text(row, "tong_lei_ying_xiong");
    return m;
}
