/*
 * Connects the inherited ranking list to the pull refresh; the block is set before beginingRefresh
 * so that the first pull finds it.
 */
#include "news/OVInfoMatchPreVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVInfoMatchPreVC);

void OVInfoMatchPreVC::viewDidLoad() {
    OVInfoMatchListVC::viewDidLoad();
    Weak<OVInfoMatchPreVC> weak = weakSelf<OVInfoMatchPreVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshData();
    });
    removeFooterView();
    beginingRefresh();
}

Ref<UIScrollView> OVInfoMatchPreVC::streachScrollView() { return tableView(); }
