#pragma once
// The play dates of an amateur match as a strip of text segments; picking one
// hands that play date ({"playTime", "todayTeamsNumber"}) to the owner.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"
#include "core/Value.h"

class UISegmentedControl;
class UIView;

class OVEsportMatchTimeCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchTimeCell"; }
    static float cellHeight() { return 35; }

    const Value& timeArray() const { return timeArray_; }
    // Stores the list unchanged; an element without a "playTime" text gets an
    // empty title so that titles and elements stay index-aligned.
    void setTimeArray(const Value& timeArray);

    long selectedIndex() const { return selectedIndex_; }
    // Selects that segment without calling selectedTimeChanged.
    void setSelectedIndex(long index);

    std::function<void(const Value& playTime)> selectedTimeChanged;
    void setSelectedTimeChanged(std::function<void(const Value&)> block) { selectedTimeChanged = std::move(block); }

    const Ref<UISegmentedControl>& segmentedControl();

    void setupLayout() override;
    void addSubViewWithAutoLayout();

private:
    void segmentControlDidChangedValue();

    Value timeArray_ = Value::array();
    long selectedIndex_ = 0;
    Ref<UISegmentedControl> segmentedControl_;
    Ref<UIView> separator_;
};
