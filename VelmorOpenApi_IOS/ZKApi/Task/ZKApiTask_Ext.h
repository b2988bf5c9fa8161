#pragma once
// The task mark of a share message: the task that re-sends it is recorded on
// the message (not owned), so the second pass of the share core's send does
// not start another task.
#include "core/NSObject.h"

class ZKApiMessage;
class ZKApiTask;

class ZKApiTask_Ext {
public:
    static void setAssociatedTask(ZKApiMessage& message, const Ref<ZKApiTask>& task);
    // True once a task has been recorded, also after the task has ended.
    static bool isAssociatedWithTask(const ZKApiMessage& message);
};
