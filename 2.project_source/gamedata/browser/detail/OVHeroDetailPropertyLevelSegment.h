#pragma once
// A row of level circles joined by lines; one is selected at a time.
// Selecting from code behaves like a tap; selecting the selected one does
// nothing.
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"

class PropertyLevelSegmentItem;

class OVHeroDetailPropertyLevelSegment : public OVView {
public:
    static constexpr int kFirstItemTag = 200;
    static constexpr int kFirstSeparatorTag = 500;

    explicit OVHeroDetailPropertyLevelSegment(std::vector<std::string> levels) : levels_(std::move(levels)) {}

    int selectedIndex() const { return selectedIndex_; }
    // Indices outside the items are ignored.
    void setSelectedIndex(int index);
    void setSegmentValueChanged(std::function<void()> handler) { segmentValueChanged_ = std::move(handler); }
    Ref<PropertyLevelSegmentItem> itemAt(int index);

protected:
    void didInit() override;

private:
    void createSubViews();
    std::vector<std::string> levels_;
    int selectedIndex_ = -1;
    std::function<void()> segmentValueChanged_;
};
