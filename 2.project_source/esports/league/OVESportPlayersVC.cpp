#include "esports/league/OVESportPlayersVC.h"
