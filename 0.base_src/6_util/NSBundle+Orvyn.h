#pragma once
// Look-ups in the framework's resource bundle "OrvynFrameworks.bundle" of the
// main bundle (category Orvyn).
#include <optional>
#include <string>

namespace NSBundle_Orvyn {

// The path of the file `name`.`type` inside "OrvynFrameworks.bundle" of the
// main bundle; none when there is no such file. Files the build generates
// (the shipped databases) live in the build tree: when the main bundle lacks
// the file, the bundle of the same name below the generated-resources root is
// searched too.
std::optional<std::string> ovGameBundlePathForResource(const std::string& name, const std::string& type);

// The folder that holds the generated "OrvynFrameworks.bundle" (the build's
// resources folder by default); empty to search the main bundle only.
void setGeneratedResourcesRoot(const std::string& path);
std::string generatedResourcesRoot();

}  // namespace NSBundle_Orvyn
