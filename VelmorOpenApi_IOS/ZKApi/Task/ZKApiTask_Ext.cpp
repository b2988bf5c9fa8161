/*
 * Ties a message to the task that sends it again and reads that mark back.
 */
#include "ZKApi/Task/ZKApiTask_Ext.h"

#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Task/ZKApiTask.h"

void ZKApiTask_Ext::setAssociatedTask(ZKApiMessage& message, const Ref<ZKApiTask>& task) {
    message.associatedTask_ = task;
    // Once set, the mark stays: a later null task replaces the reference but leaves the mark true.
    message.associatedWithTask_ = message.associatedWithTask_ || task != nullptr;
}

bool ZKApiTask_Ext::isAssociatedWithTask(const ZKApiMessage& message) { return message.associatedWithTask_; }

