#pragma once
// The share library's memory: the app's registration values and four named
// boards shared with the IM app (the app's plugin record, advertising items,
// a kept message and the large data of the current share). Main thread.
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"

class ZKApiAdItem;
class ZKApiMessage;
class ZKPluginMetadata;

inline constexpr const char* kZKBoardRegisterAppPlugin = "com.velmor.mzk.api.registerAppPlugin";
inline constexpr const char* kZKBoardAdItems = "com.velmor.mzk.api.aditems";
inline constexpr const char* kZKBoardApiMessage = "com.velmor.mzk.api.apiMessage";
inline constexpr const char* kZKBoardApiLargeData = "com.velmor.mzk.api.apiLargeData";

class ZKApiDatastore {
public:
    static ZKApiDatastore& instance();
    static void resetForTesting();

    // -1 for none; else replaces the record of the same bundle id or adds it; 0.
    int registerWithMetadata(const Ref<ZKPluginMetadata>& metadata);
    std::vector<Ref<ZKPluginMetadata>> registeredPlugins() const;
    int setAdItemArray(const std::optional<std::vector<Ref<ZKApiAdItem>>>& items);
    std::optional<std::vector<Ref<ZKApiAdItem>>> getAdItemArray() const;
    int setApiMessage(const Ref<ZKApiMessage>& message);
    Ref<ZKApiMessage> getApiMessage() const;
    void clearApiMessage();
    // Null clears the named board; else the archived dictionary goes to the
    // general board when the IM app reads it there, to the named one otherwise.
    int setApiLargeData(const Value& dictionary);
    // The dictionary ("previewimagedata", "file_data", "image_data_list"), or null.
    Value getApiLargeData() const;
    Value getApiLargeDataByGeneralPastboard() const;
    void clearApiLargeData();
    // Drops the large-data item from the general board (after each exchange).
    void clearGeneralLargeData();
    bool isZKSupportApiGeneralPastboard() const;

    std::optional<std::string> scheme, openId, uin, appId, appName, webviewToken;
};
