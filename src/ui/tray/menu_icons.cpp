#include "ui/tray/menu_icons.h"

#include <QPixmap>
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

}  // namespace

QIcon IconInColours(const IconPainter& painter, const QPalette& palette, QPalette::ColorRole text) {
    QIcon icon;
    for (int px : kPixelSizes) {
        icon.addPixmap(QPixmap::fromImage(painter(px, palette.color(QPalette::Active, text))), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(painter(px, palette.color(QPalette::Disabled, text))),
                       QIcon::Disabled);
    }
    return icon;
}

QIcon MenuIconFor(MenuIcon icon, const QPalette& palette, QPalette::ColorRole text) {
    const std::optional<IconPainter>& painter = painters()[static_cast<std::size_t>(icon)];
    return painter ? IconInColours(*painter, palette, text) : QIcon();
}

}  // namespace vantrel::tray
