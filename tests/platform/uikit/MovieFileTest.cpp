// The stand-in device's movie files: what the camera writes, the frame
// grabber reads back, and files it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Sandbox.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"

namespace {

// Builds a plain image in which each byte is 200, with four bytes to a pixel. The tests look at
// its size and not at its colours.
Ref<UIImage> frameOfSize(int width, int height) {
    return UIImage::imageWithPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 200));
}

// The stream closes when the function returns, so the bytes are in the file before the caller
// opens it. Existing content is replaced, which lets the cases below share one file name.
void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty result, not an error.
Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MovieFileTest, WrittenMovieGivesBackItsFirstFrameAndLength) {
    const auto path = Sandbox::temporary() / "clip.mp4";
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(MovieFile::write(path.string(), frameOfSize(32, 18), 6.5));
    auto frame = MovieFile::copyFirstFrame(path.string());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size().width, 32);
    EXPECT_EQ(frame->size().height, 18);
    // A missing length becomes -1, which fails the comparison instead of throwing.
    EXPECT_DOUBLE_EQ(MovieFile::durationOfData(readBytes(path)).value_or(-1), 6.5);
}

TEST(MovieFileTest, FilesThatAreNotMoviesHaveNoFrame) {
    const auto folder = Sandbox::temporary();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(MovieFile::write((folder / "good.mp4").string(), frameOfSize(8, 8), 1));
    Bytes good = readBytes(folder / "good.mp4");
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Two bytes longer than the 12-byte header cut below, so this one breaks off inside the frame.
    Bytes truncated(good.begin(), good.begin() + 14);
    // One changed byte in an otherwise good file, so a refusal can only come from the check of the
    // first bytes.
    Bytes wrongMagic = good;
    wrongMagic[0] = 'X';
    Bytes headerOnly(good.begin(), good.begin() + 12);
    const Case cases[] = {{"empty", {}}, {"truncated frame", truncated}, {"wrong magic", wrongMagic},
                          {"header only", headerOnly}, {"text", toBytes("not a movie at all")}};
    for (const auto& c : cases) {
        writeBytes(folder / "bad.mp4", c.bytes);
        EXPECT_FALSE(MovieFile::copyFirstFrame((folder / "bad.mp4").string())) << c.name;
    }
    EXPECT_FALSE(MovieFile::copyFirstFrame((folder / "missing.mp4").string()));
    // The length is refused as well when nothing follows the header.
    EXPECT_FALSE(MovieFile::durationOfData(headerOnly));
    // Without a frame there is nothing to write, and write() reports that as false.
    EXPECT_FALSE(MovieFile::write((folder / "none.mp4").string(), nullptr, 1));
}

}  // namespace
