#pragma once
// The "mine" page of the esports tab: the signed-in player's matches, teams,
// honours and contest profile behind a four-item menu.
#include "esports/tab/OVEsportMenuPagesVC.h"

class OVEaportMyMatchContainerVC : public OVEsportMenuPagesVC {
protected:
    std::vector<std::string> menuTitles() override;
    std::vector<Ref<UIViewController>> makePages() override;
    double menuItemMargin() const override { return 10; }
    // The screen less eleven margins' worth, in four.
    float menuItemWidth() const override;
    void logSelection(std::int64_t index) override;
};
