#pragma once
// The base of the app's table classes. Without a queue of its own it runs on
// the queue of the game database handle that OVDbManager holds at the moment
// of each statement, so a table object keeps working after the manager swapped
// and reopened the file.
#include "8_db/dbManager/FZDbBase.h"

class OVDbBase : public FZDbBase {
public:
    Ref<SqlDatabaseQueue> queue() const override;
    void setQueue(Ref<SqlDatabaseQueue> queue) override;

    // The last model of "select * from <table> where <key> = ?"; none when no
    // row matches.
    Ref<NSObject> getItemByValue(const Value& value, const std::string& key) const;

private:
    Ref<SqlDatabaseQueue> ownQueue_;
};
