// The game database on the shipped content: the hero list, the hero name
// search, and an update script of 5,000 statements applied by the app compared
// with the sqlite3 shell running the same script in one transaction.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/BuildPaths.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/version/OVDbVersion.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "storage/NSBundle.h"

namespace fs = std::filesystem;

namespace {

// Times two hero queries through the app's shared database manager, and one generated script
// applied by the app and by the sqlite3 shell. Every benchmark goes through workDir(), directly or
// by way of freshCopy(). Its first call empties a directory named after the process id and points
// the sandbox and bundle paths at their places, so it has to come before the database manager is
// asked for. The script runs work on a new copy of the shipped database each time, so no iteration
// meets the rows of the one before.
const fs::path& workDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("ov-bench-db-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        Sandbox::setRoot(d / "sandbox");
        NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
        NSBundle_Orvyn::setGeneratedResourcesRoot("");
        return d;
    }();
    return dir;
}

std::string shippedGameDb() { return std::string(buildpaths::generatedResourcesDir()) + "/OrvynFrameworks.bundle/game-info.db"; }

// 5,000 statements as an update server sends them: new items, item changes
// and hero changes, one per line.
const std::string& updateScript() {
    static const std::string script = [] {
        std::string s;
        // Codes run from 30000 to 32499. Each name holds a semicolon inside its quotes, so cutting
        // the script at every semicolon would break these statements.
        for (int i = 0; i < 2500; ++i) {
            s += "INSERT INTO item (code, name, price, synthetic_formula) VALUES (" + std::to_string(30000 + i) +
                 ", 'item; " + std::to_string(i) + "', " + std::to_string(100 + i) + ", '10001 10002');\n";
        }
        // Touches codes 30000 to 31499, which the inserts above have just made, so the order of
        // the two loops matters.
        for (int i = 0; i < 1500; ++i) {
            s += "UPDATE item SET price = price + 1 WHERE code = " + std::to_string(30000 + i) + ";\n";
        }
        for (int i = 0; i < 1000; ++i) {
            s += "UPDATE hero SET strategy = 'patch " + std::to_string(i) + "' WHERE code = " +
                 std::to_string(101 + i % 32) + ";\n";
        }
        return s;
    }();
    return script;
}

std::string freshCopy(const std::string& name) {
    fs::path copy = workDir() / name;
    // copy_file fails when the target exists, so the previous iteration's copy goes first;
    // removing a missing file is no error.
    fs::remove(copy);
    fs::copy_file(shippedGameDb(), copy);
    return copy.string();
}

void BM_HeroListByType(benchmark::State& state) {
    workDir();
    OVDbManager::shareDbManager();
    for (auto _ : state) {
        auto heroes = OVDBHeroService::getHerosOfStr();
        benchmark::DoNotOptimize(heroes);
    }
}
BENCHMARK(BM_HeroListByType)->Unit(benchmark::kMicrosecond);

void BM_HeroNameSearch(benchmark::State& state) {
    workDir();
    OVDbManager::shareDbManager();
    for (auto _ : state) {
        // The placeholder stands outside the quotes, since inside them it would be plain text.
        // Bound here, the pattern becomes '%行者%', whose leading wildcard rules out an index range
        // search.
        auto heroes = OVDBHeroService::getHeroWithWhereField(std::string("where name like '%' || ? || '%'"),
                                                             {Value("行者")});
        benchmark::DoNotOptimize(heroes);
    }
}
BENCHMARK(BM_HeroNameSearch)->Unit(benchmark::kMicrosecond);

void BM_UpdateScript5000_App(benchmark::State& state) {
    const std::string& script = updateScript();
    for (auto _ : state) {
        // Copying the file and creating the handle stay out of the timing; only syncServerSqlData
        // is measured.
        state.PauseTiming();
        std::string path = freshCopy("app.db");
        auto handle = New<FZDataBase>(path);
        auto versions = New<OVDbVersion>();
        versions->setQueue(handle->queue());
        state.ResumeTiming();
        bool ok = versions->syncServerSqlData(script);
        state.PauseTiming();
        if (!ok) state.SkipWithError("the script failed");
        handle->close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdateScript5000_App)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdateScript5000_Sqlite3Shell(benchmark::State& state) {
    fs::path scriptFile = workDir() / "script.sql";
    {
        // The inner block closes the stream, so the whole script is on disk before the shell reads
        // it.
        std::ofstream out(scriptFile);
        out << "BEGIN EXCLUSIVE;\n" << updateScript() << "COMMIT;\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string path = freshCopy("shell.db");
        // With -bail the shell stops at the first failing statement and exits with a non-zero
        // status, which the check on rc picks up.
        std::string command = std::string(OV_SQLITE3_SHELL) + " -bail '" + path + "' < '" + scriptFile.string() + "'";
        state.ResumeTiming();
        int rc = std::system(command.c_str());
        if (rc != 0) state.SkipWithError("the sqlite3 shell failed");
    }
}
// The shell works in a child process, whose CPU time is not counted as this thread's, so wall time
// is the figure to compare.
BENCHMARK(BM_UpdateScript5000_Sqlite3Shell)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
