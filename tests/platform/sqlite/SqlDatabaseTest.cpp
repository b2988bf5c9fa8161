/*
 * Tests a SQLite connection class and the result sets it hands out, using real database files. The
 * base fixture opens a file and creates table t; one derived fixture adds an untyped table for
 * argument binding, and another adds two rows for reading. Values go in through executeUpdate,
 * executeUpdateWithParameterDictionary or executeStatements and come back through executeQuery or
 * scalar. A failed call gives false or null, and lastErrorCode and lastErrorMessage then tell why.
 * Result sets depend on their connection: once it closes they give no more rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SqliteTestSupport.h"
#include "core/Value.h"

using sqltest::documentPath;
using sqltest::scalar;

namespace {

class SqlDatabaseTest : public ::testing::Test {
protected:
    // Derived fixtures call this before their own steps, as those need the open connection.
    void SetUp() override {
        ASSERT_TRUE(db->open());
        ASSERT_TRUE(db->executeStatements(sqltest::kFastWrites));
        ASSERT_TRUE(db->executeUpdate("create table t (id integer primary key, name text, score real, data blob)"));
    }
    // Has to stay above db, whose initialiser reads it: members are initialised in the order of
    // their declaration.
    std::string path = documentPath("test.db");
    Ref<SqlDatabase> db = New<SqlDatabase>(path);
};

TEST_F(SqlDatabaseTest, CreatesTheFileAndKeepsDataAcrossCloseAndReopen) {
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(db->isOpen());
    EXPECT_FALSE(db->isReadOnly());
    EXPECT_EQ(db->path(), path);
    ASSERT_TRUE(db->executeUpdate("insert into t (name) values ('kept')"));
    EXPECT_EQ(db->lastInsertRowId(), 1);
    EXPECT_EQ(db->changes(), 1);

    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(db->sqliteHandle(), nullptr);
    // A closed connection has no handle to pass to SQLite, so the call fails with SQLITE_MISUSE
    // and a query gives null.
    EXPECT_FALSE(db->executeUpdate("insert into t (name) values ('lost')"));
    EXPECT_EQ(db->lastErrorCode(), SQLITE_MISUSE);
    EXPECT_EQ(db->executeQuery("select * from t"), nullptr);

    // The same object can be opened again. A count of 1 also shows that the insert tried while it
    // was closed left nothing.
    ASSERT_TRUE(db->open());
    EXPECT_EQ(scalar(*db, "select count(*) from t"), 1);
    // A second connection sees the row as well, so it is in the file and not just in the memory of
    // the first connection.
    auto reopened = New<SqlDatabase>(path);
    ASSERT_TRUE(reopened->open());
    EXPECT_EQ(scalar(*reopened, "select count(*) from t where name = 'kept'"), 1);
}

TEST_F(SqlDatabaseTest, OpenFailuresAreReportedAndCreateNothing) {
    struct Case {
        std::string path;
        int flags;
    };
    // A missing folder is not created even with SqlOpenCreate, and an absent file is not created
    // without it. Flags of 0 name no access mode, and SqlOpenReadOnly together with SqlOpenCreate
    // is a mix that SQLite refuses.
    const Case cases[] = {
        {documentPath("missing/folder/x.db"), SqlOpenReadWrite | SqlOpenCreate},
        {documentPath("absent.db"), SqlOpenReadOnly},
        {documentPath("absent.db"), SqlOpenReadWrite},
        {documentPath("absent.db"), 0},
        {documentPath("absent.db"), SqlOpenReadOnly | SqlOpenCreate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " flags " + std::to_string(c.flags));
        auto other = New<SqlDatabase>(c.path);
        EXPECT_FALSE(other->open(c.flags));
        EXPECT_FALSE(other->isOpen());
        // Code and message must outlast the failed open, although no connection is left to ask.
        EXPECT_NE(other->lastErrorCode(), SQLITE_OK);
        EXPECT_FALSE(other->lastErrorMessage().empty());
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

TEST_F(SqlDatabaseTest, ReadOnlyOpenReadsButRefusesWrites) {
    ASSERT_TRUE(db->executeUpdate("insert into t (name) values ('a')"));
    db->close();
    // Access is set by the flags of each open, so the object turns read-only here and writable
    // again with the plain open() further down.
    ASSERT_TRUE(db->open(SqlOpenReadOnly));
    EXPECT_TRUE(db->isReadOnly());
    EXPECT_EQ(scalar(*db, "select count(*) from t"), 1);
    EXPECT_FALSE(db->executeUpdate("insert into t (name) values ('b')"));
    EXPECT_EQ(db->lastErrorCode(), SQLITE_READONLY);
    db->close();
    ASSERT_TRUE(db->open());
    EXPECT_FALSE(db->isReadOnly());
    EXPECT_EQ(scalar(*db, "select count(*) from t"), 1);
}

TEST_F(SqlDatabaseTest, WriteProtectedFileOpensReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop root from writing";
    // File permissions are checked when a file is opened, so the connection must close before
    // chmod and open again after it.
    db->close();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Asking for write access does not fail here: SQLite falls back to a read-only connection when
    // the file may only be read.
    ASSERT_TRUE(db->open());
    EXPECT_TRUE(db->isReadOnly());
    // scalar gives -1 for a failed query, so any count from 0 up means that the read worked.
    EXPECT_GE(scalar(*db, "select count(*) from t"), 0);
    EXPECT_FALSE(db->executeUpdate("insert into t (name) values ('b')"));
}

TEST_F(SqlDatabaseTest, FilesThatAreNotDatabasesFailCleanlyAndStayUntouched) {
    // A database whose pages after the header are overwritten.
    ASSERT_TRUE(
        db->executeUpdate("with recursive n(x) as (select 1 union all select x + 1 from n where x < 200) "
                          "insert into t (name) select printf('%0100d', x) from n"));
    db->close();
    std::string damaged = sqltest::readFile(path);
    // 200 names of at least 100 characters take some 20,000 bytes, so there are plenty of pages
    // after the header to damage.
    ASSERT_GT(damaged.size(), 8192u);
    // The first 100 bytes are SQLite's header and stay intact, so the file still looks like a
    // database at first. The cast keeps the low byte: for i = 100, 700 becomes 188.
    for (size_t i = 100; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7);

    const std::pair<const char*, std::string> files[] = {
        {"garbage.db", std::string(4096, '\x5a')},
        {"text.db", "this is a text file, not a database\n"},
        {"damaged.db", damaged},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        const auto brokenPath = documentPath(name);
        sqltest::writeFile(brokenPath, content);
        auto broken = New<SqlDatabase>(brokenPath);
        // SQLite reads a file only when it needs to, so the open may succeed or fail here. If it
        // succeeds, reading and writing must fail instead.
        if (broken->open()) {
            auto rs = broken->executeQuery("select * from t");
            // The error can show up while the query is prepared, which gives null, or at the first
            // row, where next() gives false.
            EXPECT_TRUE(!rs || !rs->next());
            EXPECT_FALSE(broken->executeUpdate("insert into t (name) values ('x')"));
        }
        EXPECT_NE(broken->lastErrorCode(), SQLITE_OK);
        broken->close();
        // Compared after close, so that anything written late would be noticed too.
        EXPECT_EQ(sqltest::readFile(brokenPath), content);
    }
}

// One untyped column keeps every value as bound.
struct BindCase {
    const char* label;
    Value arg;
    // The storage class that SQLite's typeof names for the bound value.
    const char* storedType;
    // What objectForColumn gives back. It can differ from arg: true goes in and 1 comes out.
    Value readBack;
};

class SqlBindingTest : public SqlDatabaseTest {
protected:
    void SetUp() override {
        SqlDatabaseTest::SetUp();
        // Without a declared type, x has no affinity, so SQLite converts nothing on the way in and
        // typeof shows how the argument was bound.
        ASSERT_TRUE(db->executeUpdate("create table v (k text, x)"));
    }
    // Finds the row by its key, so each call needs a key used once in the test; the last next()
    // fails if a second row has it.
    void expectStored(const BindCase& c, const std::string& key) {
        SCOPED_TRACE(c.label);
        auto rs = db->executeQuery("select typeof(x) as type, x from v where k = ?", {key});
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->stringForColumn("type"), c.storedType);
        EXPECT_EQ(rs->objectForColumn("x"), c.readBack);
        EXPECT_FALSE(rs->next());
    }
};

const std::vector<BindCase>& bindCases() {
    // Built on the first call and then shared. UINT64_MAX does not fit SQLite's signed 64-bit
    // integer and is kept as decimal text instead of wrapping to -1. Arrays and objects are stored
    // as JSON text. Strings holding a NUL are built with an explicit length, since a plain literal
    // would end at it. An empty blob must stay a blob and not turn into null.
    static const std::vector<BindCase> cases = {
        {"null", nullptr, "null", nullptr},
        {"true", true, "integer", 1},
        {"false", false, "integer", 0},
        {"int64 max", INT64_MAX, "integer", INT64_MAX},
        {"int64 min", INT64_MIN, "integer", INT64_MIN},
        {"unsigned within int64", uint64_t(INT64_MAX), "integer", INT64_MAX},
        {"unsigned above int64", UINT64_MAX, "text", "18446744073709551615"},
        {"double", 3.25, "real", 3.25},
        {"empty text", "", "text", ""},
        {"unicode", "王者 ✓ 🎮 é", "text", "王者 ✓ 🎮 é"},
        {"text with NUL", std::string("a\0b", 3), "text", std::string("a\0b", 3)},
        {"quote", "it's '); drop table t; --", "text", "it's '); drop table t; --"},
        {"blob", Value::binary({0, 1, 0xff, 0}), "blob", Value::binary({0, 1, 0xff, 0})},
        {"empty blob", Value::binary({}), "blob", Value::binary({})},
        {"array", Value::array({1, "a"}), "text", R"([1,"a"])"},
        {"object", Value{{"k", 1}, {"b", nullptr}}, "text", R"({"k":1,"b":null})"},
    };
    return cases;
}

TEST_F(SqlBindingTest, PositionalArgumentsBindByType) {
    for (size_t i = 0; i < bindCases().size(); ++i) {
        const auto& c = bindCases()[i];
        // The case's position, as text, serves as its key.
        const std::vector<Value> args{std::to_string(i), c.arg};
        ASSERT_TRUE(db->executeUpdate("insert into v (k, x) values (?, ?)", args)) << c.label;
        expectStored(c, std::to_string(i));
    }
}

TEST_F(SqlBindingTest, QueryArgumentsMayDieBeforeTheRowsAreRead) {
    const std::string longText(200, 'q');
    // The temporary arguments are gone after this statement, yet SQLite reads bound values only
    // when next() steps the query. The result set therefore depends on values that were copied or
    // kept alive.
    Ref<SqlResultSet> fromList =
        db->executeQuery("select ? as a, ? as b", {std::string(longText), Value::binary({7, 8})});
    Ref<SqlResultSet> fromVector;
    {
        // The same check for a named vector, which dies at the closing brace before any row is
        // read.
        std::vector<Value> args{std::string(longText), Value::binary({7, 8})};
        fromVector = db->executeQuery("select ? as a, ? as b", args);
    }
    for (const auto& rs : {fromList, fromVector}) {
        ASSERT_TRUE(rs && rs->next());
        EXPECT_EQ(rs->stringForColumn("a"), longText);
        EXPECT_EQ(rs->dataForColumn("b"), (Bytes{7, 8}));
    }
}

TEST_F(SqlBindingTest, NamedParametersBindByTypeWithEveryPrefix) {
    // The dictionary keys carry no prefix: "k" must match :k, @k and $k alike.
    const char* statements[] = {"insert into v (k, x) values (:k, :x)", "insert into v (k, x) values (@k, @x)",
                                "insert into v (k, x) values ($k, $x)"};
    for (size_t s = 0; s < std::size(statements); ++s) {
        for (size_t i = 0; i < bindCases().size(); ++i) {
            const auto& c = bindCases()[i];
            // Joins statement and case, for example "1-6", so that rows from different prefixes do
            // not share a key.
            const auto key = std::to_string(s) + "-" + std::to_string(i);
            ASSERT_TRUE(db->executeUpdateWithParameterDictionary(statements[s], Value{{"k", key}, {"x", c.arg}}))
                << statements[s] << " " << c.label;
            expectStored(c, key);
        }
    }
}

TEST_F(SqlBindingTest, NamedParametersMissingFromTheDictionaryBindNull) {
    ASSERT_TRUE(db->executeUpdate("insert into t (id, name, score) values (1, 'old', 2.0)"));
    // score is missing from the dictionary, so its old 2.0 is overwritten with null and not kept.
    // The extra entry "unused" is ignored. The text '1' matches because SQLite converts it to a
    // number when comparing it with an integer column.
    ASSERT_TRUE(db->executeUpdateWithParameterDictionary("update t set name=:name,score=:score where id='1'",
                                                         Value{{"name", "new"}, {"unused", 5}}));
    auto rs = db->executeQuery("select name, score from t where id = 1");
    ASSERT_TRUE(rs && rs->next());
    EXPECT_EQ(rs->stringForColumn("name"), "new");
    EXPECT_TRUE(rs->columnIsNull("score"));
    rs->close();

    // A null dictionary counts as an empty one, so both parameters bind null.
    ASSERT_TRUE(db->executeUpdateWithParameterDictionary("insert into v (k, x) values (:k, :x)", nullptr));
    EXPECT_EQ(scalar(*db, "select count(*) from v where k is null and x is null"), 1);
}

TEST_F(SqlBindingTest, WrongArgumentsFailWithoutWriting) {
    // The number of arguments must equal the number of parameters. One for two fails with
    // SQLITE_RANGE instead of leaving the second null, and three for two fails as well.
    EXPECT_FALSE(db->executeUpdate("insert into v (k, x) values (?, ?)", {"only one"}));
    EXPECT_EQ(db->lastErrorCode(), SQLITE_RANGE);
    EXPECT_NE(db->lastErrorMessage().find("2 parameters"), std::string::npos);
    EXPECT_FALSE(db->executeUpdate("insert into v (k, x) values (?, ?)", std::vector<Value>{"a", "b", "c"}));
    EXPECT_EQ(db->executeQuery("select * from v where k = ?"), nullptr);
    // An array has no names to look up, so it is refused as misuse, unlike a null dictionary.
    EXPECT_FALSE(db->executeUpdateWithParameterDictionary("insert into v (k) values (:k)", Value::array({1})));
    EXPECT_EQ(db->lastErrorCode(), SQLITE_MISUSE);
    EXPECT_EQ(scalar(*db, "select count(*) from v"), 0);
    // The failed statement's cached copy binds afresh next time.
    EXPECT_TRUE(db->executeUpdate("insert into v (k, x) values (?, ?)", {"a", "b"}));
    EXPECT_EQ(scalar(*db, "select count(*) from v"), 1);
}

TEST_F(SqlBindingTest, FailuresAreLoggedWithoutTheBoundValues) {
    ASSERT_TRUE(db->executeUpdate("create unique index v_k on v (k)"));
    // Done before the capture starts, so the log holds only what the two repeated inserts write.
    ASSERT_TRUE(db->executeUpdate("insert into v (k) values (?)", {"secret-token-123"}));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(db->executeUpdate("insert into v (k) values (?)", {"secret-token-123"}));
    EXPECT_FALSE(
        db->executeUpdateWithParameterDictionary("insert into v (k) values (:k)", Value{{"k", "secret-token-123"}}));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(db->lastErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_NE(log.find("UNIQUE constraint failed"), std::string::npos) << log;
    // The log shows the statement with its :k placeholder, which is enough to find the failing
    // call.
    EXPECT_NE(log.find("insert into v (k) values (:k)"), std::string::npos) << log;
    // Bound values must stay out of the log, as they may be private.
    EXPECT_EQ(log.find("secret-token-123"), std::string::npos) << log;
}

class SqlResultSetTest : public SqlDatabaseTest {
protected:
    void SetUp() override {
        SqlDatabaseTest::SetUp();
        // 5000000000 does not fit in 32 bits, so an id cut short on its way in or out would show.
        ASSERT_TRUE(db->executeUpdate("insert into t values (?, ?, ?, ?)",
                                      {int64_t(5000000000), "名字", 2.5, Value::binary({1, 2, 3})}));
        // The other three columns stay null, which gives the reading tests a row of nulls.
        ASSERT_TRUE(db->executeUpdate("insert into t (id) values (7)"));
    }
};

TEST_F(SqlResultSetTest, ReadsColumnsByNameAndIndex) {
    // Descending order puts the full row 5000000000 first and the row of nulls, id 7, second.
    auto rs =
        db->executeQuery("select id, name, score, data from t where id > ? order by id desc", std::vector<Value>{0});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->columnCount(), 4);
    EXPECT_EQ(rs->columnName(1), "name");
    // Indexes start at 0, so 4 is one past the last column and gives an empty name.
    EXPECT_EQ(rs->columnName(4), "");
    EXPECT_EQ(rs->columnIndexForName("score"), 2);
    EXPECT_EQ(rs->columnIndexForName("SCORE"), 2);
    EXPECT_EQ(rs->columnIndexForName("nothing"), -1);

    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->longLongIntForColumn("id"), 5000000000);
    EXPECT_EQ(rs->longLongIntForColumnIndex(0), 5000000000);
    // Reading the real 2.5 as an integer drops the fraction.
    EXPECT_EQ(rs->intForColumn("score"), 2);
    EXPECT_EQ(rs->stringForColumn("Name"), "名字");
    EXPECT_EQ(rs->stringForColumnIndex(1), "名字");
    // The getters convert between types, so an integer column can be read as text.
    EXPECT_EQ(rs->stringForColumn("id"), "5000000000");
    EXPECT_DOUBLE_EQ(rs->doubleForColumn("score"), 2.5);
    EXPECT_DOUBLE_EQ(rs->doubleForColumnIndex(2), 2.5);
    EXPECT_EQ(rs->dataForColumn("data"), (Bytes{1, 2, 3}));
    EXPECT_EQ(rs->dataForColumnIndex(3), (Bytes{1, 2, 3}));
    EXPECT_FALSE(rs->columnIsNull("name"));
    EXPECT_EQ(rs->resultDictionary().dump(),
              Value({{"id", 5000000000}, {"name", "名字"}, {"score", 2.5}, {"data", Value::binary({1, 2, 3})}}).dump());
    // The dictionary keeps the order of the columns; sorted by key, "data" would come first.
    EXPECT_EQ(rs->resultDictionary().begin().key(), "id");

    ASSERT_TRUE(rs->next());
    EXPECT_EQ(rs->intForColumnIndex(0), 7);
    EXPECT_TRUE(rs->columnIsNull("name"));
    EXPECT_TRUE(rs->columnIsNull(3));
    // A null reads as the empty value of the type asked for, so only columnIsNull or
    // objectForColumn tells it from a stored empty string.
    EXPECT_EQ(rs->stringForColumn("name"), "");
    EXPECT_EQ(rs->objectForColumn("score"), nullptr);
    EXPECT_TRUE(rs->dataForColumn("data").empty());

    EXPECT_FALSE(rs->next());
    // Asked twice because stepping a finished SQLite statement can start it over; the result set
    // must remember that it has ended.
    EXPECT_FALSE(rs->next());
}

TEST_F(SqlResultSetTest, NamesMatchWithoutCaseAndTheFirstColumnOfANameWins) {
    // Each value is its column's index plus one, so reading the wrong column gives a wrong number.
    // Ä and ä remain two names, since only ASCII letters are matched without case.
    auto rs = db->executeQuery("select 1 as a, 2 as A, 3 as b, 4 as \"Ä\", 5 as \"ä\"");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->next());
    struct Case {
        std::string name;
        int index;
    };
    for (const Case& c : {Case{"a", 0}, Case{"A", 0}, Case{"B", 2}, Case{"Ä", 3}, Case{"ä", 4}, Case{"c", -1},
                          Case{std::string("b\0x", 3), 2}}) {
        // A name ends at its first NUL, so "b\0x" finds column b at index 2.
        EXPECT_EQ(rs->columnIndexForName(c.name), c.index) << c.name;
        EXPECT_EQ(rs->intForColumn(c.name), c.index < 0 ? 0 : c.index + 1) << c.name;
    }
    rs->close();
    // A closed result set has no columns left to find.
    EXPECT_EQ(rs->columnIndexForName("a"), -1);
}

// Rows are mostly read column after column; any order, prefixes, repeated
// names and a NUL in a name find the same columns as a look-up of each alone.
TEST_F(SqlResultSetTest, NamesReadInAnyOrderRowAfterRowFindTheirColumns) {
    // The third column repeats the first one's name in capitals, so no look-up by name may ever
    // reach it.
    auto rs = db->executeQuery(
        "select x as ab, x + 10 as a, x + 20 as AB, x + 30 as c from (select 1 as x union all select 2 union all "
        "select 3) order by x");
    ASSERT_TRUE(rs);
    // The order mixes steps forward, steps back and repeats, so an answer may not rest on the
    // previous look-up. "abc" and the empty name check that a shared beginning is not taken for a
    // match.
    const std::pair<std::string, int> reads[] = {
        {"ab", 0}, {"a", 1}, {"AB", 0}, {"c", 3}, {"c", 3}, {"a", 1}, {"ab", 0}, {std::string("a\0b", 3), 1},
        {"abc", -1}, {"", -1}, {"A", 1}, {"Ab", 0}, {"a", 1}, {"ab", 0}};
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(rs->next());
        for (const auto& [name, index] : reads) {
            EXPECT_EQ(rs->columnIndexForName(name), index) << name << " in row " << row;
            // The value names both row and column: in row 2, "c" at index 3 must read 2 + 30 = 32.
            if (index >= 0) { EXPECT_EQ(rs->intForColumn(name), row + index * 10) << name; }
        }
    }
}

TEST_F(SqlResultSetTest, MissingColumnsAndPositionsReadAsNull) {
    auto rs = db->executeQuery("select id from t order by id");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->intForColumnIndex(0), 0);  // before the first row
    // Without a current row there is nothing to put in the dictionary, although the column names
    // are known.
    EXPECT_TRUE(rs->resultDictionary().empty());
    ASSERT_TRUE(rs->next());
    for (const std::string name : {"missing", ""}) {
        EXPECT_EQ(rs->stringForColumn(name), "");
        EXPECT_EQ(rs->intForColumn(name), 0);
        EXPECT_EQ(rs->longLongIntForColumn(name), 0);
        EXPECT_EQ(rs->doubleForColumn(name), 0.0);
        EXPECT_TRUE(rs->dataForColumn(name).empty());
        EXPECT_TRUE(rs->columnIsNull(name));
        EXPECT_EQ(rs->objectForColumn(name), nullptr);
    }
    // The query has one column, so only index 0 exists. SQLite leaves the result undefined for a
    // bad column index, so the range has to be checked before asking it.
    for (int index : {-1, 1, 100}) {
        EXPECT_EQ(rs->intForColumnIndex(index), 0);
        EXPECT_TRUE(rs->columnIsNull(index));
        EXPECT_EQ(rs->objectForColumnIndex(index), nullptr);
    }
    rs->close();
    // After close() the set acts like an empty one: no rows, no columns and zero for any value.
    EXPECT_FALSE(rs->next());
    EXPECT_EQ(rs->columnCount(), 0);
    EXPECT_EQ(rs->intForColumnIndex(0), 0);
}

TEST_F(SqlResultSetTest, SameQueryCanBeOpenTwiceAndReused) {
    auto outer = db->executeQuery("select id from t order by id");
    ASSERT_TRUE(outer);
    std::vector<std::pair<int64_t, int64_t>> pairs;
    while (outer->next()) {
        // The same text is already in use by outer, so inner needs a statement of its own; sharing
        // one would rewind the outer loop.
        auto inner = db->executeQuery("select id from t order by id");
        ASSERT_TRUE(inner);
        while (inner->next())
            pairs.emplace_back(outer->longLongIntForColumnIndex(0), inner->longLongIntForColumnIndex(0));
    }
    // Two rows for each of two outer rows give four pairs, with the inner id changing fastest.
    EXPECT_EQ(pairs, (std::vector<std::pair<int64_t, int64_t>>{
                         {7, 7}, {7, 5000000000}, {5000000000, 7}, {5000000000, 5000000000}}));
    outer->close();
    // A statement given back after a partial read starts from the first row.
    for (int round = 0; round < 3; ++round) {
        // rs goes away after one of its two rows. Reading 7 again in the next round shows that its
        // statement was rewound before reuse.
        auto rs = db->executeQuery("select id from t order by id");
        ASSERT_TRUE(rs && rs->next());
        EXPECT_EQ(rs->intForColumnIndex(0), 7);
    }
}

TEST_F(SqlResultSetTest, ManyDistinctStatementsStayCorrectAcrossCacheEviction) {
    // More texts than the statement cache holds, some kept open meanwhile.
    std::vector<Ref<SqlResultSet>> open;
    // The second round asks for the same 100 texts again, whether or not their statements are
    // still cached, and binds 1 instead of 0.
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < 100; ++n) {
            const auto sql = "select ? + " + std::to_string(n);
            auto rs = db->executeQuery(sql, {round});
            ASSERT_TRUE(rs && rs->next()) << sql;
            // A value bound in an earlier round would show: for n = 5 the result is 5, then 6.
            EXPECT_EQ(rs->intForColumnIndex(0), n + round);
            // Keeps every tenth set open, 20 over both rounds, so dropping cached statements must
            // not disturb those still in use.
            if (n % 10 == 0) open.push_back(rs);
            ASSERT_TRUE(db->executeUpdate("update t set score = ? where id = 7", {n}));
        }
    }
    // Each of these stands on its only row, so a working set now reports its end.
    for (const auto& rs : open) EXPECT_FALSE(rs->next());
    EXPECT_EQ(scalar(*db, "select score from t where id = 7"), 99);
}

TEST_F(SqlResultSetTest, ResultSetsOutlivingTheirDatabaseReadNothing) {
    auto rs = db->executeQuery("select id from t");
    ASSERT_TRUE(rs && rs->next());
    db->close();
    // t has two rows and only one was read, so false here comes from the closed database and not
    // from the end of the rows.
    EXPECT_FALSE(rs->next());
    EXPECT_EQ(rs->intForColumnIndex(0), 0);

    ASSERT_TRUE(db->open());
    auto again = db->executeQuery("select id from t");
    ASSERT_TRUE(again && again->next());
    // Drops the fixture's reference to the database while the result set is still held; its next()
    // and close() must cope with a statement that is gone.
    db.reset();
    EXPECT_FALSE(again->next());
    again->close();
}

TEST_F(SqlResultSetTest, QueryErrorsGiveNull) {
    EXPECT_EQ(db->executeQuery("select * from nowhere"), nullptr);
    EXPECT_NE(db->lastErrorMessage().find("no such table"), std::string::npos);
    EXPECT_EQ(db->executeQuery("selec id from t"), nullptr);
    EXPECT_EQ(db->lastErrorCode(), SQLITE_ERROR);
    // A text holding only a comment compiles to no statement at all, so there is nothing to step
    // and the query counts as failed.
    EXPECT_EQ(db->executeQuery("   -- only a comment"), nullptr);
    EXPECT_TRUE(db->executeQuery("select 1"));
    // A call that succeeds clears the error left by the one before.
    EXPECT_EQ(db->lastErrorCode(), SQLITE_OK);
    EXPECT_TRUE(db->lastErrorMessage().empty());
}

TEST_F(SqlDatabaseTest, ExecuteStatementsSplitsLikeSqlite) {
    // Only semicolons outside strings and comments end a statement. The doubled quote in the
    // second insert stands for one, so the stored name is x";y. The select gives a row that is
    // simply dropped.
    const std::string script = R"(
        insert into t (name) values ('a;b');   -- a comment; with a semicolon
        /* a block; comment */
        insert into t (name) values ("x"";y");
        pragma user_version = 3;
        select count(*) from t;
    )";
    ASSERT_TRUE(db->executeStatements(script));
    auto rs = db->executeQuery("select name from t order by id");
    ASSERT_TRUE(rs);
    std::vector<std::string> names;
    while (rs->next()) names.push_back(rs->stringForColumn("name"));
    EXPECT_EQ(names, (std::vector<std::string>{"a;b", "x\";y"}));
    EXPECT_EQ(scalar(*db, "pragma user_version"), 3);
    // An empty script has nothing to fail and counts as success.
    EXPECT_TRUE(db->executeStatements(""));
}

// The s suffix keeps a literal's full length, including what follows the NUL; as a plain char
// pointer the script would end there.
TEST_F(SqlDatabaseTest, ExecuteStatementsRefusesScriptsHoldingANulByteAndRunsNoneOfThem) {
    using namespace std::string_literals;
    // SQLite's parser stops at a NUL without moving on; such a script once
    // looped for ever.
    for (const std::string& script : {"insert into t (name) values ('1');\0insert into t (name) values ('2');"s,
                                      "\0"s, "insert into t (name) values ('1');\0"s,
                                      "insert into t (name) values ('a\0b');"s, "\0select 1;"s}) {
        // PrintToString writes the NUL as an escape, so the trace shows the whole script.
        SCOPED_TRACE(::testing::PrintToString(script));
        EXPECT_FALSE(db->executeStatements(script));
        EXPECT_EQ(db->lastErrorCode(), SQLITE_MISUSE);
        EXPECT_NE(db->lastErrorMessage().find("NUL"), std::string::npos);
        // Some scripts have a complete insert before the NUL. A count of 0 shows that the whole
        // script is checked before its first statement runs.
        EXPECT_EQ(scalar(*db, "select count(*) from t"), 0);
    }
    EXPECT_TRUE(db->executeStatements("insert into t (name) values ('after');"));
    EXPECT_EQ(scalar(*db, "select count(*) from t"), 1);
}

TEST_F(SqlDatabaseTest, ExecuteStatementsStopsAtTheFirstFailure) {
    // The three scripts fail in different ways: an unknown table, a syntax error, and a clash at
    // run time, where the first insert into the emptied table has already taken id 1.
    for (const char* script : {"insert into t (name) values ('1'); insert into nowhere values (1); "
                               "insert into t (name) values ('3');",
                               "insert into t (name) values ('1'); this is not sql; insert into t (name) values ('3');",
                               "insert into t (name) values ('1'); insert into t (id) values (1);"}) {
        SCOPED_TRACE(script);
        ASSERT_TRUE(db->executeUpdate("delete from t"));
        EXPECT_FALSE(db->executeStatements(script));
        EXPECT_NE(db->lastErrorCode(), SQLITE_OK);
        // The insert before the failure stays, as the script is not wrapped in a transaction, and
        // nothing after the failure runs.
        EXPECT_EQ(scalar(*db, "select count(*) from t"), 1);
    }
}

TEST_F(SqlDatabaseTest, TableAndColumnExistence) {
    struct Case {
        std::string column, table;
        bool tableExists, columnExists;
    };
    // Names match without case. The one with a quote in it must be treated as plain data; that t
    // is still there is checked after the loop.
    const Case cases[] = {
        {"name", "t", true, true},         {"NAME", "T", true, true}, {"nothing", "t", true, false},
        {"name", "nowhere", false, false}, {"", "", false, false},    {"name", "t'; drop table t; --", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column + " in " + c.table);
        EXPECT_EQ(db->tableExists(c.table), c.tableExists);
        EXPECT_EQ(db->columnExists(c.column, c.table), c.columnExists);
    }
    EXPECT_TRUE(db->tableExists("t"));
    ASSERT_TRUE(db->executeUpdate("create index t_name on t (name)"));
    EXPECT_FALSE(db->tableExists("t_name"));  // an index is not a table
    // The change comes after earlier look-ups on t, so columnExists must answer from the present
    // schema.
    ASSERT_TRUE(db->executeUpdate("alter table t add extra text"));
    EXPECT_TRUE(db->columnExists("extra", "t"));
}

TEST_F(SqlDatabaseTest, TransactionsCommitAndRollBack) {
    EXPECT_FALSE(db->inTransaction());
    ASSERT_TRUE(db->beginTransaction());
    EXPECT_TRUE(db->inTransaction());
    ASSERT_TRUE(db->executeUpdate("insert into t (name) values ('rolled back')"));
    ASSERT_TRUE(db->rollback());
    EXPECT_FALSE(db->inTransaction());
    ASSERT_TRUE(db->beginExclusiveTransaction());
    ASSERT_TRUE(db->executeUpdate("insert into t (name) values ('committed')"));
    ASSERT_TRUE(db->commit());
    EXPECT_FALSE(db->inTransaction());
    // Only 'committed' is left: the first transaction's row went with its rollback.
    EXPECT_EQ(scalar(*db, "select count(*) from t"), 1);
    // With no transaction open, SQLite refuses both commit and rollback, and the refusal comes
    // back as false.
    EXPECT_FALSE(db->commit());
    EXPECT_FALSE(db->rollback());
}

TEST_F(SqlDatabaseTest, UpdatesMayGiveRows) {
    EXPECT_TRUE(db->executeUpdate("pragma journal_mode"));
    // Matching no row is still a success; changes() is what tells that nothing was updated.
    EXPECT_TRUE(db->executeUpdate("update t set name = 'x' where id = 42"));
    EXPECT_EQ(db->changes(), 0);
}

}  // namespace
