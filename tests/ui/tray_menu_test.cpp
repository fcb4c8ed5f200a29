// The tray menu as the user sees it, driven through a fake session: rows and their order
// in both languages, the marks the configuration sets, what each click calls, and the
// icons' drawing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/i18n/locale.h"
#include "core/i18n/translate.h"
#include "core/session/views/tray_session.h"
#include "core/time/clock.h"
#include "ui/tray/icon_painters.h"
#include "ui/tray/menu_icons.h"
#include "ui/tray/svg_path_data.h"
#include "ui/tray/tray_menu.h"

namespace vantrel::tray {
namespace {

using namespace std::chrono_literals;

std::string seconds(Duration d) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + "s";
}

// Records every call as text; changes nothing unless a test says how.
class FakeSession final : public session::TraySession {
public:
    config::Config cfg;
    bool autoStart = true;
    std::vector<std::string> calls;
    std::function<void()> onLanguage;  // what the application does after a language change

    timer::Snapshot snap;
    std::function<void()> onCount;  // what the application does after the Break is counted

    config::Config Config() const override { return cfg; }
    timer::Snapshot Snapshot() const override { return snap; }
    bool AutoStartChecked() override { return autoStart; }
    void SetLanguage(const std::string& language) override {
        calls.push_back("SetLanguage " + language);
        cfg.Language = language;
        if (onLanguage) onLanguage();
    }
    void SetFocusTarget(Duration d) override { calls.push_back("SetFocusTarget " + seconds(d)); }
    void SetRepeatNotify(Duration d) override { calls.push_back("SetRepeatNotify " + seconds(d)); }
    void SetBreakReminderStyle(config::ReminderStyle style) override {
        calls.push_back("SetBreakReminderStyle " + std::string(config::ReminderStyleText(style)));
    }
    void SetBreakSound(bool on) override {
        calls.push_back(std::string("SetBreakSound ") + (on ? "on" : "off"));
    }
    timer::Mode ToggleManual() override {
        calls.push_back("ToggleManual");
        return timer::ModeBreak;
    }
    void PauseReminders(reminder::PauseLength length) override {
        calls.push_back("PauseReminders " + std::to_string(static_cast<int>(length)));
    }
    void ResumeReminders() override { calls.push_back("ResumeReminders"); }
    void CountLastBreakAsFocus() override {
        calls.push_back("CountLastBreakAsFocus");
        if (onCount) onCount();
    }
    reminder::ReminderPause Pause() const override { return pause; }
    reminder::BusyReason HeldReason() const override { return held; }

    reminder::ReminderPause pause;
    reminder::BusyReason held = reminder::BusyReason::None;
};

// One line per row: "----" for a separator, marks as [x]/[ ] (check) and (•)/( ) (radio),
// "+icon" for a row with an icon, ">" for a submenu, "(disabled)" for a greyed row.
class ManualClock final : public Clock {
public:
    Instant now = Instant::FromUtc(1'772'409'600'000'000'000LL, 8 * 3600);
    Instant Now() const override { return now; }
    Duration Monotonic() const override { return Duration(now.UtcNanos()); }
};

std::vector<std::string> Rows(const QMenu* menu) {
    std::vector<std::string> rows;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            rows.emplace_back("----");
            continue;
        }
        std::string row;
        if (a->isCheckable()) {
            const bool radio = a->actionGroup() != nullptr;
            row += radio ? (a->isChecked() ? "(•) " : "( ) ") : (a->isChecked() ? "[x] " : "[ ] ");
        }
        row += a->text().toStdString();
        if (!a->icon().isNull()) row += " +icon";
        if (a->menu()) row += " >";
        if (!a->isEnabled()) row += " (disabled)";
        rows.push_back(row);
    }
    return rows;
}

QMenu* Submenu(const QMenu* menu, int row) {
    return menu->actions().at(row)->menu();
}

// The labels of the checked rows, joined by "|"; empty when none is checked.
std::string Checked(const QMenu* menu) {
    std::string out;
    for (QAction* a : menu->actions()) {
        if (!a->isChecked()) continue;
        if (!out.empty()) out += "|";
        out += a->text().toStdString();
    }
    return out;
}

constexpr int kLanguageRow = 5, kTargetRow = 8, kRepeatRow = 9, kReminderRow = 10;

class TrayMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        debugSwitch = qgetenv("VANTREL_DEBUG");
        qunsetenv("VANTREL_DEBUG");  // the debug build's 2-minute target would shift the rows
    }
    void TearDown() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        if (!debugSwitch.isNull()) qputenv("VANTREL_DEBUG", debugSwitch);
    }

    void Record(std::function<void()>& slot, const char* name) {
        slot = [this, name] { session.calls.emplace_back(name); };
    }

    Options AllCallbacks() {
        Options o;
        o.Session = &session;
        o.Clock = &clock;
        o.SetAutoStart = [this](bool on) {
            session.calls.push_back(std::string("SetAutoStart ") + (on ? "on" : "off"));
        };
        Record(o.ShowSettings, "ShowSettings");
        Record(o.ShowAbout, "ShowAbout");
        Record(o.ShowHelp, "ShowHelp");
        Record(o.CheckUpdates, "CheckUpdates");
        Record(o.Quit, "Quit");
        return o;
    }

    FakeSession session;
    ManualClock clock;
    QByteArray debugSwitch;
};

TEST_F(TrayMenuTest, ListsFifteenRowsAndTheSubmenusInEnglish) {
    Menu menu(AllCallbacks());
    menu.Build();
    const QMenu* m = menu.Widget();

    EXPECT_EQ(Rows(m), (std::vector<std::string>{
                           "About Vantrel +icon",
                           "Check for Updates… +icon",
                           "----",
                           "Start Break",
                           "Settings +icon",
                           "Language +icon >",
                           "[x] Open at Login",
                           "----",
                           "Focus target >",
                           "Repeat reminder >",
                           "Reminder type >",
                           "[x] Play break reminder sound",
                           "Pause Reminders >",
                           "----",
                           "Help +icon",
                           "Quit",
                       }));
    EXPECT_EQ(Rows(Submenu(m, kLanguageRow)),
              (std::vector<std::string>{"(•) Follow system", "( ) English", "( ) 中文"}));
    EXPECT_EQ(Rows(Submenu(m, kTargetRow)),
              (std::vector<std::string>{"( ) 10 min", "( ) 15 min", "( ) 20 min", "( ) 25 min",
                                        "(•) 30 min (default)", "( ) 40 min", "( ) 50 min", "( ) 60 min",
                                        "( ) 90 min"}));
    EXPECT_EQ(
        Rows(Submenu(m, kRepeatRow)),
        (std::vector<std::string>{"( ) Every 1 min", "( ) Every 2 min", "( ) Every 5 min",
                                  "(•) Every 10 min (default)", "( ) Every 15 min", "( ) Every 20 min"}));
    EXPECT_EQ(Rows(Submenu(m, kReminderRow)),
              (std::vector<std::string>{"(•) System notification", "( ) Full-screen prompt"}));
}

TEST_F(TrayMenuTest, RebuildAfterSwitchingToChineseRelabelsEveryRowAndKeepsTheMarks) {
    session.cfg.Language = "zh_CN";
    session.cfg.FocusTarget = 20min;
    session.cfg.RepeatNotify = 5min;
    session.cfg.BreakReminderStyle = config::ReminderStyle::Fullscreen;
    session.cfg.BreakSound = false;
    session.autoStart = false;
    Menu menu(AllCallbacks());
    menu.Build();

    i18n::SetLocale(i18n::Locale::ZhCN);
    menu.Build();
    const QMenu* m = menu.Widget();

    EXPECT_EQ(Rows(m), (std::vector<std::string>{
                           "关于 Vantrel +icon",
                           "检查更新… +icon",
                           "----",
                           "开始休息",
                           "设置 +icon",
                           "语言 +icon >",
                           "[ ] 开机自启动",
                           "----",
                           "专注目标 >",
                           "重复提醒 >",
                           "提醒方式 >",
                           "[ ] 播放休息提醒音",
                           "暂停提醒 >",
                           "----",
                           "帮助 +icon",
                           "退出",
                       }));
    EXPECT_EQ(Rows(Submenu(m, kLanguageRow)),
              (std::vector<std::string>{"( ) 跟随系统", "( ) English", "(•) 中文"}));
    EXPECT_EQ(Rows(Submenu(m, kTargetRow)),
              (std::vector<std::string>{"( ) 10 分钟", "( ) 15 分钟", "(•) 20 分钟", "( ) 25 分钟",
                                        "( ) 30 分钟（默认）", "( ) 40 分钟", "( ) 50 分钟", "( ) 60 分钟",
                                        "( ) 90 分钟"}));
    EXPECT_EQ(Checked(Submenu(m, kRepeatRow)), "每 5 分钟");
    EXPECT_EQ(Rows(Submenu(m, kReminderRow)), (std::vector<std::string>{"( ) 系统通知", "(•) 全屏提示"}));
}

struct MarkCase {
    const char* name;
    std::function<void(config::Config&)> set;
    int row;
    std::string checked;  // empty: no row checked
    bool synced;          // Sync sets it too (the language marks change only by a rebuild)
};

TEST_F(TrayMenuTest, RadioMarksFollowTheConfiguredValue) {
    const std::vector<MarkCase> cases{
        {"language empty follows the system", [](auto& c) { c.Language = ""; }, kLanguageRow, "Follow system",
         false},
        {"language en-US is none of the three", [](auto& c) { c.Language = "en-US"; }, kLanguageRow, "",
         false},
        {"language zh_CN", [](auto& c) { c.Language = "zh_CN"; }, kLanguageRow, "中文", false},
        {"target 30 min 20 s is 30 whole minutes", [](auto& c) { c.FocusTarget = 30min + 20s; }, kTargetRow,
         "30 min (default)", true},
        {"target 35 min has no row", [](auto& c) { c.FocusTarget = 35min; }, kTargetRow, "", true},
        {"target 90 min 59 s drops the seconds", [](auto& c) { c.FocusTarget = 90min + 59s; }, kTargetRow,
         "90 min", true},
        {"repeat 1 min 59 s", [](auto& c) { c.RepeatNotify = 1min + 59s; }, kRepeatRow, "Every 1 min", true},
        {"repeat 3 min has no row", [](auto& c) { c.RepeatNotify = 3min; }, kRepeatRow, "", true},
        // The style as config.toml holds it.
        {"style empty is a notification",
         [](auto& c) { c.BreakReminderStyle = config::ParseReminderStyle(""); }, kReminderRow,
         "System notification", true},
        {"style banner is a notification",
         [](auto& c) { c.BreakReminderStyle = config::ParseReminderStyle("banner"); }, kReminderRow,
         "System notification", true},
        {"style Fullscreen is not exactly fullscreen",
         [](auto& c) { c.BreakReminderStyle = config::ParseReminderStyle("Fullscreen"); }, kReminderRow,
         "System notification", true},
        {"style fullscreen", [](auto& c) { c.BreakReminderStyle = config::ParseReminderStyle("fullscreen"); },
         kReminderRow, "Full-screen prompt", true},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        session.cfg = config::Default();
        c.set(session.cfg);
        Menu built(AllCallbacks());
        built.Build();
        EXPECT_EQ(Checked(Submenu(built.Widget(), c.row)), c.checked) << "at Build";

        if (!c.synced) continue;
        // From a menu built on another value, Sync alone must bring the mark there.
        session.cfg = config::Default();
        session.cfg.FocusTarget = 10min;
        session.cfg.RepeatNotify = 20min;
        session.cfg.BreakReminderStyle = c.checked == "System notification"
                                             ? config::ReminderStyle::Fullscreen
                                             : config::ReminderStyle::Notification;
        Menu synced(AllCallbacks());
        synced.Build();
        session.cfg = config::Default();
        c.set(session.cfg);
        synced.Sync();
        EXPECT_EQ(Checked(Submenu(synced.Widget(), c.row)), c.checked) << "after Sync";
    }
}

TEST_F(TrayMenuTest, SyncSetsTheCheckItemsAndLeavesTheLanguageMarks) {
    Menu menu(AllCallbacks());
    menu.Build();
    session.autoStart = false;
    session.cfg.BreakSound = false;
    session.cfg.Language = "zh_CN";
    menu.Sync();
    EXPECT_FALSE(menu.AutoStartItem()->isChecked());
    EXPECT_FALSE(menu.BreakSoundItem()->isChecked());
    EXPECT_EQ(Checked(Submenu(menu.Widget(), kLanguageRow)), "Follow system");
}

struct ClickCase {
    const char* name;
    std::function<QAction*(Menu&)> item;
    std::string call;
};

QAction* Row(Menu& m, int row) {
    return m.Widget()->actions().at(row);
}

TEST_F(TrayMenuTest, EachRowCallsItsHandlerWithItsValue) {
    const std::vector<ClickCase> cases{
        {"About", [](Menu& m) { return Row(m, 0); }, "ShowAbout"},
        {"Start Break", [](Menu& m) { return m.ToggleItem(); }, "ToggleManual"},
        {"Settings", [](Menu& m) { return Row(m, 4); }, "ShowSettings"},
        {"Follow system", [](Menu& m) { return m.LanguageItems().at(0); }, "SetLanguage "},
        {"中文", [](Menu& m) { return m.LanguageItems().at(2); }, "SetLanguage zh_CN"},
        {"Open at Login passes its new state", [](Menu& m) { return m.AutoStartItem(); }, "SetAutoStart off"},
        {"25 min", [](Menu& m) { return m.TargetItems().at(3); }, "SetFocusTarget 1500s"},
        {"90 min", [](Menu& m) { return m.TargetItems().back(); }, "SetFocusTarget 5400s"},
        {"Every 1 min", [](Menu& m) { return m.RepeatItems().at(0); }, "SetRepeatNotify 60s"},
        {"Full-screen prompt", [](Menu& m) { return m.BreakReminderItems().at(1); },
         "SetBreakReminderStyle fullscreen"},
        {"sound passes its new state", [](Menu& m) { return m.BreakSoundItem(); }, "SetBreakSound off"},
        {"Pause 30 minutes", [](Menu& m) { return m.PauseMenu()->actions().at(0); }, "PauseReminders 0"},
        {"Pause until tomorrow", [](Menu& m) { return m.PauseMenu()->actions().at(3); }, "PauseReminders 3"},
        {"Help", [](Menu& m) { return Row(m, 14); }, "ShowHelp"},
        {"Quit", [](Menu& m) { return Row(m, 15); }, "Quit"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        session.calls.clear();
        Menu menu(AllCallbacks());
        menu.Build();
        c.item(menu)->trigger();
        EXPECT_EQ(session.calls, std::vector<std::string>{c.call});
    }
}

// With VANTREL_SHOTS naming a folder, the menu as it pops up, with its Pause submenu open
// beside it, is left there as <name>.png.
void Shoot(Menu& menu, const QString& name) {
    const char* dir = std::getenv("VANTREL_SHOTS");
    if (dir == nullptr) return;
    QMenu* m = menu.Widget();
    m->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    const QImage main = m->grab().toImage();
    QAction* pause = menu.PauseMenu()->menuAction();
    const QRect row = m->actionGeometry(pause);
    menu.PauseMenu()->popup(QPoint(main.width() - 4, row.top()));
    QCoreApplication::processEvents();
    const QImage sub = menu.PauseMenu()->grab().toImage();
    QImage shot(main.width() + sub.width(), std::max(main.height(), row.top() + sub.height()),
                QImage::Format_ARGB32);
    shot.fill(Qt::darkGray);
    QPainter p(&shot);
    p.drawImage(0, 0, main);
    p.drawImage(main.width(), row.top(), sub);
    p.end();
    shot.save(QString("%1/%2.png").arg(dir, name));
    menu.PauseMenu()->hide();
    m->hide();
}

TEST_F(TrayMenuTest, PauseSubmenuOffersFourLengthsAndResumeShowsOnlyWhilePaused) {
    for (auto [locale, rows, name] : {
             std::tuple{i18n::Locale::EnUS,
                        std::vector<std::string>{"30 minutes", "1 hour", "2 hours", "Until tomorrow"},
                        "tray-menu-en"},
             std::tuple{i18n::Locale::ZhCN,
                        std::vector<std::string>{"30 分钟", "1 小时", "2 小时", "直到明天"}, "tray-menu-zh"},
         }) {
        i18n::SetLocale(locale);
        Menu menu(AllCallbacks());
        session.held = reminder::BusyReason::FullScreen;
        session.pause = reminder::StartPause(reminder::PauseLength::Hour1, Instant::FromUtc(0, 0));
        menu.Build();
        EXPECT_EQ(Rows(menu.PauseMenu()), rows);
        Shoot(menu, name);
        session.held = reminder::BusyReason::None;
        session.pause = {};
    }
    i18n::SetLocale(i18n::Locale::EnUS);

    Menu menu(AllCallbacks());
    menu.Build();
    EXPECT_EQ(menu.ResumeItem(), nullptr);
    menu.SetReminderState(reminder::BusyReason::None, true);
    ASSERT_NE(menu.ResumeItem(), nullptr);
    const std::vector<std::string> rows = Rows(menu.Widget());
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 12, rows.begin() + 15),
              (std::vector<std::string>{"Pause Reminders >", "Resume Reminders", "----"}));
    menu.SetReminderState(reminder::BusyReason::None, true);  // no second row
    EXPECT_EQ(Rows(menu.Widget()).size(), rows.size());
    menu.ResumeItem()->trigger();
    EXPECT_EQ(session.calls, std::vector<std::string>{"ResumeReminders"});
    menu.SetReminderState(reminder::BusyReason::None, false);
    EXPECT_EQ(menu.ResumeItem(), nullptr);
    EXPECT_EQ(Rows(menu.Widget()).size(), rows.size() - 1);

    // A menu built while paused (a restart, a language change) shows the row at once.
    session.pause = reminder::StartPause(reminder::PauseLength::Hour1, Instant::FromUtc(0, 0));
    menu.Build();
    EXPECT_NE(menu.ResumeItem(), nullptr);
}

TEST_F(TrayMenuTest, AHeldReminderIsNamedInAGreyedFirstRowWithItsReason) {
    Menu menu(AllCallbacks());
    menu.Build();
    const std::size_t plain = Rows(menu.Widget()).size();
    struct Case {
        i18n::Locale locale;
        reminder::BusyReason held;
        const char* first;  // "" when no row is added
    } cases[] = {
        {i18n::Locale::EnUS, reminder::BusyReason::FullScreen, "Reminder held: full-screen app (disabled)"},
        {i18n::Locale::EnUS, reminder::BusyReason::Presentation, "Reminder held: presentation (disabled)"},
        {i18n::Locale::EnUS, reminder::BusyReason::DoNotDisturb, "Reminder held: do not disturb (disabled)"},
        {i18n::Locale::EnUS, reminder::BusyReason::None, ""},
        {i18n::Locale::ZhCN, reminder::BusyReason::FullScreen, "提醒已暂缓：全屏应用 (disabled)"},
        {i18n::Locale::ZhCN, reminder::BusyReason::DoNotDisturb, "提醒已暂缓：勿扰模式 (disabled)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        i18n::SetLocale(c.locale);
        menu.SetReminderState(c.held, false);
        const std::vector<std::string> rows = Rows(menu.Widget());
        if (*c.first == '\0') {
            EXPECT_EQ(rows.size(), plain);
            EXPECT_EQ(menu.HeldItem(), nullptr);
            continue;
        }
        ASSERT_EQ(rows.size(), plain + 2);
        EXPECT_EQ(rows[0], c.first);
        EXPECT_EQ(rows[1], "----");
        EXPECT_NE(rows[2].find("Vantrel"), std::string::npos) << "the menu goes on as before";
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

TEST_F(TrayMenuTest, OpenAtLoginRefusedBySystemEndsUnchecked) {
    session.autoStart = false;
    Menu* menu = nullptr;
    Options o = AllCallbacks();
    // As the application does: the session reports the change whatever came of it, and
    // the change handler syncs the menu; the system refused, so nothing is registered.
    o.SetAutoStart = [&](bool on) {
        session.calls.push_back(std::string("SetAutoStart ") + (on ? "on" : "off"));
        menu->Sync();
    };
    Menu built(o);
    menu = &built;
    built.Build();

    built.AutoStartItem()->trigger();

    EXPECT_EQ(session.calls, std::vector<std::string>{"SetAutoStart on"});
    EXPECT_FALSE(built.AutoStartItem()->isChecked());
}

TEST_F(TrayMenuTest, ToggleRowTakesTheLabelItIsGivenUntilTheNextBuild) {
    Menu menu(AllCallbacks());
    menu.SetToggleLabel(i18n::T("menu.end_rest"));  // nothing built yet: nothing to relabel
    menu.Build();
    EXPECT_EQ(menu.ToggleItem()->text().toStdString(), "Start Break");

    menu.SetToggleLabel(i18n::T("menu.end_rest"));
    menu.Sync();
    EXPECT_EQ(menu.ToggleItem()->text().toStdString(), "Start Focus");

    menu.Build();
    EXPECT_EQ(menu.ToggleItem()->text().toStdString(), "Start Break");
}

TEST_F(TrayMenuTest, UpdateRowIsGreyedWithoutAnUpdateChecker) {
    Options o = AllCallbacks();
    o.CheckUpdates = nullptr;
    Menu menu(o);
    menu.Build();
    EXPECT_EQ(Rows(menu.Widget()).at(1), "Check for Updates… +icon (disabled)");
}

TEST_F(TrayMenuTest, UpdateCheckStartsOnlyAfterTheEventLoopTurns) {
    Menu menu(AllCallbacks());
    menu.Build();

    Row(menu, 1)->trigger();
    EXPECT_TRUE(session.calls.empty()) << "ran inside the click";

    QCoreApplication::processEvents();
    EXPECT_EQ(session.calls, std::vector<std::string>{"CheckUpdates"});
}

TEST_F(TrayMenuTest, LanguageClickThatRebuildsKeepsTheClickedMenuUntilTheLoopTurns) {
    QSystemTrayIcon tray;
    Options o = AllCallbacks();
    o.Tray = &tray;
    Menu menu(o);
    // The session's language setter leads, synchronously, to the application's rebuild.
    session.onLanguage = [&] {
        i18n::SetLocale(i18n::Locale::ZhCN);
        menu.Build();
    };
    menu.Build();
    EXPECT_EQ(tray.contextMenu(), menu.Widget());
    QPointer<QMenu> clicked = menu.Widget();

    menu.LanguageItems().at(2)->trigger();

    ASSERT_FALSE(clicked.isNull()) << "the menu being clicked was deleted under the click";
    EXPECT_NE(menu.Widget(), clicked.data());
    EXPECT_EQ(tray.contextMenu(), menu.Widget());
    EXPECT_EQ(Rows(menu.Widget()).at(0), "关于 Vantrel +icon");
    EXPECT_EQ(Checked(Submenu(menu.Widget(), kLanguageRow)), "中文");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull()) << "the replaced menu was never deleted";
}

// The colour of every inked pixel of an image, or an empty list when none is inked.
std::vector<QRgb> InkColours(const QImage& image) {
    std::vector<QRgb> out;
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (qAlpha(plain.pixel(x, y)) > 0) out.push_back(plain.pixel(x, y));
    return out;
}

TEST_F(TrayMenuTest, IconsAreDrawnInTheMenuTextColourAndGreyWhenDisabled) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, QColor(200, 30, 30));
        palette.setColor(QPalette::Inactive, role, QColor(200, 30, 30));
        palette.setColor(QPalette::Disabled, role, QColor(30, 160, 30));
    }
    QApplication::setPalette(palette);
    Options o = AllCallbacks();
    o.CheckUpdates = nullptr;
    Menu menu(o);
    menu.Build();
    QApplication::setPalette(saved);

    struct Want {
        int row;
        QIcon::Mode mode;
        QColor colour;
    };
    for (const Want& w :
         {Want{0, QIcon::Normal, QColor(200, 30, 30)}, Want{1, QIcon::Disabled, QColor(30, 160, 30)}}) {
        SCOPED_TRACE(w.row);
        const std::vector<QRgb> ink = InkColours(Row(menu, w.row)->icon().pixmap(16, w.mode).toImage());
        ASSERT_GT(ink.size(), 20u) << "an empty icon";
        for (QRgb px : ink) {
            // Faint edge pixels lose colour precision to premultiplication.
            if (qAlpha(px) < 128) continue;
            EXPECT_NEAR(qRed(px), w.colour.red(), 2);
            EXPECT_NEAR(qGreen(px), w.colour.green(), 2);
            EXPECT_NEAR(qBlue(px), w.colour.blue(), 2);
        }
    }
}

struct PathCase {
    const char* d;
    QPointF end;
    QRectF bounds;     // of the curve itself, without the stroke
    QPointF midpoint;  // halfway along; (-1, -1) to skip
};

TEST(SvgPathData, FollowsTheCommandsTheIconsUse) {
    const std::vector<PathCase> cases{
        {"M12 16v-4", {12, 12}, {12, 12, 0, 4}, {12, 14}},
        {"M12 8h.01", {12.01, 8}, {12, 8, 0.01, 0}, {-1, -1}},
        {"m4 14 6-6 2-3", {12, 5}, {4, 5, 8, 9}, {-1, -1}},          // implicit relative line-tos
        {"m22 22-5-10-5 10", {12, 22}, {12, 12, 10, 10}, {17, 12}},  // negative numbers as separators
        {"M3 3v5h5", {8, 8}, {3, 3, 5, 5}, {3, 8}},
        {"M1,1 L4,5", {4, 5}, {1, 1, 3, 4}, {2.5, 3}},
        {"M21 12a9 9 0 0 0-9-9", {12, 3}, {12, 3, 9, 9}, {18.364, 5.636}},  // a quarter turn about (12, 12)
        // The large arcs, clockwise and anticlockwise.
        {"M12 2a10 10 0 1 1-10 10", {2, 12}, {2, 2, 20, 20}, {22 - 2.929, 22 - 2.929}},
        {"M12 2a10 10 0 1 0 10 10", {22, 12}, {2, 2, 20, 20}, {2 + 2.929, 22 - 2.929}},
        {"M0 0a1 1 0 0 1 10 0", {10, 0}, {0, -5, 10, 5}, {5, -5}},  // radii too small grow to fit
        {"M21 12a9 9 0 0 0-9-9 9.75 9.75 0 0 0-6.74 2.74L3 8", {3, 8}, {3, 3, 18, 9}, {-1, -1}},
        {"M9.09 9a3 3 0 0 1 5.83 1c0 2-3 3-3 3", {11.92, 13}, {-1, -1, -1, -1}, {-1, -1}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.d);
        std::optional<QPainterPath> path = ParseSvgPathData(c.d);
        ASSERT_TRUE(path.has_value());
        EXPECT_NEAR(path->currentPosition().x(), c.end.x(), 1e-9);
        EXPECT_NEAR(path->currentPosition().y(), c.end.y(), 1e-9);
        if (c.bounds.width() >= 0) {
            const QRectF b = path->boundingRect();
            EXPECT_NEAR(b.left(), c.bounds.left(), 0.01);
            EXPECT_NEAR(b.top(), c.bounds.top(), 0.01);
            EXPECT_NEAR(b.right(), c.bounds.right(), 0.01);
            EXPECT_NEAR(b.bottom(), c.bounds.bottom(), 0.01);
        }
        if (c.midpoint != QPointF(-1, -1)) {
            const QPointF mid = path->pointAtPercent(0.5);
            EXPECT_NEAR(mid.x(), c.midpoint.x(), 0.02);
            EXPECT_NEAR(mid.y(), c.midpoint.y(), 0.02);
        }
    }
}

TEST(SvgPathData, RefusesWhatIsNotPathDataOfTheIcons) {
    for (const char* d : {"", "12 16", "v4", "M12", "M12 16v", "M1 1a1 1 0 2 0 3 3", "M1 1a1 1 0 0 1",
                          "M1 1x2", "M1 1Q2 2 3 3", "M1 1h2z 3 3", "M1 1h-"}) {
        EXPECT_FALSE(ParseSvgPathData(d).has_value()) << d;
    }
}

constexpr MenuIcon kAllIcons[] = {MenuIcon::Information, MenuIcon::Refresh, MenuIcon::Gear,
                                  MenuIcon::Languages, MenuIcon::Question};

TEST(MenuIconDrawings, EveryIconSpansItsGridWithoutCrossingIt) {
    for (MenuIcon icon : kAllIcons) {
        SCOPED_TRACE(static_cast<int>(icon));
        std::optional<IconPainter> painter = PathIconPainter(DrawingOf(icon));
        ASSERT_TRUE(painter.has_value());
        const QImage image = (*painter)(48, Qt::black);
        QRect inked;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (qAlpha(image.pixel(x, y)) > 0) inked |= QRect(x, y, 1, 1);
        // Every drawing reaches within a few units of the edges, and its stroke stays
        // clear of the outermost pixel ring.
        EXPECT_GE(inked.width(), 40);
        EXPECT_GE(inked.height(), 40);
        EXPECT_TRUE(QRect(1, 1, 46, 46).contains(inked))
            << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
    }
}

TEST(MenuIconDrawings, BrokenPathDataLeavesTheIconOut) {
    const IconDrawing broken{{{12, 12, 10}}, {"M12 16v-4", "M12 8q1"}};
    EXPECT_FALSE(PathIconPainter(broken).has_value());
}

#ifdef VANTREL_HAVE_QT_SVG
// The QPainterPath drawing is what Windows users see; it must match Qt Svg's.
TEST(MenuIconDrawings, PathDrawingMatchesQtSvg) {
    for (MenuIcon icon : kAllIcons) {
        SCOPED_TRACE(static_cast<int>(icon));
        const QImage svg = (*SvgIconPainter(DrawingOf(icon)))(48, Qt::black);
        const QImage path = (*PathIconPainter(DrawingOf(icon)))(48, Qt::black);
        int inked = 0, differ = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const int a = qAlpha(svg.pixel(x, y)), b = qAlpha(path.pixel(x, y));
                if (a > 0 || b > 0) ++inked;
                if (std::abs(a - b) > 64) ++differ;
            }
        }
        EXPECT_GT(inked, 100);
        EXPECT_LE(differ, inked / 100) << differ << " of " << inked << " pixels differ";
    }
}
#endif

}  // namespace
}  // namespace vantrel::tray

namespace vantrel::tray {
namespace {

TEST_F(TrayMenuTest, CountTheLastBreakAsFocusFollowsTheSwitchOnlyBeforeItsWindowEnds) {
    Menu plainMenu(AllCallbacks());
    plainMenu.Build();
    const std::vector<std::string> plain = Rows(plainMenu.Widget());
    std::vector<std::string> offered = plain;
    offered.insert(offered.begin() + 4, "Count the last break as Focus");

    struct Case {
        const char* name;
        std::optional<Duration> left;  // until minus now; none: no idle Break to count
        bool shown;
    } cases[] = {
        {"no idle Break ended", std::nullopt, false},
        {"ten minutes left", 10min, true},
        {"a moment left", 1ms, true},
        {"the window ends now", 0s, false},
        {"the window has passed", -1s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Instant until = c.left ? clock.now + *c.left : Instant();
        // At Build, from the session's snapshot.
        session.snap.IdleBreakUndoUntil = until;
        Menu built(AllCallbacks());
        built.Build();
        EXPECT_EQ(Rows(built.Widget()), c.shown ? offered : plain);
        // At a desk refresh, from a menu that showed the other.
        session.snap.IdleBreakUndoUntil = c.shown ? Instant() : clock.now + 10min;
        Menu refreshed(AllCallbacks());
        refreshed.Build();
        refreshed.SetIdleUndo(clock.now, until);
        EXPECT_EQ(Rows(refreshed.Widget()), c.shown ? offered : plain);
        refreshed.SetIdleUndo(clock.now, until);  // no second row
        EXPECT_EQ(Rows(refreshed.Widget()), c.shown ? offered : plain);
    }

    // The click counts the Break; the change the session then reports takes the row away
    // inside the click.
    session.snap.IdleBreakUndoUntil = clock.now + 10min;
    Menu menu(AllCallbacks());
    session.onCount = [&] { menu.SetIdleUndo(clock.now, Instant()); };
    menu.Build();
    Shoot(menu, "tray-menu-undo-en");
    QPointer<QAction> row = menu.CountAsFocusItem();
    ASSERT_FALSE(row.isNull());
    row->trigger();
    EXPECT_EQ(session.calls, std::vector<std::string>{"CountLastBreakAsFocus"});
    EXPECT_EQ(Rows(menu.Widget()), plain);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row.isNull());

    // Rebuilt in Chinese while offered.
    session.snap.IdleBreakUndoUntil = clock.now + 10min;
    i18n::SetLocale(i18n::Locale::ZhCN);
    menu.Build();
    EXPECT_EQ(Rows(menu.Widget()).at(4), "把上次休息计为专注");
    Shoot(menu, "tray-menu-undo-zh");
}

// The desk refreshes only when what it shows changes, and a Break's ring never does: the row
// must be checked as the menu opens, and go while it stays open, with no timer while closed.
TEST_F(TrayMenuTest, TheUndoRowIsCheckedAsTheMenuOpensAndLeavesWhileOpenWithNoTimerWhileClosed) {
    session.snap.IdleBreakUndoUntil = clock.now + 10min;
    Menu menu(AllCallbacks());
    menu.Build();
    QMenu* m = menu.Widget();
    auto* expiry = menu.findChild<QTimer*>("undoExpiry");
    ASSERT_NE(expiry, nullptr);
    ASSERT_NE(menu.CountAsFocusItem(), nullptr);
    EXPECT_FALSE(expiry->isActive()) << "a closed menu woke for the row";

    // The window passes with no refresh; the next opening no longer offers it.
    clock.now = clock.now + 10min;
    m->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.CountAsFocusItem(), nullptr);
    EXPECT_FALSE(expiry->isActive());
    m->hide();

    // Offered again while closed: still no timer; opened: one, ended by the closing.
    session.snap.IdleBreakUndoUntil = clock.now + 10min;
    menu.SetIdleUndo(clock.now, session.snap.IdleBreakUndoUntil);
    ASSERT_NE(menu.CountAsFocusItem(), nullptr);
    EXPECT_FALSE(expiry->isActive());
    m->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    ASSERT_NE(menu.CountAsFocusItem(), nullptr);
    EXPECT_TRUE(expiry->isActive());
    EXPECT_GE(expiry->remainingTime(), 9 * 60 * 1000);
    m->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(expiry->isActive());

    // Open while the window ends: the row goes without a refresh.
    session.snap.IdleBreakUndoUntil = clock.now + 1ms;
    m->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    ASSERT_NE(menu.CountAsFocusItem(), nullptr);
    clock.now = clock.now + 1s;
    QElapsedTimer waited;
    waited.start();
    while (menu.CountAsFocusItem() != nullptr && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(menu.CountAsFocusItem(), nullptr);
    EXPECT_FALSE(expiry->isActive());
    m->hide();
}

}  // namespace
}  // namespace vantrel::tray
