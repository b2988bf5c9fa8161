#pragma once
// The log call of the library's upper layer: the line goes to the console
// (the wire layer's writer) and to the library's log file and host delegate
// (ErrorLogReport), at the one library level. Never pass a key, ticket,
// password, SMS code or signature: log lengths.
#include "log/ErrorLogReport.h"
#include "util/XloginLog.h"

inline const char* xyloginLevelText(XloginLogLevel level) {
    switch (level) {
    case XloginLogLevel::Error: return "ERROR";
    case XloginLogLevel::Warn: return "WARN ";
    case XloginLogLevel::Info: return "INFO ";
    case XloginLogLevel::Trace: return "TRACE";
    }
    return "TRACE";
}

#define XYLOGIN_LOG(lvl, ...)                                                                                 \
    do {                                                                                                      \
        if (XloginLog::enabled(XloginLogLevel::lvl)) {                                                        \
            XloginLog::writeConsole(XloginLogLevel::lvl, __func__, __VA_ARGS__);                              \
            ErrorLogReport::singleton().writeLog(0, xyloginLevelText(XloginLogLevel::lvl), __FILE__, __LINE__, \
                                                 __func__, __VA_ARGS__);                                      \
        }                                                                                                     \
    } while (0)
