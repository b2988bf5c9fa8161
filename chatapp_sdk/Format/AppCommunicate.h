#pragma once
// The pasteboards that carry records between the app and the chat app. On
// newer systems the general pasteboard holds one binary property list, app id
// to record, with the user's text kept aside under "old_text" and put back
// when the answer is read; older systems use the named boards "parla_data"
// (app id to record, entries of other apps kept) and "parla_file" (the file
// data). Reading consumes: a record is delivered at most once. Main thread.
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class AppCommunicateData;
class UIPasteboard;

class AppCommunicate {
public:
    static std::string getDataPasteboardName() { return "parla_data"; }
    static std::string getFilePasteboardName() { return "parla_file"; }
    static constexpr const char* kContentType = "content";
    static constexpr const char* kOldTextKey = "old_text";

    static Ref<UIPasteboard> getDataPasteboard();
    static Ref<UIPasteboard> getFilePasteboard();
    static Ref<UIPasteboard> getDataPasteboardForiOS7Plus();

    static std::optional<Value> propertyListForAllApp();
    static std::optional<Value> propertyListForAllAppForiOS7Plus();
    static std::optional<Value> propertyListForAppID(const std::string& appId);
    static std::optional<Value> propertyListForAppIDForiOS7Plus(const std::string& appId);
    static bool setPropertyList(const Value& list, const std::optional<std::string>& appId);
    static bool setPropertyListForiOS7Plus(const Value& list, const std::optional<std::string>& appId);
    static bool setFileData(const std::optional<Bytes>& data, const std::optional<std::string>& appId);
    static Bytes fileDataForAppID(const std::string& appId);

    // Writes the record by the running system's layout.
    static bool setAppCommunicateData(const Ref<AppCommunicateData>& record, const std::optional<std::string>& appId);
    static bool setAppCommunicateDataForiOS7Plus(const Ref<AppCommunicateData>& record,
                                                 const std::optional<std::string>& appId);
    static Ref<AppCommunicateData> appCommunicateDataForAppID(const std::string& appId);
    static Ref<AppCommunicateData> appCommunicateDataForAppIDForiOS7Plus(const std::string& appId);
};
