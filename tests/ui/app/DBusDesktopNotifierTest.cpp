// A session bus that accepts and never answers must not hold whoever makes
// the notifier (the main thread, before the window appears).

#include "platform/linux/qt/DBusDesktopNotifier.h"
#include "support/TempDir.h"
#include "ui/support/FakeSessionBus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

TEST(DBusDesktopNotifierTest, ABusThatNeverAnswersHoldsNeitherTheMakerNorANotification)
{
    tdl::testsupport::TempDir dir;
    {
        tdl::uitest::FakeSessionBus bus(dir.pathOf("bus"));
        ASSERT_TRUE(bus.listening());
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
        tdl::platform::DBusDesktopNotifier notifier;
        bool posted = false;
        notifier.notify({"Tandrel", "", "tandrel", "Scan finished", "", {}}, 0, [&](auto) { posted = true; });
        notifier.close(1);
        // Had the notifier waited for the bus, the client would have given up
        // on it (and hung up) before the constructor returned.
        EXPECT_EQ(bus.hungUp(), 0);
        EXPECT_FALSE(posted);
    }
    // The bus has hung up on its clients: the attempt ends (no static of Qt's
    // may go while it is inside Qt).
    while (tdl::platform::DBusDesktopNotifier::connectionsUnderWay() > 0)
        std::this_thread::yield();
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
