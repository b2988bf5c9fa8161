/*
 * Builds index sets through addIndex, which drops negative indexes, so
 * indexSetWithIndexesInRange(-1, 3) holds only 0 and 1.
 */
#include "uikit/NSIndexSet.h"

NSIndexSet::NSIndexSet(std::initializer_list<NSInteger> indexes) {
    for (NSInteger i : indexes) addIndex(i);
}

NSIndexSet NSIndexSet::indexSetWithIndexesInRange(NSInteger location, NSInteger length) {
    NSIndexSet set;
    for (NSInteger i = 0; i < length; ++i) set.addIndex(location + i);
    return set;
}

void NSIndexSet::addIndex(NSInteger index) {
    if (index >= 0) indexes_.insert(index);
}
