// The application's update feed over Qt Network: the manifest at a fixed HTTPS URL and the
// downloads it names, each request bounded only by the context it runs under (no time-out
// of its own). Every call runs to its end on the calling thread, with a network manager and
// an event loop of its own there, so route checks may run on their own tasks.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <optional>
#include <string>

#include "core/updater/feed.h"

class QNetworkAccessManager;

namespace vantrel::platform {

class HttpUpdateFeed final : public updater::Feed {
public:
    // extraCAs are trusted besides the system's (the application passes none; tests trust
    // the certificate of their loopback server).
    explicit HttpUpdateFeed(std::string manifestURL, QList<QSslCertificate> extraCAs = {});

    // GET manifestURL: the body for a final status from 200 to 299; "update manifest: HTTP %d"
    // otherwise; a transport failure as Qt reports it; the context's error once it ended.
    // Redirects are followed from HTTPS to HTTPS, at most 5 of them; one to anything but
    // HTTPS, or a sixth, fails saying so.
    Result<std::string> Manifest(const updater::CheckContext& ctx) override;
    // GET url into sink: the same, failing with "update download: HTTP %d".
    Error Open(const updater::CheckContext& ctx, const std::string& url, const updater::DownloadSink& sink,
               const updater::DownloadProgress& progress) override;

    const std::string& ManifestURL() const { return manifestURL; }

private:
    // url, and the redirects it leads to.
    Error get(const updater::CheckContext& ctx, const std::string& url, const char* what,
              const updater::DownloadSink& sink, const updater::DownloadProgress& progress);
    // One request: its body into sink, or where it redirects to (nothing else reaches sink).
    Error fetch(QNetworkAccessManager& network, const updater::CheckContext& ctx, const QUrl& target,
                const char* what, const updater::DownloadSink& sink,
                const updater::DownloadProgress& progress, std::optional<QUrl>& redirect);

    std::string manifestURL;
    QList<QSslCertificate> extraCAs;
};

}  // namespace vantrel::platform
