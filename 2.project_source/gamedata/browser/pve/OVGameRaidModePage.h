#pragma once
// The shared design of the four PVE mode pages: one plain table with the
// mode's banner on top and titled text blocks below, every text looked up by
// key. A page names its title, banner, body colour and blocks; heights are
// fixed per device class and do not follow the texts.
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class NSAttributedString;
class UIImageView;
class UITableView;

class OVGameRaidModePage : public OVBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    struct Heights {
        CGFloat other, class6, class7;
    };
    struct Block {
        std::string headerKey;
        // One key: a plain body; three keys: a highlighted triple.
        std::vector<std::string> bodyKeys;
        Heights heights;
    };
    struct Design {
        std::string modeName;  // analytics
        std::string titleKey;
        std::string bannerName;
        std::string bodyColour;
        std::vector<Block> blocks;  // after the banner
    };

    explicit OVGameRaidModePage(Design design) : design_(std::move(design)) {}

    const Design& design() const { return design_; }
    const Ref<UITableView>& tableView();
    const Ref<UIImageView>& imgView();

    // The body font size: 13, 14 on 4.7-inch and 15 on 5.5-inch phones.
    static CGFloat bodyTextSize();
    // a and c in the body colour, b between them in orange, nothing between.
    Ref<NSAttributedString> buildAttributeStr(const std::string& a, const std::string& b, const std::string& c) const;
    // The body of block i (section i + 1).
    Ref<NSAttributedString> bodyOfBlock(std::size_t index) const;

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Design design_;
    Ref<UITableView> tableView_;
    Ref<UIImageView> imgView_;
};
