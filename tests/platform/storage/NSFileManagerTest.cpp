#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "StorageTestSupport.h"
#include "storage/ExclusiveRename.h"
#include "storage/NSFileManager.h"
#include "storage/StorageErrors.h"

namespace {

namespace fs = std::filesystem;
using storagetest::readText;
using storagetest::writeText;

NSFileManager& files() { return NSFileManager::defaultManager(); }

std::string at(const std::string& relative) { return (Sandbox::root() / relative).string(); }

TEST(NSFileManager, CreateDirectoryRules) {
    struct Case {
        const char* path;
        bool intermediates;
        bool ok;
        long code;  // when !ok
    };
    writeText(at("file"), "x");
    fs::create_directories(at("existing"));
    const Case cases[] = {
        {"a", false, true, 0},
        {"b/c/d", false, false, NSFileNoSuchFileError},
        {"b/c/d", true, true, 0},
        {"existing", true, true, 0},
        {"existing", false, false, NSFileWriteFileExistsError},
        {"file", true, false, NSFileWriteFileExistsError},
        {"file/sub", true, false, NSFileWriteUnknownError},
    };
    for (const auto& c : cases) {
        Ref<NSError> error;
        EXPECT_EQ(files().createDirectory(at(c.path), c.intermediates, &error), c.ok) << c.path;
        if (c.ok) {
            bool isDirectory = false;
            EXPECT_TRUE(files().fileExists(at(c.path), isDirectory) && isDirectory) << c.path;
            EXPECT_FALSE(error);
        } else {
            ASSERT_TRUE(error) << c.path;
            EXPECT_EQ(error->domain(), NSCocoaErrorDomain);
            EXPECT_EQ(error->code(), c.code) << c.path << ": " << error->localizedDescription();
        }
    }
}

TEST(NSFileManager, ExistenceAndAccess) {
    writeText(at("f.txt"), "x");
    bool isDirectory = true;
    EXPECT_TRUE(files().fileExists(at("f.txt"), isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_TRUE(files().fileExists(Sandbox::root().string(), isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_FALSE(files().fileExists(at("missing")));
    EXPECT_FALSE(files().fileExists(""));
    // Links are followed: one to a folder is a folder, a dangling one is nothing.
    fs::create_directory_symlink(Sandbox::root(), at("to-root"));
    fs::create_symlink(at("missing"), at("dangling"));
    EXPECT_TRUE(files().fileExists(at("to-root"), isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_FALSE(files().fileExists(at("dangling"), isDirectory));
    EXPECT_FALSE(isDirectory);
    EXPECT_FALSE(files().fileExists(at("dangling")));
    EXPECT_TRUE(files().isReadable(at("f.txt")));
    EXPECT_TRUE(files().isWritable(at("f.txt")));
    EXPECT_FALSE(files().isReadable(at("missing")));
    EXPECT_FALSE(files().isWritable(at("missing")));
    if (::geteuid() != 0) {  // the superuser may read anything
        fs::permissions(at("f.txt"), fs::perms::none);
        EXPECT_FALSE(files().isReadable(at("f.txt")));
        EXPECT_FALSE(files().contentsAtPath(at("f.txt")));
    }
}

TEST(NSFileManager, ContentsAndCreateFile) {
    const Bytes bytes = {'a', 0, 'b', 255};
    ASSERT_TRUE(files().createFile(at("data.bin"), bytes, {.modificationDate = 1000000000.5, .posixPermissions = 0600}));
    EXPECT_EQ(files().contentsAtPath(at("data.bin")), bytes);
    auto attributes = files().attributesOfItem(at("data.bin"));
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->size, 4u);
    EXPECT_EQ(attributes->type, NSFileType::Regular);
    EXPECT_EQ(attributes->posixPermissions, 0600u);
    EXPECT_NEAR(attributes->modificationDate, 1000000000.5, 1e-3);

    ASSERT_TRUE(files().createFile(at("empty"), {}));
    EXPECT_EQ(files().contentsAtPath(at("empty")), Bytes());

    Ref<NSError> error;
    EXPECT_FALSE(files().contentsAtPath(at("missing"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);
    EXPECT_FALSE(files().contentsAtPath(Sandbox::root().string()));  // a folder has no contents
    EXPECT_FALSE(files().createFile(at("no/folder/x"), bytes));
}

TEST(NSFileManager, ContentsOfLargeFilesAndFilesWithoutASize) {
    // Several times the read step, not a multiple of it.
    Bytes large(300 * 1024 + 7);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(files().createFile(at("large.bin"), large));
    EXPECT_EQ(files().contentsAtPath(at("large.bin")), large);

    // /proc reports a size of 0 for files that do have contents.
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    const auto status = files().contentsAtPath("/proc/self/status");
    ASSERT_TRUE(status);
    const std::string text(status->begin(), status->end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
    EXPECT_NE(text.find("\nPid:"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(NSFileManager, AttributesOfFoldersAndLinksAndChanges) {
    fs::create_directories(at("dir"));
    fs::create_symlink(at("dir"), at("link"));
    EXPECT_EQ(files().attributesOfItem(at("dir"))->type, NSFileType::Directory);
    EXPECT_EQ(files().attributesOfItem(at("link"))->type, NSFileType::SymbolicLink);

    writeText(at("f"), "hello");
    ASSERT_TRUE(files().setAttributes({.modificationDate = 86400.0}, at("f")));
    ASSERT_TRUE(files().setAttributes({.posixPermissions = 0640}, at("f")));
    auto attributes = files().attributesOfItem(at("f"));
    EXPECT_EQ(attributes->modificationDate, 86400.0);  // permissions change kept the date
    EXPECT_EQ(attributes->posixPermissions, 0640u);

    Ref<NSError> error;
    EXPECT_FALSE(files().attributesOfItem(at("missing"), &error));
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);
    error.reset();
    EXPECT_FALSE(files().setAttributes({.posixPermissions = 0600}, at("missing"), &error));
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);
}

TEST(NSFileManager, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    fs::create_directories(at("box"));
    const std::string path = at("box/state.json");
    writeText(path, "old contents that are longer than the new ones");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(files().writeAtomically(path, toBytes("new")));
    EXPECT_EQ(readText(path), "new");
    EXPECT_EQ(files().attributesOfItem(path)->posixPermissions, 0640u);  // the replaced file's mode
    EXPECT_EQ(files().contentsOfDirectory(at("box")), std::vector<std::string>{"state.json"});

    ASSERT_TRUE(files().writeAtomically(at("box/fresh"), toBytes("x")));
    EXPECT_EQ(files().attributesOfItem(at("box/fresh"))->posixPermissions, 0644u);

    // A folder in the way: the write fails and the folder and its contents stay.
    fs::create_directories(at("box/sub"));
    writeText(at("box/sub/keep"), "k");
    Ref<NSError> error;
    EXPECT_FALSE(files().writeAtomically(at("box/sub"), toBytes("x"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(readText(at("box/sub/keep")), "k");
    EXPECT_EQ(files().contentsOfDirectory(at("box")), (std::vector<std::string>{"fresh", "state.json", "sub"}));

    error.reset();
    EXPECT_FALSE(files().writeAtomically(at("nowhere/x"), toBytes("x"), &error));
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);
}

TEST(NSFileManager, CopyMoveRemove) {
    writeText(at("src/a.txt"), "A");
    writeText(at("src/inner/b.txt"), "B");

    ASSERT_TRUE(files().copyItem(at("src"), at("copy")));
    EXPECT_EQ(readText(at("copy/inner/b.txt")), "B");
    EXPECT_EQ(readText(at("src/a.txt")), "A");

    ASSERT_TRUE(files().moveItem(at("copy"), at("moved")));
    EXPECT_FALSE(files().fileExists(at("copy")));
    EXPECT_EQ(readText(at("moved/a.txt")), "A");

    struct Case {
        const char* name;
        std::function<bool(Ref<NSError>*)> call;
        long code;
    };
    const Case cases[] = {
        {"copy onto existing", [](Ref<NSError>* e) { return files().copyItem(at("src/a.txt"), at("moved/a.txt"), e); },
         NSFileWriteFileExistsError},
        {"copy missing", [](Ref<NSError>* e) { return files().copyItem(at("none"), at("x"), e); }, NSFileNoSuchFileError},
        {"move onto existing", [](Ref<NSError>* e) { return files().moveItem(at("src"), at("moved"), e); },
         NSFileWriteFileExistsError},
        {"move missing", [](Ref<NSError>* e) { return files().moveItem(at("none"), at("x"), e); }, NSFileNoSuchFileError},
        {"remove missing", [](Ref<NSError>* e) { return files().removeItem(at("none"), e); }, NSFileNoSuchFileError},
    };
    for (const auto& c : cases) {
        Ref<NSError> error;
        EXPECT_FALSE(c.call(&error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
    }
    EXPECT_EQ(readText(at("moved/a.txt")), "A");  // not overwritten
    EXPECT_TRUE(files().fileExists(at("src/inner/b.txt")));

    ASSERT_TRUE(files().removeItem(at("moved")));  // recursive
    EXPECT_FALSE(files().fileExists(at("moved")));
    EXPECT_FALSE(files().removeItem(at("moved")));
    EXPECT_FALSE(files().removeItem(""));
}

// Two moves racing for one name: one takes it, the other is refused and
// keeps its file; neither file is lost. Also through the link-and-unlink
// way of file systems without the kernel's no-replace rename.
TEST(NSFileManager, TwoMovesRacingForOneNameReplaceNothing) {
    struct Way {
        const char* name;
        bool folders;
        std::function<bool(const std::string&, const std::string&)> move;
    };
    const Way ways[] = {
        {"moveItem", false, [](const std::string& from, const std::string& to) {
             Ref<NSError> error;
             const bool moved = files().moveItem(from, to, &error);
             return moved || (error && error->code() != NSFileWriteFileExistsError);  // any other failure shows
         }},
        {"by linking", false, [](const std::string& from, const std::string& to) {
             return storage::renameByLinking(from, to) == 0;
         }},
        {"by linking, folders", true, [](const std::string& from, const std::string& to) {
             return storage::renameByLinking(from, to) == 0;
         }},
    };
    constexpr int kRounds = 200;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        int lostOrReplaced = 0;
        for (int round = 0; round < kRounds; ++round) {
            const std::string folder = at(std::string(way.folders ? "dirs-" : "files-") + way.name[0] +
                                          std::to_string(round));
            const std::string target = folder + "/kept";
            const std::string sources[2] = {folder + "/a", folder + "/b"};
            for (const auto& source : sources) {
                writeText(way.folders ? source + "/inside" : source, source);
            }
            std::atomic<int> ready{0};
            bool moved[2] = {false, false};
            auto race = [&](int i) {
                ready.fetch_add(1);
                while (ready.load() < 2) std::this_thread::yield();
                moved[i] = way.move(sources[i], target);
            };
            std::thread first(race, 0), second(race, 1);
            first.join();
            second.join();
            ASSERT_NE(moved[0], moved[1]) << "round " << round << ": exactly one move takes the name";
            const int winner = moved[0] ? 0 : 1;
            const std::string suffix = way.folders ? "/inside" : "";
            EXPECT_EQ(readText(target + suffix), sources[winner]) << "round " << round;
            if (readText(sources[1 - winner] + suffix) != sources[1 - winner]) ++lostOrReplaced;
            EXPECT_FALSE(files().fileExists(sources[winner]));
        }
        EXPECT_EQ(lostOrReplaced, 0) << "the refused move's file is kept";
    }
}

// A private folder on a file system other than the sandbox's, removed at the
// end; empty when the machine offers none.
class OtherFileSystemFolder {
public:
    OtherFileSystemFolder() {
        struct stat sandbox {};
        if (::stat(Sandbox::root().c_str(), &sandbox) != 0) return;
        for (const fs::path& candidate : {fs::path("/dev/shm"), fs::current_path(), fs::path("/var/tmp")}) {
            struct stat info {};
            if (::stat(candidate.c_str(), &info) != 0 || info.st_dev == sandbox.st_dev) continue;
            std::string folder = (candidate / "ov-cross-device-XXXXXX").string();
            if (::mkdtemp(folder.data())) {
                path_ = folder;
                return;
            }
        }
    }
    ~OtherFileSystemFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A move across file systems (copied, then removed) races a move on the
// target's own file system for one name: one takes it, the other is refused
// and keeps its item, the name holds the winner's item alone (a folder is
// never merged into), and nothing is lost.
TEST(NSFileManager, MovesAcrossFileSystemsRacingASameDeviceMoveReplaceNothing) {
    const OtherFileSystemFolder other;
    if (other.path().empty()) GTEST_SKIP() << "no second file system beside the sandbox's";
    constexpr int kRounds = 200;  // each way; before the private copy, a third of them lost an item
    for (const bool folders : {false, true}) {
        SCOPED_TRACE(folders ? "folders" : "files");
        int lost = 0;
        int bothMoved = 0;
        int neitherMoved = 0;
        for (int round = 0; round < kRounds; ++round) {
            const std::string name = std::string(folders ? "d" : "f") + std::to_string(round);
            const std::string target = at("cross/" + name + "-kept");
            // [0] crosses file systems, [1] stays on the target's.
            const std::string sources[2] = {other.path() + "/" + name, at("cross/" + name + "-near")};
            const std::string marks[2] = {"/far", "/near"};
            for (int i = 0; i < 2; ++i) {
                writeText(folders ? sources[i] + marks[i] : sources[i], sources[i]);
            }
            std::atomic<int> ready{0};
            bool moved[2] = {false, false};
            auto race = [&](int i) {
                ready.fetch_add(1);
                while (ready.load() < 2) std::this_thread::yield();
                Ref<NSError> error;
                moved[i] = files().moveItem(sources[i], target, &error);
                if (!moved[i]) {
                    EXPECT_EQ(error ? error->code() : 0, NSFileWriteFileExistsError) << "round " << round;
                }
            };
            std::thread first(race, 0), second(race, 1);
            first.join();
            second.join();
            if (moved[0] && moved[1]) ++bothMoved;
            if (!moved[0] && !moved[1]) ++neitherMoved;
            for (int i = 0; i < 2; ++i) {
                const std::string where = moved[i] ? target : sources[i];
                if (readText(folders ? where + marks[i] : where) != sources[i]) ++lost;
            }
            if (moved[0] != moved[1]) {
                const int winner = moved[0] ? 0 : 1;
                EXPECT_FALSE(files().fileExists(sources[winner])) << "round " << round;
                if (folders) {
                    EXPECT_EQ(files().contentsOfDirectory(target),
                              std::vector<std::string>{marks[winner].substr(1)}) << "round " << round;
                }
            }
            files().removeItem(target);
        }
        EXPECT_EQ(bothMoved, 0) << "exactly one move takes the name";
        EXPECT_EQ(neitherMoved, 0) << "the free name is taken by one of the moves";
        EXPECT_EQ(lost, 0) << "each item is whole where its move says it is";
    }
    // No private copy is left beside the target.
    for (const auto& entry : fs::directory_iterator(at("cross"))) {
        EXPECT_EQ(entry.path().filename().string().find(".copy-"), std::string::npos) << entry.path();
    }
}

// The names in a folder as the system lists them (hidden ones too), without
// the file manager.
std::vector<std::string> rawNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

std::size_t privateCopiesIn(const std::string& folder) {
    std::size_t found = 0;
    for (const auto& name : rawNames(folder)) found += name.find(".copy-") != std::string::npos ? 1 : 0;
    return found;
}

// The private folders a running copy holds (locked), of those in `folder`;
// one made but not yet locked is free to sweep.
std::size_t heldPrivateCopiesIn(const std::string& folder) {
    std::size_t held = 0;
    for (const auto& name : rawNames(folder)) {
        if (name.find(".copy-") == std::string::npos) continue;
        const int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ++held;
        ::close(fd);
    }
    return held;
}

// A copy killed midway (a cross-device move is a copy too) leaves its private
// folder beside the target. The next copy into the folder sweeps it, but not
// the folder of a copy still running in another process; no listing shows
// either; and nothing is lost: each item is whole at its source or at its
// target. The copier is a child process, killed hundreds of times as soon as
// its private folder shows.
TEST(NSFileManager, CopiesKilledMidwayAreSweptByTheNextCopyIntoTheFolder) {
    const OtherFileSystemFolder other;
    const std::string folder = at("killed");
    const std::string source = at("killed-source/picture");
    const std::string content(64 << 10, 'p');
    writeText(source, content);
    ASSERT_TRUE(files().createDirectory(folder, true));
    constexpr int kRounds = 200;  // before the sweep, 4 rounds in 5 left their private copy for good
    // How many copies end before the stop reaches them depends on the load
    // (a quiet machine stops well over half midway, a loaded one a tenth):
    // the rounds go on until enough were, or the rounds showed nothing.
    constexpr int kMidwayKills = kRounds / 8;
    constexpr int kMostRounds = 10 * kRounds;
    constexpr int kItemsPerRound = 8;
    int killedMidway = 0;
    for (int round = 0; round < kRounds || (killedMidway < kMidwayKills && round < kMostRounds); ++round) {
        // Every other round moves across file systems, when there is a second one.
        const bool moving = round % 2 == 1 && !other.path().empty();
        std::vector<std::string> from, to;
        for (int k = 0; k < kItemsPerRound; ++k) {
            to.push_back(folder + "/r" + std::to_string(round) + "-" + std::to_string(k));
            from.push_back(moving ? other.path() + "/r" + std::to_string(round) + "-" + std::to_string(k) : source);
            if (moving) writeText(from.back(), content);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = 0; k < kItemsPerRound; ++k) {
                const bool done = moving ? files().moveItem(from[k], to[k]) : files().copyItem(from[k], to[k]);
                if (!done) ::_exit(3);
            }
            ::_exit(0);
        }
        // The copier is midway once its private folder shows; it is stopped
        // there (a stop that comes after the item's end lets it go on to the
        // next), so that what follows meets a copy in progress whatever the load.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool ended = false;
        bool reaped = false;
        int status = 0;
        while (!ended && std::chrono::steady_clock::now() < giveUp) {
            if (privateCopiesIn(folder) == 0) {
                siginfo_t info{};
                ended = ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                        info.si_pid != 0;
                std::this_thread::yield();
                continue;
            }
            ::kill(child, SIGSTOP);
            int stopped = 0;
            ASSERT_EQ(::waitpid(child, &stopped, WUNTRACED), child);
            if (!WIFSTOPPED(stopped)) {
                ended = reaped = true;
                status = stopped;
                break;
            }
            if (privateCopiesIn(folder) > 0) break;
            ::kill(child, SIGCONT);
        }
        // A copy of this process meanwhile leaves the stopped one's folder alone.
        const bool midway = !ended && privateCopiesIn(folder) > 0;
        const std::size_t held = ended ? 0 : heldPrivateCopiesIn(folder);
        const std::string beside = folder + "/beside" + std::to_string(round);
        EXPECT_TRUE(files().copyItem(source, beside)) << "round " << round;
        EXPECT_GE(privateCopiesIn(folder), held) << "round " << round << ": a running copy's folder was swept";
        ::kill(child, SIGKILL);
        if (!reaped) {
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "round " << round << ": the copier's copy failed";
        if (midway) ++killedMidway;
        for (const auto& name : files().contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
            EXPECT_EQ(name.find(".copy-"), std::string::npos) << "round " << round << ": listed " << name;
        }

        // The next copy into the folder sweeps what the killed copier left.
        const std::string after = folder + "/after" + std::to_string(round);
        ASSERT_TRUE(files().copyItem(source, after)) << "round " << round;
        EXPECT_EQ(privateCopiesIn(folder), 0u) << "round " << round;
        for (int k = 0; k < kItemsPerRound; ++k) {
            const bool atTarget = files().fileExists(to[k]);
            EXPECT_EQ(readText(atTarget ? to[k] : from[k]), content) << "round " << round << ": " << to[k];
        }
        EXPECT_EQ(readText(after), content);
        EXPECT_EQ(readText(beside), content);
        for (const auto& name : rawNames(folder)) files().removeItem(folder + "/" + name);
        if (moving) {
            for (const auto& name : rawNames(other.path())) files().removeItem(other.path() + "/" + name);
        }
    }
    EXPECT_GE(killedMidway, kMidwayKills) << "too few kills landed midway in " << kMostRounds << " rounds";
}

TEST(NSFileManager, ContentsOfDirectoryIsSortedNames) {
    for (const char* name : {"b", "a", "c.txt"}) writeText(at(std::string("list/") + name), "");
    fs::create_directories(at("list/z-dir"));
    EXPECT_EQ(files().contentsOfDirectory(at("list")), (std::vector<std::string>{"a", "b", "c.txt", "z-dir"}));
    EXPECT_EQ(files().contentsOfDirectory(at("list/z-dir")), std::vector<std::string>{});

    Ref<NSError> error;
    EXPECT_FALSE(files().contentsOfDirectory(at("missing"), &error));
    EXPECT_EQ(error->code(), NSFileNoSuchFileError);
    EXPECT_FALSE(files().contentsOfDirectory(at("list/a")));
}

}  // namespace
