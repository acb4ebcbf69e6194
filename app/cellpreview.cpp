#include "app/cellpreview.h"

#include "app/magnifiedview.h"
#include "app/ui_mainwindow.h"
#include "format/fontformat.h"
#include "format/fontreader.h"
#include "render/singleglyph.h"
#include "text/characterkinds.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStringList>

namespace {

// What a generation would find wrong with the character's glyph: the chosen face lacks it
// (another face, or none, draws it), or the cell cuts its ink off. Empty when neither.
QString drawingNote(const RenderSettings &settings, const QString &text, const GlyphBitmap &glyph) {
    if (text.isEmpty())
        return QString();
    const QChar character = text.at(0);
    QStringList notes;
    if (!isInvisibleByDesign(character.unicode()) && !chosenFaceHasCharacter(settings, character))
        notes << QCoreApplication::translate("MainWindow",
                                             "A fonte escolhida nao tem este caractere");
    if (glyph.diagnostics.clipped)
        notes << QCoreApplication::translate("MainWindow", "Cortado pela celula");
    return notes.join(QStringLiteral("; "));
}

// The cell as the file stores it: the ink moved to column 0, 16 levels. A character the file
// cannot hold (none, or one above U+FFEF) is an empty cell.
QImage storedCell(const RenderSettings &settings, const GlyphBitmap &glyph) {
    const qint64 stored =
        FontFormat::bitmapBytes(settings.glyphWidth, settings.glyphHeight, settings.bitsPerPixel);
    if (glyph.isEmpty() || glyph.bytes.size() < stored) {
        QImage empty(settings.glyphWidth, settings.glyphHeight, QImage::Format_Grayscale8);
        empty.fill(0);
        return empty;
    }
    return bitmapLevels(reinterpret_cast<const uchar *>(glyph.bytes.constData()),
                        settings.glyphWidth, settings.glyphHeight, settings.bitsPerPixel);
}

// "宋体 → AR PL UMing CN" when the family is drawn with another, else the family.
QString faceInUse(const RenderSettings &settings, const QString &drawnWith) {
    const QString asked = settings.glyphFont.family();
    return asked == drawnWith ? drawnWith : QStringLiteral("%1 → %2").arg(asked, drawnWith);
}

} // namespace

void CellPreview::show(const RenderSettings &settings, const QString &text) {
    const GlyphBitmap glyph =
        text.isEmpty() ? GlyphBitmap() : makeGlyphData(settings, text.at(0).unicode());
    const QImage levels = storedCell(settings, glyph);
    const int factor = magnification(levels.size(), m_ui.cellArea->size());
    m_ui.ImageDisplay->setPixmap(QPixmap::fromImage(magnifiedLevels(levels, factor)));
    m_drawingNote = drawingNote(settings, text, glyph);
    showNote();
    const QString drawnWith = chosenFamily(settings);
    m_ui.fontFace->setText(faceInUse(settings, drawnWith));
    m_ui.fontFace->setToolTip(
        QCoreApplication::translate("MainWindow", "Desenhada com %1").arg(drawnWith));
}

void CellPreview::setHeldInFile(bool held) {
    m_outsideFile = !held;
    showNote();
}

void CellPreview::showNote() {
    QStringList notes;
    if (m_outsideFile)
        notes << QCoreApplication::translate("MainWindow", "Sem glifo no arquivo");
    if (!m_drawingNote.isEmpty())
        notes << m_drawingNote;
    m_ui.cellNote->setText(notes.join(QStringLiteral("; ")));
}
