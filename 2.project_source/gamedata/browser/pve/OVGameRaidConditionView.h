#pragma once
// A condition meter row: strength icon, strength bar and label, centred
// vertically. The map detail page shows its conditions as text instead; the
// three other meter labels are kept for owners that make them.
#include "base/OVView.h"

class OVLineProgressView;
class UIImageView;
class UILabel;

class OVGameRaidConditionView : public OVView {
public:
    explicit OVGameRaidConditionView(const CGRect& frame = CGRect()) : OVView(frame) {}

    const Ref<UIImageView>& strengthImgView();
    const Ref<OVLineProgressView>& needStrengthMeter();
    const Ref<UILabel>& strengthLabel();
    void setStrengthProgress(double progress);

    Ref<UILabel> needScoreMeter;
    Ref<UILabel> needItemMeter;
    Ref<UILabel> needUnlockMapMeter;

protected:
    void didInit() override;

private:
    Ref<UIImageView> strengthImgView_;
    Ref<OVLineProgressView> needStrengthMeter_;
    Ref<UILabel> strengthLabel_;
};
