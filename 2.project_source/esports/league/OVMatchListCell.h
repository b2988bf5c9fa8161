#pragma once
// A league row of the news area's league list: logo with a state mark, name,
// description and the two periods. Measures follow the device class.
#include <string>

#include "base/OVBaseCell.h"

class OVRplMatchListModel;
class UIImageView;
class UILabel;

class OVMatchListCell : public OVBaseCell {
public:
    struct Metrics {
        float rowHeight;
        double margin;
        CGSize logo;
        double timeHeight;
        double timeBottomGap;
        double titleFont;
        double timeFont;
        double descFont;
    };
    static Metrics metricsForResolution(unsigned resolution);
    static float getHeight();
    // The state mark's picture; "" for none.
    static std::string markImageNameForState(std::int64_t state);
    static std::string timeTextOf(const OVRplMatchListModel& league);

    using OVBaseCell::OVBaseCell;

    const Ref<UIImageView>& imgView1() const { return imgView1_; }
    const Ref<UIImageView>& tipImg() const { return tipImg_; }
    const Ref<UILabel>& labelTitle() const { return labelTitle_; }
    const Ref<UILabel>& summaryLabel() const { return summaryLabel_; }
    const Ref<UILabel>& labelTime() const { return labelTime_; }

    void setupLayout() override;
    void setAttr();
    void setData(const Ref<OVRplMatchListModel>& league);

private:
    Ref<UIImageView> imgView1_;
    Ref<UIImageView> tipImg_;
    Ref<UILabel> labelTitle_;
    Ref<UILabel> summaryLabel_;
    Ref<UILabel> labelTime_;
};
