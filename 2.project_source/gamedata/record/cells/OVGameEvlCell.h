#pragma once
// How often a role earned each of the seven evaluation titles: icon, title
// and count, in two columns (MVP 破敌 / 破营 富豪 / 牺牲 偏将 / 英灵).
#include <array>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVGameEvlCell : public OVBaseCell {
public:
    static constexpr std::size_t kTitles = 7;

    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    // A role profile or a mode's score entry; anything else changes nothing.
    void setData(const Ref<NSObject>& data);

    const std::array<Ref<UIImageView>, kTitles>& images() const { return images_; }
    const std::array<Ref<UILabel>, kTitles>& titleArrays() const { return titleArrays_; }
    const std::array<Ref<UILabel>, kTitles>& infoArrays() const { return infoArrays_; }

protected:
    void didInit() override;

private:
    std::array<Ref<UIImageView>, kTitles> images_;
    std::array<Ref<UILabel>, kTitles> titleArrays_;
    std::array<Ref<UILabel>, kTitles> infoArrays_;
};
