/*
 * Keeps the request and titles the empty list from it.
 */
#include "router/OVUnservedLinkViewController.h"

OVUnservedLinkViewController::OVUnservedLinkViewController(OVJumpScreenRequest request)
    : request_(std::move(request)) {
    // Read from the member because the parameter has already been moved from.
    const std::string title = request_.text("title");
    if (!title.empty()) setTitle(title);
}
