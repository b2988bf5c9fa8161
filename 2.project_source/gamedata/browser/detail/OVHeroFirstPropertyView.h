#pragma once
// The three primary-attribute rings of a hero: strength, agility and
// intelligence, each coloured in proportion to its value out of 100.
#include <cstdint>

#include "base/OVView.h"

class OVHeroAttrImageView;

class OVHeroFirstPropertyView : public OVView {
public:
    const Ref<OVHeroAttrImageView>& strAttrImageView() const { return strAttrImageView_; }
    const Ref<OVHeroAttrImageView>& dexAttrImageView() const { return dexAttrImageView_; }
    const Ref<OVHeroAttrImageView>& intAttrImageView() const { return intAttrImageView_; }

    void showContenWithPower(std::int64_t power, std::int64_t intelligence, std::int64_t agile);

protected:
    void didInit() override;

private:
    Ref<OVHeroAttrImageView> strAttrImageView_;
    Ref<OVHeroAttrImageView> dexAttrImageView_;
    Ref<OVHeroAttrImageView> intAttrImageView_;
};
