#pragma once
// Forward declaration of the one dynamic value type (JSON replies, property
// lists, user-defaults values, dictionaries with mixed values). Include this in
// headers; include "core/Value.h" only where values are built or read.
#include <nlohmann/json_fwd.hpp>

using Value = nlohmann::ordered_json;
