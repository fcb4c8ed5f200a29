/*
 * Builds one Help section as a widget: a heading label over a nested column of bullet rows, each a
 * "·" label beside a word-wrapping text label. All of these labels come from the panel theme's
 * PanelLabel at the same pixel size.
 */
#include "ui/help/help_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/winplace/panel_theme.h"

namespace vantrel::help {
namespace {

constexpr int kTextPx = 13;

}  // namespace

QWidget* MakeSection(const QString& title, const QStringList& bullets, QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* heading = winplace::PanelLabel(title, kTextPx, true);
    heading->setObjectName("sectionTitle");
    heading->setWordWrap(true);
    column->addWidget(heading);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(0, 2, 0, 0);
    list->setSpacing(6);
    // An empty bullet list leaves only the heading.
    for (const QString& bullet : bullets) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        QLabel* dot = winplace::PanelLabel(QStringLiteral("·"), kTextPx, false, true);
        QLabel* text = winplace::PanelLabel(bullet, kTextPx, false, true);
        text->setObjectName("bullet");
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Long texts wrap instead of widening the column.
        text->setMinimumWidth(0);
        row->addWidget(dot, 0, Qt::AlignTop);
        // Stretch 1 gives the text all the spare width, so the dot keeps its own narrow width and
        // sits level with the first wrapped line.
        row->addWidget(text, 1, Qt::AlignTop);
        list->addLayout(row);
    }
    column->addLayout(list);
    return section;
}

}  // namespace vantrel::help
