/*
 * Passes each phase of a touch on to a delegate. The base method runs first, so the table's own
 * touch handling is kept.
 */
#include "99_im/chat/OVTouchTableView.h"

void OVTouchTableView::touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    UITableView::touchesBegan(touches, event);
    // Locking keeps the delegate alive during the call; if it is unset or gone, nothing is sent.
    if (auto delegate = touchDelegate_.lock()) delegate->tableViewTouchesBegan(*this);
}

void OVTouchTableView::touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    UITableView::touchesMoved(touches, event);
    if (auto delegate = touchDelegate_.lock()) delegate->tableViewTouchesMoved(*this);
}

void OVTouchTableView::touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    UITableView::touchesEnded(touches, event);
    if (auto delegate = touchDelegate_.lock()) delegate->tableViewTouchesEnded(*this);
}

// Cancellation arrives in place of an end, so a delegate tracking touches needs both.
void OVTouchTableView::touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) {
    UITableView::touchesCancelled(touches, event);
    if (auto delegate = touchDelegate_.lock()) delegate->tableViewTouchesCancelled(*this);
}
