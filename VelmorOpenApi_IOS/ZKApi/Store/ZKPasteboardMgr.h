#pragma once
// Hands out board objects by name, keeping each for the life of the process.
// A name asked for as the other kind of board gives null.
#include <string>
#include <vector>

#include "core/NSObject.h"

class ZKPasteboard;
class ZKObjectPasteboard;
class ZKArrayPasteboard;

class ZKPasteboardMgr {
public:
    static ZKPasteboardMgr& instance();
    static void resetForTesting();

    Ref<ZKObjectPasteboard> getObjectPasteboardByName(const std::string& name);
    Ref<ZKArrayPasteboard> getArrayPasteboardByName(const std::string& name);

private:
    std::vector<Ref<ZKPasteboard>> boards_;
};
