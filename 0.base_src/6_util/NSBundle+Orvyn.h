#pragma once
// Look-ups in the framework's resource bundles of the main bundle (category
// Orvyn): "OrvynFrameworks.bundle" (images, plists, the string table
// "OVLocalizedString", the shipped databases), "OrvynChat.bundle" and the
// bundle of interface files "OrvynFrameworkXib.bundle".
#include <optional>
#include <string>

#include "core/NSObject.h"

class NSBundle;

namespace NSBundle_Orvyn {

// The bundle "OrvynFrameworks.bundle" of the main bundle; null when missing.
Ref<NSBundle> orvynFrameworksBundle();
// The bundle "OrvynFrameworkXib.bundle" of the main bundle; null when missing.
Ref<NSBundle> ovBundle();

// The text of `key` in the framework bundle's table "OVLocalizedString"; the
// key itself when the table or the key is missing.
std::string ovLocalizedString(const std::string& key);

// The path of the file `name`.`type` inside "OrvynFrameworks.bundle" of the
// main bundle; none when there is no such file. Files the build generates
// (the shipped databases) live in the build tree: when the main bundle lacks
// the file, the bundle of the same name below the generated-resources root is
// searched too.
std::optional<std::string> ovGameBundlePathForResource(const std::string& name, const std::string& type);
// The same inside "OrvynChat.bundle".
std::optional<std::string> chatBundlePathForResource(const std::string& name, const std::string& type);

// The folder that holds the generated "OrvynFrameworks.bundle" (the build's
// resources folder by default); empty to search the main bundle only.
void setGeneratedResourcesRoot(const std::string& path);
std::string generatedResourcesRoot();

}  // namespace NSBundle_Orvyn
