#include "core/notification_settings/probe.h"

#include <algorithm>

namespace vantrel::notification_settings {
namespace {

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
    return out;
}

std::string folded(std::string_view text) {
    return asciiLower(withoutBlanks(text));
}

bool matchesFuzzy(std::string_view name, std::string_view needle) {
    if (name.starts_with(kGlobalNamePrefix)) return false;
    const std::string key = folded(name);
    // An empty needle would be found in every name and let an unrelated program decide.
    const bool byExe = !needle.empty() && key.find(needle) != std::string::npos;
    return byExe || key.find(kProductWord) != std::string::npos;
}

}  // namespace

std::optional<bool> globalToastsEnabled(const RegistryReader& registry) {
    std::unique_ptr<RegistryKey> key = registry.Open("", KeyAccess::QueryValues);
    if (!key) return std::nullopt;
    std::optional<std::uint32_t> value = key->ReadUint32(kGlobalToastsValue);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::optional<bool> readAppEnabled(const RegistryReader& registry, std::string_view identity) {
    // An empty path would open the settings key itself.
    if (identity.empty()) return std::nullopt;
    std::unique_ptr<RegistryKey> key = registry.Open(identity, KeyAccess::QueryValues);
    if (!key) return std::nullopt;
    std::optional<std::uint32_t> enabled = key->ReadUint32(kEnabledValue);
    return !enabled || *enabled != 0;
}

std::optional<bool> appNotificationsEnabled(const RegistryReader& registry,
                                            const std::vector<std::string>& candidates) {
    for (const std::string& identity : candidates) {
        if (std::optional<bool> answer = readAppEnabled(registry, identity)) return answer;
    }
    return std::nullopt;
}

std::string fuzzyNeedle(std::string_view exePath) {
    std::string name = windowsFileName(exePath);
    constexpr std::string_view kExe = ".exe";
    if (name.size() > 3 && name.ends_with(kExe)) name.resize(name.size() - kExe.size());
    return folded(name);
}

std::optional<bool> findAppEnabledFuzzy(const RegistryReader& registry,
                                        const std::optional<std::string>& exePath) {
    if (!exePath) return std::nullopt;
    const std::string needle = fuzzyNeedle(*exePath);

    std::optional<std::vector<std::string>> names;
    if (std::unique_ptr<RegistryKey> settings = registry.Open("", KeyAccess::ListSubkeys))
        names = settings->SubkeyNames();
    if (!names) return std::nullopt;

    std::optional<std::string> match;
    for (const std::string& name : *names) {
        if (!matchesFuzzy(name, needle)) continue;
        if (match && *match != name) return std::nullopt;  // ambiguous: never decide on a guess
        match = name;
    }
    if (!match) return std::nullopt;
    return readAppEnabled(registry, *match);
}

Prefs GetPrefs(const RegistryReader& registry, const Identity& self) {
    if (globalToastsEnabled(registry) == false) return Prefs::Known(false);
    std::optional<bool> answer = appNotificationsEnabled(registry, appIDCandidates(self));
    if (!answer) answer = findAppEnabledFuzzy(registry, self.exePath);
    return answer ? Prefs::Known(*answer) : Prefs::Unknown();
}

std::string bestAppIDForSettings(const RegistryReader& registry, const Identity& self) {
    for (const std::string& identity : appIDCandidates(self)) {
        if (registry.Open(identity, KeyAccess::QueryValues)) return identity;
    }
    if (self.currentAumid && !self.currentAumid->empty()) return *self.currentAumid;
    return self.appId;
}

}  // namespace vantrel::notification_settings
