// The program's hues, named once: the tray ring, the Edge Pulse strip, the full-screen
// prompt, the history's charts and the panels' accent all take them from here. The panels'
// greys live with the panel theme (ui/winplace/panel_theme.cpp), their only user.
#pragma once

#include "core/palette/rgba.h"

namespace vantrel::palette {

// Break: the tray ring's arc in a Break, the strip's liquid far from the target, the
// history's Break bars and the prompt's badge.
inline constexpr Rgba kGreen{0x22, 0xC5, 0x5E, 0xFF};
// The Break ring's track, a pale green slightly see-through, and its glyph, a deep green.
inline constexpr Rgba kPaleGreen{0x86, 0xEF, 0xAC, 0xD0};
inline constexpr Rgba kDeepGreen{0x14, 0x5B, 0x32, 0xFF};

// Focus: the tray ring's arc in a Focus segment, the history's Focus bars and the panels'
// accent.
inline constexpr Rgba kBlue{0x3B, 0x82, 0xF6, 0xFF};
// The Focus ring's track, a slate grey slightly see-through, and its glyph, a deep blue.
inline constexpr Rgba kSlate{0x94, 0xA3, 0xB8, 0xD0};
inline constexpr Rgba kDeepBlue{0x1E, 0x40, 0xAF, 0xFF};

// The strip nearing its target, and past it.
inline constexpr Rgba kAmber{0xEA, 0xB3, 0x08, 0xFF};
inline constexpr Rgba kRed{0xEF, 0x44, 0x44, 0xFF};

inline constexpr Rgba kWhite{0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr Rgba kBlack{0x00, 0x00, 0x00, 0xFF};
inline constexpr Rgba kTransparent{0, 0, 0, 0};

}  // namespace vantrel::palette
