/*
 * Takes the thread the application object lives in as the GUI thread and asserts that the caller
 * runs on it.
 */
#include "ui/views/threads/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace tdl::ui {

void assertMainThread([[maybe_unused]] const char* where)
{
#ifndef QT_NO_DEBUG
    const QCoreApplication* application = QCoreApplication::instance();
    Q_ASSERT_X(!application || QThread::currentThread() == application->thread(), where, "called off the GUI thread");
#endif
}

}  // namespace tdl::ui
