#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace tdl::uitest {

// A session bus that accepts every connection and never answers: it reads
// and drops what a client sends and notes when a client hangs up. Its
// address goes into DBUS_SESSION_BUS_ADDRESS. Closing it (the destructor)
// hangs up on every client.
class FakeSessionBus {
public:
    // Listens on a socket named `socketPath`.
    explicit FakeSessionBus(std::string socketPath);
    ~FakeSessionBus();
    FakeSessionBus(const FakeSessionBus&) = delete;
    FakeSessionBus& operator=(const FakeSessionBus&) = delete;

    std::string address() const { return "unix:path=" + m_path; }
    bool listening() const { return m_listener >= 0; }
    // Connections accepted, and how many of them the client has closed.
    int accepted() const { return m_accepted.load(); }
    int hungUp() const { return m_hungUp.load(); }

private:
    void serve();

    std::string m_path;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_hungUp{0};
    std::thread m_thread;
};

}  // namespace tdl::uitest
