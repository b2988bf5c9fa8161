/*
 * Formats the entry's four numbers as one line, leaving its tickets out.
 */
#include "store/MemAppidSig.h"

std::string MemAppidSig::description() const {
    return "dwAppid=" + std::to_string(dwAppid) + " dwPriority=" + std::to_string(dwPriority) +
           " dwTime=" + std::to_string(dwTime) + " dwExpTime=" + std::to_string(dwExpTime);
}
