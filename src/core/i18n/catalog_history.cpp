// The messages of the Time table's history (the week chart, the day timeline, export and
// clear), in both languages. Their own tables, so the two main catalogs keep their size;
// FindMessage reads them with the main catalog of the same language.

#include <array>

#include "core/i18n/catalog.h"

namespace vantrel::i18n {
namespace {

constexpr auto english = std::to_array<Message>({
    {"history.title", "Last 7 days"},
    {"history.weekday.mon", "Mon"},
    {"history.weekday.tue", "Tue"},
    {"history.weekday.wed", "Wed"},
    {"history.weekday.thu", "Thu"},
    {"history.weekday.fri", "Fri"},
    {"history.weekday.sat", "Sat"},
    {"history.weekday.sun", "Sun"},
    {"history.day_summary", "%[1]s · Focus %[2]s · Break %[3]s"},
    {"history.read_failed", "History could not be read."},
    {"history.export", "&Export CSV…"},
    {"history.export.title", "Export history"},
    {"history.export.filter", "CSV files (*.csv)"},
    {"history.export.failed.title", "Export failed"},
    {"history.export.failed", "The history could not be exported: %s"},
    {"history.clear", "Clear history"},
    {"history.clear.title", "Clear history?"},
    {"history.clear.text",
     "Every recorded day will be deleted; only today's segments stay. This cannot be undone."},
    {"history.clear.confirm", "Clear"},
    {"history.clear.cancel", "Cancel"},
    {"history.clear.failed.title", "Clearing failed"},
    {"history.clear.failed", "The history could not be cleared: %s"},
});

constexpr auto chinese = std::to_array<Message>({
    {"history.title", "最近 7 天"},
    {"history.weekday.mon", "周一"},
    {"history.weekday.tue", "周二"},
    {"history.weekday.wed", "周三"},
    {"history.weekday.thu", "周四"},
    {"history.weekday.fri", "周五"},
    {"history.weekday.sat", "周六"},
    {"history.weekday.sun", "周日"},
    {"history.day_summary", "%[1]s · 专注 %[2]s · 休息 %[3]s"},
    {"history.read_failed", "无法读取历史记录。"},
    {"history.export", "导出 CSV(&E)…"},
    {"history.export.title", "导出历史记录"},
    {"history.export.filter", "CSV 文件 (*.csv)"},
    {"history.export.failed.title", "导出失败"},
    {"history.export.failed", "无法导出历史记录：%s"},
    {"history.clear", "清除历史记录"},
    {"history.clear.title", "清除历史记录？"},
    {"history.clear.text", "所有已记录的日子都将被删除，只保留今天的时段。此操作无法撤销。"},
    {"history.clear.confirm", "清除"},
    {"history.clear.cancel", "取消"},
    {"history.clear.failed.title", "清除失败"},
    {"history.clear.failed", "无法清除历史记录：%s"},
});
static_assert(english.size() == chinese.size());

}  // namespace

std::span<const Message> HistoryMessages(Locale locale) {
    return locale == Locale::ZhCN ? std::span<const Message>(chinese) : std::span<const Message>(english);
}

}  // namespace vantrel::i18n
