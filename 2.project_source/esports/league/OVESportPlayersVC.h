#pragma once
// An empty player list: the base list screen with nothing of its own.
#include "list/OVBaseMoreViewController.h"

class OVESportPlayersVC : public OVBaseMoreViewController {};
