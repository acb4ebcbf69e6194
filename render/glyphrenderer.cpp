#include "render/glyphrenderer.h"

#include "render/inkscan.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QTextOption>

namespace {

constexpr uint kBackground = 0xFF000000;
constexpr QRgb kInk = 0xFFFFFFFF;
constexpr double kMetresPerInch = 0.0254;

QImage newCell(const RenderSettings &settings) {
    QImage cell(settings.glyphWidth, settings.glyphHeight, QImage::Format_RGB16);
    const int dotsPerMetre = qRound(settings.dotsPerInch / kMetresPerInch);
    cell.setDotsPerMeterX(dotsPerMetre);
    cell.setDotsPerMeterY(dotsPerMetre);
    return cell;
}

// The text rectangle grows to the left by shiftLeft, so its right side stays put.
void paintCell(QImage &cell, const QFont &font, const QString &text, int shiftLeft) {
    if (cell.isNull())
        return;
    cell.fill(kBackground);
    QPainter painter(&cell);
    painter.setPen(QColor(kInk));
    painter.setFont(font);
    const QRectF rectangle(-shiftLeft, 0, cell.width() + shiftLeft, cell.height());
    painter.drawText(rectangle, text, QTextOption());
}

bool isSpace(const QString &text) {
    return text == QLatin1String(" ");
}

GlyphBitmap renderPacked(const RenderSettings &settings, int code, int storedLength) {
    if (code < 0 || code > kHighestRenderableCode)
        return {};
    const RenderedGlyph glyph = renderGlyph(settings, QString(QChar(ushort(code))));
    return {packCell(glyph.image, storedLength), glyph.advance};
}

} // namespace

QImage drawCell(const RenderSettings &settings, const QString &text, int shiftLeft) {
    QImage cell = newCell(settings);
    paintCell(cell, sizedGlyphFont(settings), text, shiftLeft);
    return cell;
}

RenderedGlyph renderGlyph(const RenderSettings &settings, const QString &text) {
    const QFont font = sizedGlyphFont(settings);
    QImage cell = newCell(settings);
    paintCell(cell, font, text, 0);
    const InkSpan ink = findInkColumns(cell);
    // Without a shift the second drawing would repeat the first exactly.
    if (ink.left > 0)
        paintCell(cell, font, text, ink.left);
    const int advance = isSpace(text) ? settings.glyphHeight / 2 : ink.advance();
    return {cell, advance};
}

GlyphBitmap packGlyph(const RenderSettings &settings, int code) {
    return renderPacked(settings, code, bitmapLength(settings.glyphWidth, settings.glyphHeight));
}

GlyphBitmap makeGlyphData(const RenderSettings &settings, int code) {
    return renderPacked(settings, code,
                        paddedBitmapLength(settings.glyphWidth, settings.glyphHeight));
}
