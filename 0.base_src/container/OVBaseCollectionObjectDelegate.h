#pragma once
// What the channel grid tells the container that shows it.
#include "uikit/NSIndexPath.h"

class OVBaseCollectionObject;

class OVBaseCollectionObjectDelegate {
public:
    virtual ~OVBaseCollectionObjectDelegate() = default;
    // A channel was dragged to a new place (only for a real move).
    virtual void collectionObjectDidMoveItemAtIndexPath(OVBaseCollectionObject& /*object*/,
                                                        const NSIndexPath& /*from*/, const NSIndexPath& /*to*/) {}
    // A channel chip was tapped.
    virtual void collectionObjectDidSelectItemAtIndexPath(OVBaseCollectionObject& /*object*/,
                                                          const NSIndexPath& /*indexPath*/) {}
};
