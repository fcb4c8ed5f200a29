#include "https_test_server.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>

namespace vantrel::testing {

TestCertificate MakeLoopbackCertificate() {
    TestCertificate out;
    QTemporaryDir dir;
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        out.error = "openssl could not make a certificate: " + openssl.readAllStandardError().toStdString() +
                    openssl.errorString().toStdString();
        return out;
    }
    const auto certs = QSslCertificate::fromPath(dir.filePath("cert.pem"));
    QFile keyFile(dir.filePath("key.pem"));
    if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) {
        out.error = "the certificate files could not be read";
        return out;
    }
    out.cert = certs.first();
    out.key = QSslKey(keyFile.readAll(), QSsl::Ec);
    if (out.key.isNull()) out.error = "the key could not be read";
    return out;
}

struct HttpsTestServer::State {
    std::mutex mu;
    std::map<std::string, Answer> routes;
    std::function<void()> onHeld;
    int requests = 0;
};

HttpsTestServer::HttpsTestServer(const TestCertificate& identity) : state(std::make_shared<State>()) {
    thread = new QThread;
    std::mutex mu;
    std::condition_variable ready;
    bool started = false;
    auto* server = new QSslServer;
    server->moveToThread(thread);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(identity.cert);
    tls.setPrivateKey(identity.key);
    server->setSslConfiguration(tls);
    QObject::connect(thread, &QThread::finished, server, &QObject::deleteLater);
    QObject::connect(thread, &QThread::started, server, [&, server, st = state] {
        QObject::connect(server, &QSslServer::pendingConnectionAvailable, server, [server, st] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                auto* request = new QByteArray;
                QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, st] {
                    request->append(socket->readAll());
                    if (!request->contains("\r\n\r\n")) return;
                    const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
                    const std::string path = line.size() > 1 ? line[1].toStdString() : "";
                    request->clear();
                    Answer answer{404, "no such path", false, {}};
                    std::function<void()> held;
                    {
                        std::lock_guard lock(st->mu);
                        ++st->requests;
                        if (auto it = st->routes.find(path); it != st->routes.end()) answer = it->second;
                        held = st->onHeld;
                    }
                    if (answer.hold) {
                        if (held) held();
                        return;
                    }
                    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                                      " X\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                                      "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
                    if (!answer.location.empty())
                        head += "Location: " + QByteArray::fromStdString(answer.location) + "\r\n";
                    head += "\r\n";
                    socket->write(head + answer.body);
                    socket->disconnectFromHost();
                });
            }
        });
        server->listen(QHostAddress::LocalHost, 0);
        std::lock_guard lock(mu);
        port = server->serverPort();
        started = true;
        ready.notify_all();
    });
    thread->start();
    std::unique_lock lock(mu);
    ready.wait(lock, [&] { return started; });
}

HttpsTestServer::~HttpsTestServer() {
    thread->quit();
    thread->wait();
    delete thread;
}

void HttpsTestServer::Route(const std::string& path, Answer answer) {
    std::lock_guard lock(state->mu);
    state->routes[path] = std::move(answer);
}

void HttpsTestServer::OnHeld(std::function<void()> callback) {
    std::lock_guard lock(state->mu);
    state->onHeld = std::move(callback);
}

std::string HttpsTestServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port) + path;
}

int HttpsTestServer::Requests() const {
    std::lock_guard lock(state->mu);
    return state->requests;
}

}  // namespace vantrel::testing
