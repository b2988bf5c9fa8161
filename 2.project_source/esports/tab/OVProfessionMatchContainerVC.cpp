/*
 * Supplies the titles, pages, item width and tap events for the paged menu of its base class.
 */
#include "esports/tab/OVProfessionMatchContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportFoundMatchVC.h"
#include "esports/tab/OVESportMatchVC.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVProfessionMatchContainerVC);

std::vector<std::string> OVProfessionMatchContainerVC::menuTitles() {
    return {NSBundle_Orvyn::ovLocalizedString("EsportMatchMenu_profesional"),
            NSBundle_Orvyn::ovLocalizedString("EsportMatchMenu_all")};
}

// The order must match menuTitles and the index test in logMenuTap, since all three go by
// position.
std::vector<Ref<UIViewController>> OVProfessionMatchContainerVC::makePages() {
    return {New<OVESportMatchVC>(), New<OVEsportFoundMatchVC>()};
}

float OVProfessionMatchContainerVC::menuItemWidth() const {
    // Two items and three margins of 60 make up the screen width.
    return (static_cast<float>(UIScreen::mainScreen()->bounds().size.width) - 180.0f) / 2.0f;
}

void OVProfessionMatchContainerVC::logMenuTap(std::int64_t index) {
    if (index == 0) {
        eventEsportMatchProfessMatch();
    } else {
        eventEsportMatchNorMatch();
    }
}
