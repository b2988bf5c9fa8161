#pragma once
// What the record pages share: the player row, the game card row, a plain
// row holding one view, the grey section header, the share button and the
// way to a hero's page.
#include <cstdint>
#include <functional>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"
#include "uikit/NSIndexPath.h"

class OVHeroModel;
class OVPersonalGameCardView;
class OVProfileAndHistoryProfleModel;
class OVTweetUserHomeModel;
class UIBarButtonItem;
class UINavigationController;
class UITableView;
class UITableViewCell;
class UIView;

class OVRecordPageRows {
public:
    // One cell per position ("%ld-%ld" of section and row).
    static std::string cellIdentifier(const NSIndexPath& indexPath);
    // A plain white row whose content view holds `content` edge to edge.
    static Ref<UITableViewCell> holderCell(UITableView& tableView, const NSIndexPath& indexPath,
                                           const Ref<UIView>& content);
    // The player's avatar, name and sex from the home model (when there is one).
    static Ref<UITableViewCell> playerCell(UITableView& tableView, const NSIndexPath& indexPath,
                                           const Ref<OVTweetUserHomeModel>& home);
    // The compact card filled with the profile and the area's name, or "暂无个人信息".
    static Ref<UITableViewCell> cardCell(UITableView& tableView, const NSIndexPath& indexPath,
                                         const Ref<OVPersonalGameCardView>& card,
                                         const Ref<OVProfileAndHistoryProfleModel>& profile, std::int64_t areaId);
    static Ref<UIView> sectionHeader(const std::string& title, CGFloat width);
    // The bar's share button (the "more" picture, labelled "分享").
    static Ref<UIBarButtonItem> shareItem(const Weak<NSObject>& owner, std::function<void()> share);
    // The hero's page; a hero the game database lacks opens nothing.
    static void openHero(const Ref<UINavigationController>& nav, const Ref<OVHeroModel>& hero);
};
