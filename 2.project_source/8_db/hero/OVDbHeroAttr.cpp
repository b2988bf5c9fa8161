/*
 * Maps one row of attributes to an OVHeroAttrModel, leaving everything but the code as text, so no
 * value is parsed or scaled on the way.
 */
#include "8_db/hero/OVDbHeroAttr.h"

#include "sqlite/SqlResultSet.h"

OptString OVDbHeroAttr::getTableName() const { return std::string("hero_attr"); }

Ref<NSObject> OVDbHeroAttr::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVHeroAttrModel>();
    m->code = row.intForColumn("code");
    m->hp = text(row, "hp");
    m->intelligence = text(row, "int");
    m->mp = text(row, "mp");
    m->dex = text(row, "dex");
    m->str = text(row, "str");
    m->herotype = text(row, "herotype");
    m->atk = text(row, "atk");
    m->atkdistance = text(row, "atkdistance");
    return m;
}
