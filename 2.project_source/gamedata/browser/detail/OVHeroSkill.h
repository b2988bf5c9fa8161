#pragma once
// The four ability bars of the hero header (physical, magic, survival,
// difficulty), each level with its caption; values run from 0 to 10.
#include "uikit/UIView.h"

class OVLineProgressView;

class OVHeroSkill : public UIView {
public:
    const Ref<OVLineProgressView>& physicalMeter() const { return physicalMeter_; }
    const Ref<OVLineProgressView>& magicMeter() const { return magicMeter_; }
    const Ref<OVLineProgressView>& existenceMeter() const { return existenceMeter_; }
    const Ref<OVLineProgressView>& difficultMeter() const { return difficultMeter_; }

protected:
    void didInit() override;

private:
    Ref<OVLineProgressView> physicalMeter_;
    Ref<OVLineProgressView> magicMeter_;
    Ref<OVLineProgressView> existenceMeter_;
    Ref<OVLineProgressView> difficultMeter_;
};
