// One section of the Help window: a bold title over a column of "·" bullets whose texts
// wrap in the width they are given.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vantrel::help {

QWidget* MakeSection(const QString& title, const QStringList& bullets, QWidget* parent = nullptr);

}  // namespace vantrel::help
