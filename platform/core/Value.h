#pragma once
// The dynamic value type: ordered JSON, so that dictionaries keep insertion
// order and tests are repeatable. JSON null stands for the platform's null
// marker and reads as absent in the typed getters (foundation/ValueAccess.h).
#include <nlohmann/json.hpp>

#include "core/ValueFwd.h"
