// The history under the Time table, as the user meets it in the settings window: the week's
// bars, the timeline of the picked day, the texts of a failed read, and export and clear.
// A fake history answers from a fixed list when the test says so, and the clock stands still
// in UTC+8 on Monday 2026-03-02.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/history/csv.h"
#include "core/history/days.h"
#include "core/history/history_view.h"
#include "core/i18n/locale.h"
#include "core/i18n/translate.h"
#include "core/icon/tray_colors.h"
#include "core/log/log.h"
#include "desktop_theme.h"
#include "settings_window_fixture.h"
#include "ui/settings/settings_window.h"
#include "ui/timetable/day_timeline.h"
#include "ui/timetable/history_texts.h"
#include "ui/timetable/week_chart.h"

namespace vantrel::settings {
namespace {

using history::Segment;
using timetable::DayTimeline;
using timetable::WeekChart;
using timetable::WeekdayShort;

// The fixed zone of the test, whatever TZ the process runs in.
class BeijingClock final : public Clock {
public:
    Instant now;
    Instant Now() const override { return now; }
    Duration Monotonic() const override { return Duration(now.UtcNanos()); }
    Instant At(std::int64_t utcNs) const override { return Instant::FromUtc(utcNs, kBeijing); }
};

// Answers only when the test calls Answer, as the real one answers on a later turn of the loop.
class FakeHistory final : public history::HistoryView {
public:
    std::vector<Segment> rows;
    Error readError;  // of every read while set
    Error clearError;
    std::vector<std::string> calls;

    void ReadHistory(Instant from, Instant to, std::function<void(Rows)> done) override {
        calls.push_back("ReadHistory " + from.DateText() + ".." + to.DateText());
        pending.push_back([this, from, to, done = std::move(done)] {
            Rows answer;
            answer.error = Error(readError.Message(), readError.Code());
            for (const Segment& s : rows) {
                if (s.Start.Before(to) && s.End.After(from)) answer.value.push_back(s);
            }
            done(std::move(answer));
        });
    }
    void ReadAllHistory(std::function<void(Rows)> done) override {
        calls.push_back("ReadAllHistory");
        pending.push_back([this, done = std::move(done)] {
            done(Rows{rows, Error(readError.Message(), readError.Code())});
        });
    }
    void ClearHistory(std::function<void(Error)> done) override {
        calls.push_back("ClearHistory");
        pending.push_back([this, done = std::move(done)] {
            if (!clearError) rows.clear();
            done(Error(clearError.Message(), clearError.Code()));
        });
    }

    // Delivers every answer asked for so far.
    void Answer() {
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers)
            answer();
    }

private:
    std::vector<std::function<void()>> pending;
};

// The local time h:m on the day `back` days before 2026-03-02.
Instant DayAt(int back, int h, int m) {
    return At(h, m, 0) - std::chrono::hours(24 * back);
}

QColor arc(timer::Mode mode) {
    const Rgba c = icon::trayColors(mode).Arc;
    return {c.R, c.G, c.B};
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

// The pixels of one bar, counted up the middle of its column.
struct BarPixels {
    int focus = 0;
    int rest = 0;
};

class HistoryChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        clock.now = At(9, 40, 0);
        session.clock = &clock;
        session.snap.FocusTarget = 30min;
        session.snap.SegmentSince = clock.now;
    }
    void TearDown() override {
        window.reset();
        i18n::SetLocale(i18n::Locale::EnUS);
    }

    // The Time table as the user reaches it, with the history read and answered.
    void Open(bool withHistory = true) {
        Options opts;
        opts.Session = &session;
        opts.Clock = &clock;
        opts.History = withHistory ? &history : nullptr;
        opts.Quitting = [] { return false; };
        window = std::make_unique<SettingsWindow>(std::move(opts));
        window->Show();
        window->findChild<QTabBar*>()->setCurrentIndex(2);
        QCoreApplication::processEvents();
        history.Answer();
    }
    void Tick(Duration step) {
        clock.now = clock.now + step;
        window->SyncSchedule(clock.now, session.snap);
    }

    WeekChart* Chart() { return window->findChild<WeekChart*>("weekChart"); }
    DayTimeline* Timeline() { return window->findChild<DayTimeline*>("dayTimeline"); }
    std::string Summary() { return window->findChild<QLabel*>("daySummary")->text().toStdString(); }

    BarPixels Bar(int day) {
        const QImage shot = Chart()->grab().toImage();
        const int x = Chart()->Column(day).center().x();
        BarPixels out;
        for (int y = 0; y < shot.height(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            out.focus += near(c, arc(timer::ModeFocus));
            out.rest += near(c, arc(timer::ModeBreak));
        }
        return out;
    }
    void Click(int day) {
        const QPointF at = Chart()->Column(day).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, Chart()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Chart(), &press);
    }
    // The colour of the timeline's strip, at mid-height, where the wall clock shows h:m.
    QColor StripAt(int h, int m) {
        const QRect strip = Timeline()->Strip();
        const QImage shot = Timeline()->grab().toImage();
        const int x = strip.left() + static_cast<int>((h * 60 + m) * strip.width() / (24 * 60));
        return shot.pixelColor(x, strip.center().y());
    }

    FakeSession session;
    BeijingClock clock;
    FakeHistory history;
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(HistoryChartTest, BarsStackFocusUnderBreakAsTallAsTheirTotalsAndTodayGrowsWhileShown) {
    history.rows = {
        {timer::ModeFocus, DayAt(2, 10, 0), DayAt(2, 14, 0)},
        {timer::ModeBreak, DayAt(2, 14, 0), DayAt(2, 15, 0)},  // the week's longest day: 5 h
        {timer::ModeFocus, DayAt(1, 9, 0), DayAt(1, 11, 0)},
        {timer::ModeFocus, At(8, 0, 0), At(9, 0, 0)},  // today's, also in the live list
    };
    session.snap.Segments = {{timer::ModeFocus, At(8, 0, 0), At(9, 0, 0)},
                             {timer::ModeBreak, At(9, 0, 0), {}}};
    Open();
    ASSERT_EQ(Chart()->Scale(), 5h);

    const BarPixels longest = Bar(4);
    const int full = longest.focus + longest.rest;  // 5 h: the whole height the bars may take
    ASSERT_GT(full, 60);
    EXPECT_NEAR(longest.focus, full * 4 / 5.0, 1);
    EXPECT_NEAR(Bar(5).focus, full * 2 / 5.0, 1);
    EXPECT_EQ(Bar(5).rest, 0);
    EXPECT_EQ(Bar(3).focus + Bar(3).rest, 0);
    // Today: the stored hour of Focus counted once, then the running Break up to now.
    const BarPixels today = Bar(6);
    EXPECT_NEAR(today.focus, full / 5.0, 1);
    EXPECT_NEAR(today.rest, full * (40 / 60.0) / 5, 1.5);
    EXPECT_EQ(Summary(), "Today · Focus 1:00 · Break 0:40");

    Tick(1h);
    EXPECT_NEAR(Bar(6).rest, full * (100 / 60.0) / 5, 1.5);
    EXPECT_EQ(Summary(), "Today · Focus 1:00 · Break 1:40");
    EXPECT_EQ(history.calls.size(), 1u) << "a tick reads nothing";
}

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(HistoryChartTest, ATickRepaintsOnlyWhenSomethingShownMoved) {
    session.snap.Segments = {{timer::ModeFocus, At(9, 0, 0), {}}};
    Open();
    auto* section = window->findChild<QWidget*>("historySection");
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (area->isAncestorOf(section)) area->ensureWidgetVisible(section, 0, 0);
    }
    QCoreApplication::processEvents();
    PaintCounter chart(Chart()), timeline(Timeline());

    Tick(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.paints, 0);
    EXPECT_EQ(timeline.paints, 0);

    Tick(10min);
    QCoreApplication::processEvents();
    EXPECT_GT(chart.paints, 0);
    EXPECT_GT(timeline.paints, 0);
}

TEST_F(HistoryChartTest, ClickedDayIsMarkedAndItsSegmentsShowOnTheTimelineAtTheirHours) {
    history.rows = {
        {timer::ModeFocus, DayAt(2, 10, 0), DayAt(2, 14, 0)},
        {timer::ModeBreak, DayAt(2, 14, 0), DayAt(2, 15, 0), true},
        {timer::ModeFocus, DayAt(2, 18, 0), DayAt(2, 19, 0)},
    };
    session.snap.Segments = {{timer::ModeFocus, At(6, 0, 0), {}}};
    Open();
    const QColor face = Chart()->grab().toImage().pixelColor(Chart()->Column(4).left() + 4, 4);
    EXPECT_EQ(Summary(), "Today · Focus 3:40 · Break 0:00");
    // Today at first: the running Focus from 6:00 up to now, and the now mark.
    EXPECT_TRUE(near(StripAt(7, 0), arc(timer::ModeFocus)));
    EXPECT_FALSE(near(StripAt(5, 30), arc(timer::ModeFocus)));
    EXPECT_FALSE(near(StripAt(11, 0), arc(timer::ModeFocus)));

    Click(4);
    EXPECT_EQ(Summary(), "Sat 2/28 · Focus 5:00 · Break 1:00");
    const QImage chart = Chart()->grab().toImage();
    EXPECT_NE(chart.pixelColor(Chart()->Column(4).left() + 4, 4), face) << "the picked column is not marked";
    EXPECT_EQ(chart.pixelColor(Chart()->Column(6).left() + 4, 4), face) << "today's column is still marked";

    const struct {
        int h, m;
        const char* shows;
    } cases[] = {
        {9, 50, "nothing"},  {10, 10, "Focus"}, {13, 50, "Focus"},   {14, 30, "automatic Break"},
        {15, 10, "nothing"}, {18, 30, "Focus"}, {19, 10, "nothing"}, {7, 0, "nothing"},
    };
    const QColor track = StripAt(2, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + " " + c.shows);
        const QColor at = StripAt(c.h, c.m);
        const std::string shows = c.shows;
        if (shows == "nothing") {
            EXPECT_EQ(at, track);
        } else if (shows == "Focus") {
            EXPECT_TRUE(near(at, arc(timer::ModeFocus)));
        } else if (shows == "automatic Break") {
            // Paler than a Break the user began, or hatched: not the plain Break colour at every pixel.
            EXPECT_TRUE(at.green() > at.red() && at != track);
        }
    }
    const QRect strip = Timeline()->Strip();
    const QImage line = Timeline()->grab().toImage();
    int plain = 0;
    for (int x = strip.left() + strip.width() * 14 / 24 + 2; x < strip.left() + strip.width() * 15 / 24 - 2;
         ++x)
        plain += near(line.pixelColor(x, strip.center().y()), arc(timer::ModeBreak));
    EXPECT_LT(plain, strip.width() / 24 - 4) << "an automatic Break looks like one the user began";

    // The picked day stays picked while today moves on.
    Tick(1s);
    EXPECT_EQ(Summary(), "Sat 2/28 · Focus 5:00 · Break 1:00");
}

TEST_F(HistoryChartTest, SegmentAcrossMidnightShowsOnBothDays) {
    history.rows = {{timer::ModeFocus, DayAt(1, 23, 0), At(1, 0, 0)}};
    Open();
    EXPECT_NEAR(Bar(5).focus, Bar(6).focus, 1);
    EXPECT_GT(Bar(6).focus, 0);
    EXPECT_EQ(Summary(), "Today · Focus 1:00 · Break 0:00");
    EXPECT_TRUE(near(StripAt(0, 30), arc(timer::ModeFocus)));
    EXPECT_FALSE(near(StripAt(1, 30), arc(timer::ModeFocus)));

    Click(5);
    EXPECT_EQ(Summary(), "Sun 3/1 · Focus 1:00 · Break 0:00");
    EXPECT_TRUE(near(StripAt(23, 30), arc(timer::ModeFocus)));
    EXPECT_FALSE(near(StripAt(22, 30), arc(timer::ModeFocus)));
}

TEST_F(HistoryChartTest, ReadsTheWeekWhenShownAgainWhenTheDateTurnsAndDropsAnswersForAGoneWindow) {
    Open();
    EXPECT_EQ(history.calls, std::vector<std::string>{"ReadHistory 2026-02-24..2026-03-03"});

    clock.now = At(23, 59, 59);
    window->SyncSchedule(clock.now, session.snap);
    EXPECT_EQ(history.calls.size(), 1u);
    Tick(1s);
    EXPECT_EQ(history.calls.back(), "ReadHistory 2026-02-25..2026-03-04");
    EXPECT_EQ(history.calls.size(), 2u) << "one read for the new date, not one per tick";
    Tick(1s);
    EXPECT_EQ(history.calls.size(), 2u);
    history.Answer();
    EXPECT_EQ(Summary(), "Today · Focus 0:00 · Break 0:00");

    // The window goes while a read is on its way.
    window->findChild<QTabBar*>()->setCurrentIndex(0);
    window->findChild<QTabBar*>()->setCurrentIndex(2);
    ASSERT_EQ(history.calls.size(), 3u);
    window.reset();
    history.Answer();
}

TEST_F(HistoryChartTest, FailedReadIsToldInPlaceOfTheChartUntilAReadWorks) {
    history.rows = {{timer::ModeFocus, DayAt(1, 9, 0), DayAt(1, 11, 0)}};
    history.readError = Error("disk I/O error");
    std::vector<std::string> logged;
    log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    Open();
    auto* error = window->findChild<QLabel*>("historyError");
    EXPECT_TRUE(error->isVisibleTo(window.get()));
    EXPECT_EQ(error->text().toStdString(), "History could not be read.");
    EXPECT_FALSE(Chart()->isVisibleTo(window.get()));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("disk I/O error"), std::string::npos) << logged[0];
    // Today still shows from the live list.
    EXPECT_TRUE(Timeline()->isVisibleTo(window.get()));

    history.readError = Error();
    window->findChild<QTabBar*>()->setCurrentIndex(0);
    window->findChild<QTabBar*>()->setCurrentIndex(2);
    history.Answer();
    log::SetSink({});
    EXPECT_FALSE(error->isVisibleTo(window.get()));
    EXPECT_TRUE(Chart()->isVisibleTo(window.get()));
    EXPECT_NEAR(Bar(5).focus, Bar(5).focus + Bar(5).rest, 0);
    EXPECT_GT(Bar(5).focus, 0);
}

TEST_F(HistoryChartTest, WithoutAHistoryTheTabShowsTodayOnly) {
    Open(false);
    EXPECT_EQ(window->findChild<QWidget*>("historySection"), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>("weekChart"), nullptr);
    EXPECT_NE(window->findChild<QLabel*>("focusTotal"), nullptr);
}

TEST_F(HistoryChartTest, TextsFitTheirPlacesInBothLanguages) {
    // The longest texts a week can give: a day of more than ten hours, picked.
    history.rows = {{timer::ModeFocus, DayAt(2, 8, 0), DayAt(2, 19, 10)},
                    {timer::ModeBreak, DayAt(2, 19, 10), DayAt(2, 23, 50)}};
    for (const i18n::Locale locale : {i18n::Locale::EnUS, i18n::Locale::ZhCN}) {
        SCOPED_TRACE(std::string(i18n::LocaleName(locale)));
        i18n::SetLocale(locale);
        Open();
        Click(4);
        for (const char* name : {"daySummary", "historyTitle"}) {
            auto* label = window->findChild<QLabel*>(name);
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
        for (const char* name : {"exportCsv", "clearHistory"}) {
            auto* button = window->findChild<QPushButton*>(name);
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
        // The weekday under each bar, bold as when it is picked.
        QFont bold = Chart()->font();
        bold.setPixelSize(11);
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const history::Date today = history::DateOf(clock.now, clock);
        for (int i = 0; i < 7; ++i) {
            const history::Date date{std::chrono::sys_days{today} - std::chrono::days{6 - i}};
            const std::string text = i == 6 ? i18n::T("settings.timetable.today") : WeekdayShort(date);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), Chart()->Column(i).width() - 4)
                << text;
        }
        window.reset();
    }
}

// Export writes what the stored history and today's closed segments make; a failure is told.
TEST_F(HistoryChartTest, ExportWritesTheHistoryWithTodayToTheChosenFile) {
    history.rows = {{timer::ModeFocus, DayAt(3, 9, 0), DayAt(3, 10, 0)}};
    session.snap.Segments = {{timer::ModeBreak, At(8, 0, 0), At(8, 10, 0)},
                             {timer::ModeFocus, At(8, 10, 0), {}}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing read" : "working read");
        history.readError = failing ? Error("database is locked") : Error();
        const QString path = dir.filePath(failing ? "failed" : "week");
        Open();
        window->findChild<QPushButton*>("exportCsv")->click();
        auto* dialog = window->findChild<QFileDialog*>("exportDialog");
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // as its Save button does
        ASSERT_EQ(history.calls.back(), "ReadAllHistory");
        history.Answer();
        QFile written(path + ".csv");
        if (failing) {
            EXPECT_FALSE(written.exists());
            auto* box = window->findChild<QMessageBox*>("historyFailure");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->text().toStdString(), "The history could not be exported: database is locked");
            box->close();
        } else {
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const std::vector<Segment> expected = {history.rows[0],
                                                   {timer::ModeBreak, At(8, 0, 0), At(8, 10, 0)}};
            EXPECT_EQ(written.readAll().toStdString(), history::ToCsv(expected));
        }
        window.reset();
    }
}

TEST_F(HistoryChartTest, ClearAsksFirstThenClearsAndReadsAgain) {
    history.rows = {{timer::ModeFocus, DayAt(1, 9, 0), DayAt(1, 11, 0)}};
    Open();
    auto confirm = [&](bool yes) {
        window->findChild<QPushButton*>("clearHistory")->click();
        auto* box = window->findChild<QMessageBox*>("clearConfirm");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), i18n::T("history.clear.text"));
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().toStdString() == (yes ? "Clear" : "Cancel")) button->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    confirm(false);
    EXPECT_EQ(history.calls.size(), 1u);

    history.clearError = Error("read-only file system");
    confirm(true);
    EXPECT_EQ(history.calls.back(), "ClearHistory");
    history.Answer();
    auto* box = window->findChild<QMessageBox*>("historyFailure");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "The history could not be cleared: read-only file system");
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(history.calls.back(), "ReadHistory 2026-02-24..2026-03-03");
    history.Answer();
    EXPECT_GT(Bar(5).focus, 0) << "a failed clear still shows what is kept";

    history.clearError = Error();
    confirm(true);
    history.Answer();
    EXPECT_EQ(window->findChild<QMessageBox*>("historyFailure"), nullptr);
    EXPECT_EQ(history.calls.back(), "ReadHistory 2026-02-24..2026-03-03");
    history.Answer();
    EXPECT_EQ(Bar(5).focus, 0);
}

}  // namespace
}  // namespace vantrel::settings
