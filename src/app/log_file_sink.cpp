#include "app/log_file_sink.h"

#include <memory>
#include <string>

#include "core/log/log.h"
#include "core/log/log_file.h"
#include "core/time/clock.h"
#include "platform/file_replace.h"

namespace vantrel::app {

void KeepLogIn(const std::filesystem::path& dir) {
    if (Error e = platform::CreateDirs(dir)) {
        log::Write("no log file: " + e.Message());
        return;
    }
    struct FileSink {
        log::LogFile file;
        SystemClock clock;
        bool failing = false;
    };
    auto sink = std::make_shared<FileSink>(FileSink{log::LogFile(dir / kLogFileName), {}, false});
    // Lines arrive one at a time (log::Write hands them over under its lock).
    log::SetSink([sink](std::string_view line) {
        log::WriteToStderr(line);
        Error e = sink->file.Append(sink->clock.Now().Rfc3339() + " vantrel: " + std::string(line));
        // A failing file cannot report itself through the log: standard error, once per spell.
        if (e && !sink->failing) log::WriteToStderr("log file: " + e.Message());
        sink->failing = static_cast<bool>(e);
    });
}

}  // namespace vantrel::app
