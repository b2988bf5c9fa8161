#pragma once
// Which regular files a picture folder holds, read once per state of the
// folder. Screens ask for the same pictures again and again (every cell, every
// refresh header), each asking after up to six file names in two folders; one
// listing per folder answers them all.
//
// A listing stands while the folder's identity and modification time are what
// they were. File systems stamp times in coarse ticks, so a listing taken less
// than a couple of seconds after the folder last changed could miss a change
// made in the same tick: such a listing answers its own look-up only and the
// folder is read again next time.
#include <cstddef>
#include <string>
#include <vector>

class ImageFolderIndex {
public:
    // As std::filesystem::is_regular_file(folder / fileName): links followed,
    // a missing folder holds nothing. File names are single path components.
    static bool containsRegularFile(const std::string& folder, const std::string& fileName);
    // The index of the first of `fileNames` that is a regular file in
    // `folder`, or fileNames.size(); the folder is looked at once.
    static std::size_t firstRegularFile(const std::string& folder, const std::vector<std::string>& fileNames);

    // Forgets every listing (tests that rewrite a folder's time stamps).
    static void clear();
};
