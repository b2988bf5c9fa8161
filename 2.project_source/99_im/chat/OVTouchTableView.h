#pragma once
// A table view that also tells a touch delegate of the touches it handled.
#include <vector>

#include "uikit/UITableView.h"

class OVTouchTableView;
class UIEvent;
class UITouch;

// Every method is optional.
class TouchTableViewDelegate {
public:
    virtual ~TouchTableViewDelegate() = default;
    virtual void tableViewTouchesBegan(OVTouchTableView& /*tableView*/) {}
    virtual void tableViewTouchesMoved(OVTouchTableView& /*tableView*/) {}
    virtual void tableViewTouchesEnded(OVTouchTableView& /*tableView*/) {}
    virtual void tableViewTouchesCancelled(OVTouchTableView& /*tableView*/) {}
};

class OVTouchTableView : public UITableView {
public:
    using UITableView::UITableView;

    void setTouchDelegate(Weak<TouchTableViewDelegate> delegate) { touchDelegate_ = std::move(delegate); }

    void touchesBegan(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesMoved(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesEnded(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;
    void touchesCancelled(const std::vector<Ref<UITouch>>& touches, UIEvent* event) override;

private:
    Weak<TouchTableViewDelegate> touchDelegate_;
};
