#include "platform/qt/http_update_feed.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>
#include <optional>
#include <stop_token>

#include "core/text/untrusted_text.h"
#include "core/updater/manifest.h"

namespace vantrel::platform {
namespace {

constexpr int kMaxRedirects = 5;

// A response that sends the request on to its Location.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isHttps(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}  // namespace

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
    QUrl target(QString::fromStdString(url), QUrl::StrictMode);
    // Only TLS reaches the network: the signature protects what is installed, HTTPS also
    // keeps what the user fetches, and from where, between the user and the feed.
    if (!isHttps(target))
        return Error(std::string(what) + ": not an https:// URL: " + text::QuoteUntrusted(url));
    if (Error e = ctx.Err()) return e;

    // Redirects are followed here, one request after the other, each target looked at before
    // it is asked: HTTPS to HTTPS only, and only so many.
    QNetworkAccessManager network;
    for (int redirects = 0;; ++redirects) {
        std::optional<QUrl> next;
        if (Error e = fetch(network, ctx, target, what, sink, progress, next)) return e;
        if (!next) return {};
        if (redirects == kMaxRedirects)
            return Error(std::string(what) + ": more than " + std::to_string(kMaxRedirects) + " redirects");
        // The server chose where to send us: its words reach the message escaped and cut short.
        if (!isHttps(*next)) {
            return Error(std::string(what) + ": redirected from HTTPS to " +
                         text::QuoteUntrusted(next->toString().toStdString()) + ", which is not HTTPS");
        }
        target = *next;
    }
}

Error HttpUpdateFeed::fetch(QNetworkAccessManager& network, const updater::CheckContext& ctx,
                            const QUrl& target, const char* what, const updater::DownloadSink& sink,
                            const updater::DownloadProgress& progress, std::optional<QUrl>& redirect) {
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!extraCAs.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(extraCAs);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    Error failure;
    int status = 0;

    // The status decides before any byte of the body reaches the sink. A redirect ends the
    // request at once: its own body is nobody's business.
    auto statusOk = [&]() -> bool {
        if (failure || redirect) return false;
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid()) return true;  // not known yet
        status = code.toInt();
        if (status >= 200 && status <= 299) return true;
        const QByteArray location = reply->rawHeader("Location");
        if (isRedirect(status) && !location.isEmpty())
            redirect = reply->url().resolved(QUrl::fromEncoded(location));
        else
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
            if (!failure && !redirect) progress(static_cast<std::uint64_t>(received), total);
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
    if (redirect) return {};  // ended on purpose: the caller goes on to it
    // Qt's words name the host or the URL, which a server's redirect may have chosen.
    if (netErr != QNetworkReply::NoError) return Error(text::EscapeUntrusted(netMessage.toStdString(), 160));
    return {};
}

}  // namespace vantrel::platform
