#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

class QThread;
class QObject;

namespace tdl::testsupport {

// An https server on 127.0.0.1 for one test, on a thread of its own, with a
// self-signed certificate for that address made at start. It answers each
// GET with the body served for the path, or a redirect set for it (404 for
// others), and closes the connection. Needs a QCoreApplication.
class LoopbackHttpsServer {
public:
    LoopbackHttpsServer();
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    void serve(const std::string& path, std::string body);
    // Answers `path` with "302 Found" to `location` (sent as given).
    void redirect(const std::string& path, std::string location);
    // "https://127.0.0.1:<port><path>".
    std::string url(const std::string& path) const;
    // The certificate, to be trusted by the client.
    const std::string& certificatePem() const { return m_certificatePem; }

private:
    std::string answer(const std::string& path) const;

    std::string m_certificatePem;
    std::string m_keyPem;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::map<std::string, std::string> m_redirects;
    std::unique_ptr<QThread> m_thread;
    QObject* m_server = nullptr;  // lives on m_thread
};

}  // namespace tdl::testsupport
