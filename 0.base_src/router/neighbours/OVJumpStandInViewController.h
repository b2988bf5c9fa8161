#pragma once
// The least form of a screen the jump router opens before its feature is
// built: an empty list titled with the request's "title" text, keeping the
// request so that what the screen was opened with can be seen.
#include "base/OVStandInListViewController.h"
#include "router/OVJumpScreenRequest.h"

class OVJumpStandInViewController : public OVStandInListViewController {
public:
    explicit OVJumpStandInViewController(OVJumpScreenRequest request);

    const OVJumpScreenRequest& request() const { return request_; }
    // The screen class this stands for.
    const std::string& screen() const { return request_.screen; }

private:
    OVJumpScreenRequest request_;
};
