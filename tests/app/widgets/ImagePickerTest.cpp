// The image picker stand-in behind the photo sheet: the photo library folder,
// the camera's generated picture and the access states.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "WidgetsTestSupport.h"
#include "core/Sandbox.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"
#include "widgets/OVBottomSheetView.h"
#include "widgets/OVPhotoSheet.h"

namespace {

using widgettest::WidgetTest;
using Source = UIImagePickerControllerSourceType;
using Status = UIImagePickerAuthorizationStatus;

// Keeps what the picker reports and closes the picker in each callback, because a picker leaves
// its dismissal to the delegate. Pictures, movies and cancels are kept apart, so a test can also
// see that the wrong callback was not used.
class PickRecorder : public NSObject, public UIImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const MediaInfo& info) override {
        picks.push_back(info);
        picker.dismissViewControllerAnimated(true);
    }
    void imagePickerControllerDidFinishRecordingMovie(UIImagePickerController& picker,
                                                      const std::string& moviePath) override {
        movies.push_back(moviePath);
        picker.dismissViewControllerAnimated(true);
    }
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override {
        ++cancels;
        picker.dismissViewControllerAnimated(true);
    }
    std::vector<MediaInfo> picks;
    std::vector<std::string> movies;
    int cancels = 0;
};

class ImagePickerTest : public WidgetTest {
protected:
    // Every picture is 10 high and only the width differs, so a test can tell by the width which
    // one was picked. The ASSERT returns from this helper only, not from the test that called it.
    void writePicture(const std::filesystem::path& folder, const std::string& name, int width) {
        std::filesystem::create_directories(folder);
        // Four bytes for each pixel, all 128, give a grey and half transparent picture; the buffer
        // must have exactly this size for the given width and height.
        auto image = UIImage::imageWithPixels(width, 10, std::vector<std::uint8_t>(width * 10 * 4, 128));
        const Bytes png = UIImagePNGRepresentation(image);
        ASSERT_FALSE(png.empty());
        // Binary mode keeps newline bytes inside the PNG data from being translated on platforms
        // that do so. The stream closes at the end of the helper, so the picture is complete
        // before the library is read.
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // The source, the editing flag and the delegate are set before the picker is presented. The
    // wait then lets the picker come up, so that callers can tap its contents right away.
    Ref<UIImagePickerController> present(Source source, bool editing = true) {
        auto picker = New<UIImagePickerController>();
        picker->setSourceType(source);
        picker->setAllowsEditing(editing);
        picker->setDelegate(recorder);
        root->presentViewController(picker, false);
        driver.wait(1);
        return picker;
    }
    // Belongs to the fixture, so the recorded picks can still be read after the picker has been
    // dismissed.
    std::shared_ptr<PickRecorder> recorder = New<PickRecorder>();
    UITestDriver driver;
};

TEST_F(ImagePickerTest, LibraryOffersTheSandboxPhotosInNameOrder) {
    const auto folder = Sandbox::root() / "PhotoLibrary";
    // "b.png" is written before "a.png", so finding a first shows that the list is sorted by name
    // and not by the order of writing.
    writePicture(folder, "b.png", 20);
    writePicture(folder, "a.png", 30);
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "notes.txt") << "not a picture"; }
    const auto pictures = UIImagePickerController::libraryPictures();
    // The folder holds three entries; the text one is left out of the list.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].filename(), "a.png");

    present(Source::PhotoLibrary);
    render("image_picker_library");
    ASSERT_TRUE(driver.tapText("b.png"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    // A width of 20 identifies "b.png", as "a.png" is 30 wide: the tapped picture arrives, not
    // simply the first in the list.
    EXPECT_EQ(recorder->picks[0].at(UIImagePickerControllerOriginalImage)->size().width, 20);
    // present() allows editing unless told otherwise, so the edited picture comes along with the
    // original. The next test turns editing off and expects the key to be absent.
    EXPECT_TRUE(recorder->picks[0].count(UIImagePickerControllerEditedImage));
}

TEST_F(ImagePickerTest, TheSimulatorCanNameAnotherFolder) {
    const auto folder = testenv::sandboxRoot() / "elsewhere";
    writePicture(folder, "c.png", 12);
    // The named folder is used instead of the usual one, so the count of one covers just the
    // picture written there.
    UIImagePickerController::setPhotoLibraryFolder(folder);
    ASSERT_EQ(UIImagePickerController::libraryPictures().size(), 1u);
    present(Source::PhotoLibrary, false);
    ASSERT_TRUE(driver.tapText("c.png"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_FALSE(recorder->picks[0].count(UIImagePickerControllerEditedImage));
}

TEST_F(ImagePickerTest, CameraTakesAGeneratedPicture) {
    ASSERT_TRUE(UIImagePickerController::isSourceTypeAvailable(Source::Camera));
    present(Source::Camera);
    ASSERT_TRUE(driver.tapText("Take Photo"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    const auto image = recorder->picks[0].at(UIImagePickerControllerOriginalImage);
    EXPECT_EQ(image->size().width, UIImagePickerController::kCameraPictureWidth);
    // The recorder started an animated dismissal inside the callback. The presented controller
    // only goes back to null once that has finished.
    driver.wait(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, CameraInVideoModeRecordsAMovieIntoTheSandbox) {
    auto picker = New<UIImagePickerController>();
    picker->setSourceType(Source::Camera);
    // The mode must be chosen before the picker is presented, and present() has no parameter for
    // it, so this test builds the picker by hand.
    picker->setCameraCaptureMode(UIImagePickerControllerCameraCaptureMode::Video);
    picker->setDelegate(recorder);
    root->presentViewController(picker, false);
    driver.wait(1);
    // In video mode the button for a movie takes the place of the one for a photo.
    EXPECT_FALSE(driver.findByText("Take Photo"));
    ASSERT_TRUE(driver.tapText("Record Video"));
    ASSERT_EQ(recorder->movies.size(), 1u);
    EXPECT_TRUE(recorder->picks.empty());
    const std::filesystem::path movie = recorder->movies[0];
    EXPECT_EQ(movie.parent_path(), Sandbox::temporary());
    // Decoding a frame shows that the path leads to a readable movie and not just to an entry in
    // the temporary folder; its width matches that of the camera's still pictures.
    auto frame = MovieFile::copyFirstFrame(movie.string());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size().width, UIImagePickerController::kCameraPictureWidth);
    // A second recording is a new file.
    EXPECT_NE(UIImagePickerController::recordMovie(), movie.string());
}

TEST_F(ImagePickerTest, DeniedAccessShowsANoticeAndOnlyCancel) {
    // Access is kept for each source separately: denying the camera leaves the photo library
    // undetermined.
    UIImagePickerController::setAuthorizationStatus(Source::Camera, Status::Denied);
    EXPECT_EQ(UIImagePickerController::authorizationStatus(Source::Camera), Status::Denied);
    EXPECT_EQ(UIImagePickerController::authorizationStatus(Source::PhotoLibrary), Status::NotDetermined);
    present(Source::Camera);
    EXPECT_FALSE(driver.findByText("Take Photo"));
    EXPECT_TRUE(driver.findByText("No access"));
    // Cancel still reports to the delegate when access is denied, so an owner can close the picker
    // in this state too.
    ASSERT_TRUE(driver.tapText("Cancel"));
    EXPECT_EQ(recorder->cancels, 1);
}

TEST_F(ImagePickerTest, WithoutACameraTheSourceIsUnavailable) {
    // Only the camera goes away; the photo library remains available as a source.
    UIImagePickerController::setCameraAvailable(false);
    EXPECT_FALSE(UIImagePickerController::isSourceTypeAvailable(Source::Camera));
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
}

TEST_F(ImagePickerTest, PhotoSheetChoiceOpensThePickerLikeItsOwners) {
    writePicture(Sandbox::root() / "PhotoLibrary", "p.png", 16);
    auto sheet = New<OVPhotoSheet>();
    // Stays empty until the sheet reports a choice. An empty optional is unequal to any index, so
    // the check below stops the test before the value is read.
    std::optional<std::int64_t> chosen;
    sheet->showWithCancelBlock(nullptr, [&](std::int64_t index) { chosen = index; });
    // The sheet slides in and out over this time. The first wait brings its rows into place for
    // the tap, the second lets it leave before the choice is checked and the picker is presented.
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_TRUE(driver.tapText("从相机中选取"));
    driver.wait(OVBottomSheetView::kSlideDuration);
    ASSERT_EQ(chosen, OVPhotoSheet::kChooseFromLibrary);
    // Turns the chosen row into a picker source: the photo row means the camera, and the library
    // row tapped here means the photo library, where the picture written at the start is offered.
    const auto source = *chosen == OVPhotoSheet::kTakePhoto ? Source::Camera : Source::PhotoLibrary;
    ASSERT_TRUE(UIImagePickerController::isSourceTypeAvailable(source));
    present(source);
    ASSERT_TRUE(driver.tapText("p.png"));
    EXPECT_EQ(recorder->picks.size(), 1u);
}

}  // namespace
