#pragma once
// The first page of the esports tab: a white two-title menu over the
// professional league list and the list of all amateur matches. Only the
// selected page is a child controller; both pages are made once and kept.
#include "esports/tab/OVEsportMenuPagesVC.h"

class OVProfessionMatchContainerVC : public OVEsportMenuPagesVC {
public:
    static constexpr double kPageTopGap = 5;

protected:
    std::vector<std::string> menuTitles() override;
    std::vector<Ref<UIViewController>> makePages() override;
    double menuItemMargin() const override { return 60; }
    float menuItemWidth() const override;
    double pageTopGap() const override { return kPageTopGap; }
    void logMenuTap(std::int64_t index) override;
};
