#pragma once
// The map pin of one amateur match: where it stands and the match. Its title
// and subtitle stay empty, so the map shows no callout of its own.
#include "core/NSObject.h"
#include "device/map/MKAnnotation.h"

class OVEsportMatchDetailModel;

class OVMatchMapAnnotation : public NSObject, public MKAnnotation {
public:
    CLLocationCoordinate2D coordinate() const override { return coordinate_; }
    void setCoordinate(const CLLocationCoordinate2D& coordinate) { coordinate_ = coordinate; }
    const Ref<OVEsportMatchDetailModel>& matchModel() const { return matchModel_; }
    void setMatchModel(const Ref<OVEsportMatchDetailModel>& match) { matchModel_ = match; }

private:
    CLLocationCoordinate2D coordinate_;
    Ref<OVEsportMatchDetailModel> matchModel_;
};
