#include "ui/reminder/illustration.h"

#include <QImage>

namespace vantrel::reminder {

const QImage& StretchIllustration() {
    static const QImage image(QStringLiteral(":/vantrel/illustrations/stretch.png"));
    return image;
}

}  // namespace vantrel::reminder
