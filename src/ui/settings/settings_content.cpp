#include "ui/settings/settings_content.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/debug/debug.h"
#include "core/i18n/translate.h"
#include "core/timer/format.h"
#include "ui/appicon/app_icon.h"
#include "ui/settings/advanced_tab.h"
#include "ui/settings/general_tab.h"
#include "ui/settings/settings_theme.h"
#include "ui/settings/status_block.h"
#include "ui/timetable/time_table_tab.h"

namespace vantrel::settings {
namespace {

QPushButton* footerButton(const char* name, const char* key, const std::function<void()>& action) {
    auto* button = new QPushButton(theme::Qs(i18n::T(key)));
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, button, [action] {
        if (action) action();
    });
    return button;
}

}  // namespace

SettingsContent::SettingsContent(const Options& options, Controls& state, TabId selected,
                                 std::function<void(TabId)> onTab, std::function<void()> onToggle,
                                 std::function<void()> onRecorder)
    : opts(options), controls(state) {
    setObjectName("settingsContent");
    status = new StatusBlock(std::move(onToggle));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(status);
    column->addWidget(buildTabs(selected, std::move(onTab), onRecorder), 1);
    column->addWidget(buildFooter());
}

void SettingsContent::StepTab(int delta) {
    const int count = strip->count();
    if (count > 0) strip->setCurrentIndex(((strip->currentIndex() + delta) % count + count) % count);
}

QWidget* SettingsContent::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 20, 20, 8);
    row->setSpacing(12);
    if (QWidget* chip = appicon::Chip(44)) row->addWidget(chip, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    QLabel* name = theme::MakeLabel(i18n::T("app.name"), 15, true);
    name->setObjectName("appName");
    QLabel* tagline = theme::MakeHint(i18n::T("app.tagline"));
    tagline->setObjectName("tagline");
    text->addWidget(name);
    text->addWidget(tagline);
    row->addLayout(text, 1);
    return header;
}

QWidget* SettingsContent::buildTabs(TabId selected, std::function<void(TabId)> onTab,
                                    const std::function<void()>& onRecorder) {
    strip = new QTabBar;
    strip->setObjectName("tabStrip");
    strip->setDrawBase(false);
    strip->setExpanding(false);
    strip->setFocusPolicy(Qt::TabFocus);
    pages = new QStackedWidget;
    pages->setObjectName("tabPages");
    int selectedIndex = 0;
    for (TabId id : kOfferedTabs) {
        if (id == selected) selectedIndex = strip->count();
        strip->addTab(theme::Qs(i18n::T(TabLabelKey(id))));
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(buildTab(id, onRecorder));
        pages->addWidget(scroll);
    }
    strip->setCurrentIndex(selectedIndex);
    pages->setCurrentIndex(selectedIndex);
    connect(strip, &QTabBar::currentChanged, this, [this, onTab = std::move(onTab)](int index) {
        pages->setCurrentIndex(index);
        if (index >= 0 && onTab) onTab(kOfferedTabs[static_cast<std::size_t>(index)]);
    });

    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(2, 0, 2, 0);
    column->setSpacing(8);
    auto* stripRow = new QHBoxLayout;
    stripRow->setContentsMargins(16, 8, 16, 4);
    stripRow->addStretch(1);
    stripRow->addWidget(strip);
    stripRow->addStretch(1);
    column->addLayout(stripRow);
    column->addWidget(pages, 1);
    return block;
}

QWidget* SettingsContent::buildTab(TabId id, const std::function<void()>& onRecorder) {
    QWidget* body = nullptr;
    switch (id) {
        case TabId::General:
            body = general = new GeneralTab(opts, controls);
            break;
        case TabId::Advanced:
            body = advanced = new AdvancedTab(opts, controls, onRecorder);
            break;
        case TabId::TimeTable:
            body = timetable = new timetable::TimeTableTab(opts.History, opts.Clock);
            break;
    }
    auto* page = new QWidget;
    page->setObjectName("tabPage");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 4, 24, 12);
    column->addWidget(body);
    return page;
}

QWidget* SettingsContent::buildFooter() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(20, 12, 20, 16);
    column->setSpacing(8);
    column->addWidget(theme::MakeDivider());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 8, 0, 4);
    row->setSpacing(16);
    row->addStretch(1);
    if (debug::Enabled() && opts.TestBreak)
        row->addWidget(footerButton("testBreak", "debug.test_break", opts.TestBreak));
    for (QPushButton* button : {footerButton("help", "settings.help_btn", opts.ShowHelp),
                                footerButton("about", "settings.about_btn", opts.ShowAbout)}) {
        button->setFixedWidth(100);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    return footer;
}

void SettingsContent::SyncControls() {
    if (general != nullptr) general->Sync();
    if (advanced != nullptr) advanced->Sync();
}

void SettingsContent::UpdateLive(Instant now, const timer::Snapshot& snapshot) {
    status->Update(now, snapshot);
    if (timetable != nullptr) {
        const auto [work, rest] = timer::DayTotals(now, snapshot);
        timetable->Update(now, work, rest, snapshot);
    }
}

}  // namespace vantrel::settings
