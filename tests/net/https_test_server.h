// A small HTTPS server on loopback for the update feed tests, on a thread of its own: each
// path answers with a status and body (and a Location, for a redirect), or is held open
// without an answer (a slow server) until the server stops. Its certificate is made for the run by the
// openssl tool.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class QThread;

namespace vantrel::testing {

// A throw-away key and self-signed certificate for 127.0.0.1, or an error text.
struct TestCertificate {
    QSslCertificate cert;
    QSslKey key;
    std::string error;
};
TestCertificate MakeLoopbackCertificate();

class HttpsTestServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hold = false;       // never answer; onHeld runs once the request has arrived
        std::string location{};  // sent as the Location header when not empty (a redirect)
    };

    explicit HttpsTestServer(const TestCertificate& identity);
    ~HttpsTestServer();

    void Route(const std::string& path, Answer answer);
    // Runs on the server's thread when a held request has arrived.
    void OnHeld(std::function<void()> callback);

    // "https://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    int Requests() const;

private:
    struct State;
    std::shared_ptr<State> state;
    QThread* thread = nullptr;
    quint16 port = 0;
};

}  // namespace vantrel::testing
