/*
 * Maps folder names to sandbox paths and returns them as plain strings.
 */
#include "6_util/NSBundle+resourcePath.h"

#include "core/Sandbox.h"

namespace NSBundle_resourcePath {

std::string directory(Directory which) {
    switch (which) {
        case Directory::Documents: return Sandbox::documents().string();
        case Directory::Caches: return Sandbox::caches().string();
        case Directory::Library: return Sandbox::library().string();
    }
    // Reached when the value is none of the three enumerators, for example after a cast from an
    // integer; Documents is then the answer.
    return Sandbox::documents().string();
}

std::string documentsDirectory() { return directory(Directory::Documents); }
std::string cachesDirectory() { return directory(Directory::Caches); }
std::string tmpDirectory() { return Sandbox::temporary().string(); }
std::string homeDirectory() { return Sandbox::root().string(); }

}  // namespace NSBundle_resourcePath
