// Shared test helpers: a clock driven by hand, a scratch directory, scoped environment
// variables and umask, fixture files, a plain file writer, a log catcher and a printer for
// colours.
#pragma once

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/fsio/files.h"
#include "core/log/log.h"
#include "core/palette/rgba.h"
#include "core/time/clock.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vantrel {

// Found by argument-dependent lookup, so a failed comparison of colours prints the four bytes.
inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ", " << int(c.A) << ")";
}

}  // namespace vantrel

namespace vantrel::testing {

// A clock moved by hand. It reads in the zone of its start instant, or, with
// followLocalZone, in the process's local zone (set TZ to pin it, e.g. for a DST day).
class FakeClock final : public Clock {
public:
    explicit FakeClock(Instant start, bool followLocalZone = false)
        : utcNs(start.UtcNanos()), offset(start.OffsetSeconds()), local(followLocalZone) {}
    Instant Now() const override {
        return local ? Instant::Local(utcNs.load()) : Instant::FromUtc(utcNs.load(), offset);
    }
    Duration Monotonic() const override { return Duration(mono.load()); }
    Instant At(std::int64_t at) const override {
        return local ? Instant::Local(at) : Instant::FromUtc(at, offset);
    }
    void Advance(Duration d) {
        utcNs += d.count();
        mono += d.count();
    }
    // Sets the wall clock only, as a user or a time server would.
    void Set(Instant t) { utcNs = t.UtcNanos(); }

private:
    // Atomic: the program's own threads (pollers, watchers) read the clock too.
    std::atomic<std::int64_t> utcNs;
    std::int32_t offset;
    bool local;
    std::atomic<std::int64_t> mono = 0;
};

// An instant from RFC 3339 text; fails the test at once when the text is wrong.
inline Instant At(const std::string& rfc3339) {
    std::optional<Instant> t = Instant::ParseRfc3339(rfc3339);
    if (!t) throw std::runtime_error("bad instant in test: " + rfc3339);
    return *t;
}

inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value == nullptr ? "" : value);
#else
    if (value == nullptr)
        unsetenv(name);
    else
        setenv(name, value, 1);
#endif
}

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        SetEnv(name, value);
        refresh();
    }
    ~ScopedEnv() {
        SetEnv(name_.c_str(), old_ ? old_->c_str() : nullptr);
        refresh();
    }

private:
    void refresh() {
        if (name_ == "TZ") {
#ifdef _WIN32
            _tzset();
#else
            tzset();
#endif
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

// A fresh directory removed with everything in it when the scope ends.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("vantrel-test-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The savers' writer for tests: the directories, then a temporary file renamed over the
// target. The platform's writer adds the syncs that make it crash-safe; its own tests
// hold those.
inline Error PlainWriteFile(const std::filesystem::path& file, std::string_view content) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return Error("mkdir " + file.parent_path().string() + ": " + ec.message());
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return Error("write " + tmp.string() + ": failed");
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        Error e("rename " + file.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return e;
    }
    return {};
}

#ifndef _WIN32
// A umask for one scope, so that the modes a writer sets itself show: a loose one shows
// that a file is not left to the umask's mercy.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old;
};
#endif

// Catches the log lines written while it lives, instead of letting them reach stderr.
class LogCapture {
public:
    LogCapture() {
        log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

#ifdef VANTREL_FIXTURES
inline std::string Fixture(const std::string& name) {
    return ReadText(std::filesystem::path(VANTREL_FIXTURES) / name);
}
#endif

}  // namespace vantrel::testing
