#pragma once
// One internet bar of the nearby list: logo, name, hourly fee, address,
// distance from the device and a badge when the bar hosts amateur matches.
#include <string>
#include <utility>

#include "base/OVBaseCell.h"

class OVEsportNetBarModel;
class UIImageView;
class UILabel;

class OVNetBarCell : public OVBaseCell {
public:
    static constexpr double kNearDistanceLimit = 100000;

    using OVBaseCell::OVBaseCell;

    static float cellHeightWithModel(const Ref<OVEsportNetBarModel>&) { return 85; }
    // "/距离%.1fkm" up to 100 km, "/ 100km以外" beyond.
    static std::string distanceTextWithMetres(double metres);
    // "%zd - %zd元/小时", or empty when the bar gives no highest fee.
    static std::string feeTextOfBar(const OVEsportNetBarModel& bar);
    // The bar's position: latitude `location`[0], longitude `location`[1]
    // when both are numbers, else 0, 0.
    static std::pair<double, double> positionOfBar(const OVEsportNetBarModel& bar);
    // The distance text from the device's first fix; empty without location
    // permission or before that fix.
    static std::string distanceTextOfBar(const OVEsportNetBarModel& bar);

    const Ref<OVEsportNetBarModel>& netBar() const { return netBar_; }
    void setNetBar(const Ref<OVEsportNetBarModel>& bar);

    const Ref<UIImageView>& barImageView();
    const Ref<UILabel>& barNameLabel();
    const Ref<UILabel>& barPriceLabel();
    const Ref<UIImageView>& barLocationView();
    const Ref<UILabel>& barLocateLabel();
    const Ref<UILabel>& distanceLabel();
    const Ref<UIImageView>& matchTipView();

    void setupLayout() override;

protected:
    void didInit() override;

private:
    Ref<OVEsportNetBarModel> netBar_;
    Ref<UIImageView> barImageView_;
    Ref<UILabel> barNameLabel_;
    Ref<UILabel> barPriceLabel_;
    Ref<UIImageView> barLocationView_;
    Ref<UILabel> barLocateLabel_;
    Ref<UILabel> distanceLabel_;
    Ref<UIImageView> matchTipView_;
};
