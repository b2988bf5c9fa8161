#pragma once
// Helpers shared by the SQLite tests.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Sandbox.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"

namespace sqltest {

// Durability is not under test: without flushes to disk and journal files,
// many small commits stay quick on a busy machine.
constexpr const char* kFastWrites = "pragma synchronous = off; pragma journal_mode = memory;";

inline std::string documentPath(const std::string& name) { return (Sandbox::documents() / name).string(); }

// The first column of the first row as an integer; -1 when the query fails.
inline int64_t scalar(SqlDatabase& db, const std::string& sql) {
    auto rs = db.executeQuery(sql);
    if (!rs || !rs->next()) return -1;
    return rs->longLongIntForColumnIndex(0);
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace sqltest
