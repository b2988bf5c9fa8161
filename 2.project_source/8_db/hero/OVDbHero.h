#pragma once
// The table "hero".
#include <optional>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVHeroModel.h"

class OVDbHero : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // Heroes of one main attribute, new ones first, later "addtime" first.
    std::vector<Ref<OVHeroModel>> getHerosByType(std::int64_t type) const;
    // Table order; none for an empty list.
    std::optional<std::vector<Ref<OVHeroModel>>> getHerosByCodes(const std::vector<Value>& codes) const;
    // The first hero with that name; none for no name or no hero.
    Ref<OVHeroModel> getHeroByName(const OptString& name) const;
    // Table order; none for an empty list.
    std::optional<std::vector<Ref<OVHeroModel>>> getHerosByShortNames(const std::vector<std::string>& names) const;
};
