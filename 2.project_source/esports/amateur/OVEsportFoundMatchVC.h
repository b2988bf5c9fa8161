#pragma once
// Every amateur match of one city, the second page of the esports tab's
// match menu: a header bar with the type and state drop-downs and the
// list/map switch over the list page or the map page. The finder keeps the
// filters (city, type, state) and hands them to both pages, which reload on
// every change whichever is shown; it sends no request of its own.
#include <cstdint>
#include <optional>
#include <string>

#include "base/OVBaseViewController.h"
#include "core/Value.h"

class OVEsportFoundMatchFilterView;
class OVEsportFoundMatchList;
class OVEsportFoundMatchMap;
class OVEsportMatchFoundHeaderView;

class OVEsportFoundMatchVC : public OVBaseViewController {
public:
    static constexpr double kHeaderHeight = 30;

    OVEsportFoundMatchVC();
    ~OVEsportFoundMatchVC() override;

    // The type code of a type option (0 all: -1; then 2 school, 3 city) and
    // the state code of a state option (0 all: -1; then 0–4).
    static std::int64_t typeCodeForIndex(std::int64_t index);
    static std::int64_t statuCodeForIndex(std::int64_t index);

    const std::optional<Value>& city() const { return city_; }
    // The "_id" of the city; empty without one.
    std::string cityId() const;
    std::int64_t type() const { return type_; }
    std::int64_t statu() const { return statu_; }
    bool isShowingMap() const { return showingMap_; }

    const Ref<OVEsportMatchFoundHeaderView>& headerView();
    const Ref<OVEsportFoundMatchList>& listVC();
    const Ref<OVEsportFoundMatchMap>& mapVC();
    const Ref<OVEsportFoundMatchFilterView>& typeFilterView();
    const Ref<OVEsportFoundMatchFilterView>& statuFilterView();

    void viewDidLoad() override;
    void addListVC();
    void addMapVC();
    void cityOrTypeOrStatuChanged();
    void selectedCityChanged();

protected:
    void didInit() override;

private:
    void showPage(const Ref<OVBaseViewController>& incoming, const Ref<OVBaseViewController>& outgoing, double top);
    void resolveCity();

    std::optional<Value> city_;
    std::int64_t type_ = -1;
    std::int64_t statu_ = -1;
    bool showingMap_ = false;
    Ref<OVEsportMatchFoundHeaderView> headerView_;
    Ref<OVEsportFoundMatchList> listVC_;
    Ref<OVEsportFoundMatchMap> mapVC_;
    Ref<OVEsportFoundMatchFilterView> typeFilterView_;
    Ref<OVEsportFoundMatchFilterView> statuFilterView_;
};
