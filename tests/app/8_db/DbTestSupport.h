#pragma once
// Shared set-up of the database tests: the main bundle is the build's
// generated resources folder (which holds the shipped databases), every
// manager and tool starts afresh in the test's new sandbox.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ValueFwd.h"

namespace dbtest {

// The generated "OrvynFrameworks.bundle" folder.
std::string shippedBundleDir();
std::string shippedPath(const std::string& fileName);
// The documents path of a database file.
std::string documentsPath(const std::string& fileName);
// Runs SQL on a database file directly (outside the code under test).
void execute(const std::string& path, const std::string& sql);
// The first column of the first row of a query, as text ("" when none).
std::string scalar(const std::string& path, const std::string& sql);
// Drops every process-wide manager, tool and setting of the library.
void resetLibraryState();

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the main bundle a folder of the sandbox that holds only the given
    // shipped databases (copied), so that tests can change or drop them.
    std::string useBundleWith(const std::vector<std::string>& fileNames);
};

}  // namespace dbtest

namespace dbtest {

// Ways a database file on disk gets broken: by a crash mid-write, a full disk,
// or something else writing over it.
enum class Damage { Truncated, BadHeader, NotADatabase };
const char* damageName(Damage damage);
// Writes, at `path`, the file `source` broken as `damage` says.
void writeDamagedCopy(const std::string& source, const std::string& path, Damage damage);

}  // namespace dbtest
