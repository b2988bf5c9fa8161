#pragma once
// Esports discovery (clubs, net bars, nearby players, college circles).
// Stand-in until discovery is built: titled by the tab, with an empty list.
#include "base/OVStandInListViewController.h"

class OVEsportFoundVC : public OVStandInListViewController {};
