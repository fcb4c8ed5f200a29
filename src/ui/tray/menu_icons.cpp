#include "ui/tray/menu_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace vantrel::tray {
namespace {

constexpr std::array kPixelSizes{16, 20, 24, 32, 48};

const std::array<std::optional<IconPainter>, kMenuIconCount>& painters() {
    // A function-local static: initialised once even if two builds raced.
    static const std::array<std::optional<IconPainter>, kMenuIconCount> all = [] {
        std::array<std::optional<IconPainter>, kMenuIconCount> parsed;
        for (std::size_t i = 0; i < kMenuIconCount; ++i)
            parsed[i] = NativeIconPainter(DrawingOf(static_cast<MenuIcon>(i)));
        return parsed;
    }();
    return all;
}

// Draws on request: a menu that is never opened holds no pixmaps, and the drawings are
// parsed when one is first drawn, not when the menu is built at start.
class MenuIconEngine final : public QIconEngine {
public:
    MenuIconEngine(MenuIcon which, QColor normal, QColor disabled)
        : which(which), normal(normal), disabled(disabled) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const std::optional<IconPainter>& painter = painterOf(which);
        const int px = std::min(size.width(), size.height());
        if (!painter || px <= 0) return {};
        return QPixmap::fromImage((*painter)(px, mode == QIcon::Disabled ? disabled : normal));
    }
    void paint(QPainter* into, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = into->device() != nullptr ? into->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        into->drawPixmap(rect.topLeft(), drawn);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int px = std::min(size.width(), size.height());
        return {px, px};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int px : kPixelSizes)
            sizes.append(QSize(px, px));
        return sizes;
    }
    bool isNull() override { return !painterOf(which).has_value(); }
    QIconEngine* clone() const override { return new MenuIconEngine(which, normal, disabled); }
    QString key() const override { return QStringLiteral("vantrel-menu"); }

private:
    static const std::optional<IconPainter>& painterOf(MenuIcon icon) {
        return painters()[static_cast<std::size_t>(icon)];
    }

    MenuIcon which;
    QColor normal;
    QColor disabled;
};

}  // namespace

QIcon MenuIconFor(MenuIcon icon, const QPalette& palette, QPalette::ColorRole text) {
    return QIcon(new MenuIconEngine(icon, palette.color(QPalette::Active, text),
                                    palette.color(QPalette::Disabled, text)));
}

}  // namespace vantrel::tray
