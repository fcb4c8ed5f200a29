// A feed for the updater's widget tests: serves the manifest and file it is told, or holds
// a request until the check's context ends (a feed that does not answer).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <string>

#include "core/updater/feed.h"

namespace vantrel::testing {

using updater::CheckContext;
using updater::DownloadProgress;
using updater::DownloadSink;

// Serves what it is told; with hold, answers only once the check's context ends.
class TestFeed final : public updater::Feed {
public:
    Result<std::string> Manifest(const CheckContext& ctx) override {
        std::unique_lock lock(mu);
        ++reads;
        if (hold) {
            std::condition_variable_any never;
            never.wait(lock, ctx.Token(), [] { return false; });
            return {{}, Error("aborted")};
        }
        return body;
    }
    Error Open(const CheckContext& ctx, const std::string& url, const DownloadSink& sink,
               const DownloadProgress& progress) override {
        std::string bytes;
        {
            std::lock_guard lock(mu);
            opened = url;
            bytes = file;
        }
        if (Error e = ctx.Err()) return e;
        if (Error e = sink(bytes)) return e;
        if (progress) progress(bytes.size(), static_cast<std::int64_t>(bytes.size()));
        return {};
    }
    void ServeFile(std::string bytes) {
        std::lock_guard lock(mu);
        file = std::move(bytes);
    }
    std::string Opened() {
        std::lock_guard lock(mu);
        return opened;
    }
    void Serve(Result<std::string> b) {
        std::lock_guard lock(mu);
        body = std::move(b);
        hold = false;
    }
    void Hold() {
        std::lock_guard lock(mu);
        hold = true;
    }
    int Reads() {
        std::lock_guard lock(mu);
        return reads;
    }

private:
    std::mutex mu;
    Result<std::string> body;
    bool hold = false;
    int reads = 0;
    std::string file;
    std::string opened;
};

// Lets the main loop run until cond holds: the route and download tasks post their results
// to it. The loop sleeps until an event comes; a light timer also wakes it for conditions that
// change off the main thread, and a generous bound ends a test that would hang.
template <typename Cond>
bool RunUntil(Cond cond) {
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(10);
    while (!cond() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return cond();
}

}  // namespace vantrel::testing
