#include "esports/matchdata/OVEsportOffGameDataMainVC.h"

OVEsportOffGameDataMainVC::OVEsportOffGameDataMainVC() = default;
OVEsportOffGameDataMainVC::~OVEsportOffGameDataMainVC() = default;
