// The profile editor of the settings page and the first-login page against
// the community fake, the object store and the esports fake.
#include <gtest/gtest.h>

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPersonalInfosCache.h"
#include "foundation/NSDateFormatter.h"
#include "personal/info/OVPersonalInfoSettingVC.h"
#include "personal/info/OVPersonalInfosViewController.h"
#include "personal/info/OVPersonalProfileForm.h"
#include "personal/editors/PersonalEditorTest.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "support/ViewShots.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UITextField.h"

namespace personaltest {
namespace {

// Tests two pages that edit the same profile: one pushed onto the navigation stack, the other
// presented over it at first login. ProfileTest signs in and prepares the replies both need: 1-4
// loads the profile, 20-1 lists the areas, 1-6 saves, and 10-1 with the object store takes an
// avatar. The two derived fixtures differ in how open() brings up their page. The tests then act
// through the driver and compare requests, cache, notifications and visible texts, so replies that
// differ from the defaults must be set before the step that triggers them.
constexpr std::int64_t kProfileUid = 91001;

Value profileData(const std::string& sign = "风起云岚", std::int64_t areaid = 9) {
    // The area name given here differs from the one that 20-1 lists for id 9, 白虎区, so a test can
    // tell which source a page used.
    return Value{{"username", "青锋"}, {"birthday", "1995-03-08"}, {"sightml", sign},  {"gender", "1"},
                 {"areaid", areaid},   {"areaname", "风暴之眼"},  {"photourl", "http://127.0.0.1:1/a/p1.png"}};
}

class ProfileTest : public PersonalEditorTest {
protected:
    void SetUp() override {
        PersonalEditorTest::SetUp();
        ASSERT_TRUE(signIn(kProfileUid, "青锋"));
        community.on("V1.2", "1-4", Value{{"code", 0}, {"msg", ""}, {"data", profileData()}});
        community.on("V1.2", "20-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"1", "青龙区"}, {"9", "白虎区"}}}});
        // A save is answered with the values it sent, so a field the page leaves out comes back as
        // its default here, such as an empty birthday, and not as the loaded one.
        community.on("V1.2", "1-6", [](const testsupport::CommunityRequest& r) {
            Value data = profileData(r.params.value("sightml", ""));
            data["gender"] = r.params.value("gender", "0");
            data["birthday"] = r.params.value("birthday", "");
            return Value{{"code", 0}, {"msg", ""}, {"data", data}};
        });
        acceptUploads();
    }
    // The picker on top of whatever is presented.
    Ref<UIImagePickerController> shownPicker() {
        for (auto shown = nav->presentedViewController(); shown; shown = shown->presentedViewController()) {
            if (auto picker = std::dynamic_pointer_cast<UIImagePickerController>(shown)) return picker;
            // A controller that names itself as its presented one would keep this loop going
            // forever.
            if (shown->presentedViewController() == shown) break;
        }
        return nullptr;
    }
    // Picks a picture from the photo sheet's library choice.
    void pickAvatar() {
        // The photo sheet must already be open. A failed ASSERT leaves only this helper, and the
        // calling test carries on.
        ASSERT_TRUE(driver.tapText("从相机中选取"));
        settle();
        auto picker = shownPicker();
        ASSERT_TRUE(picker);
        // 4 x 4 pixels of 4 bytes each need 64 bytes, all set to 120.
        picker->pickPicture(UIImage::imageWithPixels(4, 4, std::vector<std::uint8_t>(64, 120)));
        settle();
    }
    void cancelPick() {
        ASSERT_TRUE(driver.tapText("从相机中选取"));
        settle();
        auto picker = shownPicker();
        ASSERT_TRUE(picker);
        picker->cancel();
        settle();
    }
    int esportUpdates() {
        int count = 0;
        for (const auto& request : requests()) {
            // Requests without a field list are passed over. The count is of matching fields, so
            // one request holding the field twice would add 2.
            if (!request.contains("fields")) continue;
            for (const auto& f : request["fields"]) count += f["name"] == "updateUserInformation" ? 1 : 0;
        }
        return count;
    }
};

TEST(ProfileFormTest, GenderTextsAndBirthdayPresets) {
    // Only 0 and 1 have texts of their own; other codes, even 7 and -1, give 女.
    const std::pair<std::int64_t, const char*> genders[] = {{0, "保密"}, {1, "男"}, {2, "女"}, {7, "女"}, {-1, "女"}};
    for (const auto& [code, text] : genders) EXPECT_EQ(OVPersonalProfileForm::genderText(code), text) << code;
    EXPECT_TRUE(OVPersonalProfileForm::birthdayDate("1990-05-17"));
    // Only the zero-padded year-month-day form is taken: 1990-5-17 fails for its one-digit month,
    // and a time after the date fails as well.
    for (const char* text : {"", "1990-5-17", "17/05/1990", "1990-05-17 10:00", "生日"}) {
        EXPECT_FALSE(OVPersonalProfileForm::birthdayDate(text)) << text;
    }
}

class ProfileEditorTest : public ProfileTest {
protected:
    Ref<OVPersonalInfoSettingVC> open() {
        show(New<UIViewController>());
        editor = New<OVPersonalInfoSettingVC>();
        push(editor);
        return editor;
    }
    Ref<OVPersonalInfoSettingVC> editor;
};

TEST_F(ProfileEditorTest, ShowsTheProfileWithTheAreaNameFromTheListOrTheCache) {
    open();
    // serverName() gives the player's name here; the area is read through areaName().
    EXPECT_EQ(editor->serverName(), "青锋");
    EXPECT_EQ(editor->genderText(), "男");
    EXPECT_EQ(editor->birthdayText(), "1995-03-08");
    // The list and the profile answer in either order; the list serves the next reload.
    ASSERT_EQ(sent("20-1"), 1u);
    editor->relaodTableView();
    EXPECT_EQ(editor->areaName(), "白虎区") << "the area list's name";
    EXPECT_EQ(editor->signTextField()->text(), "风起云岚");
    EXPECT_TRUE(shows("91001"));
    EXPECT_FALSE(writeViewShot(window, "profile-editor").empty());

    // Dropping the list makes the page fall back to the cached area name. An area id of 0 then
    // gives an empty text, although that name is still in the cache.
    OVPersonalInfosCache::instance()->setServerDic(std::nullopt);
    editor->relaodTableView();
    EXPECT_EQ(editor->areaName(), "风暴之眼") << "without the list, the name the profile gave";
    OVPersonalInfosCache::instance()->setAreaid(0);
    editor->relaodTableView();
    EXPECT_EQ(editor->areaName(), "");
}

TEST_F(ProfileEditorTest, SavingSendsTheLoadedValuesAndFollowsWithTheEsportsProfile) {
    open();
    // The trailing space is deliberate: it must reach the request and the cache, whereas the name
    // page trims its text.
    editor->signTextField()->setText("新的签名 ");
    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    const Value params = lastParams("1-6");
    EXPECT_EQ(params["gender"], "1");
    EXPECT_EQ(params["birthday"], "1995-03-08");
    EXPECT_EQ(params["sightml"], "新的签名 ") << "sent as typed";
    EXPECT_EQ(OVPersonalInfosCache::instance()->signText(), "新的签名 ");
    EXPECT_EQ(esportUpdates(), 1);
    // Without a new avatar only one notification is posted; a save that also uploads a picture
    // posts both.
    EXPECT_EQ(posted, std::vector<std::string>{messageTypeOfModifyPersonalInfo});
    EXPECT_EQ(sent("10-1"), 0u);
}

TEST_F(ProfileEditorTest, APickedAvatarIsUploadedFirstAndAFailedUploadStaysPending) {
    open();
    ASSERT_TRUE(driver.tapText("头像"));
    pickAvatar();
    ASSERT_TRUE(editor->isSelectedImage());
    ASSERT_TRUE(driver.tapText("头像"));
    cancelPick();
    EXPECT_TRUE(editor->isSelectedImage()) << "a cancelled second pick keeps the first pending";

    failUploads = true;
    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    EXPECT_EQ(sent("1-6"), 0u) << "no save after a failed upload";
    EXPECT_TRUE(editor->isSelectedImage());
    driver.wait(2);

    failUploads = false;
    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    // The refused upload was recorded too, so one failed and one successful save make 2 keys but
    // only one 1-6 request.
    EXPECT_EQ(uploadedKeys.size(), 2u) << "the next save uploads again";
    EXPECT_EQ(sent("1-6"), 1u);
    EXPECT_FALSE(editor->isSelectedImage());
    EXPECT_EQ(posted, (std::vector<std::string>{messageTypeOfModifyPersonalInfo,
                                                messageTypeOfModifyPersonalInfoEsportPossLogin}));
}

TEST_F(ProfileEditorTest, RefusedSavesAndLoadsSayWhy) {
    struct Case {
        const char* method;
        Value reply;
        const char* shown;
    };
    // The 1-6 cases come first because a reply set with on() stays for the cases after it, and
    // they need a profile that loads. A refused save shows the server's message if there is one. A
    // failed load shows its fixed text instead of the server's x, and data of the wrong type fails
    // even with code 0.
    const Case cases[] = {
        {"1-6", Value{{"code", 10012}, {"msg", "签名包含限制文字"}}, "签名包含限制文字"},
        {"1-6", Value{{"code", 10012}, {"msg", ""}}, "修改失败"},
        {"1-4", Value{{"code", 10001}, {"msg", "x"}}, "加载失败"},
        {"1-4", Value{{"code", 0}, {"msg", ""}, {"data", "broken"}}, "加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        community.on("V1.2", c.method, c.reply);
        open();
        if (std::string(c.method) == "1-6") {
            ASSERT_TRUE(driver.tapText("保存"));
            testenv::settle();
        }
        EXPECT_TRUE(shows(c.shown));
        driver.wait(2);
    }
    EXPECT_TRUE(posted.empty());
}

TEST_F(ProfileEditorTest, TheSignatureHoldsSeventyUnitsOfWholeCharacters) {
    open();
    const auto& field = editor->signTextField();
    field->setText("");
    ASSERT_TRUE(driver.tap(field));
    driver.pasteText(std::string(100, 'a'));
    EXPECT_EQ(field->text(), std::string(70, 'a'));
    driver.typeText("b");
    EXPECT_EQ(field->text(), std::string(70, 'a')) << "a 71st unit is refused";
    field->setText(std::string(69, 'a'));
    // 69 units plus 2 for the emoji make 71, so the whole emoji is refused instead of leaving half
    // a surrogate pair.
    driver.pasteText("😀");
    EXPECT_EQ(field->text(), std::string(69, 'a')) << "an emoji crossing 70 goes whole";
    EXPECT_EQ(editor->signText(), std::string(69, 'a'));
}

class FirstLoginTest : public ProfileTest {
protected:
    // Presented over a root screen, as start-up does.
    Ref<OVPersonalInfosViewController> open() {
        show(New<UIViewController>());
        page = New<OVPersonalInfosViewController>();
        presented = New<UINavigationController>(page);
        nav->presentViewController(presented, true);
        settle();
        return page;
    }
    Ref<OVPersonalInfosViewController> page;
    Ref<UINavigationController> presented;
};

TEST_F(FirstLoginTest, LoadsOnceOnTheFirstAppearanceAndShowsTheCachedArea) {
    open();
    EXPECT_EQ(sent("1-4"), 1u);
    EXPECT_EQ(posted, std::vector<std::string>{messageTypeOfModifyPersonalInfo});
    EXPECT_EQ(sent("20-1"), 0u) << "this page never asks for the area list";
    EXPECT_TRUE(shows("风暴之眼"));
    EXPECT_TRUE(shows("更改头像"));
    EXPECT_FALSE(writeViewShot(window, "first-login").empty());
    // Covering the page and popping back makes it appear a second time, which must not repeat the
    // load.
    presented->pushViewController(New<UIViewController>(), true);
    settle();
    presented->popViewControllerAnimated(true);
    settle();
    EXPECT_EQ(sent("1-4"), 1u) << "a second appearance sends nothing";
    OVPersonalInfosCache::instance()->setAreaid(0);
    page->relaodTableView();
    EXPECT_EQ(OVPersonalInfosViewController::areaText(), "");
}

TEST_F(FirstLoginTest, APickedAvatarIsUploadedAtOnceAndReRead) {
    open();
    // The first load has already posted once, so the list is emptied to leave only what the upload
    // brings.
    posted.clear();
    ASSERT_TRUE(driver.tapText("更改头像"));
    pickAvatar();
    EXPECT_EQ(uploadedKeys.size(), 1u);
    EXPECT_EQ(sent("1-4"), 2u) << "the avatar is read again";
    // The address comes from the repeated 1-4 reply and not from the uploaded key, avatar/p1.jpg.
    EXPECT_EQ(OVPersonalInfosCache::instance()->photoUrl(), "http://127.0.0.1:1/a/p1.png");
    EXPECT_EQ(posted, std::vector<std::string>{messageTypeOfModifyPersonalInfo});
}

TEST_F(FirstLoginTest, PickersAskForPermissionFirst) {
    // The status belongs to the picker class and not to one picker, so it is set before the page
    // opens and reset at the end for later tests.
    UIImagePickerController::setAuthorizationStatus(UIImagePickerControllerSourceType::PhotoLibrary,
                                                    UIImagePickerAuthorizationStatus::Denied);
    open();
    ASSERT_TRUE(driver.tapText("更改头像"));
    ASSERT_TRUE(driver.tapText("从相机中选取"));
    settle();
    EXPECT_FALSE(shownPicker());
    EXPECT_TRUE(driver.isAlertShown());
    UIImagePickerController::resetForTesting();
}

TEST_F(FirstLoginTest, ATypedSignatureSurvivesAReloadAndASaveCloses) {
    open();
    const auto& field = page->signTextField();
    ASSERT_TRUE(driver.tap(field));
    // Clearing the loaded signature first leaves only the typed text, so a reload that restored
    // the server's value would show.
    field->setText("");
    driver.typeText("今天也要加油");
    page->relaodTableView();
    settle();
    EXPECT_EQ(field->text(), "今天也要加油") << "a reload keeps what is being typed";

    ASSERT_TRUE(driver.tapText("保存"));
    settle();
    EXPECT_EQ(lastParams("1-6")["sightml"], "今天也要加油");
    EXPECT_TRUE(nav->presentedViewController()) << "still open right after the save";
    // settle() has spent 0.4 seconds, less than the half second, so the page was still open above;
    // 0.6 more brings the total to 1.0.
    driver.wait(0.6);
    EXPECT_FALSE(nav->presentedViewController()) << "closed half a second later";
}

}  // namespace
}  // namespace personaltest
