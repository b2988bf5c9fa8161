#pragma once
// The older five-member create form: a red header with the enrolment
// condition, the logo and name rows, up to five member rows and the add row,
// and "提交". No screen opens it. Members are invited once the team exists,
// so the add row only adds a member row.
#include <cstddef>
#include <string>

#include "list/OVBaseMoreViewController.h"

class OVClanLogoCell;
class OVCorpsLogoPicker;
class UIImage;

class OVCorpsCreateVC : public OVBaseMoreViewController {
public:
    static constexpr std::size_t kMaxMembers = 5;
    static constexpr double kFooterHeight = 82;

    std::size_t memberRows() const { return memberRows_; }
    const std::string& logoUrl() const { return logoUrl_; }
    const std::string& clanName() const { return clanName_; }

    void viewDidLoad() override;
    void commitInfo();
    void uploadLogoImage(const Ref<UIImage>& image);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    bool hasAddRow() const { return memberRows_ < kMaxMembers; }

    std::size_t memberRows_ = 1;
    Weak<OVClanLogoCell> logoCell_;
    Ref<OVCorpsLogoPicker> logoPicker_;
    std::string logoUrl_;
    std::string clanName_;
};
