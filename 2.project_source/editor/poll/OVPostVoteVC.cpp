/*
 * Runs the poll editor as a two-section table, from typed input to the sent thread. Section 0
 * holds title, description, type selector, options and an add row; section 1 holds the
 * multiple-choice switch and the validity. Both option lists stay in memory, and currentOptions()
 * picks the one voteType_ names, so cells are only views onto that state. Sending passes through
 * createPostClick, checkBeforeSending, the upload for image polls, and sendPostWithImageKeys.
 * Callbacks hold the editor weakly, so one that arrives after it is gone does nothing.
 */
#include "editor/poll/OVPostVoteVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/OVKeywordFilterUtil.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostAnnexesUploader.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostNotifyManager.h"
#include "community/editor/OVPostSendGap.h"
#include "community/editor/OVPostVoteModel.h"
#include "community/model/OVPostSendApiModel.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "core/ClassRegistry.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "editor/poll/OVValidityDateAlertController.h"
#include "editor/poll/OVValidityDateInputView.h"
#include "editor/poll/OVVoteAddOptionCell.h"
#include "editor/poll/OVVoteImageCell.h"
#include "editor/poll/OVVoteModel.h"
#include "editor/poll/OVVoteOptionsCell.h"
#include "editor/poll/OVVoteSupportMutilCell.h"
#include "editor/poll/OVVoteTextCell.h"
#include "editor/poll/OVVoteTextFieldCell.h"
#include "editor/poll/OVVoteTextViewCell.h"
#include "editor/poll/OVVoteValidityDateCell.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "uikit/KeyboardManager.h"
#include "uikit/NSIndexSet.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/PhotoAsset.h"
#include "uikit/PhotoAssetPickerController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "uikit/UISwitch.h"
#include "uikit/UITextField.h"
#include "widgets/OVTextView.h"

OV_REGISTER_CLASS(OVPostVoteVC);

namespace {
// Rows 0 to 2 are title, description and type selector, so option n sits at row n + 3 and the add
// row follows the last option. Row count, cells, heights and selection all rely on this layout.
constexpr NSInteger kVoteFirstOptionRow = 3;
constexpr double kVoteTipSeconds = 1.0;
constexpr const char* kVoteSendFailed = "帖子发送失败";

// Compares by identity, not by picture content: library pictures by asset, camera pictures by
// image object. The item.image test keeps an item with neither from matching a waiting option,
// whose cameraImage is null too.
bool sameVotePicture(const Ref<OVVoteModel>& option, const PhotoPickerItem& item) {
    return item.asset ? option->asset == item.asset : (item.image && option->cameraImage == item.image);
}
}  // namespace

OVPostVoteVC::OVPostVoteVC() = default;

const std::vector<Ref<OVVoteModel>>& OVPostVoteVC::imagesArray() {
    currentOptions();
    return imagesArray_;
}

const std::vector<Ref<OVVoteModel>>& OVPostVoteVC::textArray() {
    currentOptions();
    return textArray_;
}

// Creates both lists on first use, each with two blank options, whichever type is chosen. The
// flag, not emptiness, marks them as made, so a list the user has emptied by deleting is not
// refilled. The result refers to the member itself, so changes through it stick.
std::vector<Ref<OVVoteModel>>& OVPostVoteVC::currentOptions() {
    if (!listsMade_) {
        listsMade_ = true;
        for (auto* list : {&imagesArray_, &textArray_}) {
            for (int i = 0; i < 2; ++i) list->push_back(OVVoteModel::getModelWithInfo("", nullptr));
        }
    }
    return voteType_ == kImagePoll ? imagesArray_ : textArray_;
}

void OVPostVoteVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("新投票");
    // These assignments overwrite whatever type, validity or limit was set before the view loaded.
    voteType_ = kImagePoll;
    validityType_ = 7;
    maxImagesCount_ = kMaxOptions;
    isFirstSelcet_ = true;
    // The button ends up in this controller's own navigation item, so a strong capture would form
    // a cycle and keep the editor alive.
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    auto send = New<UIBarButtonItem>("发帖", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->createPostClick();
    });
    NSTextAttributes sendLook;
    sendLook.foregroundColor = UIColor_HexString::colorWithHexString("0x999999");
    sendLook.font = UIFont::systemFontOfSize(14);
    send->setTitleTextAttributes(sendLook, UIControlStateNormal);
    navigationItem()->setRightBarButtonItem(send);
    auto table = tableView();
    // Each identifier must stay paired with its class: the cell method casts dequeued cells with
    // static_pointer_cast, which checks nothing at run time.
    table->registerClass<OVVoteTextFieldCell>("OVVoteTextFieldCell");
    table->registerClass<OVVoteTextViewCell>("OVVoteTextViewCell");
    table->registerClass<OVVoteOptionsCell>("OVVoteOptionsCell");
    table->registerClass<OVVoteImageCell>("OVVoteImageCell");
    table->registerClass<OVVoteTextCell>("OVVoteTextCell");
    table->registerClass<OVVoteAddOptionCell>("OVVoteAddOptionCell");
    table->registerClass<OVVoteSupportMutilCell>("OVVoteSupportMutilCell");
    table->registerClass<OVVoteValidityDateCell>("OVVoteValidityDateCell");
}

void OVPostVoteVC::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    auto keyboard = KeyboardManager::sharedManager();
    // The keyboard manager is shared, so its settings are saved before being switched on and put
    // back in viewWillDisappear. Saving after setEnable would record the editor's own values and
    // leave them on for other screens.
    wasKeyboardManagerEnabled_ = keyboard->isEnabled();
    wasKeyboardManagerAutoToolbarEnabled_ = keyboard->isEnableAutoToolbar();
    keyboard->setEnable(true);
    keyboard->setEnableAutoToolbar(true);
}

void OVPostVoteVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    auto keyboard = KeyboardManager::sharedManager();
    keyboard->setEnable(wasKeyboardManagerEnabled_);
    keyboard->setEnableAutoToolbar(wasKeyboardManagerAutoToolbarEnabled_);
}

NSInteger OVPostVoteVC::numberOfSectionsInTableView(UITableView&) { return 2; }

NSInteger OVPostVoteVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (section == 1) return 2;
    // The four extra rows are the three fixed ones on top and the add row below. Two options give
    // 6 rows, with the add row at index 5.
    return static_cast<NSInteger>(currentOptions().size()) + 4;
}

Ref<UITableViewCell> OVPostVoteVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    const NSInteger row = indexPath.row();
    if (indexPath.section() == 1) {
        if (row == 0) {
            auto cell = std::static_pointer_cast<OVVoteSupportMutilCell>(
                table.dequeueReusableCellWithIdentifier("OVVoteSupportMutilCell", indexPath));
            cell->mutilSwitch()->setOn(isOn_);
            // The switch value is copied into isOn_ at once, so a reload or a reused cell shows
            // the current choice and sending never has to ask the cell.
            cell->switchChanged = [weak](bool on) {
                if (auto self = weak.lock()) self->isOn_ = on;
            };
            return cell;
        }
        auto cell = std::static_pointer_cast<OVVoteValidityDateCell>(
            table.dequeueReusableCellWithIdentifier("OVVoteValidityDateCell", indexPath));
        cell->setValidityDateType(validityType_, days_);
        return cell;
    }
    auto& options = currentOptions();
    const auto optionCount = static_cast<NSInteger>(options.size());
    if (row == 0) {
        auto cell = std::static_pointer_cast<OVVoteTextFieldCell>(
            table.dequeueReusableCellWithIdentifier("OVVoteTextFieldCell", indexPath));
        // Keeps the field itself, not its text; checking and sending read the text from it later.
        // It stays null until this row has been built.
        titleField_ = cell->textField();
        return cell;
    }
    if (row == 1) {
        auto cell = std::static_pointer_cast<OVVoteTextViewCell>(
            table.dequeueReusableCellWithIdentifier("OVVoteTextViewCell", indexPath));
        desTextView_ = cell->infoTextView();
        return cell;
    }
    if (row == 2) {
        auto cell = std::static_pointer_cast<OVVoteOptionsCell>(
            table.dequeueReusableCellWithIdentifier("OVVoteOptionsCell", indexPath));
        cell->setDelegate(Weak<OVVoteOptionsCellDelegate>(selfRef<OVPostVoteVC>()));
        cell->setVoteType(voteType_);
        return cell;
    }
    // Must come before the index computation below, because the add row has no entry in options.
    // With two options, row 5 is the add row, and rows 3 and 4 map to indexes 0 and 1.
    if (row >= kVoteFirstOptionRow + optionCount) {
        return table.dequeueReusableCellWithIdentifier("OVVoteAddOptionCell", indexPath);
    }
    const auto index = static_cast<std::size_t>(row - kVoteFirstOptionRow);
    const auto option = options[index];
    // The callbacks remember the option, not its row, since deleting or picking shifts rows. The
    // weak reference also turns a tap for an option that no longer exists into a no-op.
    Weak<OVVoteModel> weakOption = option;
    auto remove = [weak, weakOption] {
        auto self = weak.lock();
        auto model = weakOption.lock();
        if (self && model) self->deleteOption(model);
    };
    if (voteType_ == kImagePoll) {
        auto cell = std::static_pointer_cast<OVVoteImageCell>(
            table.dequeueReusableCellWithIdentifier("OVVoteImageCell", indexPath));
        cell->setModel(option);
        cell->tapFordeleteOption = remove;
        // A filled option opens the browser at its present position, looked up at tap time; a
        // blank one, or one no longer in the list, opens the picker.
        cell->tapForChooseImage = [weak, weakOption] {
            auto self = weak.lock();
            auto model = weakOption.lock();
            if (!self || !model) return;
            const auto& list = self->imagesArray_;
            const auto at = std::find(list.begin(), list.end(), model);
            if (model->hasPicture() && at != list.end()) {
                self->showPhotoBrowserAtIndex(static_cast<std::size_t>(at - list.begin()));
            } else {
                self->openPhotoPicker();
            }
        };
        return cell;
    }
    auto cell = std::static_pointer_cast<OVVoteTextCell>(table.dequeueReusableCellWithIdentifier("OVVoteTextCell", indexPath));
    cell->setModel(option);
    cell->tapFordeleteOption = remove;
    return cell;
}

// Repeats the row tests of the cell method in the same order. A new fixed row has to be added to
// both, and to the row count, or heights go to the wrong cells.
std::optional<CGFloat> OVPostVoteVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const NSInteger row = indexPath.row();
    if (indexPath.section() == 1) return row == 0 ? OVVoteSupportMutilCell::cellHeight() : OVVoteValidityDateCell::cellHeight();
    const auto optionCount = static_cast<NSInteger>(currentOptions().size());
    if (row == 0) return OVVoteTextFieldCell::cellHeight();
    if (row == 1) return OVVoteTextViewCell::cellHeight();
    if (row == 2) return OVVoteOptionsCell::cellHeight();
    if (row >= kVoteFirstOptionRow + optionCount) return OVVoteAddOptionCell::cellHeight();
    return voteType_ == kImagePoll ? OVVoteImageCell::cellHeight() : OVVoteTextCell::cellHeight();
}

void OVPostVoteVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section() == 1) {
        if (indexPath.row() == 1) validityTapped();
        return;
    }
    // Only the add row reacts here. Its index is computed from the current list, so it moves down
    // as options are added: row 5 for two options, row 15 for twelve.
    if (indexPath.row() == kVoteFirstOptionRow + static_cast<NSInteger>(currentOptions().size())) addOptionTapped();
}

void OVPostVoteVC::voteOptionsCellDidTapForImageVote(OVVoteOptionsCell&) {
    // Only the selector changes; the text options stay in textArray_ and reappear when the user
    // switches back. The type must be set before the reload, since counts, cells and heights read
    // it.
    voteType_ = kImagePoll;
    tableView()->reloadData();
}

void OVPostVoteVC::voteOptionsCellDidTapForTextVote(OVVoteOptionsCell&) {
    voteType_ = kTextPoll;
    tableView()->reloadData();
}

// Text polls gain a blank row at once. Image polls open the picker instead, and their rows change
// only when photoPickerDidFinish gets the result. The limit is tested first for both kinds, so at
// 12 options neither path starts.
void OVPostVoteVC::addOptionTapped() {
    auto& options = currentOptions();
    if (static_cast<std::int64_t>(options.size()) >= kMaxOptions) {
        OVHudUtil::alert("最多添加12个选项!");
        return;
    }
    if (voteType_ == kTextPoll) {
        options.push_back(OVVoteModel::getModelWithInfo("", nullptr));
        tableView()->reloadData();
        return;
    }
    openPhotoPicker();
}

// Pass a reference held outside the lists, as the cell callback does: std::remove shifts elements
// while it compares, so an argument that is itself an element of the list could change midway. No
// minimum is enforced here; checkBeforeSending refuses fewer than two options.
void OVPostVoteVC::deleteOption(const Ref<OVVoteModel>& option) {
    // Drops the asset from the picker's preselection too; otherwise the next pick would start with
    // it ticked and bring the deleted picture back.
    if (voteType_ == kImagePoll && option->hasPicture() && option->asset) {
        assets_.erase(std::remove(assets_.begin(), assets_.end(), option->asset), assets_.end());
    }
    auto& list = voteType_ == kImagePoll ? imagesArray_ : textArray_;
    list.erase(std::remove(list.begin(), list.end(), option), list.end());
    tableView()->reloadData();
}

void OVPostVoteVC::openPhotoPicker() {
    auto picker = New<PhotoAssetPickerController>();
    picker->setMaxCount(static_cast<std::size_t>(maxImagesCount_));
    // Starts the picker with the present assets ticked, so its result is the whole new selection
    // and not an addition. Unticking a picture there removes its option in photoPickerDidFinish.
    picker->setSelectedAssets(assets_);
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    picker->didFinishPicking = [weak](const std::vector<PhotoPickerItem>& items) {
        if (auto self = weak.lock()) self->photoPickerDidFinish(items);
    };
    presentViewController(New<UINavigationController>(picker), true);
}

// Rebuilds the image list in two passes: first decide which options stay, then place the pictures
// not yet shown. Say the options are A with asset a and a blank W, and the pick is b and c. A is
// dropped, W is kept and takes b, and c gets a new option, giving two options and assets_ of b and
// c.
void OVPostVoteVC::photoPickerDidFinish(const std::vector<PhotoPickerItem>& items) {
    // Called only for its side effect: the lists must exist before imagesArray_ is read below.
    currentOptions();
    // A new pick keeps the options whose picture is still picked (with their
    // captions), camera pictures and rows still waiting for a picture; new
    // pictures fill waiting rows first, then come after.
    std::vector<Ref<OVVoteModel>> kept;
    for (const auto& option : imagesArray_) {
        const bool stillPicked = std::any_of(items.begin(), items.end(),
                                             [&](const PhotoPickerItem& item) { return sameVotePicture(option, item); });
        if (!option->hasPicture() || !option->asset || stillPicked) kept.push_back(option);
    }
    for (const auto& item : items) {
        const bool present = std::any_of(kept.begin(), kept.end(),
                                         [&](const Ref<OVVoteModel>& option) { return sameVotePicture(option, item); });
        // Skips pictures already placed, which also covers one that occurs twice in items, since
        // the first occurrence has put it into kept.
        if (present) continue;
        auto waiting = std::find_if(kept.begin(), kept.end(), [](const Ref<OVVoteModel>& o) { return !o->hasPicture(); });
        Ref<OVVoteModel> option = waiting != kept.end() ? *waiting : nullptr;
        if (!option) {
            // Reached only when no row is waiting, so with twelve options the remaining pictures
            // have nowhere to go and the loop can stop.
            if (static_cast<std::int64_t>(kept.size()) >= kMaxOptions) break;
            option = OVVoteModel::getModelWithInfo("", nullptr);
            kept.push_back(option);
        }
        // Sets one picture source and clears the other, so an option is either an asset or a
        // camera picture. The caption in info is left alone, so text typed into a waiting row
        // survives.
        option->asset = item.asset;
        option->cameraImage = item.asset ? nullptr : item.image;
        option->image = item.asset ? item.asset->thumbnail() : item.image;
    }
    // Applies to the first result only: if the user had deleted down to one row and picks one
    // picture, a blank second row is added. With the two starting rows still there, one is filled,
    // the other stays waiting, and nothing is added.
    if (isFirstSelcet_ && items.size() < 2 && kept.size() < 2) kept.push_back(OVVoteModel::getModelWithInfo("", nullptr));
    imagesArray_ = std::move(kept);
    // Rebuilt from the pick itself, so the next picker opens with this selection. Camera pictures
    // have no asset and are left out.
    assets_.clear();
    for (const auto& item : items) {
        if (item.asset) assets_.push_back(item.asset);
    }
    isFirstSelcet_ = false;
    tableView()->reloadData();
}

void OVPostVoteVC::showPhotoBrowserAtIndex(std::size_t index) {
    std::vector<Ref<UIImage>> photos;
    for (const auto& option : imagesArray_) {
        if (auto full = option->originImage()) photos.push_back(full);
    }
    // Also protects the next line, where photos.size() - 1 would wrap around for an empty list.
    if (photos.empty()) return;
    // Clamps the start position because options without a full picture are not in photos: index 5
    // with three photos becomes 2.
    New<PhotoBrowser>(std::move(photos), std::min(index, photos.size() - 1))->show();
}

void OVPostVoteVC::validityTapped() {
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    // The order of the button titles is a contract with chooseValidity, which works on their
    // positions alone.
    TapBlockDelegate::showActionSheet(view(), "投票有效期", "取消", "", {"一天", "一周", "一个月", "自定义"},
                                      [weak](std::size_t index) {
                                          if (auto self = weak.lock()) self->chooseValidity(index);
                                      });
}

void OVPostVoteVC::chooseValidity(std::size_t index) {
    static constexpr std::uint64_t kVoteValidityDays[] = {1, 7, 30};
    if (index < 3) {
        // The position picks the day count, so index 1 stores 7. Later indexes never reach the
        // array.
        validityType_ = kVoteValidityDays[index];
        tableView()->reloadSections(NSIndexSet::indexSetWithIndex(1), UITableViewRowAnimation::None);
        return;
    }
    // Index 3 opens the custom panel, and any other value is ignored. The stored validity is
    // untouched until confirmCustomDays runs, so closing the panel keeps the earlier choice.
    if (index != 3) return;
    auto input = New<OVValidityDateInputView>();
    auto alert = New<OVValidityDateAlertController>(input);
    // The panel needs the alert to close itself, but the alert is built around the panel, so this
    // link can only be made after both exist.
    input->setAlertController(alert);
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    input->tapForConfirm = [weak](const std::string& days) {
        if (auto self = weak.lock()) self->confirmCustomDays(days);
    };
    presentViewController(alert, true);
}

void OVPostVoteVC::confirmCustomDays(const std::string& days) {
    // Marks the validity as custom and keeps the typed text, which is turned into a number on
    // sending. For "45", validityType_ becomes 31 and days_ holds "45". Choosing a preset later
    // leaves days_ in place, but it is then not used for the expiration.
    validityType_ = kCustomValidity;
    days_ = days;
    tableView()->reloadSections(NSIndexSet::indexSetWithIndex(1), UITableViewRowAnimation::None);
}

// Returns one reusable HUD, attached and visible. Hiding takes it out of its superview, so a
// missing superview means it must be added and shown again; while it is up, callers just change
// its text. Living in the navigation controller's view, it is not removed together with the
// editor's view when that is popped.
Ref<ProgressHUD> OVPostVoteVC::hudOnNavigation() {
    auto host = navigationController() ? navigationController()->view() : view();
    if (!hud_) {
        hud_ = ProgressHUD::hudWithView(host);
        hud_->setRemoveFromSuperViewOnHide(true);
    }
    if (!hud_->superview() && host) {
        host->addSubview(hud_);
        hud_->show(true);
    }
    return hud_;
}

void OVPostVoteVC::showHudTip(const std::string& text) {
    auto hud = hudOnNavigation();
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(text);
    ProgressHUD_OVAdd::hideByItself(hud, kVoteTipSeconds);
}

// Stops at the first failed rule and tells the user, so one message shows per attempt. It changes
// no poll data and runs before any upload.
bool OVPostVoteVC::checkBeforeSending() {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return false;
    }
    if (!OVPostSendGap::canSendNow()) {
        showHudTip("发帖间隔时间太短!");
        return false;
    }
    // A field whose row was never built counts as empty text, and the next test then refuses it.
    const std::string title = titleField_ ? titleField_->text() : std::string();
    if (str::trim(title).empty()) {
        showHudTip("标题不能为空");
        return false;
    }
    // Lengths are in UTF-16 units: five Chinese characters count as 5 and pass, while a character
    // outside the basic plane, such as many emoji, counts as 2.
    if (str::utf16Length(title) <= 4) {
        showHudTip("标题不少于5字");
        return false;
    }
    const std::string description = desTextView_ ? str::trim(desTextView_->text()) : std::string();
    // Measured after trimming, so surrounding blanks don't help reach ten.
    if (str::utf16Length(description) <= 9) {
        showHudTip("内容不得少于10字");
        return false;
    }
    const auto& options = currentOptions();
    // What makes an option count depends on the type: a picture for image polls, where the caption
    // may stay empty, and text for text polls. Three text rows with one filled in give 1 and are
    // refused.
    const auto counting = std::count_if(options.begin(), options.end(), [this](const Ref<OVVoteModel>& option) {
        return voteType_ == kImagePoll ? option->hasPicture() : !option->info.empty();
    });
    if (options.size() < 2 || counting < 2) {
        showHudTip("请至少填写两项");
        return false;
    }
    return true;
}

void OVPostVoteVC::createPostClick() {
    // Typed text still being edited is stored in its option first.
    view()->endEditing(true);
    if (!checkBeforeSending()) return;
    if (voteType_ == kTextPoll) {
        // No keys leaves pollImg unset in the poll, so text polls go out without an upload.
        sendPostWithImageKeys({});
        return;
    }
    sendPostAnnexes();
}

// Collects all pictures before touching the network, so one that can't be loaded ends the attempt
// with nothing uploaded. The poll itself is sent from the completion callback, once the keys are
// known.
void OVPostVoteVC::sendPostAnnexes() {
    std::vector<Bytes> pictures;
    for (const auto& option : imagesArray_) {
        if (!option->hasPicture()) continue;
        auto full = option->originImage();
        if (!full) {
            showHudTip("图片类型错误");
            return;
        }
        // Re-encodes as JPEG at quality 0.5, trading detail for a smaller upload. List order is
        // kept.
        pictures.push_back(UIImageJPEGRepresentation(full, 0.5));
    }
    auto hud = hudOnNavigation();
    ProgressHUD_OVAdd::showBusy(hud);
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    OVPostAnnexesUploader::uplaodImages(
        pictures, std::nullopt, std::nullopt,
        [weak](bool working, const std::string& text) {
            auto self = weak.lock();
            if (!self || !self->hud_) return;
            self->hud_->setLabelText(text);
            // A call with working false is the last state to show, so its text stays for a second
            // and the HUD then goes.
            if (!working) ProgressHUD_OVAdd::hideByItself(self->hud_, kVoteTipSeconds);
        },
        [weak](const std::optional<std::vector<std::string>>& imageKeys, const std::optional<std::string>&,
               const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->sendPostWithImageKeys(imageKeys.value_or(std::vector<std::string>{}));
        });
}

void OVPostVoteVC::sendPostWithImageKeys(const std::vector<std::string>& imageKeys) {
    // Fetched again because the HUD may have hidden itself after the upload; this brings it back
    // for the sending stage.
    auto hud = hudOnNavigation();
    auto poll = New<OVPostVoteModel>();
    // The description is trimmed first, then matches from the keyword filter are replaced with
    // "***".
    poll->text = OVKeywordFilterUtil::sharedInstance()->matchSensitiveWord(
        str::trim(desTextView_ ? desTextView_->text() : std::string()), "***");
    poll->multiple = isOn_ ? 1 : 0;
    // A custom validity takes its number from days_; a preset already is the number of days. 31
    // therefore never goes out as the marker, only if the user typed 31.
    poll->expiration = validityType_ == kCustomValidity ? str::integerValue(days_) : static_cast<std::int64_t>(validityType_);
    if (!imageKeys.empty()) poll->pollImg = imageKeys;
    for (const auto& option : voteType_ == kImagePoll ? imagesArray_ : textArray_) {
        poll->pollTextArray.push_back(option->info);
    }
    poll->isImage = voteType_ == kImagePoll ? 1 : 0;
    ProgressHUD_OVAdd::showBusy(hud);
    hud->setLabelText("发送帖子");
    Weak<OVPostVoteVC> weak = selfRef<OVPostVoteVC>();
    OVPostApiClient::sendVotePostWithTitle(
        titleField_ ? titleField_->text() : std::string(), *poll, fid_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            auto sent = std::dynamic_pointer_cast<OVPostSendApiModel>(reply);
            // A reply of another type makes the cast give null and counts as a failure, just like
            // a non-zero code. The server's own message is preferred over the general one.
            if (!sent || sent->code != 0) {
                self->showHudTip(sent && !sent->msg.empty() ? sent->msg : kVoteSendFailed);
                return;
            }
            const std::string extra = sent->data ? sent->data->extraMessage : std::string();
            self->showHudTip(extra.empty() ? "帖子发送完成" : extra);
            OVPostNotifyManager::postExperanceChangeNotifyWithObject(sent->data);
            // Recorded only after an accepted post, so a failed attempt does not make the user
            // wait before trying again.
            OVPostSendGap::recordSend();
            if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->showHudTip(kVoteSendFailed);
        });
}
