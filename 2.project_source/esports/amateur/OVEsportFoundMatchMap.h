#pragma once
// The map mode of the amateur match finder: every match of the city and
// filters as a pin coloured by match type (one query, no pages). A tap on a
// pin turns it blue and shows the match's panel along the bottom, whose
// detail button opens the match; a button at the top left moves to the
// user's position. The map centres on the first match that has a position.
// Without a city, or with no match, a full-page notice invites the user to
// switch region and tap to retry.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "device/location/CLLocation.h"
#include "device/map/MKMapView.h"

class OVEsportMatchDetailModel;
class OVMatchMapInfoPopView;
class OVPersonalNoneReplyView;
class UIButton;

class OVEsportFoundMatchMap : public OVBaseViewController, public MKMapViewDelegate {
public:
    static constexpr const char* kAnnotationReuseIdentifier = "AnnotationKey";
    static constexpr double kRegionMeters = 5000;
    static constexpr const char* kNoMatchText = "当前城市暂无赛事～你可以切换地区查看其它区域的赛事哦～\n（点击刷新）";

    const std::string& cityId() const { return cityId_; }
    void setCityId(const std::string& cityId) { cityId_ = cityId; }
    std::int64_t type() const { return type_; }
    void setType(std::int64_t type) { type_ = type; }
    std::int64_t statu() const { return statu_; }
    void setStatu(std::int64_t statu) { statu_ = statu; }
    const CLLocationCoordinate2D& location() const { return location_; }

    // A match's place: "latitude" and "longitude" of its placeBelong as
    // numbers (a number, or the number a text starts with); 0 for anything
    // else. No position when both are 0.
    static CLLocationCoordinate2D coordinateOfMatch(const OVEsportMatchDetailModel& match);
    static bool hasPosition(const CLLocationCoordinate2D& coordinate);
    // The pin picture of a match type, or of a selected pin.
    static std::string pinImageName(std::int64_t type, bool selected);

    const Ref<MKMapView>& mapView();
    const Ref<UIButton>& locButton();
    const Ref<OVMatchMapInfoPopView>& matchInfoView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;
    void cityOrTypeOrStatuChanged();
    void foundMatch();
    void showMatchs(const std::vector<Ref<OVEsportMatchDetailModel>>& matchs);
    void moveCurrentLoc();
    void noneDataViewTap();

    void mapViewDidUpdateUserLocation(MKMapView& mapView, MKUserLocation& userLocation) override;
    Ref<MKAnnotationView> mapViewViewForAnnotation(MKMapView& mapView, const Ref<NSObject>& annotation) override;
    void mapViewDidSelectAnnotationView(MKMapView& mapView, MKAnnotationView& view) override;
    void mapViewDidDeselectAnnotationView(MKMapView& mapView, MKAnnotationView& view) override;

private:
    void queryAnswered(const std::vector<Ref<OVEsportMatchDetailModel>>* matchs);
    void removeAllPins();

    std::string cityId_;
    std::int64_t type_ = -1;
    std::int64_t statu_ = -1;
    CLLocationCoordinate2D location_;
    Ref<MKMapView> mapView_;
    Ref<UIButton> locButton_;
    Ref<OVMatchMapInfoPopView> matchInfoView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    // Moves with every query; an answer to an older one is dropped.
    std::uint64_t querySerial_ = 0;
};
