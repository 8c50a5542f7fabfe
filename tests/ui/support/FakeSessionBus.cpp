/*
 * Runs a silent session bus on a Unix socket, with one thread that polls the listener, the clients
 * and a stop pipe. The constructor starts the thread last, once the sockets it reads are ready;
 * the destructor wakes it through the pipe, joins it and then closes the descriptors. When set-up
 * fails there is no thread and listening() is false.
 */
#include "ui/support/FakeSessionBus.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace tdl::uitest {

FakeSessionBus::FakeSessionBus(std::string socketPath) : m_path(std::move(socketPath))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, which the memcpy below copies along.
    if (m_path.size() >= sizeof address.sun_path || ::pipe2(m_stop, O_CLOEXEC) != 0)
        return;
    std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return;
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_thread = std::thread([this] { serve(); });
}

FakeSessionBus::~FakeSessionBus()
{
    if (m_thread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const auto written = ::write(m_stop[1], &stop, 1);
        m_thread.join();
    }
    for (const int fd : {m_listener, m_stop[0], m_stop[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    ::unlink(m_path.c_str());
}

void FakeSessionBus::serve()
{
    std::vector<pollfd> watched{{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        // The stop byte is not read; its arrival alone ends the loop.
        if (watched[0].revents)
            break;
        if (watched[1].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                watched.push_back({client, POLLIN, 0});
                ++m_accepted;
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!watched[i].revents)
                continue;
            std::array<char, 4096> dropped{};
            // Zero means that the client hung up; an error is counted the same way.
            if (::read(watched[i].fd, dropped.data(), dropped.size()) > 0)
                continue;
            ++m_hungUp;
            ::close(watched[i].fd);
            watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(i));
            // The next client has moved into this place, so the index steps back to avoid skipping
            // it.
            --i;
        }
    }
    for (std::size_t i = 2; i < watched.size(); ++i)
        ::close(watched[i].fd);
}

}  // namespace tdl::uitest
