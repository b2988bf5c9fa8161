/*
 * Declares the editor's state and the steps that change it. The table is redrawn from these
 * members, so a step first updates them and then reloads. Two option lists exist side by side,
 * with voteType_ choosing the live one, and assets_ mirrors the picker's selection.
 */
#pragma once
// The poll editor: title, description, a text or image poll of two to twelve
// options, multiple choice and a validity in days; "发帖" checks the input,
// uploads the pictures of an image poll and sends the poll thread ("2-1").
// After a send it reports the experience change, records the posting gap
// and closes.
#include <cstdint>
#include <string>
#include <vector>

#include "community/editor/OVBoardPostComposer.h"
#include "editor/poll/OVVoteOptionsCellDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVTextView;
class OVVoteModel;
class PhotoAsset;
class ProgressHUD;
class UITextField;
struct PhotoPickerItem;

// Listens to the type selector cell through one base and receives its board through
// OVBoardPostComposer.
class OVPostVoteVC : public OVBaseMoreViewController, public OVVoteOptionsCellDelegate, public OVBoardPostComposer {
public:
    // Limits the options of either type and, through maxImagesCount_, the pictures of one pick.
    static constexpr std::int64_t kMaxOptions = 12;
    static constexpr std::uint64_t kImagePoll = 0;
    static constexpr std::uint64_t kTextPoll = 1;
    // A marker, not a length: it has to differ from the presets 1, 7 and 30. The real number is
    // then in days_.
    static constexpr std::uint64_t kCustomValidity = 31;

    OVPostVoteVC();

    std::int64_t fid() const { return fid_; }
    // Set this before sending; the id is read when the poll goes out and is 0 until then.
    void setFid(std::int64_t fid) override { fid_ = fid; }

    bool isOn() const { return isOn_; }
    std::uint64_t voteType() const { return voteType_; }
    std::uint64_t validityType() const { return validityType_; }
    const std::string& days() const { return days_; }
    std::int64_t maxImagesCount() const { return maxImagesCount_; }
    // Not const, because the first call may create the lists.
    const std::vector<Ref<OVVoteModel>>& imagesArray();
    const std::vector<Ref<OVVoteModel>>& textArray();
    const std::vector<Ref<PhotoAsset>>& assets() const { return assets_; }
    const Ref<UITextField>& titleField() const { return titleField_; }
    const Ref<OVTextView>& desTextView() const { return desTextView_; }
    const Ref<ProgressHUD>& hud() const { return hud_; }

    // User actions.
    void createPostClick();
    void addOptionTapped();
    void validityTapped();
    // Index of the validity sheet: 0 one day, 1 a week, 2 a month, 3 custom.
    void chooseValidity(std::size_t index);
    void confirmCustomDays(const std::string& days);
    void openPhotoPicker();
    // Takes the complete selection, not just the newly added pictures.
    void photoPickerDidFinish(const std::vector<PhotoPickerItem>& items);
    void showPhotoBrowserAtIndex(std::size_t index);

    void voteOptionsCellDidTapForImageVote(OVVoteOptionsCell& cell) override;
    void voteOptionsCellDidTapForTextVote(OVVoteOptionsCell& cell) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::vector<Ref<OVVoteModel>>& currentOptions();
    bool checkBeforeSending();
    void showHudTip(const std::string& text);
    Ref<ProgressHUD> hudOnNavigation();
    void sendPostAnnexes();
    void sendPostWithImageKeys(const std::vector<std::string>& imageKeys);
    void deleteOption(const Ref<OVVoteModel>& option);

    // Keyboard manager settings found on appearing, restored on disappearing.
    bool wasKeyboardManagerEnabled_ = false;
    bool wasKeyboardManagerAutoToolbarEnabled_ = false;
    bool isOn_ = false;
    // True until the first pick is handled; only that pick may add a blank second row.
    bool isFirstSelcet_ = true;
    std::int64_t fid_ = 0;
    std::uint64_t voteType_ = kImagePoll;
    std::vector<Ref<OVVoteModel>> imagesArray_;
    std::vector<Ref<OVVoteModel>> textArray_;
    // Set once the starting rows exist, so emptied lists stay empty.
    bool listsMade_ = false;
    std::int64_t maxImagesCount_ = kMaxOptions;
    // Comes from the table cell; null until its row is built.
    Ref<UITextField> titleField_;
    Ref<OVTextView> desTextView_;
    // Days for a preset, or kCustomValidity.
    std::uint64_t validityType_ = 7;
    std::string days_;
    Ref<ProgressHUD> hud_;
    // Library pictures only; camera pictures have no asset.
    std::vector<Ref<PhotoAsset>> assets_;
};
