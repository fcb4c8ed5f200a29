// Widget tests on a light or a dark desktop: the application palette a dark platform theme
// hands out, set for the length of a test, and what of a panel a user can read on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantrel::testing {

// A dark desktop's palette, as the Windows platform theme gives it: dark faces, white text.
inline QPalette DarkDesktopPalette() {
    QPalette p = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        p.setColor(group, QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        p.setColor(group, QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
        p.setColor(group, QPalette::WindowText, Qt::white);
        p.setColor(group, QPalette::Text, Qt::white);
        p.setColor(group, QPalette::ButtonText, Qt::white);
    }
    return p;
}

// The application palette for one test: the desktop turns dark or light, and the palette the
// test began with comes back at its end. Each turn also runs the work it posts.
class DesktopPalette {
public:
    DesktopPalette() : original_(QApplication::palette()) {}
    ~DesktopPalette() { Set(original_); }
    void Dark() { Set(DarkDesktopPalette()); }
    void Light() { Set(original_); }

private:
    static void Set(const QPalette& p) {
        QApplication::setPalette(p);
        QCoreApplication::processEvents();
    }
    QPalette original_;
};

// The texts of the visible labels of window (each at least half on screen) with no pixel
// that stands out from what lies behind the text (the label's top-left pixel): text the user
// cannot read.
inline std::vector<std::string> UnreadableLabels(QWidget* window) {
    const QImage shot = window->grab().toImage();
    std::vector<std::string> unreadable;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QRect visible = label->visibleRegion().boundingRect();
        if (label->text().isEmpty() || !label->isVisibleTo(window) || visible.isEmpty()) continue;
        // A label a scroll area shows less than half of (cut at its edge) has no line of text
        // on screen to judge; the user scrolls to read it, and it is judged there.
        if (visible.height() * 2 < label->height()) continue;
        const QRect area = QRect(label->mapTo(window, visible.topLeft()), visible.size()) & shot.rect();
        const int behind = shot.pixelColor(area.topLeft()).lightness();
        bool readable = false;
        for (int y = area.top(); y <= area.bottom() && !readable; ++y) {
            for (int x = area.left(); x <= area.right() && !readable; ++x) {
                readable = std::abs(shot.pixelColor(x, y).lightness() - behind) > 90;
            }
        }
        if (!readable) unreadable.push_back(label->text().toStdString());
    }
    return unreadable;
}

// The window's face 4 px in from its corner (inside the hairline border) is the given colour,
// and every label shown on it can be read.
inline void ExpectFaceAndReadableTexts(QWidget* window, const char* face) {
    EXPECT_EQ(window->grab().toImage().pixelColor(4, 4).name().toStdString(), face);
    EXPECT_EQ(UnreadableLabels(window), std::vector<std::string>());
}

}  // namespace vantrel::testing
