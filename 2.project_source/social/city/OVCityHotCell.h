/*
 * Declares a table cell whose labels and city values run in parallel: the tag of a tile minus
 * kTileTagBase is its index in both vectors, which setHotCityData replaces together.
 */
#pragma once
// The hot cities as tiles, four to a line; a tap hands that city back.
#include <functional>
#include <vector>

#include "base/OVBaseCell.h"
#include "core/Value.h"

class UILabel;

class OVCityHotCell : public OVBaseCell {
public:
    static constexpr std::int64_t kTileTagBase = 1731;

    using OVBaseCell::OVBaseCell;

    static double getWidth();
    static double getHeight(std::size_t hotCount);

    void setHotCityData(std::vector<Value> cities);
    const std::vector<Value>& cityData() const { return cityData_; }
    const std::vector<Ref<UILabel>>& cityLabel() const { return cityLabel_; }
    void setHotCityBlock(std::function<void(const Value& city)> block) { hotCityBlock_ = std::move(block); }
    void tapTile(std::int64_t tag);

private:
    std::vector<Value> cityData_;
    std::vector<Ref<UILabel>> cityLabel_;
    // May be empty; tapTile then ignores the tap.
    std::function<void(const Value& city)> hotCityBlock_;
};
