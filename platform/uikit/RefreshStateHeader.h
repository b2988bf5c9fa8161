#pragma once
// A pull-to-refresh header with a state text (one title per state) and a
// last-updated text under it.
#include <map>
#include <string>

#include "uikit/RefreshHeader.h"

class UILabel;

class RefreshStateHeader : public RefreshHeader {
public:
    void setTitle(const std::string& title, RefreshState state);
    std::string titleForState(RefreshState state) const;

    const Ref<UILabel>& stateLabel() const { return stateLabel_; }
    const Ref<UILabel>& lastUpdatedTimeLabel() const { return lastUpdatedTimeLabel_; }
    // Seconds since the epoch of the last end of a refresh; 0: never.
    double lastUpdatedTime() const { return lastUpdatedTime_; }

    void setState(RefreshState state) override;

protected:
    void prepare() override;
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange(UIScrollView& scrollView) override;

private:
    void showLastUpdatedTime();

    std::map<RefreshState, std::string> titles_;
    Ref<UILabel> stateLabel_;
    Ref<UILabel> lastUpdatedTimeLabel_;
    double lastUpdatedTime_ = 0;
};
