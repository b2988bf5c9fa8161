#pragma once
// Every amateur match (list and map), the second page of the matches menu.
// Stand-in until the amateur matches are built: titled, with an empty list.
#include "base/OVStandInListViewController.h"

class OVEsportFoundMatchVC : public OVStandInListViewController {};
