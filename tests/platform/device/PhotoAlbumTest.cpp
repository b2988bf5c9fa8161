// The saved-photos album: where pictures land, and the refusals.
#include <gtest/gtest.h>

#include <optional>

#include "core/RunLoop.h"
#include "storage/NSError.h"
#include "uikit/PhotoAlbum.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"

namespace {

using Source = UIImagePickerControllerSourceType;
using Status = UIImagePickerAuthorizationStatus;

// Four pixels of four bytes each need 16 bytes; each byte, alpha included, is 200.
Ref<UIImage> smallPicture() { return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200)); }

// Saves and runs the main queue; the error code, or 0 for a save.
long saveAndWait(const Ref<UIImage>& picture) {
    // Stays empty until the callback runs, which keeps "no answer yet" apart from code 0.
    std::optional<long> result;
    // The callback writes to a local by reference, so it has to run before this function returns;
    // running the main queue below sees to that.
    PhotoAlbum::saveImage(picture, [&](const Ref<NSError>& error) { result = error ? error->code() : 0; });
    EXPECT_FALSE(result) << "the answer comes on the main queue";
    RunLoop::main().runDue();
    EXPECT_TRUE(result);
    // Without an answer the expectation above has already failed; -1 merely gives the caller a
    // value.
    return result.value_or(-1);
}

TEST(PhotoAlbum, SavedPicturesLandInTheLibraryFolderAndThePickerSeesThem) {
    EXPECT_EQ(saveAndWait(smallPicture()), 0);
    EXPECT_EQ(saveAndWait(smallPicture()), 0);
    const auto saved = PhotoAlbum::savedPictures();
    ASSERT_EQ(saved.size(), 2u);
    // Two identical pictures must still get a file each.
    EXPECT_NE(saved[0], saved[1]);
    EXPECT_EQ(UIImagePickerController::libraryPictures(), saved);
    const Ref<UIImage> back = UIImage::imageWithContentsOfFile(saved[0].string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelAt(1, 1), smallPicture()->pixelAt(1, 1));
}

struct AlbumCase {
    const char* name;
    bool available;
    Status status;
    long expected;
};

class PhotoAlbumAccess : public ::testing::TestWithParam<AlbumCase> {};

TEST_P(PhotoAlbumAccess, AnswersByAvailabilityAndAccess) {
    UIImagePickerController::setSavedPhotosAlbumAvailable(GetParam().available);
    UIImagePickerController::setAuthorizationStatus(Source::SavedPhotosAlbum, GetParam().status);
    EXPECT_EQ(PhotoAlbum::isAvailable(), GetParam().available);
    EXPECT_EQ(saveAndWait(smallPicture()), GetParam().expected);
    // A refused save must leave no file behind. The exact count relies on the library being empty
    // when each case starts.
    EXPECT_EQ(PhotoAlbum::savedPictures().size(), GetParam().expected == 0 ? 1u : 0u);
}

// An undetermined status still saves. The unavailable row is authorized, so only the missing album
// can explain its refusal.
INSTANTIATE_TEST_SUITE_P(
    States, PhotoAlbumAccess,
    ::testing::Values(AlbumCase{"NotDetermined", true, Status::NotDetermined, 0},
                      AlbumCase{"Authorized", true, Status::Authorized, 0},
                      AlbumCase{"Denied", true, Status::Denied, PhotoAlbum::kAccessRefused},
                      AlbumCase{"Restricted", true, Status::Restricted, PhotoAlbum::kAccessRefused},
                      AlbumCase{"Unavailable", false, Status::Authorized, PhotoAlbum::kNotAvailable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoAlbum, NullPictureIsAnErrorNotACrash) {
    EXPECT_EQ(saveAndWait(nullptr), PhotoAlbum::kNoPicture);
    PhotoAlbum::saveImage(smallPicture(), nullptr);
    RunLoop::main().runDue();
    // One file in total: the null picture wrote nothing, and the save without a callback still
    // went through.
    EXPECT_EQ(PhotoAlbum::savedPictures().size(), 1u);
}

}  // namespace
