#include "core/updater/flow_texts.h"

#include "core/i18n/locale.h"

namespace vantrel::updater {
namespace {

struct Pair {
    std::string_view en;
    std::string_view zh;
};

Pair texts(FlowText id) {
    switch (id) {
        case FlowText::NotesTitle:
            return {"Update to %s", "更新到 %s"};
        case FlowText::NotesHeading:
            return {"%[1]s %[2]s is ready to install. You have %[3]s.",
                    "%[1]s %[2]s 可以安装了，当前版本为 %[3]s。"};
        case FlowText::NotesInstall:
            return {"Download and Install", "下载并安装"};
        case FlowText::Later:
            return {"Later", "稍后"};
        case FlowText::ProgressTitle:
            return {"Downloading Update", "正在下载更新"};
        case FlowText::ProgressLabel:
            return {"Downloading %s…", "正在下载 %s…"};
        case FlowText::Cancel:
            return {"Cancel", "取消"};
        case FlowText::Failed:
            return {"The update was not installed: %s", "更新未安装：%s"};
        case FlowText::NothingNewer:
            return {"No newer version is offered now.", "目前没有更新的版本。"};
        case FlowText::RestartTitle:
            return {"Update Installed", "更新已安装"};
        case FlowText::RestartMessage:
            return {"%[1]s %[2]s is installed. Restart now to use it?",
                    "%[1]s %[2]s 已安装。现在重新启动以使用新版本吗？"};
        case FlowText::RestartNow:
            return {"Restart Now", "立即重新启动"};
        case FlowText::ReadyTitle:
            return {"Ready to Install", "准备安装"};
        case FlowText::ReadyMessage:
            return {
                "%[1]s %[2]s is downloaded and verified. Install it now? %[1]s closes while it is "
                "installed and then starts again.",
                "%[1]s %[2]s 已下载并通过校验。现在安装吗？安装时 %[1]s 会关闭，装好后重新启动。"};
        case FlowText::InstallNow:
            return {"Install and Restart", "安装并重新启动"};
        case FlowText::NotInstalledTitle:
            return {"Update Not Installed", "更新未安装"};
        case FlowText::NotInstalled:
            return {"%[1]s %[2]s was not installed: %[3]s. You still have %[4]s.",
                    "%[1]s %[2]s 未能安装：%[3]s。当前仍为 %[4]s。"};
        case FlowText::RestoreFailed:
            return {
                "%[1]s %[2]s was not installed: %[3]s. The previous version could not be put back (%[4]s); "
                "a copy of it is in %[5]s.",
                "%[1]s %[2]s 未能安装：%[3]s。之前的版本无法恢复（%[4]s），它的副本在 %[5]s。"};
        case FlowText::StartFailed:
            return {"%[1]s could not be started: %[2]s", "无法启动 %[1]s：%[2]s"};
    }
    return {"", ""};
}

}  // namespace

std::string_view FlowMessage(FlowText id) {
    const Pair p = texts(id);
    return i18n::CurrentLocale() == i18n::Locale::ZhCN ? p.zh : p.en;
}

}  // namespace vantrel::updater
