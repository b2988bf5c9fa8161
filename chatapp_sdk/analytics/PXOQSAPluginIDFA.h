#pragma once
// Where a host may install the source of the advertising identifier. Nothing
// in this program installs one.
#include <memory>
#include <mutex>

#include "analytics/QSAIDFAProtocol.h"

class PXOQSAPluginIDFA {
public:
    static PXOQSAPluginIDFA& getInstance();

    std::shared_ptr<QSAIDFAProtocol> delegate() const;
    void setDelegate(std::shared_ptr<QSAIDFAProtocol> delegate);

private:
    PXOQSAPluginIDFA() = default;
    mutable std::mutex mutex_;
    std::weak_ptr<QSAIDFAProtocol> delegate_;
};
