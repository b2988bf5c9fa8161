#pragma once
// A row of ten small bars showing the recording level, 3 points high at
// silence and 16 at full level. Type 0 stands left of the record control
// (new levels come in on the right), type 1 right of it (on the left).
#include <vector>

#include "uikit/UIView.h"

class AudioVolumeView : public UIView {
public:
    static constexpr int kBarCount = 10;

    explicit AudioVolumeView(const CGRect& frame = CGRect());

    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    const std::vector<double>& volumes() const { return volumes_; }
    const std::vector<Ref<UIView>>& volumeViews() const { return volumeViews_; }

    void addVolume(double level);
    void clearVolume();
    void layoutVolumes();
    static double heightOfVolume(double level) { return level * 13 + 3; }

protected:
    void didInit() override;

private:
    int type_ = 0;
    std::vector<double> volumes_;
    std::vector<Ref<UIView>> volumeViews_;
};
