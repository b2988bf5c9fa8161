#pragma once
// A live room card of the platform lists: the room's cover with its title
// in two lines under it (the video tile, its text 3 points in, in dark grey).
#include "news/OVInfoVideoCell.h"

class OVDouyuDataModel;
class OVPlutvDataModel;

class OVPluTvListCell : public OVInfoVideoCell {
public:
    static constexpr const char* kReuseIdentifier = "OVPluTvListCell";

    using OVInfoVideoCell::OVInfoVideoCell;

    const Ref<OVPlutvDataModel>& tvModel() const { return tvModel_; }
    void setTvModel(const Ref<OVPlutvDataModel>& room);
    const Ref<OVDouyuDataModel>& douyuModel() const { return douyuModel_; }
    void setDouyuModel(const Ref<OVDouyuDataModel>& room);

protected:
    void didInit() override;

private:
    Ref<OVPlutvDataModel> tvModel_;
    Ref<OVDouyuDataModel> douyuModel_;
};
