#include "6_util/NSBundle+resourcePath.h"

#include "core/Sandbox.h"

namespace NSBundle_resourcePath {

std::string documentsDirectory() { return Sandbox::documents().string(); }

}  // namespace NSBundle_resourcePath
