/*
 * A thin browser screen that hides the navigation toolbar, without animation, at each appearance
 * on devices whose model name lacks "Pad", after the base class has done its own work.
 */
#include "web/OVWebViewController.h"

#include "uikit/UIDevice.h"
#include "uikit/UINavigationController.h"

OVWebViewController::OVWebViewController(std::string url) : WebBrowserViewController(std::move(url)) {}

void OVWebViewController::viewWillAppear(bool animated) {
    WebBrowserViewController::viewWillAppear(animated);
    // The device reports a tablet by its model name.
    const bool tablet = UIDevice::currentDevice()->model().find("Pad") != std::string::npos;
    if (tablet) return;
    if (auto nav = navigationController()) nav->setToolbarHidden(true, false);
}
