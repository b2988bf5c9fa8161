#pragma once
// The grid of derived attributes: two equal columns, filled row by row.
#include <vector>

#include "base/OVView.h"

class OVHeroPropertyModel;
class OVHeroPropertyView;

class OVHeroDetailPropertiesView : public OVView {
public:
    const std::vector<Ref<OVHeroPropertyModel>>& properties() const { return properties_; }
    void setProperties(const std::vector<Ref<OVHeroPropertyModel>>& properties);
    const std::vector<Ref<OVHeroPropertyView>>& cells() const { return cells_; }

private:
    std::vector<Ref<OVHeroPropertyModel>> properties_;
    std::vector<Ref<OVHeroPropertyView>> cells_;
};
