#include "ui/winplace/panel.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QWidget>

namespace vantrel::winplace {

void NewPanel(QWidget* window, const QString& title, int width, int height) {
    // Qt::Tool keeps the window off the taskbar (Windows) and marks it a utility window
    // (X11); it also keeps the panel from counting as the last window when it closes.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(title);
    window->setFixedSize(width, height);
    // Panels live as long as the program: closing one never deletes it or ends the run.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->hide();
}

void PaintPanelFace(QWidget* window) {
    QPainter painter(window);
    const QPalette& palette = window->palette();
    painter.fillRect(window->rect(), palette.color(QPalette::Base));
    QColor border = palette.color(QPalette::WindowText);
    border.setAlpha(56);
    painter.setPen(border);
    painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
}

void AddPanelKeys(QWidget* window, std::function<void()> hide, std::function<void()> quit) {
    new QShortcut(QKeySequence(Qt::Key_Escape), window, hide);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), window, hide);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window, [quit = std::move(quit)] {
        if (quit) quit();
    });
}

}  // namespace vantrel::winplace
