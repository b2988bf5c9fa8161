#include "personal/form/OVSettingGroup.h"

#include "personal/OVSettingItem.h"
