/*
 * Downloads one https resource into memory and returns either the complete body with its final
 * address or nothing. The reply's signals run inside a local event loop: the handlers for headers
 * and data abort a transfer that exceeds the limit, and the finished signal ends the loop. Only
 * then are error, size, status and final scheme judged together.
 */
#include "platform/linux/qt/QtWebResourceFetcher.h"

#include "platform/linux/qt/QtStrings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

namespace tdl::platform {

QtWebResourceFetcher::QtWebResourceFetcher(std::chrono::milliseconds timeout, std::vector<std::string> extraAuthorities)
    : m_timeout(timeout), m_extraAuthorities(std::move(extraAuthorities))
{}

std::optional<WebResourceFetcher::Resource> QtWebResourceFetcher::fetch(const std::string& url,
                                                                        std::size_t maxBytes) const
{
    const QUrl address(fromUtf8(url), QUrl::StrictMode);
    const QString https = QStringLiteral("https");
    if (!address.isValid() || address.scheme() != https || address.host().isEmpty())
        return std::nullopt;

    QNetworkRequest request(address);
    // A redirect may go from https to https only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limits the time without any progress, not the length of the whole download.
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    for (const auto& pem : m_extraAuthorities)
        tls.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem));
    request.setSslConfiguration(tls);

    QNetworkAccessManager manager;
    QEventLoop loop;
    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    bool tooLong = false;
    const auto limit = static_cast<qint64>(maxBytes);
    // Refuses by the announced length before the body arrives. A missing length is no error, as
    // the bytes are also counted on arrival.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // Asks for one byte more than allowed, so that an excess shows: with a limit of 10 and 8
        // bytes held, up to 3 are read, and a total of 11 is too long.
        body += reply->read(limit - body.size() + 1);
        if (body.size() > limit) {
            tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would never end.
    if (!reply->isFinished())
        loop.exec();
    // Takes what is still buffered after the last readyRead.
    if (!tooLong)
        body += reply->read(limit - body.size() + 1);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // After redirects, the reply's address is the last one followed.
    const QUrl finalUrl = reply->url();
    const bool ok = reply->error() == QNetworkReply::NoError && !tooLong && body.size() <= limit && status >= 200 &&
        status < 300 && finalUrl.scheme() == https;
    // Deleted while the locals its handlers refer to still exist.
    delete reply;
    if (!ok)
        return std::nullopt;
    return Resource{std::string(body.constData(), static_cast<std::size_t>(body.size())),
                    finalUrl.toString(QUrl::FullyEncoded).toStdString()};
}

}  // namespace tdl::platform
