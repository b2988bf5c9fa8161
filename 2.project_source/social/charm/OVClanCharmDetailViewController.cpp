#include "social/charm/OVClanCharmDetailViewController.h"

OVClanCharmDetailViewController::OVClanCharmDetailViewController(std::int64_t clanUid) : clanUid_(clanUid) {}
OVClanCharmDetailViewController::~OVClanCharmDetailViewController() = default;

void OVClanCharmDetailViewController::viewDidLoad() { OVSegmentPageViewController::viewDidLoad(); }
