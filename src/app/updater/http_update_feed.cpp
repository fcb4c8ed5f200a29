#include "app/updater/http_update_feed.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>
#include <stop_token>

#include "core/text/untrusted_text.h"
#include "core/updater/manifest.h"

namespace vantrel::app {

HttpUpdateFeed::HttpUpdateFeed(std::string url, QList<QSslCertificate> cas)
    : manifestURL(std::move(url)), extraCAs(std::move(cas)) {}

Result<std::string> HttpUpdateFeed::Manifest(const updater::CheckContext& ctx) {
    std::string body;
    Error e = get(ctx, manifestURL, "update manifest",
                  [&body](std::string_view bytes) -> Error {
                      if (body.size() + bytes.size() > updater::kMaxManifestBytes)
                          return Error("update manifest: larger than " +
                                       std::to_string(updater::kMaxManifestBytes) + " bytes");
                      body.append(bytes);
                      return {};
                  },
                  {});
    if (e) return {{}, e};
    return {std::move(body), {}};
}

Error HttpUpdateFeed::Open(const updater::CheckContext& ctx, const std::string& url,
                           const updater::DownloadSink& sink, const updater::DownloadProgress& progress) {
    return get(ctx, url, "update download", sink, progress);
}

Error HttpUpdateFeed::get(const updater::CheckContext& ctx, const std::string& url, const char* what,
                          const updater::DownloadSink& sink, const updater::DownloadProgress& progress) {
    const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
    // Only TLS reaches the network: the signature protects what is installed, HTTPS also
    // keeps what the user fetches, and from where, between the user and the feed.
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty())
        return Error(std::string(what) + ": not an https:// URL: " + text::QuoteUntrusted(url));
    if (Error e = ctx.Err()) return e;

    QNetworkAccessManager network;
    QNetworkRequest request(target);
    // Redirects are followed, never from HTTPS down to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!extraCAs.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(extraCAs);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    Error failure;
    int status = 0;

    // The status decides before any byte of the body reaches the sink.
    auto statusOk = [&]() -> bool {
        if (failure) return false;
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid()) return true;  // not known yet
        status = code.toInt();
        if (status >= 200 && status <= 299) return true;
        failure = Error(std::string(what) + ": HTTP " + std::to_string(status));
        reply->abort();
        return false;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { statusOk(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!statusOk()) return;
        const QByteArray chunk = reply->readAll();
        if (Error e = sink(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())))) {
            failure = e;
            reply->abort();
        }
    });
    if (progress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
            if (!failure) progress(static_cast<std::uint64_t>(received), total);
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    {
        // A cancel or the deadline aborts the request on this thread's loop.
        std::stop_callback onEnd(ctx.Token(), [reply] {
            QMetaObject::invokeMethod(
                reply, [reply] { reply->abort(); }, Qt::QueuedConnection);
        });
        if (!reply->isFinished()) loop.exec();
    }
    // What remains after the last readyRead (and a status that came with the end).
    if (statusOk() && reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        if (Error e = sink(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size()))))
            failure = e;
    }
    const QNetworkReply::NetworkError netErr = reply->error();
    const QString netMessage = reply->errorString();
    delete reply;

    if (Error e = ctx.Err()) return e;
    if (failure) return failure;
    // Qt's words name the host or the URL, which a server's redirect may have chosen.
    if (netErr != QNetworkReply::NoError) return Error(text::EscapeUntrusted(netMessage.toStdString(), 160));
    return {};
}

}  // namespace vantrel::app
