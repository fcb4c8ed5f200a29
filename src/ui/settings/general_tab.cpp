#include "ui/settings/general_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "core/config/options.h"
#include "core/debug/debug.h"
#include "core/i18n/option_labels.h"
#include "core/i18n/translate.h"
#include "ui/settings/debug_strip.h"
#include "ui/settings/form_fields.h"
#include "ui/settings/settings_theme.h"
#include "ui/settings/slider_field.h"

namespace vantrel::settings {
namespace {

QVariant styleData(config::ReminderStyle style) {
    return QVariant::fromValue(static_cast<int>(style));
}

QVariant minutesData(Duration d) {
    return QVariant::fromValue(static_cast<int>(d / 1min));
}

}  // namespace

GeneralTab::GeneralTab(const Options& options, Controls& state)
    : opts(options), controls(state), form(MakeForm()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->addLayout(form);
    column->addStretch(1);

    addSelects();
    form->addRow(theme::MakeDivider());
    addSchedule();
    addReminder();
    addToggles();
    Sync();
}

void GeneralTab::addSelects() {
    language = MakeSelect("language");
    for (std::string_view value : i18n::LanguageConfigValues())
        language->addItem(theme::Qs(i18n::LanguageOptionLabel(value)), theme::Qs(std::string(value)));
    connect(language, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        controls.language = language->itemData(index).toString().toStdString();
        opts.Session->SetLanguage(controls.language);
    });
    form->addRow(FieldLabel("settings.language_label"), language);

    autoStart = MakeCheckbox("auto_start");
    connect(autoStart, &QCheckBox::toggled, this, [this](bool on) {
        controls.autoStartChecked = on;
        if (opts.SetAutoStart) opts.SetAutoStart(on);
    });
    auto* autoStartCell = new QWidget;
    auto* cellLayout = new QVBoxLayout(autoStartCell);
    cellLayout->setContentsMargins(0, 0, 0, 8);
    cellLayout->addWidget(autoStart);
    form->addRow(FieldLabel("menu.auto_start"), autoStartCell);
}

void GeneralTab::addSchedule() {
    // The table is read once: its 2-minute stop follows the debug switch at build time.
    const std::vector<Duration> targets = config::FocusTargetOptions();
    target = new SliderField(
        static_cast<int>(targets.size()),
        [targets](int i) { return i18n::FocusTargetDisplayName(targets[static_cast<std::size_t>(i)]); },
        [this](int i) {
            controls.targetSlider = i;
            if (auto [d, ok] = config::FocusTargetAtSliderIndex(i); ok) opts.Session->SetFocusTarget(d);
        });
    target->Slider()->setObjectName("target");
    form->addRow(FieldLabel("settings.target_label"), target);

    const std::vector<Duration>& repeats = config::RepeatNotifyOptions();
    repeat = new SliderField(
        static_cast<int>(repeats.size()),
        [&repeats](int i) { return i18n::RepeatNotifyDisplayName(repeats[static_cast<std::size_t>(i)]); },
        [this](int i) {
            controls.repeatSlider = i;
            if (auto [d, ok] = config::RepeatNotifyAtSliderIndex(i); ok) opts.Session->SetRepeatNotify(d);
        });
    repeat->Slider()->setObjectName("repeat");
    form->addRow(FieldLabel("settings.repeat_label"), repeat);
}

void GeneralTab::addReminder() {
    reminder = MakeSelect("break_reminder");
    for (config::ReminderStyle style : config::kReminderStyles)
        reminder->addItem(theme::Qs(i18n::BreakReminderStyleDisplayName(style)), styleData(style));
    connect(reminder, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        controls.breakReminderStyle = static_cast<config::ReminderStyle>(reminder->itemData(index).toInt());
        showUnlockRowForSelect();
        opts.Session->SetBreakReminderStyle(controls.breakReminderStyle);
    });
    form->addRow(FieldLabel("settings.break_reminder_label"), reminder);

    const std::vector<Duration>& delays = config::FullscreenUnlockOptions();
    unlock = new SliderField(
        static_cast<int>(delays.size()),
        [&delays](int i) { return i18n::FullscreenUnlockDisplayName(delays[static_cast<std::size_t>(i)]); },
        [this](int i) {
            controls.fullscreenUnlockSlider = i;
            if (auto [d, ok] = config::FullscreenUnlockAtSliderIndex(i); ok)
                opts.Session->SetFullscreenUnlock(d);
        });
    unlock->Slider()->setObjectName("fullscreen_unlock");
    form->addRow(FieldLabel("settings.fullscreen_unlock_label"),
                 WithHint(unlock, "settings.fullscreen_unlock.hint"));
    unlockRow = form->rowCount() - 1;
}

void GeneralTab::addToggles() {
    breakSound = MakeCheckbox("break_sound");
    connect(breakSound, &QCheckBox::toggled, this, [this](bool on) {
        controls.breakSoundChecked = on;
        opts.Session->SetBreakSound(on);
    });
    form->addRow(FieldLabel("settings.break_sound"), breakSound);

    addManners();

    edgePulse = MakeCheckbox("edge_pulse");
    connect(edgePulse, &QCheckBox::toggled, this, [this](bool on) {
        controls.edgePulseChecked = on;
        opts.Session->SetEdgePulse(on);
    });
    auto* cell = new QWidget;
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->setSpacing(4);
    cellLayout->addWidget(edgePulse);
    cellLayout->addWidget(theme::MakeHint(i18n::T("settings.edge_pulse.hint")));
    if (debug::Enabled()) {
        debugStrip = new DebugStrip(opts, controls);
        cellLayout->addWidget(debugStrip);
    }
    form->addRow(FieldLabel("settings.edge_pulse"), cell);
}

void GeneralTab::addManners() {
    // Too long for a label beside its box: the box leads a line of wrapped text across the
    // whole form.
    holdWhileBusy = MakeCheckbox("hold_while_busy");
    connect(holdWhileBusy, &QCheckBox::toggled, this, [this](bool on) {
        controls.holdWhileBusyChecked = on;
        opts.Session->SetHoldWhileBusy(on);
    });
    QLabel* holdText = FieldLabel("settings.hold_while_busy");
    holdText->setWordWrap(true);
    holdText->setBuddy(holdWhileBusy);
    auto* holdRow = new QWidget;
    auto* holdLayout = new QHBoxLayout(holdRow);
    holdLayout->setContentsMargins(0, 0, 0, 0);
    holdLayout->setSpacing(8);
    holdLayout->addWidget(holdWhileBusy, 0, Qt::AlignTop);
    holdLayout->addWidget(holdText, 1);
    form->addRow(holdRow);

    snooze = MakeSelect("snooze");
    for (Duration d : config::SnoozeOptions())
        snooze->addItem(theme::Qs(i18n::Tf("settings.snooze.minutes", d / 1min)), minutesData(d));
    connect(snooze, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        controls.snooze = snooze->itemData(index).toInt() * 1min;
        opts.Session->SetSnooze(controls.snooze);
    });
    form->addRow(FieldLabel("settings.snooze_label"), snooze);

    addIdleAfter();
}

void GeneralTab::addIdleAfter() {
    // The question is a sentence: it leads a line of wrapped text across the whole form, with
    // the select under it.
    idleAfter = MakeSelect("idle_after");
    for (Duration d : config::IdleAfterOptions()) {
        const std::string name = d == Duration::zero() ? i18n::T("settings.idle_after.off")
                                                       : i18n::Tf("settings.idle_after.minutes", d / 1min);
        idleAfter->addItem(theme::Qs(name), minutesData(d));
    }
    connect(idleAfter, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        controls.idleAfter = idleAfter->itemData(index).toInt() * 1min;
        opts.Session->SetIdleAfter(controls.idleAfter);
    });
    QLabel* question = FieldLabel("settings.idle_after_label");
    question->setObjectName("idle_after_label");
    question->setWordWrap(true);
    question->setBuddy(idleAfter);
    idleUnavailable = theme::MakeHint(i18n::T("settings.idle_after.unavailable"));
    idleUnavailable->setObjectName("idle_after_unavailable");

    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(question);
    column->addWidget(idleAfter, 0, Qt::AlignLeft);
    column->addWidget(idleUnavailable);
    form->addRow(cell);
}

void GeneralTab::showIdleAvailability() {
    const bool available = !opts.IdleAvailable || opts.IdleAvailable();
    idleAfter->setEnabled(available);
    idleUnavailable->setVisible(!available);
}

void GeneralTab::showUnlockRowForSelect() {
    const bool fullscreen = reminder->currentData() == styleData(config::ReminderStyle::Fullscreen);
    form->setRowVisible(unlockRow, fullscreen);
}

void GeneralTab::Sync() {
    ShowValue(language, theme::Qs(controls.language));
    ShowChecked(autoStart, controls.autoStartChecked);
    target->SetPosition(controls.targetSlider);
    repeat->SetPosition(controls.repeatSlider);
    ShowValue(reminder, styleData(controls.breakReminderStyle));
    showUnlockRowForSelect();
    unlock->SetPosition(controls.fullscreenUnlockSlider);
    ShowChecked(breakSound, controls.breakSoundChecked);
    ShowChecked(holdWhileBusy, controls.holdWhileBusyChecked);
    ShowValue(snooze, minutesData(controls.snooze));
    ShowValue(idleAfter, minutesData(controls.idleAfter));
    showIdleAvailability();
    ShowChecked(edgePulse, controls.edgePulseChecked);
    if (debugStrip != nullptr) debugStrip->Sync();
}

}  // namespace vantrel::settings
