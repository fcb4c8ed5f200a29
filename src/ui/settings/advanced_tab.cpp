#include "ui/settings/advanced_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/i18n/option_labels.h"
#include "core/i18n/translate.h"
#include "ui/hotkey/clear_control.h"
#include "ui/hotkey/record_control.h"
#include "ui/settings/form_fields.h"
#include "ui/settings/settings_theme.h"

namespace vantrel::settings {
namespace {

template <typename Enum>
QVariant itemValue(Enum value) {
    return QVariant::fromValue(static_cast<int>(value));
}

// A select over every value of a choice, each item carrying its value; onPick hears the
// user's picks only (Sync shows values silently).
template <typename Values, typename Label, typename OnPick>
QComboBox* choiceSelect(QWidget* owner, const char* key, const Values& values, Label label, OnPick onPick) {
    QComboBox* select = MakeSelect(key);
    for (auto value : values)
        select->addItem(theme::Qs(label(value)), itemValue(value));
    QObject::connect(select, &QComboBox::currentIndexChanged, owner, [select, onPick](int index) {
        if (index < 0) return;
        onPick(static_cast<typename Values::value_type>(select->itemData(index).toInt()));
    });
    return select;
}

// The labels here are longer than the General tab's ("Hot corner modifier"); wrapped at this
// width they leave the record control room for a three-key shortcut beside the scroll bar.
constexpr int kLabelMaxPx = 104;

// firstControl: the control at the top of the field, whose middle the label's first line
// faces, whichever number of lines the label wraps to.
QLabel* wrappedLabel(const char* key, const QWidget* firstControl) {
    QLabel* text = FieldLabel(key);
    text->setWordWrap(true);
    // A wrapping label would otherwise ask for less than its one line where that fits.
    text->setFixedWidth(std::min(text->fontMetrics().horizontalAdvance(text->text()) + 1, kLabelMaxPx));
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int line = text->fontMetrics().height();
    text->setContentsMargins(0, std::max(0, (firstControl->sizeHint().height() - line) / 2), 0, 0);
    return text;
}

}  // namespace

AdvancedTab::AdvancedTab(const Options& options, Controls& state, std::function<void()> recorderChanged)
    : opts(options), controls(state), form(MakeForm()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->addLayout(form);
    column->addStretch(1);

    if (opts.Recorder != nullptr) addHotkey(std::move(recorderChanged));
    hotkeyAction = choiceSelect(
        this, "hotkey_action", config::kActions,
        [](config::Action a) { return i18n::TriggerActionDisplayName(a); },
        [this](config::Action a) {
            controls.hotkeyAction = a;
            opts.Session->SetHotkeyAction(a);
        });
    form->addRow(wrappedLabel("settings.hotkey_action_label", hotkeyAction), hotkeyAction);
    addCorner();

    triggerFeedback = MakeCheckbox("trigger_feedback");
    connect(triggerFeedback, &QCheckBox::toggled, this, [this](bool on) {
        controls.triggerFeedbackChecked = on;
        opts.Session->SetTriggerFeedback(on);
    });
    form->addRow(wrappedLabel("settings.trigger_feedback", triggerFeedback), triggerFeedback);
    Sync();
}

void AdvancedTab::addHotkey(std::function<void()> recorderChanged) {
    record = new hotkey::RecordControl(*opts.Recorder, recorderChanged);
    clear = new hotkey::ClearControl(*opts.Recorder, recorderChanged);
    auto* controlsRow = new QHBoxLayout;
    controlsRow->setContentsMargins(0, 0, 0, 0);
    controlsRow->setSpacing(8);
    controlsRow->addWidget(record, 1, Qt::AlignVCenter);
    controlsRow->addWidget(clear, 0, Qt::AlignVCenter);

    hotkeyError = theme::MakeHint(i18n::T("settings.hotkey.error"));
    hotkeyError->setObjectName("hotkey_error");
    hotkeyError->setProperty("muted", false);
    hotkeyError->setProperty("danger", true);

    auto* cell = new QWidget;
    auto* cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->setSpacing(6);
    cellLayout->addLayout(controlsRow);
    cellLayout->addWidget(hotkeyError);
    cellLayout->addWidget(theme::MakeHint(i18n::T("settings.hotkey.hint")));
    form->addRow(wrappedLabel("settings.hotkey_label", record), cell);
}

void AdvancedTab::addCorner() {
    hotCorner = choiceSelect(
        this, "hot_corner", config::kCorners, [](config::Corner c) { return i18n::HotCornerDisplayName(c); },
        [this](config::Corner c) {
            controls.hotCorner = c;
            opts.Session->SetHotCorner(c);
        });
    form->addRow(wrappedLabel("settings.hot_corner_label", hotCorner),
                 WithHint(hotCorner, "settings.hot_corner.hint"));

    hotCornerModifier = choiceSelect(
        this, "hot_corner_modifier", config::kCornerModifiers,
        [](config::CornerModifier m) { return i18n::HotCornerModifierDisplayName(m); },
        [this](config::CornerModifier m) {
            controls.hotCornerModifier = m;
            opts.Session->SetHotCornerModifier(m);
        });
    form->addRow(wrappedLabel("settings.hot_corner_modifier_label", hotCornerModifier),
                 WithHint(hotCornerModifier, "settings.hot_corner_modifier.hint"));

    hotCornerAction = choiceSelect(
        this, "hot_corner_action", config::kActions,
        [](config::Action a) { return i18n::TriggerActionDisplayName(a); },
        [this](config::Action a) {
            controls.hotCornerAction = a;
            opts.Session->SetHotCornerAction(a);
        });
    form->addRow(wrappedLabel("settings.hot_corner_action_label", hotCornerAction), hotCornerAction);
}

void AdvancedTab::Sync() {
    if (record != nullptr) {
        record->Sync();
        clear->Sync();
        // Told only between recordings: while recording, the live hotkey is out of service
        // on purpose and the old failure no longer says anything.
        const bool failed = opts.HotkeyErr && !opts.HotkeyErr().empty();
        hotkeyError->setVisible(failed && !opts.Recorder->Recording());
    }
    ShowValue(hotkeyAction, itemValue(controls.hotkeyAction));
    ShowValue(hotCorner, itemValue(controls.hotCorner));
    ShowValue(hotCornerModifier, itemValue(controls.hotCornerModifier));
    ShowValue(hotCornerAction, itemValue(controls.hotCornerAction));
    ShowChecked(triggerFeedback, controls.triggerFeedbackChecked);
}

}  // namespace vantrel::settings
