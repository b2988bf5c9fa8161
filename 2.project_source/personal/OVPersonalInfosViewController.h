#pragma once
// The profile editor, opened after a user's first sign-in. Stand-in until the
// personal centre is built: an empty list.
#include "base/OVStandInListViewController.h"

class OVPersonalInfosViewController : public OVStandInListViewController {};
