/*
 * Posts tasks as events to the queue object, whose thread's event loop runs them; tasks still
 * waiting when the object is destroyed are dropped.
 */
#include "app/QtMainQueue.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace tdl::app {

QtMainQueue::QtMainQueue(QObject* parent) : QObject(parent)
{}

void QtMainQueue::async(foundation::Task task)
{
    QMetaObject::invokeMethod(
        this, [task = std::move(task)] { task(); }, Qt::QueuedConnection);
}

void QtMainQueue::asyncAfter(foundation::Duration delay, foundation::Task task)
{
    // Rounded up so that the task does not run early: 1.2 ms becomes 2 ms.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay);
    // The timer must be started on the GUI thread; hop there first.
    async([this, ms, task = std::move(task)]() mutable {
        QTimer::singleShot(ms, Qt::PreciseTimer, this, [task = std::move(task)] { task(); });
    });
}

void QtMainQueue::sync(foundation::Task task)
{
    // A blocking queued call to the caller's own thread would deadlock, so the task runs at once,
    // ahead of tasks already queued.
    if (isCurrent()) {
        task();
        return;
    }
    QMetaObject::invokeMethod(
        this, [&task] { task(); }, Qt::BlockingQueuedConnection);
}

bool QtMainQueue::isCurrent() const
{
    return QThread::currentThread() == thread();
}

}  // namespace tdl::app
