/*
 * Reads a whole file byte for byte; one that cannot be opened gives an empty string.
 */
#pragma once
// Reading what the simulator wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
