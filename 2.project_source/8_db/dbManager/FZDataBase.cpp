/*
 * Opens a database queue and turns a property list of tables into SQL statements. The second
 * constructor reads the description first and hands the resulting map to the queue's creation.
 * Each table in the map holds its own dictionary of statements, which createTableModel builds in
 * one pass over the columns.
 */
#include "8_db/dbManager/FZDataBase.h"

#include "8_db/dbManager/SqlDatabaseQueue+DBParam.h"
#include "core/Value.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "storage/NSBundle.h"
#include "storage/PropertyList.h"

namespace {
constexpr const char* kPrimaryKey = "PRIMARAY_KEY";
constexpr const char* kPrimaryIndex = "PRIMARAY_INDEX";
}  // namespace

FZDataBase::FZDataBase(const std::string& path, int flags) : queue_(SqlDatabaseQueue::create(path, flags)) {}

FZDataBase::FZDataBase(const std::string& path, const std::string& modelName)
    : queue_(SqlDatabaseQueue_DBParam::initWithPath(path, getDataBaseStructFromFile(modelName))) {}

FZDataBase::~FZDataBase() = default;

void FZDataBase::close() {
    if (queue_) queue_->close();
}

Value FZDataBase::getDataBaseStructFromFile(const std::string& modelName) {
    Value map = Value::object();
    std::string path = NSBundle::mainBundle()->pathForResource(modelName, "plist");
    if (path.empty()) return map;
    auto description = PropertyList::read(path);
    if (!description || !description->is_object()) return map;
    for (const auto& [table, columns] : description->items()) {
        // An entry that is not a dictionary describes no columns and is skipped.
        if (columns.is_object()) map[table] = createTableModel(columns, table);
    }
    return map;
}

Value FZDataBase::createTableModel(const Value& columns, const std::string& tableName) {
    Value statements = Value::object();
    std::string create = format("CREATE TABLE %@ (", tableName);
    for (const auto& [key, type] : columns.items()) {
        if (key == kPrimaryKey) continue;
        std::string typeText = type.is_string() ? type.get<std::string>() : std::string();
        // Matches the marker anywhere in the key, so differently suffixed keys can each describe
        // an index. The value names the column: "name" gives an index called index_name.
        if (str::contains(key, kPrimaryIndex)) {
            std::string indexName = format("index_%@", typeText);
            statements[key] = format("CREATE INDEX %@ on %@(%@)", indexName, tableName, typeText);
            continue;
        }
        statements[key] = format("ALTER TABLE %@ ADD %@ %@;", tableName, key, typeText);
        create += format("%@ %@,", key, typeText);
    }
    auto primaryKey = columns.find(kPrimaryKey);
    if (primaryKey != columns.end() && primaryKey->is_string()) {
        // Uses the comma left by the last column. Columns id and name, both TEXT, with id as
        // primary key give "CREATE TABLE user (id TEXT,name TEXT, primary key (id));".
        create += format(" primary key (%@));", primaryKey->get<std::string>());
    } else {
        // Without a primary key the comma after the last column has to go, or the closing bracket
        // would follow it and the SQL would not parse.
        auto comma = create.rfind(',');
        if (comma != std::string::npos) create.erase(comma, 1);
        create += ")";
    }
    statements[tableName] = create;
    return statements;
}
