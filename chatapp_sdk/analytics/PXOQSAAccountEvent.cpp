/*
 * Writes the account settings as they stand at encoding time, not when the event was made; without
 * an account name both "a" and "zk" are left out.
 */
#include "analytics/PXOQSAAccountEvent.h"

#include "analytics/PXOQSAConfig.h"
#include "core/Value.h"

void PXOQSAAccountEvent::encode(Value& object) const {
    auto& config = PXOQSAConfig::getInstance();
    Value account = Value::object();
    const auto name = config.qsaAccount();
    if (name) account["a"] = *name;
    account["t"] = config.accountType();
    if (auto ext = config.accountExt()) account["e"] = *ext;
    object["acc"] = std::move(account);
    if (name) object["zk"] = *name;
}
