/*
 * Lets the user pick a default area from a list fetched from the server and saves the choice.
 * Loading shows a hud, and the answer leads either to showList or to showEmptyState. A tap on a
 * row changes only selectedKey_; the confirm button sends it, and on success the cached personal
 * info is updated, listeners are told and the page closes itself. Rows go from index to
 * serverKeyArray_ to the name in serverDic_, so these two are always replaced together. Request
 * callbacks hold the page weakly and do nothing once it is gone.
 */
#include "personal/area/OVPersonalDefaultServerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVPersonalInfosCache.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/WholeNumber.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "widgets/OVPersonalNoneDataView.h"

OV_REGISTER_CLASS(OVPersonalDefaultServerVC);

namespace {

// Lets the in-app router build this page. The request is ignored, as the page takes no parameters.
OV_JUMP_SCREEN_BUILDER(OVPersonalDefaultServerVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVPersonalDefaultServerVC>());
});

constexpr const char* kDefaultServerListFailed = "获取区服列表失败";
constexpr const char* kDefaultServerModifyFailed = "修改默认区服失败";
constexpr double kDefaultServerCloseDelay = 0.5;

// The answer's own message when it has one, else the page's text.
std::string defaultServerMessage(const Value& answer, const char* fallback) {
    const auto msg = stringForKey(answer, "msg");
    return msg.empty() ? std::string(fallback) : msg;
}

// The pointer leads into the reply object, so it is valid only while the reply is held. Null means
// the reply was not a ValueObject or did not hold an object.
const Value* defaultServerAnswer(const Ref<NSObject>& reply) {
    const auto object = std::dynamic_pointer_cast<ValueObject>(reply);
    return object && object->value.is_object() ? &object->value : nullptr;
}

// Only a "code" of 0 is success. A null answer or a missing code fails, and the fallback of -1
// keeps an unreadable code from passing as 0.
bool defaultServerSucceeded(const Value* answer) {
    if (!answer) return false;
    const auto* code = objectForKey(*answer, "code");
    return code && integerValue(code, -1) == 0;
}

}  // namespace

OVPersonalDefaultServerVC::OVPersonalDefaultServerVC() = default;
// Value is a complete type here, which destroying the owned serverDic_ requires.
OVPersonalDefaultServerVC::~OVPersonalDefaultServerVC() = default;

void OVPersonalDefaultServerVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("选择默认区服");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    addSubViewWithAutoLayout();
    // Set before the list is fetched so that the current area has its checkmark as soon as the
    // rows appear. It is kept as text because the list's keys are text.
    selectedKey_ = std::to_string(OVPersonalInfosCache::instance()->areaid());
    getServerList();
}

// Builds the table, its footer with tip and confirm button, and the empty page laid over the
// table. Both start hidden until the first answer chooses one.
void OVPersonalDefaultServerVC::addSubViewWithAutoLayout() {
    tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setDataSource(weakSelf<OVPersonalDefaultServerVC>());
    tableView_->setDelegate(weakSelf<OVPersonalDefaultServerVC>());
    view()->addSubview(tableView_);
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });

    // The height is fixed and the parts are placed from the bottom: the tip ends at 130, and the
    // 42-high button runs from 135 to 177, just inside the 180. Change these numbers together.
    auto footer = New<UIView>(CGRect{0, 0, view()->bounds().width(), 180});
    auto tip = New<UILabel>();
    tip->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    tip->setFont(UIFont::systemFontOfSize(13));
    tip->setTextAlignment(NSTextAlignment::Center);
    tip->setNumberOfLines(0);
    tip->setText("小贴士：选定默认区服后，默认区服VIP等级将成为随纪的VIP等级，部分直接发放到游戏的活动奖励也好直接发放到默认区服～");
    footer->addSubview(tip);
    makeConstraints(tip, [&](ConstraintMaker& make) {
        make.bottom().equalTo(footer).offset(-50);
        make.left().equalTo(footer).offset(20);
        make.right().equalTo(footer).offset(-20);
    });
    confirmButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    confirmButton_->setTitle(NSBundle_Orvyn::ovLocalizedString("confirm"), UIControlStateNormal);
    confirmButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    confirmButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
    confirmButton_->layer()->setCornerRadius(5);
    // The button lives inside the page's own views, so its action must not hold the page strongly.
    const Weak<OVPersonalDefaultServerVC> weak = weakSelf<OVPersonalDefaultServerVC>();
    confirmButton_->addTarget(
        selfRef<OVPersonalDefaultServerVC>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->modifyDefaultServer();
        },
        UIControlEventTouchUpInside);
    footer->addSubview(confirmButton_);
    makeConstraints(confirmButton_, [&](ConstraintMaker& make) {
        make.left().equalTo(footer).offset(50);
        make.right().equalTo(footer).offset(-50);
        make.height().equalTo(42);
        make.top().equalTo(tip->layoutBottom()).offset(5);
    });
    tableView_->setTableFooterView(footer);

    noneDataView_ = New<OVPersonalNoneDataView>();
    noneDataView_->tip1()->setText("您还没有玩过苍穹战纪哟~");
    noneDataView_->tip2()->setText("先登录苍穹战纪游戏建个号吧");
    // Added after the table with the same edges, so it would cover the table if both were visible;
    // showList and showEmptyState always switch the two in opposite directions.
    view()->addSubview(noneDataView_);
    makeConstraints(noneDataView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    tableView_->setHidden(true);
    noneDataView_->setHidden(true);
}

void OVPersonalDefaultServerVC::getServerList() {
    OVHudUtil::showMBHudInView(view());
    const Weak<OVPersonalDefaultServerVC> weak = weakSelf<OVPersonalDefaultServerVC>();
    OVPostApiClient::getServerListWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            const auto* answer = defaultServerAnswer(reply);
            // The server can refuse in a reply that arrives normally, so this path ends in the
            // empty state just as a failed request does, but prefers the server's own message.
            if (!defaultServerSucceeded(answer)) {
                self->showEmptyState(answer ? defaultServerMessage(*answer, kDefaultServerListFailed)
                                            : std::string(kDefaultServerListFailed));
                return;
            }
            const auto* data = objectForKey(*answer, "data");
            // A missing "data" is treated as an empty object and gives a list without rows.
            self->showList(data ? *data : Value::object());
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            self->showEmptyState(kDefaultServerListFailed);
        });
}

Value OVPersonalDefaultServerVC::areasOf(const Value& areas) {
    // Only decimal area ids with a text name make a row; anything else in
    // "data" (a list, null) counts as no areas.
    auto kept = Value::object();
    if (areas.is_object()) {
        // For example, {"12": "A", "x": "B", "7": 3} keeps only "12": "x" is no number and the
        // name of "7" is no text.
        for (const auto& [key, name] : areas.items()) {
            if (str::wholeNumber<std::int64_t>(key, 0) && name.is_string()) kept[key] = name;
        }
    }
    return kept;
}

void OVPersonalDefaultServerVC::showList(const Value& areas) {
    auto kept = areasOf(areas);
    serverKeyArray_.clear();
    // The keys are copied out before the object is moved into serverDic_ on the next line. Their
    // order here is the order of the rows.
    for (const auto& [key, name] : kept.items()) serverKeyArray_.push_back(key);
    serverDic_ = std::make_unique<Value>(std::move(kept));
    noneDataView_->setHidden(true);
    tableView_->setHidden(false);
    // Comes last, because the table reads the row count and names from the two members just
    // replaced.
    tableView_->reloadData();
}

void OVPersonalDefaultServerVC::showEmptyState(const std::string& message) {
    OVHudUtil::showErrorHudMessage(message, view());
    noneDataView_->setHidden(false);
    tableView_->setHidden(true);
}

// Gives an empty name before the first list has arrived, when serverDic_ is still null.
std::string OVPersonalDefaultServerVC::areaNameOf(const std::string& key) const {
    return serverDic_ ? stringForKey(*serverDic_, key) : std::string();
}

void OVPersonalDefaultServerVC::modifyDefaultServer() {
    // Text that is no valid id becomes 0, and 0 stands for "nothing chosen": the user is asked to
    // pick and no request is sent.
    const std::int64_t areaId = str::wholeNumber<std::int64_t>(selectedKey_, 0).value_or(0);
    if (areaId == 0) {
        OVHudUtil::showText("请选择一个区服");
        return;
    }
    OVHudUtil::showMBHudInView(view());
    const Weak<OVPersonalDefaultServerVC> weak = weakSelf<OVPersonalDefaultServerVC>();
    // The user can tap another row while the request runs, so the callback works with the key and
    // id that were sent, not with selectedKey_.
    const std::string key = selectedKey_;
    OVPostApiClient::modifyDefaultServerWithAreaid(
        areaId,
        [weak, areaId, key](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            const auto* answer = defaultServerAnswer(reply);
            if (!defaultServerSucceeded(answer)) {
                OVHudUtil::showErrorHudMessage(answer ? defaultServerMessage(*answer, kDefaultServerModifyFailed)
                                                      : std::string(kDefaultServerModifyFailed),
                                               self->view());
                return;
            }
            const auto name = self->areaNameOf(key);
            auto cache = OVPersonalInfosCache::instance();
            // The cache is updated before the notification and the block, so whoever reads it in
            // response finds the new area.
            cache->setAreaid(areaId);
            cache->setAreaname(name);
            NSNotificationCenter::defaultCenter().post(messageTypeOfModifyPersonalInfo);
            // Optional hook for the page's opener; it gets the area's name, not its id.
            if (self->modifyServerSucceed) self->modifyServerSucceed(name);
            // Waits half a second before closing. The page is held weakly meanwhile, so leaving
            // early is not prevented by the timer.
            DispatchQueue::main()->after(kDefaultServerCloseDelay, [weak] {
                auto page = weak.lock();
                if (!page) return;
                // Pops only while this page is on top. If the user has gone back or another page
                // was pushed over it, a pop would remove the wrong page.
                if (auto nav = page->navigationController(); nav && nav->topViewController() == page) {
                    nav->popViewControllerAnimated(true);
                }
            });
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failed request leaves the cache, the list and the selection as they were, so the
            // user can confirm again.
            auto self = weak.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showErrorHudMessage(kDefaultServerModifyFailed, self->view());
        });
}

NSInteger OVPersonalDefaultServerVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(serverKeyArray_.size());
}

Ref<UITableViewCell> OVPersonalDefaultServerVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    // Cells are reused, so text and accessory are set on every call; otherwise an old checkmark
    // would turn up on another row.
    auto cell = tableView.dequeueReusableCellWithIdentifier("UITableViewCell");
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, "UITableViewCell");
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row outside the list gets an empty key, and the test below never gives an empty key a
    // checkmark.
    const std::string key = row < serverKeyArray_.size() ? serverKeyArray_[row] : std::string();
    cell->textLabel()->setText(areaNameOf(key));
    cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
    cell->setAccessoryType(!key.empty() && key == selectedKey_ ? UITableViewCellAccessoryType::Checkmark
                                                               : UITableViewCellAccessoryType::None);
    return cell;
}

std::optional<CGFloat> OVPersonalDefaultServerVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 44;
}

void OVPersonalDefaultServerVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    // A negative row turns into a huge unsigned number, so the one comparison below rejects both
    // ends of the range.
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= serverKeyArray_.size()) return;
    selectedKey_ = serverKeyArray_[row];
    // Reloads all rows because two may change: the old choice loses its checkmark and the new one
    // gains it.
    tableView.reloadData();
}
