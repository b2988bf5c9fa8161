#pragma once
// Average and best battle power with their ranks, in two rows of two.
#include <array>
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class NSAttributedString;
class UILabel;

class OVPersonalRpgPowerCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    void setAvePower(std::int64_t power);
    void setAveRank(std::int64_t rank);
    void setMaxPower(std::int64_t power);
    void setMaxRank(std::int64_t rank);

    // A rank of 0 reads "未上榜".
    static std::string rankText(std::int64_t rank);
    Ref<NSAttributedString> buildAttributeStr(const std::string& title, const std::string& value) const;

    const std::array<Ref<UILabel>, 4>& labels() const { return labels_; }

private:
    double fontSize_ = 15;
    std::array<Ref<UILabel>, 4> labels_;
};
