#pragma once
// The parameters of an open-API request: texts, or pictures and bytes for
// uploads; "userData" may hold the caller's own object, which never travels.
#include <map>
#include <string>
#include <variant>

#include "core/Bytes.h"
#include "core/NSObject.h"

class UIImage;

using VelmorParamValue = std::variant<std::string, Bytes, Ref<UIImage>, Ref<NSObject>>;
using VelmorParams = std::map<std::string, VelmorParamValue>;
