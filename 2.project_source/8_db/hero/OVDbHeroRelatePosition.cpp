/*
 * Maps the links between heroes and positions, and builds the text of a query for hero codes.
 */
#include "8_db/hero/OVDbHeroRelatePosition.h"

#include "foundation/StringFormat.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbHeroRelatePosition::getTableName() const { return std::string("hero_relate_position"); }

Ref<NSObject> OVDbHeroRelatePosition::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVHeroRelatePositionModel>();
    m->hero_code = row.intForColumn("hero_code");
    m->position_code = row.intForColumn("position_code");
    return m;
}

std::string OVDbHeroRelatePosition::getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(
    const OptString& tail) const {
    // The tail is inserted as it stands, so it must be a complete clause: "where position_code =
    // 3" selects the heroes of position 3, and no tail selects all links.
    return format("select %@ from %@ %@ ", "hero_code", getTableName().value_or(""), tail.value_or(""));
}
