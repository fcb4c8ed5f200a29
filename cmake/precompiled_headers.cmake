# Precompiled headers for the targets whose sources spend most of their compile time parsing
# the same large headers: Qt Widgets for the program's own widgets, GoogleTest for the test
# programs. A Qt source takes about a quarter of the time with them.
#
# Each target gets a header of its own (not REUSE_FROM): the targets differ in their
# definitions (QT_DBUS_LIB, QT_NETWORK_LIB, ...), and a header made with other definitions is
# refused by the compiler.
option(VANTREL_PRECOMPILED_HEADERS "Precompile the Qt and GoogleTest headers of the targets that use them" ON)

set(VANTREL_PCH_STD <algorithm> <chrono> <functional> <memory> <optional> <string> <vector>)
set(VANTREL_PCH_QT_WIDGETS
  <QApplication> <QCoreApplication> <QObject> <QPointer> <QString> <QTimer>
  <QWidget> <QLabel> <QPushButton> <QCheckBox> <QComboBox> <QMenu> <QMessageBox>
  <QVBoxLayout> <QHBoxLayout> <QPainter> <QPainterPath> <QImage> <QScreen> <QSystemTrayIcon>)
set(VANTREL_PCH_GTEST <gtest/gtest.h>)

# vantrel_precompile_headers(<target> [QT] [GTEST]): the standard headers, with those of Qt
# Widgets and of GoogleTest as asked.
function(vantrel_precompile_headers target)
  if(NOT VANTREL_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;GTEST" "" "")
  set(headers ${VANTREL_PCH_STD})
  if(arg_QT)
    list(APPEND headers ${VANTREL_PCH_QT_WIDGETS})
  endif()
  if(arg_GTEST)
    list(APPEND headers ${VANTREL_PCH_GTEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
