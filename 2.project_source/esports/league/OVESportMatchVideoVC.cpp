/*
 * Fixes the menu switch and channel at construction and the message switch before the base class's
 * viewDidLoad, then starts the first load.
 */
#include "esports/league/OVESportMatchVideoVC.h"

#include "uikit/UICollectionView.h"

OVESportMatchVideoVC::OVESportMatchVideoVC() {
    setShowMenuView(false);
    setInformationCode(kVideoChannelCode);
}

void OVESportMatchVideoVC::viewDidLoad() {
    setNotShowMoreHud(true);
    OVInfoVideoViewController::viewDidLoad();
    beginingRefresh();
}

Ref<UIScrollView> OVESportMatchVideoVC::streachScrollView() { return collectionView(); }
