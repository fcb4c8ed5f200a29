#include "core/notification_settings/candidates.h"

#include <algorithm>

namespace vantrel::notification_settings {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length of the volume prefix: "C:" or "\\host\share"; 0 when there is none.
std::size_t volumeLength(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' && isAsciiLetter(path[0])) return 2;
    if (path.size() < 3 || !isSeparator(path[0]) || !isSeparator(path[1]) || isSeparator(path[2])) return 0;
    std::size_t i = 2;
    while (i < path.size() && !isSeparator(path[i]))
        ++i;  // host
    if (i >= path.size()) return 0;
    ++i;
    if (i >= path.size() || isSeparator(path[i])) return 0;
    while (i < path.size() && !isSeparator(path[i]))
        ++i;  // share
    return i;
}

}  // namespace

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string cleanWindowsPath(std::string_view path) {
    const std::size_t volume = volumeLength(path);
    std::string out(path.substr(0, volume));
    std::replace(out.begin(), out.end(), '/', '\\');
    std::string_view rest = path.substr(volume);
    const bool rooted = !rest.empty() && isSeparator(rest.front());

    std::vector<std::string_view> elements;
    std::size_t i = 0;
    while (i < rest.size()) {
        std::size_t end = i;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        std::string_view element = rest.substr(i, end - i);
        i = end + 1;
        if (element.empty() || element == ".") continue;
        if (element == "..") {
            if (!elements.empty() && elements.back() != "..") {
                elements.pop_back();
                continue;
            }
            if (rooted) continue;  // nothing lies above the root
        }
        elements.push_back(element);
    }

    if (rooted) out += '\\';
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (k > 0) out += '\\';
        out += elements[k];
    }
    if (!rooted && elements.empty()) out += '.';
    return out;
}

std::string windowsFileName(std::string_view path) {
    const std::size_t volume = volumeLength(path);
    path.remove_prefix(volume);
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> appIDCandidates(const Identity& self) {
    std::vector<std::string> all;
    if (self.currentAumid) all.push_back(*self.currentAumid);
    all.push_back(self.appId);
    if (self.exePath && !self.exePath->empty()) {
        std::string clean = cleanWindowsPath(*self.exePath);
        all.push_back(clean);
        all.push_back(asciiLower(clean));
        all.push_back(windowsFileName(clean));
    }

    std::vector<std::string> unique;
    for (std::string& name : all) {
        if (name.empty() || std::find(unique.begin(), unique.end(), name) != unique.end()) continue;
        unique.push_back(std::move(name));
    }
    return unique;
}

}  // namespace vantrel::notification_settings
