/*
 * Exposes the inherited table view as the tab's scroll view.
 */
#include "news/OVInfoMatchOffVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVInfoMatchOffVC);

Ref<UIScrollView> OVInfoMatchOffVC::streachScrollView() { return tableView(); }
