/*
 * Keeps only a weak reference, so the installer must keep the delegate alive; delegate() returns
 * null once it is gone.
 */
#include "analytics/PXOQSAPluginIDFA.h"

PXOQSAPluginIDFA& PXOQSAPluginIDFA::getInstance() {
    static PXOQSAPluginIDFA plugin;
    return plugin;
}

std::shared_ptr<QSAIDFAProtocol> PXOQSAPluginIDFA::delegate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return delegate_.lock();
}

void PXOQSAPluginIDFA::setDelegate(std::shared_ptr<QSAIDFAProtocol> delegate) {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = delegate;
}
