#include "ui/tray/tray_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>

#include "core/config/options.h"
#include "core/i18n/mode_labels.h"
#include "core/i18n/option_labels.h"
#include "core/i18n/translate.h"
#include "ui/tray/menu_icons.h"
#include "ui/tray/reminder_status.h"

namespace vantrel::tray {
namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString label(const char* key) {
    return text(i18n::T(key));
}

QAction* addRadio(QMenu* into, QActionGroup* group, const std::string& name, bool checked) {
    QAction* item = into->addAction(text(name));
    item->setCheckable(true);
    item->setChecked(checked);
    group->addAction(item);
    return item;
}

// Rows beyond the shorter of the two lists are left as they are.
template <typename T, typename Same>
void mark(const std::vector<QAction*>& items, const std::vector<T>& values, const T& current, Same same) {
    const std::size_t n = std::min(items.size(), values.size());
    for (std::size_t i = 0; i < n; ++i)
        items[i]->setChecked(same(values[i], current));
}

}  // namespace

Menu::Menu(Options options) : opts(std::move(options)), undoExpiry(new QTimer(this)) {
    undoExpiry->setObjectName("undoExpiry");
    undoExpiry->setSingleShot(true);
    connect(undoExpiry, &QTimer::timeout, this, [this] { showIdleUndoNow(); });
}

Menu::~Menu() {
    delete menu;
}

QAction* Menu::addPlain(QMenu* into, const char* key, const QIcon& icon,
                        const std::function<void()>& onClick) {
    QAction* item = into->addAction(icon, label(key));
    connect(item, &QAction::triggered, this, [onClick] {
        if (onClick) onClick();
    });
    return item;
}

QAction* Menu::addCheck(QMenu* into, const char* key, bool checked) {
    QAction* item = into->addAction(label(key));
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}

void Menu::addLanguageMenu(QMenu* into, const QIcon& icon, const std::string& language) {
    QMenu* sub = into->addMenu(icon, label("menu.language"));
    auto* group = new QActionGroup(sub);
    for (std::string_view value : i18n::LanguageConfigValues()) {
        QAction* item = addRadio(sub, group, i18n::LanguageOptionLabel(value), language == value);
        connect(item, &QAction::triggered, this,
                [this, value = std::string(value)] { opts.Session->SetLanguage(value); });
        languageItems.push_back(item);
    }
}

void Menu::addTargetMenu(QMenu* into, Duration target) {
    QMenu* sub = into->addMenu(label("menu.work_target"));
    auto* group = new QActionGroup(sub);
    for (Duration value : config::FocusTargetOptions()) {
        QAction* item = addRadio(sub, group, i18n::FocusTargetDisplayName(value),
                                 config::SameWholeMinutes(target, value));
        connect(item, &QAction::triggered, this, [this, value] { opts.Session->SetFocusTarget(value); });
        targetItems.push_back(item);
        targetValues.push_back(value);
    }
}

void Menu::addRepeatMenu(QMenu* into, Duration repeat) {
    QMenu* sub = into->addMenu(label("menu.repeat_notify"));
    auto* group = new QActionGroup(sub);
    for (Duration value : config::RepeatNotifyOptions()) {
        QAction* item = addRadio(sub, group, i18n::RepeatNotifyDisplayName(value),
                                 config::SameWholeMinutes(repeat, value));
        connect(item, &QAction::triggered, this, [this, value] { opts.Session->SetRepeatNotify(value); });
        repeatItems.push_back(item);
        repeatValues.push_back(value);
    }
}

void Menu::addBreakReminderMenu(QMenu* into, config::ReminderStyle style) {
    QMenu* sub = into->addMenu(label("menu.break_reminder"));
    auto* group = new QActionGroup(sub);
    for (config::ReminderStyle value : config::kReminderStyles) {
        QAction* item = addRadio(sub, group, i18n::BreakReminderStyleDisplayName(value), style == value);
        connect(item, &QAction::triggered, this,
                [this, value] { opts.Session->SetBreakReminderStyle(value); });
        breakReminderItems.push_back(item);
        breakReminderValues.push_back(value);
    }
}

void Menu::addPauseMenu(QMenu* into) {
    pauseMenu = into->addMenu(label("menu.pause_reminders"));
    const std::pair<const char*, reminder::PauseLength> choices[] = {
        {"menu.pause.30m", reminder::PauseLength::Minutes30},
        {"menu.pause.1h", reminder::PauseLength::Hour1},
        {"menu.pause.2h", reminder::PauseLength::Hours2},
        {"menu.pause.tomorrow", reminder::PauseLength::UntilTomorrow},
    };
    for (const auto& choice : choices) {
        QAction* item = pauseMenu->addAction(label(choice.first));
        const reminder::PauseLength length = choice.second;
        connect(item, &QAction::triggered, this, [this, length] { opts.Session->PauseReminders(length); });
    }
}

void Menu::SetReminderState(reminder::BusyReason held, bool paused) {
    if (!menu) return;
    if (held != shownHeld) {
        delete heldItem;
        delete heldSeparator;
        heldItem = heldSeparator = nullptr;
        shownHeld = held;
        if (held != reminder::BusyReason::None) {
            QAction* first = menu->actions().value(0);
            heldItem = new QAction(HeldText(held), menu);
            heldItem->setEnabled(false);
            heldSeparator = new QAction(menu);
            heldSeparator->setSeparator(true);
            menu->insertAction(first, heldItem);
            menu->insertAction(first, heldSeparator);
        }
    }
    if (paused == (resumeItem != nullptr)) return;
    if (!paused) {
        delete resumeItem;
        resumeItem = nullptr;
        return;
    }
    resumeItem = new QAction(label("menu.resume_reminders"), menu);
    connect(resumeItem, &QAction::triggered, this, [this] { opts.Session->ResumeReminders(); });
    const QList<QAction*> rows = menu->actions();
    const qsizetype at = rows.indexOf(pauseMenu->menuAction());
    menu->insertAction(rows.value(at + 1), resumeItem);
}

void Menu::SetIdleUndo(Instant now, Instant until) {
    undoExpiry->stop();
    if (!menu) return;
    const bool offered = !until.IsZero() && !now.IsZero() && now.Before(until);
    if (offered != (countAsFocusItem != nullptr)) {
        if (offered) {
            countAsFocusItem = new QAction(label("menu.count_break_as_focus"), menu);
            // The session counts the Break only while its snapshot still offers it, so a row
            // left showing a moment too long does nothing wrong.
            connect(countAsFocusItem, &QAction::triggered, this,
                    [this] { opts.Session->CountLastBreakAsFocus(); });
            const QList<QAction*> rows = menu->actions();
            menu->insertAction(rows.value(rows.indexOf(toggleItem) + 1), countAsFocusItem);
        } else {
            // Later: this may run inside the row's own click, as the session reports the change.
            menu->removeAction(countAsFocusItem);
            countAsFocusItem->deleteLater();
            countAsFocusItem = nullptr;
        }
    }
    // Wakes once when the row's time is up, and only while the user looks at it.
    if (offered && open) undoExpiry->start(std::chrono::ceil<std::chrono::milliseconds>(until - now));
}

void Menu::showIdleUndoNow() {
    if (opts.Clock == nullptr) {
        SetIdleUndo(Instant(), Instant());
        return;
    }
    SetIdleUndo(opts.Clock->Now(), opts.Session->Snapshot().IdleBreakUndoUntil);
}

void Menu::Build() {
    const config::Config cfg = opts.Session->Config();
    languageItems.clear();
    targetItems.clear();
    targetValues.clear();
    repeatItems.clear();
    repeatValues.clear();
    breakReminderItems.clear();
    breakReminderValues.clear();

    auto* built = new QMenu();
    auto icon = [built](MenuIcon which) {
        return MenuIconFor(which, built->palette(), built->foregroundRole());
    };

    addPlain(built, "menu.about", icon(MenuIcon::Information), opts.ShowAbout);
    QAction* update = built->addAction(icon(MenuIcon::Refresh), label("menu.check_updates"));
    if (opts.CheckUpdates) {
        // Posted, so that the check starts once the menu has closed, not inside the click.
        connect(update, &QAction::triggered, this, [this] {
            QMetaObject::invokeMethod(
                this, [check = opts.CheckUpdates] { check(); }, Qt::QueuedConnection);
        });
    } else {
        update->setEnabled(false);  // no update checker wired: the row stays, greyed
    }
    built->addSeparator();

    // Relabelled for the running segment by the next desk refresh (SetToggleLabel).
    toggleItem = built->addAction(text(i18n::ToggleLabel(timer::ModeFocus)));
    connect(toggleItem, &QAction::triggered, this, [this] { opts.Session->ToggleManual(); });
    addPlain(built, "menu.settings", icon(MenuIcon::Gear), opts.ShowSettings);
    addLanguageMenu(built, icon(MenuIcon::Languages), cfg.Language);
    autoStartItem = addCheck(built, "menu.auto_start", opts.Session->AutoStartChecked());
    // The check mark has already flipped when triggered fires: pass the new state.
    connect(autoStartItem, &QAction::triggered, this, [this](bool on) {
        if (opts.SetAutoStart) opts.SetAutoStart(on);
    });
    built->addSeparator();

    addTargetMenu(built, cfg.FocusTarget);
    addRepeatMenu(built, cfg.RepeatNotify);
    addBreakReminderMenu(built, cfg.BreakReminderStyle);
    breakSoundItem = addCheck(built, "menu.break_sound", cfg.BreakSound);
    connect(breakSoundItem, &QAction::triggered, this, [this](bool on) { opts.Session->SetBreakSound(on); });
    addPauseMenu(built);
    built->addSeparator();

    addPlain(built, "menu.help", icon(MenuIcon::Question), opts.ShowHelp);
    addPlain(built, "menu.quit", QIcon(), opts.Quit);

    QMenu* old = menu;
    menu = built;
    // The rows of the old menu go with it; the new one shows the state of now.
    heldItem = heldSeparator = resumeItem = countAsFocusItem = nullptr;
    shownHeld = reminder::BusyReason::None;
    SetReminderState(opts.Session->HeldReason(), opts.Session->Pause().Active());
    // The desk refreshes only when what it shows changes, and a Break's ring never does: the
    // row is checked again as the menu opens.
    open = false;
    connect(built, &QMenu::aboutToShow, this, [this] {
        open = true;
        showIdleUndoNow();
    });
    connect(built, &QMenu::aboutToHide, this, [this] {
        open = false;
        undoExpiry->stop();
    });
    showIdleUndoNow();
    if (opts.Tray) opts.Tray->setContextMenu(built);
    if (old) old->deleteLater();
}

void Menu::Sync() {
    if (!menu) return;
    const config::Config cfg = opts.Session->Config();
    autoStartItem->setChecked(opts.Session->AutoStartChecked());
    breakSoundItem->setChecked(cfg.BreakSound);
    mark(targetItems, targetValues, cfg.FocusTarget, config::SameWholeMinutes);
    mark(repeatItems, repeatValues, cfg.RepeatNotify, config::SameWholeMinutes);
    mark(breakReminderItems, breakReminderValues, cfg.BreakReminderStyle, std::equal_to<>());
}

void Menu::SetToggleLabel(const std::string& caption) {
    if (toggleItem) toggleItem->setText(text(caption));
}

}  // namespace vantrel::tray
