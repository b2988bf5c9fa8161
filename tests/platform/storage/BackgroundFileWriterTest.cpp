/*
 * Checks that writes handed to a background writer reach the disk in their order, file by file,
 * and that a failed write is remembered. The tests queue contents for sandbox paths, wait with
 * waitFor, waitForAll or the process-wide BackgroundWork wait, and then read the files back. The
 * wait has to come first, because an earlier read could meet older contents or no file. Failures
 * are asked for after the wait too, and taking one clears it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StorageTestSupport.h"
#include "core/BackgroundWork.h"
#include "storage/BackgroundFileWriter.h"

namespace {

namespace fs = std::filesystem;
using storagetest::readText;
using storagetest::sandboxPath;

Bytes backgroundWriterBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(BackgroundFileWriter, EachFileEndsWithTheLastContentsHandedOver) {
    // Many writes of two files, some asking for a flush: none may land after a
    // later one of its file, whichever thread runs it.
    const std::string first = sandboxPath("writer/first.bin");
    const std::string second = sandboxPath("writer/second.bin");
    for (int i = 0; i <= 200; ++i) {
        // The last round, 200, asks for no flush on the first file (200 % 7 is 4) but for one on
        // the second (200 % 5 is 0), so the final write is checked both ways.
        BackgroundFileWriter::write(first, backgroundWriterBytes("first " + std::to_string(i)), i % 7 == 0);
        BackgroundFileWriter::write(second, backgroundWriterBytes("second " + std::to_string(i)), i % 5 == 0);
        if (i % 50 == 0) BackgroundFileWriter::waitFor(second);
    }
    BackgroundFileWriter::waitFor(first);
    EXPECT_EQ(readText(first), "first 200");
    BackgroundFileWriter::waitForAll();
    EXPECT_EQ(readText(second), "second 200");
    EXPECT_FALSE(BackgroundFileWriter::takeFailure(first));
    EXPECT_FALSE(BackgroundFileWriter::takeFailure(second));
    // No temporary file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(first).parent_path())) ++files;
    EXPECT_EQ(files, 2u);
}

TEST(BackgroundFileWriter, WritersOnManyThreadsKeepTheirOwnOrder) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            const std::string path = sandboxPath("writer/thread-" + std::to_string(t));
            for (int i = 0; i <= 50; ++i) {
                BackgroundFileWriter::write(path, backgroundWriterBytes(std::to_string(i)), i == 25);
            }
        });
    }
    // Joining first makes sure that every write has been handed over before waitForAll looks for
    // pending ones.
    for (auto& writer : writers) writer.join();
    BackgroundFileWriter::waitForAll();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(readText(sandboxPath("writer/thread-" + std::to_string(t))), "50");
}

TEST(BackgroundFileWriter, ProcessWaitingForItsBackgroundWorkWaitsForTheWrites) {
    const std::string path = sandboxPath("writer/exit.bin");
    BackgroundFileWriter::write(path, backgroundWriterBytes("before the exit"), true);
    // What the simulator does before it leaves without tearing down.
    ASSERT_TRUE(BackgroundWork::waitUntilIdleButTransfers(std::chrono::seconds(10)));
    EXPECT_EQ(readText(path), "before the exit");
}

TEST(BackgroundFileWriter, FailureIsKeptUntilTakenAndHandedToTheWriter) {
    const std::string path = sandboxPath("writer/blocked");
    // A folder where the file belongs: the rename over it fails.
    fs::create_directories(path);
    std::atomic<int> reported{0};
    // The handler captures a local by reference, so the wait below must come before the test
    // returns. The counter is atomic because another thread may run the handler.
    BackgroundFileWriter::write(path, backgroundWriterBytes("lost"), true, [&](const Ref<NSError>& error) {
        EXPECT_TRUE(error);
        ++reported;
    });
    BackgroundFileWriter::waitFor(path);
    EXPECT_EQ(reported.load(), 1);
    EXPECT_TRUE(BackgroundFileWriter::takeFailure(path));
    EXPECT_FALSE(BackgroundFileWriter::takeFailure(path));
    EXPECT_TRUE(fs::is_directory(path));

    // fs::remove deletes a folder only when it is empty, so the retry also relies on the failed
    // write having put nothing inside.
    fs::remove(path);
    BackgroundFileWriter::write(path, backgroundWriterBytes("kept"), true);
    BackgroundFileWriter::waitFor(path);
    EXPECT_FALSE(BackgroundFileWriter::takeFailure(path));
    EXPECT_EQ(readText(path), "kept");
}

}  // namespace
