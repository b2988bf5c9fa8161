/*
 * Builds the regular-season and playoff pages when the view loads and fills the whole view with a
 * container that switches between them.
 */
#include "news/OVInfoMatchVC.h"

#include "container/OVNorScrollContainerVC.h"
#include "core/ClassRegistry.h"
#include "news/OVInfoMatchOffVC.h"
#include "news/OVInfoMatchPreVC.h"

OV_REGISTER_CLASS(OVInfoMatchVC);

void OVInfoMatchVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("赛况");
    container_ = OVNorScrollContainerVC::initWithControllers({New<OVInfoMatchPreVC>(), New<OVInfoMatchOffVC>()},
                                                             kMatchTabBarHeight, selfRef<OVInfoMatchVC>());
    // One title for each controller above, in the same order, so a change to either list needs the
    // other changed too.
    container_->setTitles({"常规赛", "季后赛(未开始)"});
    container_->view()->setFrame(view()->bounds());
    container_->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(container_->view());
    container_->setScrollEnable(false);
}
