#pragma once
// What the jump router opens for a link that names a screen no builder
// serves (an unknown or newer link): an empty list titled with the request's
// "title" text, keeping the request so that what it was opened with can be seen.
#include "base/OVUnservedPageViewController.h"
#include "router/OVJumpScreenRequest.h"

class OVUnservedLinkViewController : public OVUnservedPageViewController {
public:
    explicit OVUnservedLinkViewController(OVJumpScreenRequest request);

    const OVJumpScreenRequest& request() const { return request_; }
    // The screen class this stands for.
    const std::string& screen() const { return request_.screen; }

private:
    OVJumpScreenRequest request_;
};
