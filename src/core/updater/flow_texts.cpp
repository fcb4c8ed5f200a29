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
    }
    return {"", ""};
}

}  // namespace

std::string_view FlowMessage(FlowText id) {
    const Pair p = texts(id);
    return i18n::CurrentLocale() == i18n::Locale::ZhCN ? p.zh : p.en;
}

}  // namespace vantrel::updater
