/*
 * Lets an observer follow a remove run: each call passes the reporting model together with its
 * current statistics.
 */
#pragma once

#include "removal/pipeline/RemoveStateStatistics.h"

namespace tdl::removal {

class RemoveListModel;

class RemoveListModelListener {
public:
    virtual ~RemoveListModelListener() = default;
    // On the notification queue.
    virtual void statisticsDidChange(RemoveListModel& model, const RemoveStateStatistics& statistics) = 0;
};

}  // namespace tdl::removal
