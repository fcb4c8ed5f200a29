#include "ui/timetable/history_section.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "core/history/csv.h"
#include "core/i18n/translate.h"
#include "ui/settings/settings_theme.h"
#include "ui/timetable/day_timeline.h"
#include "ui/timetable/history_texts.h"
#include "ui/timetable/week_chart.h"

namespace vantrel::timetable {

// A tab of the settings window, drawn in its theme.
namespace theme = settings::theme;

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr int kWeek = 7;

history::Date addDays(history::Date date, int n) {
    return history::Date{sys_days{date} + days{n}};
}

Error writeFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Error(file.errorString().toStdString());
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        return Error(file.errorString().toStdString());
    if (!file.commit()) return Error(file.errorString().toStdString());
    return {};
}

// A failure the user asked about, told beside the panel. Not blocking: the answer came from
// the history's task, and the panel keeps ticking under the box.
void showFailure(QWidget* near, const char* titleKey, const std::string& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, theme::Qs(i18n::T(titleKey)), theme::Qs(text),
                                QMessageBox::NoButton, near);
    box->setObjectName("historyFailure");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* ok = box->addButton(theme::Qs(i18n::T("about.ok")), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->open();
}

QString defaultExportPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("vantrel-history.csv"));
}

}  // namespace

HistorySection::HistorySection(history::HistoryView& historyView, const Clock& wallClock)
    : view(historyView), clock(wallClock), now(wallClock.Now()) {
    setObjectName("historySection");

    QLabel* title = theme::MakeLabel(i18n::T("history.title"), theme::kBodyPx, true);
    title->setObjectName("historyTitle");

    chart = new WeekChart([this](int index) { select(index); });
    chart->setObjectName("weekChart");

    error = theme::MakeLabel(i18n::T("history.read_failed"), theme::kSmallPx, false, true);
    error->setObjectName("historyError");
    error->hide();

    summary = theme::MakeLabel("", theme::kSmallPx, false, true);
    summary->setObjectName("daySummary");

    timeline = new DayTimeline;
    timeline->setObjectName("dayTimeline");

    auto* exportButton = new QPushButton(theme::Qs(i18n::T("history.export")));
    exportButton->setObjectName("exportCsv");
    connect(exportButton, &QPushButton::clicked, this, [this] { askExport(); });
    auto* clearButton = new QPushButton(theme::Qs(i18n::T("history.clear")));
    clearButton->setObjectName("clearHistory");
    connect(clearButton, &QPushButton::clicked, this, [this] { askClear(); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(exportButton, 1);
    buttons->addWidget(clearButton, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(title);
    column->addWidget(chart);
    column->addWidget(error);
    column->addWidget(summary);
    column->addWidget(timeline);
    column->addLayout(buttons);

    recompute();
}

void HistorySection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The stored week may have grown while the tab was out of sight (a segment closed at
    // midnight, a clear elsewhere): read it again each time it comes into view.
    read();
}

void HistorySection::Update(Instant at, const timer::Snapshot& snapshot) {
    now = at;
    live = snapshot.Segments;
    // Out of sight (another tab) nothing is laid out: the read when it shows again does it.
    if (!isVisible()) return;
    if (history::DateOf(now, clock) != askedFor) read();
    recompute();
}

void HistorySection::read() {
    askedFor = history::DateOf(now, clock);
    const int asked = ++generation;
    QPointer<HistorySection> self(this);
    view.ReadHistory(history::DayStart(addDays(askedFor, 1 - kWeek), clock),
                     history::DayStart(addDays(askedFor, 1), clock),
                     [self, asked](history::HistoryView::Rows rows) {
                         if (self) self->onRead(asked, std::move(rows));
                     });
}

void HistorySection::onRead(int asked, history::HistoryView::Rows rows) {
    if (asked != generation) return;  // a newer read is on its way
    readOutcome.Report(rows.error);
    failed = !rows.ok();
    if (!failed) stored = std::move(rows.value);
    chart->setVisible(!failed);
    error->setVisible(failed);
    // The chart is gone, and with it any way back to another day.
    if (failed) followToday = true;
    recompute();
}

void HistorySection::select(int index) {
    if (index < 0 || index >= static_cast<int>(days.size())) return;
    selected = days[static_cast<std::size_t>(index)].Date;
    followToday = index + 1 == static_cast<int>(days.size());
    recompute();
}

void HistorySection::recompute() {
    const history::Date today = history::DateOf(now, clock);
    days = history::SplitDays(history::WithLive(stored, live, now), today, kWeek, clock);
    int index = kWeek - 1;
    if (!followToday) {
        for (int i = 0; i < kWeek; ++i) {
            if (days[static_cast<std::size_t>(i)].Date == selected) index = i;
        }
    }
    const history::Day& day = days[static_cast<std::size_t>(index)];
    selected = day.Date;
    followToday = index == kWeek - 1;

    chart->Set(days, index);
    timeline->Set(day, clock);
    const QString text = theme::Qs(i18n::Tf("history.day_summary", DayName(day.Date, today),
                                            HoursMinutes(day.Focus), HoursMinutes(day.Break)));
    if (summary->text() != text) summary->setText(text);
}

void HistorySection::askExport() {
    auto* dialog = new QFileDialog(this, theme::Qs(i18n::T("history.export.title")), defaultExportPath(),
                                   theme::Qs(i18n::T("history.export.filter")));
    dialog->setObjectName("exportDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { exportTo(path); });
    // Window-modal and without a loop of its own: the panel keeps ticking behind it.
    dialog->open();
}

void HistorySection::exportTo(const QString& path) {
    // Today's closed segments may not be stored yet; the live list has them. Taken now, so the
    // file holds what the user saw when asking, even if the panel is rebuilt meanwhile.
    QPointer<HistorySection> self(this);
    view.ReadAllHistory([self, path, today = live, clock = &clock](history::HistoryView::Rows rows) {
        Error failure = std::move(rows.error);
        if (!failure)
            failure = writeFile(
                path, history::ToCsv(history::WithLive(std::move(rows.value), today, clock->Now())));
        if (!failure) return;
        log::Write("export the history to " + path.toStdString() + " failed: " + failure.Message());
        showFailure(self, "history.export.failed.title",
                    i18n::Tf("history.export.failed", failure.Message()));
    });
}

void HistorySection::askClear() {
    auto* box = new QMessageBox(QMessageBox::Warning, theme::Qs(i18n::T("history.clear.title")),
                                theme::Qs(i18n::T("history.clear.text")), QMessageBox::NoButton, this);
    box->setObjectName("clearConfirm");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* confirm =
        box->addButton(theme::Qs(i18n::T("history.clear.confirm")), QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(theme::Qs(i18n::T("history.clear.cancel")), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    connect(box, &QMessageBox::buttonClicked, this, [this, confirm](QAbstractButton* clicked) {
        if (clicked == confirm) clear();
    });
    box->open();
}

void HistorySection::clear() {
    QPointer<HistorySection> self(this);
    view.ClearHistory([self](Error failure) {
        if (failure) {
            log::Write("clear the history failed: " + failure.Message());
            showFailure(self, "history.clear.failed.title",
                        i18n::Tf("history.clear.failed", failure.Message()));
        }
        // Whatever is left, even after a failure, is what the chart shows next.
        if (self) self->read();
    });
}

}  // namespace vantrel::timetable
