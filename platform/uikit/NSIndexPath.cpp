/*
 * Prints index paths and renumbers sets of them around a changed row or section.
 */
#include "uikit/NSIndexPath.h"

std::string NSIndexPath::description() const {
    return "{" + std::to_string(section_) + ", " + std::to_string(row_) + "}";
}

void shiftIndexPathRows(std::set<NSIndexPath>& paths, NSInteger section, NSInteger row, NSInteger delta) {
    std::set<NSIndexPath> out;
    for (const auto& p : paths) {
        // With delta 1 at row 2, row 2 becomes 3; with delta -1, row 2 is dropped and row 3
        // becomes 2.
        if (p.section() != section || p.row() < row) out.insert(p);
        else if (delta > 0 || p.row() > row) out.insert({section, p.row() + delta});
    }
    paths = std::move(out);
}

void shiftIndexPathSections(std::set<NSIndexPath>& paths, NSInteger section, NSInteger delta) {
    std::set<NSIndexPath> out;
    for (const auto& p : paths) {
        if (p.section() < section) out.insert(p);
        else if (delta > 0 || p.section() > section) out.insert({p.section() + delta, p.row()});
    }
    paths = std::move(out);
}
