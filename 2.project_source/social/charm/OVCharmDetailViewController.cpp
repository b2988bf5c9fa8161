#include "social/charm/OVCharmDetailViewController.h"

#include "community/model/OVTweetUserHomeModel.h"

OVCharmDetailViewController::OVCharmDetailViewController(std::int64_t uid) : uid_(uid) {}
OVCharmDetailViewController::~OVCharmDetailViewController() = default;

void OVCharmDetailViewController::viewDidLoad() { OVSegmentPageViewController::viewDidLoad(); }
void OVCharmDetailViewController::charmRankClick() {}
void OVCharmDetailViewController::getCharmDetail() {}
