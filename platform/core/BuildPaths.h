#pragma once
// Folders of this build, for tests, benchmarks, tools and the default bundle
// location. They live in one generated source (not in compiler definitions),
// so that the compiler cache can share every other object between clones of
// the tree in different folders.
namespace buildpaths {

// The source tree.
const char* sourceDir();
// resources/ of the source tree: the main bundle.
const char* resourcesDir();
// The build's resources/ folder: what the build generates (shipped databases, pictures).
const char* generatedResourcesDir();

}  // namespace buildpaths
