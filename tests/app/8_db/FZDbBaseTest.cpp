// The data-access base: statement texts, schema bring-up and the table
// operations on a scratch database.
#include <gtest/gtest.h>

#include <set>

#include "8_db/dbManager/FZDataBase.h"
#include "8_db/dbManager/FZDbBase.h"
#include "8_db/dbManager/OVDbBase.h"
#include "8_db/dbManager/SqlDatabaseQueue+DBParam.h"
#include "DbTestSupport.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "storage/NSBundle.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "sqlite/SqlResultSet.h"
#include "storage/PropertyList.h"

namespace {

// The model that the scratch table builds from a result row.
class Row : public NSObject {
public:
    std::string id;
    // Optional because a row may be saved without a name, as the third one in the save test is.
    OptString name;
    std::int64_t code = 0;
};

// A table class of the scratch table "t".
class ScratchTable : public OVDbBase {
public:
    // The table name is a parameter, so that the same class can also stand for tables with other
    // columns or for one that doesn't exist.
    explicit ScratchTable(std::string table = "t") : table_(std::move(table)) {}
    OptString getTableName() const override { return table_; }
    // Supplies the step from a result row to a model that the base's queries need; the columns
    // read here must exist in the table for its rows to be built.
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override {
        auto r = New<Row>();
        r->id = row.stringForColumn("id");
        r->name = text(row, "name");
        r->code = row.intForColumn("code");
        return r;
    }

private:
    std::string table_;
};

// Gives each test a new database file with two tables, an open handle on it and a table object
// bound to the handle's queue. The tables are made first, through a separate connection, so the
// handle finds them when it opens the file.
class FZDbBaseTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        path = dbtest::documentsPath("scratch.db");
        // The column "order" is an SQL keyword and works only in quotes.
        dbtest::execute(path, "CREATE TABLE t (id TEXT, name TEXT, code INTEGER, \"order\" INTEGER);"
                              "CREATE TABLE plain (a TEXT);");
        handle = New<FZDataBase>(path);
        table = New<ScratchTable>();
        table->setQueue(handle->queue());
    }
    std::vector<Ref<Row>> rows() { return FZDbBase::modelsOf<Row>(table->getAll()); }

    std::string path;
    Ref<FZDataBase> handle;
    Ref<ScratchTable> table;
};

// Compares the builders' texts without running them. No text at all means that the input can't
// give a valid statement: no values, no id, no table, a missing key or a column name that isn't a
// plain name.
TEST_F(FZDbBaseTest, StatementBuildersGiveTheExactTexts) {
    struct Case {
        const char* what;
        OptString built;
        OptString expected;
    };
    Value ab = {{"a", 1}, {"b", "x"}};
    // The key "k" moves to the where clause and is left out of the set list, so only a and b are
    // assigned.
    Value keyed = {{"k", 5}, {"a", 1}, {"b", 2}};
    // The where clause binds its value under a name of its own, :ov_where_value, so it can't clash
    // with the parameter of a column that is being set.
    Case cases[] = {
        {"insert", table->genInsertSql(ab), std::string("insert into t (a,b) values (?,?)")},
        {"insert one column", table->genInsertSql(Value{{"c", 1}}), std::string("insert into t (c) values (?)")},
        {"insert of table", FZDbBase::genInsertSql(ab, std::string("hero")),
         std::string("insert into hero (a,b) values (?,?)")},
        {"insert keyword column", table->genInsertSql(Value{{"order", 1}}),
         std::string("insert into t (\"order\") values (?)")},
        {"insert empty", table->genInsertSql(Value::object()), std::nullopt},
        {"insert not a dictionary", table->genInsertSql(Value::array({1})), std::nullopt},
        {"insert bad column", table->genInsertSql(Value{{"a) values (1); drop table t; --", 1}}), std::nullopt},
        {"update", table->genUpdateSql(std::string("7"), ab),
         std::string("update t set a=:a,b=:b where id=:ov_where_value")},
        {"update no id", table->genUpdateSql(std::string(""), ab), std::nullopt},
        {"update no values", table->genUpdateSql(std::string("7"), Value::object()), std::nullopt},
        {"update by key", FZDbBase::genUpdateSqlWithKeyName(std::string("k"), keyed, std::string("item")),
         std::string("update item set a=:a,b=:b where k=:ov_where_value")},
        {"update by key, key missing", FZDbBase::genUpdateSqlWithKeyName(std::string("z"), keyed, std::string("item")),
         std::nullopt},
        {"update by key, only the key", FZDbBase::genUpdateSqlWithKeyName(std::string("k"), Value{{"k", 1}},
                                                                           std::string("item")),
         std::nullopt},
        {"update by key, no table", FZDbBase::genUpdateSqlWithKeyName(std::string("k"), keyed, std::nullopt),
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected) << c.what;
}

// In a description, PRIMARAY_KEY and names starting with PRIMARAY_INDEX are instructions that
// point to a column; other entries are columns with their types. The result holds the create
// statement under the table's name, an add statement under each column's name and an index
// statement under its instruction's name. The primary key gets no entry, as it is part of the
// create statement.
TEST_F(FZDbBaseTest, TableDescriptionGivesCreateAddAndIndexTexts) {
    Value withKey = {{"a", "integer"}, {"b", "text"}, {"PRIMARAY_KEY", "a"}, {"PRIMARAY_INDEX_1", "b"}};
    Value statements = FZDataBase::createTableModel(withKey, "t");
    EXPECT_EQ(statements["t"], "CREATE TABLE t (a integer,b text, primary key (a));");
    EXPECT_EQ(statements["a"], "ALTER TABLE t ADD a integer;");
    EXPECT_EQ(statements["b"], "ALTER TABLE t ADD b text;");
    EXPECT_EQ(statements["PRIMARAY_INDEX_1"], "CREATE INDEX index_b on t(b)");
    EXPECT_FALSE(statements.contains("PRIMARAY_KEY"));

    Value withoutKey = {{"a", "integer"}, {"b", "text"}};
    EXPECT_EQ(FZDataBase::createTableModel(withoutKey, "u")["u"], "CREATE TABLE u (a integer,b text)");
}

// Opens a database with a description that names one new table and one that exists, to show that
// the second gains its missing column and keeps the rest. The spaces in " t " are trimmed before
// the table is looked up.
TEST_F(FZDbBaseTest, DescriptionCreatesMissingTablesAndAddsOnlyMissingColumns) {
    Value description = {
        {"fresh", {{"id", "text"}, {"n", "integer"}, {"PRIMARAY_KEY", "id"}, {"PRIMARAY_INDEX", "n"}}},
        {" t ", {{"id", "text"}, {"extra", "integer"}, {"PRIMARAY_INDEX_x", "extra"}}},
    };
    std::string plist = dbtest::documentsPath("Described.plist");
    ASSERT_TRUE(PropertyList::write(plist, description));
    // The description is looked up by name in the main bundle, so the bundle is pointed at the
    // folder that holds the file just written.
    NSBundle::setMainBundlePath(Sandbox::documents().string());

    auto described = New<FZDataBase>(path, std::string("Described"));
    ASSERT_TRUE(described->queue());
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from pragma_table_info('t') where name='extra'"), "1");
    // An index is made only along with a new table: t already existed, so it gets the column but
    // no index, while fresh gets index_n.
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from sqlite_master where name='index_extra'"), "0");
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from sqlite_master where name='fresh'"), "1");
    EXPECT_EQ(dbtest::scalar(path, "select count(*) from sqlite_master where name='index_n'"), "1");
    described->close();

    // A failing statement gives no queue.
    Value broken = {{"bad", {{"x", "text,,"}}}};
    EXPECT_TRUE(FZDataBase::getDataBaseStructFromFile("Missing").empty());
    // The doubled comma ends up in the create statement, which SQLite then rejects.
    EXPECT_FALSE(SqlDatabaseQueue_DBParam::initWithPath(path, Value{{"bad", FZDataBase::createTableModel(broken["bad"], "bad")}}));
    EXPECT_EQ(SqlDatabaseQueue_DBParam::trim(" \n\tname \r\n"), "name");
}

// Follows three rows through saving, lookup, update and removal, with the refused inputs beside
// the accepted ones. The steps build on each other, so their order matters for the later counts
// and names.
TEST_F(FZDbBaseTest, SaveUpdateExistRemoveAndQueries) {
    EXPECT_FALSE(table->save(Value::object()));
    EXPECT_TRUE(table->save(Value{{"id", "1"}, {"name", "first"}, {"code", 10}}));
    EXPECT_TRUE(table->save(Value{{"id", "2"}, {"name", "it's quoted"}, {"code", 10}}));
    EXPECT_TRUE(table->save(Value{{"id", "3"}, {"code", 11}}));

    EXPECT_TRUE(table->exist(std::string("1")));
    EXPECT_FALSE(table->exist(std::string("9")));
    EXPECT_FALSE(table->exist(std::string("")));
    EXPECT_TRUE(table->exist(std::string("name"), std::string("it's quoted")));
    EXPECT_FALSE(table->exist(std::string(""), std::string("x")));
    // The text is bound as a value and compared as a whole; no row has that name.
    EXPECT_FALSE(table->exist(std::string("name"), std::string("x' or '1'='1")));

    EXPECT_TRUE(table->update(std::string("1"), Value{{"name", "renamed"}}));
    EXPECT_FALSE(table->update(std::nullopt, Value{{"name", "x"}}));
    EXPECT_TRUE(table->updateKey(std::string("code"), std::string("99"), Value{{"name", "nobody"}}));  // no row: success
    // Finds the row by its old code 11 and gives it code 12, so updateKey may change the very
    // column it searches by. The separate parameter for the where value makes this possible.
    EXPECT_TRUE(table->updateKey(std::string("code"), std::string("11"), Value{{"name", "eleven"}, {"code", 12}}));

    auto all = rows();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "renamed");
    EXPECT_EQ(all[2]->name, "eleven");
    EXPECT_EQ(all[2]->code, 12);

    // getByCode gives the later row of two with the same code.
    auto byCode = as<Row>(table->getByCode(10));
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->id, "2");
    EXPECT_FALSE(table->getByCode(404));
    EXPECT_FALSE(table->getItemByValue(Value("missing"), "name"));
    EXPECT_EQ(as<Row>(table->getItemByValue(Value("eleven"), "name"))->id, "3");

    // The updates changed rows in place, and the one for code 99 added none, so there are still
    // three.
    EXPECT_EQ(table->getCount(), 3);
    EXPECT_TRUE(table->removeById(std::string("2")));
    EXPECT_FALSE(table->removeById(std::string("")));
    EXPECT_EQ(table->getCount(), 2);
    EXPECT_TRUE(FZDbBase::modelsOf<Row>(table->queryWithWhereField(std::string("where code = ?"), {Value(404)})).empty());
}

// Tells apart a table without rows, a table that doesn't exist and an object without a queue. They
// all give empty results instead of an error, so a caller can't distinguish them by the result.
TEST_F(FZDbBaseTest, FailuresGiveEmptyResults) {
    auto empty = New<ScratchTable>("plain");
    empty->setQueue(handle->queue());
    EXPECT_TRUE(empty->getAll().empty());
    auto missing = New<ScratchTable>("no_such_table");
    missing->setQueue(handle->queue());
    EXPECT_TRUE(missing->getAll().empty());
    EXPECT_EQ(missing->getCount(), 0);
    EXPECT_FALSE(missing->save(Value{{"a", 1}}));
    auto noQueue = New<FZDbBase>();
    EXPECT_FALSE(noQueue->save(Value{{"a", 1}}));
    EXPECT_TRUE(noQueue->getAll().empty());
}

// The filter depends on the table's columns: kept has isExpunged and counts 2 of its 3 rows, while
// t lacks the column and is counted without a condition.
TEST_F(FZDbBaseTest, CountLeavesOutExpungedRowsOnlyWhereTheTableKeepsThem) {
    dbtest::execute(path, "CREATE TABLE kept (id TEXT, isExpunged INTEGER);"
                          "INSERT INTO kept VALUES ('1', 0), ('2', 1), ('3', 0);");
    auto kept = New<ScratchTable>("kept");
    kept->setQueue(handle->queue());
    EXPECT_EQ(kept->getCountSql(), "select count(1) from kept where isExpunged=0");
    EXPECT_EQ(kept->getCount(), 2);
    EXPECT_EQ(table->getCountSql(), "select count(1) from t");
}

TEST_F(FZDbBaseTest, AfterCloseTheNextStatementReopensTheFile) {
    EXPECT_TRUE(table->save(Value{{"id", "1"}}));
    // Closing doesn't invalidate the queue that the table object holds; the next query through it
    // opens the file again and finds the saved row.
    handle->close();
    EXPECT_EQ(rows().size(), 1u);
}

// Needs no fixture, as getGuid is static and touches no database.
TEST(FZDbBaseGuid, IsThirtyTwoUpperCaseHexDigitsAndNew) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string guid = FZDbBase::getGuid();
        EXPECT_EQ(guid.size(), 32u);
        EXPECT_EQ(guid.find_first_not_of("0123456789ABCDEF"), std::string::npos) << guid;
        seen.insert(guid);
    }
    // A set drops duplicates, so 20 entries after 20 rounds mean that no value came twice.
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
