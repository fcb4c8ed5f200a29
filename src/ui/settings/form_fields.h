// The pieces both preference tabs are made of: a form of labelled fields, selects that
// carry their values as item data, checkboxes without text, and the silent setters that
// show a value again without running the control's handler.
#pragma once

#include <QVariant>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;

namespace vantrel::settings {

// Labels on the left, top-aligned; fields take the rest of the width.
QFormLayout* MakeForm();
QLabel* FieldLabel(const char* key);

// The object name is the control's element key.
QComboBox* MakeSelect(const char* key);
QCheckBox* MakeCheckbox(const char* key);

// A value the select does not list shows the first item, the default.
void ShowValue(QComboBox* select, const QVariant& value);
void ShowChecked(QCheckBox* box, bool on);

// A column with the control and, under it, a muted hint (gap 4).
QWidget* WithHint(QWidget* control, const char* hintKey);

}  // namespace vantrel::settings
