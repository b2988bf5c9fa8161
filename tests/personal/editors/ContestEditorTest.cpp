// The contest profile editor against the esports fake: the rows by contest
// kind, the checks when an edit ends and on "保存", the save itself, the back
// guard, the student card of college contests; shots of the page and its
// picker.
#include <gtest/gtest.h>

#include "6_util/NSBundle+Orvyn.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "personal/contest/OVCertificateBaseView.h"
#include "personal/contest/OVCertificateCell.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "personal/contest/OVTrueSettingCell.h"
#include "personal/contest/OVUniversityPickerVC.h"
#include "personal/editors/PersonalEditorTest.h"
#include "support/ViewShots.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

namespace personaltest {
namespace {

constexpr std::int64_t kContestUid = 91001;
// A well-formed identity number (check remainder 2: capital X).
constexpr const char* kGoodId = "11010519491231002X";

// Rows are addressed by their index in section 0, so the numbers in these tests follow the page's
// order: 0 name, 1 zk, 2 phone, 3 identity number, 4 university, 5 position. A row added in
// between shifts them.
class ContestEditorTest : public PersonalEditorTest {
protected:
    // below counts the controllers under the editor, the root included, so open(2, 2) builds a
    // stack of three. fromType is set before the push because the page's rows and tip depend on
    // it.
    Ref<OVPersonalTrueInfoSettingVC> open(std::uint64_t fromType, std::size_t below = 1) {
        EXPECT_TRUE(signIn(kContestUid, "青锋"));
        show(New<UIViewController>());
        for (std::size_t i = 1; i < below; ++i) push(New<UIViewController>());
        page = New<OVPersonalTrueInfoSettingVC>();
        page->fromType = fromType;
        push(page);
        return page;
    }
    // Looked up afresh on each call rather than kept, as a reload may hand the row a new cell. A
    // cell of another class gives null.
    Ref<OVTrueSettingCell> row(NSInteger index) {
        return std::dynamic_pointer_cast<OVTrueSettingCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    Ref<UITextField> field(NSInteger index) { return row(index)->infoTextField(); }
    // Types into a row's field and ends the edit by leaving the field.
    void typeInto(NSInteger index, const std::string& text) {
        // Emptied first so that the typed text replaces the loaded value. Giving up focus is what
        // ends the edit and triggers its checks; setText alone does not go through that path.
        field(index)->setText("");
        ASSERT_TRUE(driver.tap(field(index)));
        driver.typeText(text);
        field(index)->resignFirstResponder();
        testenv::settle();
    }
    int saves() { return countOf("updateUserInformation"); }
    // Counts over all recorded requests, so a test with several cases has to compare with the
    // count taken before each.
    int countOf(const std::string& name) {
        int count = 0;
        for (const auto& request : requests()) {
            if (!request.contains("fields")) continue;
            for (const auto& f : request["fields"]) count += f["name"] == name ? 1 : 0;
        }
        return count;
    }
    // Later matches overwrite earlier ones, which leaves the arguments of the last save, or an
    // empty Value when there was none.
    Value lastSaveArgs() {
        Value found;
        for (const auto& request : requests()) {
            if (!request.contains("fields")) continue;
            for (const auto& f : request["fields"]) {
                if (f["name"] == "updateUserInformation") found = f["args"];
            }
        }
        return found;
    }
    static std::string confirmTitle() { return NSBundle_Orvyn::ovLocalizedString("confirm"); }

    Ref<OVPersonalTrueInfoSettingVC> page;
};

// A kind the page does not know, such as 7, gets the same tip and marks as kind 0.
TEST_F(ContestEditorTest, OpensWithTheLoadedProfileAndTheTipOfItsKind) {
    struct Case {
        std::uint64_t fromType;
        const char* tip;
        bool universityMarked;
    };
    const Case cases[] = {
        {0, "标注*号为必填项，若参加高校赛事请务必选择所在高校!", false},
        {1, "当前赛事类型为:高校赛，以下标注*号为必填项。", true},
        {2, "当前赛事类型为:城际赛，以下标注*号为必填项。", false},
        {7, "标注*号为必填项，若参加高校赛事请务必选择所在高校!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromType);
        open(c.fromType);
        EXPECT_EQ(page->tipLabel()->text(), c.tip);
        EXPECT_EQ(field(0)->text(), "林青锋");
        EXPECT_EQ(field(1)->text(), "791001");
        EXPECT_EQ(row(5)->infoLabel()->text(), "中路");
        EXPECT_EQ(row(6)->infoLabel()->text(), "风行者");
        // The mark on the university row appears for college contests alone, while the name row is
        // marked for each kind, even kind 0, which lets empty fields through.
        EXPECT_EQ(row(4)->remindLabel()->isHidden(), !c.universityMarked);
        EXPECT_FALSE(row(0)->remindLabel()->isHidden());
    }
    EXPECT_FALSE(writeViewShot(window, "contest-editor").empty());
}

TEST_F(ContestEditorTest, RequiredFieldsFollowTheContestKind) {
    struct Case {
        std::uint64_t fromType;
        bool emptyFields;
        bool sent;
    };
    // The second case fills all four text fields and is still refused, because no university was
    // chosen. The third sends the same values under kind 2, so the contest kind makes the
    // difference.
    const Case cases[] = {
        {0, true, true},    // nothing required: empty values go out
        {1, false, false},  // a college contest needs the university
        {2, false, true},   // an inter-city contest does not
        {2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromType) + (c.emptyFields ? " empty" : " filled"));
        open(c.fromType);
        // Taken per case, so that saves from earlier cases do not count.
        const int before = saves();
        // Opening the page fills the fields from the profile, so they are emptied before each
        // case. They are set without an edit, which means that the save itself has to read them.
        for (NSInteger i = 0; i < 4; ++i) field(i)->setText("");
        if (!c.emptyFields) {
            field(0)->setText("林青锋");
            field(1)->setText("791001");
            field(2)->setText("13800001001");
            field(3)->setText(kGoodId);
        }
        ASSERT_TRUE(driver.tapText("保存"));
        testenv::settle();
        EXPECT_EQ(saves() - before, c.sent ? 1 : 0);
        if (!c.sent) { EXPECT_TRUE(shows(OVPersonalTrueInfoSettingVC::kRequiredText)); }
        // Gives the message on screen time to go, so that the next case cannot find the old one.
        driver.wait(2);
    }
}

TEST_F(ContestEditorTest, SaveChecksTheFourFieldsAlsoOneStillBeingTyped) {
    struct Case {
        NSInteger row;
        const char* text;
        const char* alert;
    };
    // Each row breaks one rule by a small step. The phone numbers have a wrong second digit or one
    // digit too few. The identity numbers are kGoodId ending in 1 where X is due, and kGoodId
    // without its last character.
    const Case cases[] = {
        {1, "0123", OVPersonalTrueInfoSettingVC::kBadZkText},
        {1, "123456789012", OVPersonalTrueInfoSettingVC::kBadZkText},
        {2, "12800001001", OVPersonalTrueInfoSettingVC::kBadPhoneText},
        {2, "1380000100", OVPersonalTrueInfoSettingVC::kBadPhoneText},
        {3, "110105194912310021", OVPersonalTrueInfoSettingVC::kBadIdText},
        {3, "11010519491231002", OVPersonalTrueInfoSettingVC::kBadIdText},
    };
    // An inter-city contest needs no university, so the save gets as far as the format checks. The
    // next two lines make the other fields valid, leaving the field under test as the one reason
    // for a refusal.
    open(2);
    field(2)->setText("13800001001");
    field(3)->setText(kGoodId);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Put back at the end of the round, or the bad value would still be there to be refused in
        // the next case.
        const std::string kept = field(c.row)->text();
        ASSERT_TRUE(driver.tap(field(c.row)));
        // The field keeps its focus, so no end-of-edit check has run and the save has to read the
        // text as it stands.
        field(c.row)->setText(c.text);  // still being edited
        ASSERT_TRUE(driver.tapText("保存"));
        testenv::settle();
        EXPECT_EQ(driver.alertMessage(), c.alert);
        driver.pressAlertButton(confirmTitle());
        field(c.row)->setText(kept);
    }
    EXPECT_EQ(saves(), 0);
    EXPECT_FALSE(page->isClickSave()) << "a refused save is no save";
}

// page->zk() is the value the page keeps, the field is what the row shows. A bad zk puts both back
// to 791001, whereas a bad identity number raises its alert but stays visible for correction.
TEST_F(ContestEditorTest, EndingAnEditChecksZkAndPhoneBeforeKeepingThem) {
    open(0);
    typeInto(1, "0123");
    EXPECT_EQ(driver.alertMessage(), OVPersonalTrueInfoSettingVC::kBadZkText);
    driver.pressAlertButton(confirmTitle());
    EXPECT_EQ(page->zk(), "791001") << "a refused number is not kept";
    EXPECT_EQ(field(1)->text(), "791001") << "and the row shows the last one again";
    // The accepted case: a valid number is kept as soon as the edit ends, without a save.
    typeInto(2, "13912345678");
    EXPECT_EQ(page->phone(), "13912345678");
    typeInto(3, "123");
    EXPECT_EQ(driver.alertMessage(), OVPersonalTrueInfoSettingVC::kBadIdText);
    driver.pressAlertButton(confirmTitle());
    EXPECT_EQ(field(3)->text(), "123") << "a bad identity number stays in the field";
}

TEST_F(ContestEditorTest, ASavedProfileGoesOutReloadsAndLeaves) {
    // Two controllers lie under the editor so that the last check can tell one step back, which
    // leaves 2, from a return to the root, which would leave 1.
    open(2, 2);
    field(0)->setText("林青锋");
    field(2)->setText("13912345678");
    field(3)->setText(kGoodId);
    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    const Value args = lastSaveArgs();
    EXPECT_EQ(args["telephone"], "13912345678");
    EXPECT_EQ(args["IDNumber"], kGoodId);
    // Not touched in this test: the save sends the loaded values along with the changed ones.
    EXPECT_EQ(args["adeptPosition"], "中路");
    EXPECT_FALSE(args.contains("stuCard")) << "no card uploaded, none sent";
    EXPECT_TRUE(page->isClickSave());
    // Compares the whole list, so a second notification would fail it as well.
    EXPECT_EQ(posted, std::vector<std::string>{messageTypeOfModifyPersonalInfo});
    // The page does not leave at once after a save, so the stack is checked after a short wait.
    driver.wait(0.6);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(ContestEditorTest, BackAsksOnlyAfterRealChanges) {
    open(1);
    // First half: opening a picker and coming back without choosing must not mark the page as
    // changed.
    ASSERT_TRUE(driver.tapText("擅长位置:"));
    settle();
    ASSERT_TRUE(driver.tapBackButton());
    settle();
    EXPECT_EQ(nav->topViewController(), page) << "back from the picker";
    EXPECT_FALSE(page->hasUnsavedChanges()) << "a picker left without a choice is no change";

    // Differs from the loaded 林青锋, which makes this the first real change.
    typeInto(0, "林青");
    ASSERT_TRUE(driver.tapText("保存"));  // refused: no university
    testenv::settle();
    driver.wait(2);
    // The refused save has stored nothing, so leaving still has to ask. Cancel keeps the page and
    // its change, which is why the second attempt asks again before it leaves.
    ASSERT_TRUE(driver.tapBackButton());
    EXPECT_EQ(driver.alertMessage(), OVPersonalTrueInfoSettingVC::kLeaveText);
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    settle();
    EXPECT_EQ(nav->topViewController(), page);
    ASSERT_TRUE(driver.tapBackButton());
    ASSERT_TRUE(driver.pressAlertButton(confirmTitle()));
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(saves(), 0);
}

TEST_F(ContestEditorTest, AChosenUniversityShowsAndGoesOut) {
    open(1);
    ASSERT_TRUE(driver.tapText("所在高校:"));
    settle();
    auto picker = std::dynamic_pointer_cast<OVUniversityPickerVC>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_FALSE(writeViewShot(window, "contest-university-picker").empty());
    ASSERT_TRUE(driver.tapText("白鹭学院"));
    settle();
    EXPECT_EQ(row(4)->infoLabel()->text(), "白鹭学院");
    // Filled in so that the identity number cannot be what stops this save.
    field(3)->setText(kGoodId);
    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    // The row shows the name, but the request carries the university's id.
    EXPECT_EQ(lastSaveArgs()["university"], "un32");
}

TEST_F(ContestEditorTest, CollegeContestsUploadTheStudentCardUnderKeysOfTheirOwn) {
    // The reply hands out the upload token and the prefix that the uploaded keys must start with.
    community.on("V1.2", "10-2", Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "tok"}, {"prefix", "card/"}}}});
    acceptUploads();
    open(1);
    // The student card has a section of its own, with its cell at row 0 of section 1.
    ASSERT_EQ(page->tableView()->numberOfSections(), 2);
    // Two uploads in a row show that the second gets a new key and does not overwrite the first.
    for (int pick = 0; pick < 2; ++pick) {
        // A reload may hand the row a new cell.
        auto cell = std::dynamic_pointer_cast<OVCertificateCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver.tap(cell->studentView()->iconView()));
        ASSERT_TRUE(driver.tapText("拍照"));
        settle();
        auto camera = std::dynamic_pointer_cast<UIImagePickerController>(nav->presentedViewController());
        ASSERT_TRUE(camera);
        // 4 by 4 pixels at four bytes each make the 64 bytes.
        camera->pickPicture(UIImage::imageWithPixels(4, 4, std::vector<std::uint8_t>(64, 90)));
        settle();
        EXPECT_TRUE(shows("上传成功"));
        // The success message of the first round has to be gone, or the second round would find it
        // without an upload of its own.
        driver.wait(2);
    }
    ASSERT_EQ(uploadedKeys.size(), 2u);
    EXPECT_NE(uploadedKeys[0], uploadedKeys[1]);
    EXPECT_TRUE(uploadedKeys[0].starts_with("card/"));
    // The profile refers to the latest upload, so the card picked second replaces the first.
    EXPECT_TRUE(page->stuCard().ends_with(uploadedKeys[1]));
    EXPECT_FALSE(writeViewShot(window, "contest-student-card").empty());
    // A college contest is refused without a university, so one is chosen before the card can go
    // out with the save.
    ASSERT_TRUE(driver.tapText("所在高校:"));
    settle();
    ASSERT_TRUE(driver.tapText("白鹭学院"));
    settle();
    field(3)->setText(kGoodId);
    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    EXPECT_EQ(lastSaveArgs()["stuCard"], page->stuCard());
}

// Which delegate method each tap reached, in order.
struct CertificateTaps : NSObject, CertificateCellDelegate {
    // One list for all six callbacks keeps their order, so a tap that reaches the wrong slot or is
    // reported twice shows up.
    std::vector<std::string> heard;
    void certificateCellTapForStudet() override { heard.emplace_back("student"); }
    void certificateCellTapForDeleteStudent() override { heard.emplace_back("delete student"); }
    void certificateCellTapForFront() override { heard.emplace_back("front"); }
    void certificateCellTapForDeleteFront() override { heard.emplace_back("delete front"); }
    void certificateCellTapForReverse() override { heard.emplace_back("reverse"); }
    void certificateCellTapForDeleteBack() override { heard.emplace_back("delete back"); }
};

TEST(CertificateCellTest, IdentityCardSlotsShowTheirPicturesAndReportTheirOwnTaps) {
    auto cell = New<OVCertificateCell>();
    auto taps = New<CertificateTaps>();
    // The cell gets a weak reference, so taps has to stay alive here for as long as the cell
    // reports to it.
    cell->setDelegate(Weak<CertificateCellDelegate>(taps));
    const auto front = UIImage::imageWithPixels(1, 1, {1, 1, 1, 255});
    const auto back = UIImage::imageWithPixels(1, 1, {2, 2, 2, 255});
    // Set before the identity slots are shown: the pictures must be kept and appear once the slots
    // do.
    cell->setImageDict({{kIdcardFrontKey, front}, {kIdcardReverseKey, back}});
    EXPECT_FALSE(cell->showsIdentityCardSlots()) << "the student card alone unless asked";
    EXPECT_EQ(cell->frontImage(), front) << "kept without a slot";

    cell->showIdentityCardSlots();
    ASSERT_TRUE(cell->showsIdentityCardSlots());
    // The slots need the taller cell, and the layout has to run before their frames are read
    // below.
    cell->setFrame(CGRect{0, 0, 375, OVCertificateCell::kWithIdentityCardHeight});
    cell->layoutIfNeeded();
    struct Slot {
        Ref<OVCertificateBaseView> view;
        Ref<UIImage> shown;  // null: the add picture, delete hidden
        const char* name;
    };
    const Slot slots[] = {{cell->studentView(), nullptr, "学生证"},
                          {cell->frontView(), front, "身份证正面照片"},
                          {cell->reverseView(), back, "身份证反面照片"}};
    for (const auto& slot : slots) {
        // Converted to the content view's coordinates, because a frame is relative to its own
        // parent and could not be compared with the content bounds if the slot is nested deeper.
        const CGRect frame = slot.view->convertRect(slot.view->bounds(), cell->contentView().get());
        EXPECT_TRUE(cell->contentView()->bounds().contains(frame)) << slot.name;
        EXPECT_EQ(frame.size, (CGSize{132, 95})) << slot.name;
        // The student slot has no picture set, so its icon is not compared. Its hidden delete
        // button is what shows that it is empty.
        if (slot.shown) { EXPECT_EQ(slot.view->iconView()->image(), slot.shown) << slot.name; }
        EXPECT_EQ(slot.view->cancelBtn()->isHidden(), !slot.shown) << slot.name;
    }
    EXPECT_FALSE(cell->frontView()->frame().intersects(cell->reverseView()->frame()));
    EXPECT_GT(cell->frontView()->frame().minY(), cell->studentView()->frame().maxY());
    EXPECT_EQ(cell->tipsThree()->text(), "身份证正面照片");
    EXPECT_EQ(cell->tipsFour()->text(), "身份证反面照片");

    // The delete actions are sent directly, which also works on the student slot's hidden button.
    // All six callbacks are thus expected, slot by slot.
    for (const auto& slot : slots) {
        slot.view->chooseImage();
        slot.view->cancelBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
    EXPECT_EQ(taps->heard, (std::vector<std::string>{"student", "delete student", "front", "delete front", "reverse",
                                                     "delete back"}));

    // An empty dictionary clears the pictures set before, so both delete buttons go back into
    // hiding while the slots remain.
    cell->setImageDict({});
    EXPECT_TRUE(cell->frontView()->cancelBtn()->isHidden());
    EXPECT_TRUE(cell->reverseView()->cancelBtn()->isHidden());
}

}  // namespace
}  // namespace personaltest
