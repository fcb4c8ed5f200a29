// XDG autostart: ~/.config/autostart/vantrel.desktop (XDG_CONFIG_HOME honoured),
// which desktop sessions start at login.
#include <cstdlib>
#include <string>

#include "core/fsio/files.h"
#include "platform/autostart.h"
#include "platform/file_replace.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

Result<fs::path> autostartDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The base directory specification says a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
        return {fs::path(xdg) / "autostart", {}};
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {{}, Error("$HOME is not defined")};
    return {fs::path(home) / ".config" / "autostart", {}};
}

// An Exec argument quoted as desktop entries require, so that no character of the
// path can split it or be taken as a field code.
std::string execArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // Then the string-level escaping of every desktop entry value.
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

std::string lowerTrimmedValue(const std::string& content, const std::string& key) {
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string v = line.substr(key.size() + 1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\r'))
            v.pop_back();
        for (char& c : v)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return v;
    }
    return {};
}

class XdgAutoStart final : public session::AutoStart {
public:
    bool Enabled() override {
        Result<fs::path> dir = autostartDir();
        if (!dir.ok()) return false;
        Result<std::string> file = fsio::ReadFile(dir.value / kFileName);
        if (file.error) return false;
        // Desktops switch an entry off with these keys instead of deleting it.
        return lowerTrimmedValue(file.value, "Hidden") != "true" &&
               lowerTrimmedValue(file.value, "X-GNOME-Autostart-enabled") != "false";
    }

    Error Install() override {
        Result<fs::path> dir = autostartDir();
        if (!dir.ok()) return dir.error;
        fs::path exe = ExecutablePath();
        if (exe.empty()) return Error("cannot find the running program's path");
        if (Error e = CreateDirs(dir.value)) return e;
        std::string entry =
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Vantrel\n"
            "Comment=Focus and break timer in the system tray\n"
            "Exec=" +
            execArgument(exe.string()) +
            "\n"
            "Icon=vantrel\n"
            "Terminal=false\n"
            "Categories=Utility;\n"
            "X-GNOME-Autostart-enabled=true\n"
            "X-GNOME-Autostart-Delay=5\n"
            "X-KDE-autostart-after=panel\n";
        return WriteFileAtomic(dir.value / kFileName, entry);
    }

    Error Uninstall() override {
        Result<fs::path> dir = autostartDir();
        if (!dir.ok()) return dir.error;
        std::error_code ec;
        fs::remove(dir.value / kFileName, ec);
        if (ec) return Error("remove " + fsio::PathText(dir.value / kFileName) + ": " + ec.message());
        return {};
    }

private:
    static constexpr const char* kFileName = "vantrel.desktop";
};

}  // namespace

fs::path ExecutablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

std::unique_ptr<session::AutoStart> NewAutoStart() {
    return std::make_unique<XdgAutoStart>();
}

}  // namespace vantrel::platform
