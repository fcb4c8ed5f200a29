// The stretching figure shown on the full-screen break prompt, compiled in as a 44×44 PNG
// (resources/illustrations, rendered from stretch.svg beside it).
#pragma once

class QImage;

namespace vantrel::reminder {

// Decoded on the first call and kept; a null image when the PNG does not decode, and the
// prompt then goes without its badge.
const QImage& StretchIllustration();

}  // namespace vantrel::reminder
