/*
 * Rebuilds the attribute grid from scratch on each call: old cells are removed, then one cell per
 * model is added and tied to the cell before it. The chain of constraints runs from the top edge
 * to the bottom edge, so the view gets its height from its rows.
 */
#include "gamedata/browser/detail/OVHeroDetailPropertiesView.h"

#include "gamedata/browser/detail/OVHeroPropertyModel.h"
#include "gamedata/browser/detail/OVHeroPropertyView.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"

void OVHeroDetailPropertiesView::setProperties(const std::vector<Ref<OVHeroPropertyModel>>& properties) {
    properties_ = properties;
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    cells_.clear();
    auto self = selfRef<UIView>();
    const double rowHeight = OVGameDeviceSizes::pick(17, 19, 22);
    for (std::size_t k = 0; k < properties_.size(); ++k) {
        const auto& model = properties_[k];
        auto cell = New<OVHeroPropertyView>();
        // A null model still gets an empty cell, so the later ones keep their column.
        if (model) cell->setImage(model->image, model->name, model->value);
        addSubview(cell);
        // For an odd k this is the left neighbour, for an even k the right cell of the row above:
        // cell 2 hangs under cell 1.
        const Ref<OVHeroPropertyView> previous = k > 0 ? cells_[k - 1] : nullptr;
        makeConstraints(cell, [&](ConstraintMaker& make) {
            if (k % 2 == 0) {
                make.left().equalTo(self->layoutLeft());
                make.right().equalTo(self->layoutCenterX());
                if (previous) make.top().equalTo(previous->layoutBottom());
                else make.top().equalTo(self->layoutTop());
            } else {
                make.left().equalTo(previous->layoutRight());
                make.right().equalTo(self->layoutRight());
                make.top().equalTo(previous->layoutTop());
            }
            make.height().equalTo(rowHeight);
            // Four cells make two rows, so the height is 34, 38 or 44 points.
            if (k + 1 == properties_.size()) make.bottom().equalTo(self->layoutBottom());
        });
        cells_.push_back(cell);
    }
}
