#pragma once
// Screen class of the device from its model identifier, and the major system
// version (category Category on UIDevice).
#include <string>

namespace UIDevice_Category {

// Screen classes: 1 3.5-inch, 2 3.5-inch retina, 3 4-inch, 4 iPad, 5 retina
// iPad, 6 4.7-inch, 7 5.5-inch, 999 simulator or a model not in the table.
inline constexpr unsigned kUnknownResolution = 999;

// The class of this device, computed on the first call and then kept for the
// process.
unsigned currentResolution();
// Reads the model identifier now and maps it.
unsigned getResolution();
// The class of a model identifier (exact, case-sensitive comparison).
unsigned resolutionForModelIdentifier(const std::string& identifier);

// The system version's leading number (read as a float) is at least 8 / 7.
bool isIOS8Version();
bool isIOS7Version();

// How many times the model identifier was read; and forgetting the kept
// class (tests).
int modelIdentifierReadCount();
void resetForTesting();

}  // namespace UIDevice_Category
