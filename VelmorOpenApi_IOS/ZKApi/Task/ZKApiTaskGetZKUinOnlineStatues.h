#pragma once
// Asks the IM platform's presence service whether IM numbers are online and
// tells the delegate ("YES"/"NO" by number). A failed request, an error
// status or a slot held by another task tells it an empty dictionary, so a
// caller never waits for an answer that does not come.
#include <map>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "ZKApi/Task/ZKApiTask.h"

class HTTPRequestOperation;
class ZKApiInterfaceDelegate;

class ZKApiTaskGetZKUinOnlineStatues : public ZKApiTask {
public:
    static constexpr double kTimeout = 60;

    static Ref<ZKApiTaskGetZKUinOnlineStatues> initWithZKUins(std::vector<std::string> uins,
                                                              ZKApiInterfaceDelegate* delegate);

    void main() override;
    // The states a reply tells: text that is not UTF-8 tells none.
    static std::map<std::string, std::string> statesFromReply(const Bytes& reply, const std::vector<std::string>& uins);

    std::vector<std::string> ZKUins;
    // Not owned: the caller keeps it alive until it has heard the answer.
    ZKApiInterfaceDelegate* delegate = nullptr;

protected:
    void dropped() override;

private:
    void finished(const Ref<HTTPRequestOperation>& operation, bool failed);
    void answer(const std::map<std::string, std::string>& states);

    Ref<HTTPRequestOperation> connection_;
    Bytes receivedData_;
};
