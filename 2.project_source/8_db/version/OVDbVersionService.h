#pragma once
// The version rows and update operations of the installed game database.
#include <string>

#include "8_db/dbManager/FZDbBase.h"

class OVDbVersionService {
public:
    static OptString getGlobalVer();
    static OptString getGlobalDataVer();
    static OptString getGlobalUsn();
    static bool updateGlobalVer(const OptString& value);
    static bool updateGlobalDataVer(const OptString& value);
    static bool updateGlobalUsn(const OptString& value);
    static bool syncServerSqlData(const std::string& script);
    static bool syncServerSqlData(const std::string& script, const std::string& dataVersion);
    static bool syncServerData(const Value& document);
};
