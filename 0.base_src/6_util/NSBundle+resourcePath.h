#pragma once
// The standard folders of the app's sandbox (category resourcePath).
#include <string>

namespace NSBundle_resourcePath {

// The folders the directory look-up knows.
enum class Directory { Documents, Caches, Library };

// The path of that folder of the app's sandbox.
std::string directory(Directory which);
std::string documentsDirectory();
std::string cachesDirectory();
std::string tmpDirectory();
// The app's home: the sandbox root.
std::string homeDirectory();

}  // namespace NSBundle_resourcePath
