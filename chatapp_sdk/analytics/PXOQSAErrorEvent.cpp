/*
 * Adds the error-specific keys to the object that toJsonObject() has begun. The error text is cut
 * to its first lines, while device, user and memory details go into a second object, stored under
 * "errkv" as JSON text rather than as a nested object.
 */
#include "analytics/PXOQSAErrorEvent.h"

#include "analytics/PXOQSAConfig.h"
#include "analytics/PXOQSAHelper.h"
#include "core/Value.h"
#include "foundation/WholeNumber.h"

void PXOQSAErrorEvent::encode(Value& object) const {
    std::string lines;
    std::size_t count = 0, start = 0;
    // Each pass copies one line without its newline. A text of 201 lines keeps the first 200; an
    // empty text still passes once and gives "".
    while (count < kMaxErrorLines) {
        const std::size_t end = error.find('\n', start);
        if (count > 0) lines += '\n';
        lines += error.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++count;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    object["er"] = lines;
    object["ea"] = attr;
    auto& config = PXOQSAConfig::getInstance();
    const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
    Value details = environmentObject();
    if (auto user = config.customerUserID()) details["cui"] = *user;
    if (!env.deviceid.empty()) details["ui"] = env.deviceid;
    if (auto account = config.qsaAccount()) details["zk"] = *account;
    // Set after the account, so zk() wins when both are present.
    if (auto zk = config.zk()) details["zk"] = *zk;
    if (processName) details["pcn"] = *processName;
    // The caller's text of a size: a whole number, else 0.
    auto number = [](const std::string& text) { return Value(str::wholeNumber<std::int64_t>(text).value_or(0)); };
    if (availableMemory) details["fram"] = number(*availableMemory);
    if (freeDiskSpace) details["from"] = number(*freeDiskSpace);
    object["errkv"] = PXOQSAHelper::getInstance().getJson(details);
    object["ut"] = currentUserType();
    addBundleIdentifier(object);
}
