/*
 * Serves canned answers over TLS from a thread with its own event loop, so a test can wait for its
 * client without stalling the server. The constructor makes the certificate, starts the thread and
 * returns once listening has been attempted and the port stored. From then on the connection
 * handlers run on that thread: they gather a request, take the path from its first line and write
 * what answer() returns. The two maps are shared with the test's thread under m_mutex, so paths
 * can be added while the server runs.
 */
#include "LoopbackHttpsServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace tdl::testsupport {

namespace {

// The BIO keeps ownership of the buffer and does not end it with a null, so the text is copied by
// its length and before the BIO is freed.
std::string pemOf(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// A P-256 key and a certificate for 127.0.0.1 signed with it. Each has a
// subject of its own: a client trusting two servers' certificates picks the
// issuer by that name.
void makeCertificate(std::string& certificatePem, std::string& keyPem)
{
    // Atomic, so servers made on different threads still get different numbers; the first one is
    // "Loopback test server 1".
    static std::atomic<int> made{0};
    const std::string organization = "Loopback test server " + std::to_string(++made);
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions are counted from zero: 2 means X.509 v3, which the extensions below need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Both times are seconds from now: valid since an hour ago, which tolerates small clock
    // differences, and for one day ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(organization.c_str()),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, as the certificate is signed with its own key.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // Clients compare the address they connect to with the alternative name, and CA:TRUE lets the
    // certificate act as its own trusted issuer.
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // The certificate stores a copy, so the extension made here is freed in each pass.
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // The signature covers all fields and extensions, so it comes after the last of them.
    X509_sign(certificate, key, EVP_sha256());
    BIO* certificateBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certificateBio, certificate);
    certificatePem = pemOf(certificateBio);
    BIO* keyBio = BIO_new(BIO_s_mem());
    // Written without a cipher, so the key can be loaded without a passphrase.
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    keyPem = pemOf(keyBio);
    BIO_free(certificateBio);
    BIO_free(keyBio);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer() : m_thread(std::make_unique<QThread>())
{
    makeCertificate(m_certificatePem, m_keyPem);
    m_thread->start();
    auto* server = new QSslServer;
    // Moved before it listens, so that its sockets and their events belong to the server thread.
    // An object with a parent could not be moved.
    server->moveToThread(m_thread.get());
    m_server = server;
    // Blocks until the lambda has run, so m_port is set when the constructor returns. The thread
    // must already be started, or this would wait forever.
    QMetaObject::invokeMethod(
        server,
        [this, server] {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(m_certificatePem), QSsl::Pem));
            tls.setPrivateKey(QSslKey(QByteArray::fromStdString(m_keyPem), QSsl::Ec, QSsl::Pem));
            tls.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(tls);
            QObject::connect(server, &QSslServer::pendingConnectionAvailable, server, [this, server] {
                // One signal may stand for several waiting connections, so the queue is emptied.
                while (server->hasPendingConnections()) {
                    auto* socket = server->nextPendingConnection();
                    // A request may arrive in several pieces; the buffer is shared with the
                    // handler and lives as long as its connection.
                    auto request = std::make_shared<QByteArray>();
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                        *request += socket->readAll();
                        // The blank line ends the headers. Until it arrives there is nothing to
                        // answer.
                        if (!request->contains("\r\n\r\n"))
                            return;
                        // "GET /a HTTP/1.1" gives "/a" as word 1. With fewer words, value(1)
                        // yields an empty path instead of failing.
                        const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                        socket->write(QByteArray::fromStdString(answer(words.value(1).toStdString())));
                        // Closes only after the pending answer has been written.
                        socket->disconnectFromHost();
                    });
                }
            });
            // Port 0 lets the system pick a free port, so servers can run side by side.
            EXPECT_TRUE(server->listen(QHostAddress::LocalHost, 0));
            m_port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpsServer::~LoopbackHttpsServer()
{
    // The server must be deleted on the thread it lives on, while that thread's event loop still
    // runs; its remaining sockets go with it.
    QMetaObject::invokeMethod(
        m_server, [server = m_server] { delete server; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    // A QThread must not be destroyed while it is running.
    m_thread->wait();
}

void LoopbackHttpsServer::serve(const std::string& path, std::string body)
{
    std::lock_guard lock(m_mutex);
    m_bodies[path] = std::move(body);
}

void LoopbackHttpsServer::redirect(const std::string& path, std::string location)
{
    std::lock_guard lock(m_mutex);
    m_redirects[path] = std::move(location);
}

std::string LoopbackHttpsServer::url(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LoopbackHttpsServer::answer(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    // A redirect wins over a body set for the same path.
    if (const auto moved = m_redirects.find(path); moved != m_redirects.end())
        return "HTTP/1.1 302 Found\r\nLocation: " + moved->second +
            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    const auto found = m_bodies.find(path);
    if (found == m_bodies.end())
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(found->second.size()) +
        "\r\nConnection: close\r\n\r\n" + found->second;
}

}  // namespace tdl::testsupport
