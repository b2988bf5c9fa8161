#pragma once
// The app's folder look-ups on the main bundle (category resourcePath).
#include <string>

namespace NSBundle_resourcePath {

// The path of the app's Documents folder.
std::string documentsDirectory();

}  // namespace NSBundle_resourcePath
