#include "ui/settings/form_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/i18n/translate.h"
#include "ui/settings/settings_theme.h"

namespace vantrel::settings {

QFormLayout* MakeForm() {
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(14);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QLabel* FieldLabel(const char* key) {
    return theme::MakeLabel(i18n::T(key), theme::kBodyPx);
}

QComboBox* MakeSelect(const char* key) {
    auto* select = new QComboBox;
    select->setObjectName(key);
    return select;
}

QCheckBox* MakeCheckbox(const char* key) {
    auto* box = new QCheckBox;
    box->setObjectName(key);
    return box;
}

void ShowValue(QComboBox* select, const QVariant& value) {
    const QSignalBlocker quiet(select);
    const int index = select->findData(value);
    select->setCurrentIndex(index >= 0 ? index : 0);
}

void ShowChecked(QCheckBox* box, bool on) {
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

QWidget* WithHint(QWidget* control, const char* hintKey) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(control);
    column->addWidget(theme::MakeHint(i18n::T(hintKey)));
    return cell;
}

}  // namespace vantrel::settings
