#pragma once

#include "foundation/Executor.h"

#include <QObject>

namespace tdl::app {

// The application's main queue: tasks run on the Qt event loop of the thread
// that created the queue (the GUI thread). Safe to post from any thread.
class QtMainQueue final : public QObject, public foundation::SerialExecutor {
    Q_OBJECT
public:
    explicit QtMainQueue(QObject* parent = nullptr);

    void async(foundation::Task task) override;
    void asyncAfter(foundation::Duration delay, foundation::Task task) override;
    // From another thread: blocks until the event loop has run the task.
    void sync(foundation::Task task) override;
    bool isCurrent() const override;
};

}  // namespace tdl::app
