#include "app/magnifiedview.h"

#include "format/textcomposer.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kOutline = 1;

int fittingFactor(int side, int room) {
    return side > 0 ? (room - 2 * kOutline) / side : 1;
}

} // namespace

int magnification(const QSize &size, const QSize &area) {
    const int factor = std::min(fittingFactor(size.width(), area.width()),
                                fittingFactor(size.height(), area.height()));
    return std::max(factor, 1);
}

QImage magnifiedLevels(const QImage &levels, int factor) {
    // Drawn as render draws a file's pixels, then framed.
    const QImage gray = grayImage(levels, factor);
    if (gray.isNull())
        return QImage();
    QImage framed(gray.width() + 2 * kOutline, gray.height() + 2 * kOutline, QImage::Format_RGB32);
    framed.fill(magnifiedOutline());
    QPainter painter(&framed);
    painter.drawImage(kOutline, kOutline, gray);
    return framed;
}
