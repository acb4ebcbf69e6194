#include "app/mainwindow.h"

#include "app/magnifiedview.h"
#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "format/fontreader.h"
#include "render/singleglyph.h"
#include "text/characterkinds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QStringList>

namespace {

// What a generation would find wrong with the character's glyph: the chosen face lacks it
// (another face, or none, draws it), or the cell cuts its ink off. Empty when neither.
QString previewNote(const RenderSettings &settings, const QString &text, const GlyphBitmap &glyph) {
    if (text.isEmpty())
        return QString();
    const QChar character = text.at(0);
    QStringList notes;
    if (!isInvisibleByDesign(character.unicode()) && !chosenFaceHasCharacter(settings, character))
        notes << MainWindow::tr("A fonte escolhida nao tem este caractere");
    if (glyph.diagnostics.clipped)
        notes << MainWindow::tr("Cortado pela celula");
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

QImage MainWindow::renderPreview(const QString &text) {
    return drawCell(settings, text);
}

void MainWindow::refreshPreview() {
    captureSettings();
    const QString text = ui->previewChar->text();
    const GlyphBitmap glyph =
        text.isEmpty() ? GlyphBitmap() : makeGlyphData(settings, text.at(0).unicode());
    const QImage levels = storedCell(settings, glyph);
    const int factor = magnification(levels.size(), ui->cellArea->size());
    ui->ImageDisplay->setPixmap(QPixmap::fromImage(magnifiedLevels(levels, factor)));
    cellDrawingNote = previewNote(settings, text, glyph);
    showCellNote();
    const QString drawnWith = chosenFamily(settings);
    ui->fontFace->setText(faceInUse(settings, drawnWith));
    ui->fontFace->setToolTip(tr("Desenhada com %1").arg(drawnWith));
    scheduleFileViews();
}

void MainWindow::on_setFont_clicked() {
    // Opened on the face the tool draws with: a family that is not installed (the default
    // one on Linux) would leave the dialog on a face of its own choosing.
    QFont initial = settings.glyphFont;
    initial.setFamily(chosenFamily(settings));
    bool accepted = false;
    const QFont chosen = Dialogs::current().getFont(&accepted, initial, this, tr("Prop. do Texto"));
    if (!accepted)
        return;
    settings.glyphFont = chosen;
    settingsChanged();
    refreshPreview();
}

void MainWindow::on_xWidth_valueChanged(int) {
    settingsChanged();
    refreshPreview();
}

void MainWindow::on_yWidth_valueChanged(int) {
    settingsChanged();
    refreshPreview();
}

void MainWindow::on_fontSize_valueChanged(double) {
    settingsChanged();
    refreshPreview();
}

void MainWindow::on_shiftUp_valueChanged(int) {
    settingsChanged();
    refreshPreview();
}

void MainWindow::showStatusNote(const QString &note) {
    ui->statusNote->setText(note);
}

// What the status note said no longer holds once the file would be another.
void MainWindow::settingsChanged() {
    ui->statusNote->clear();
}

void MainWindow::on_previewChar_textChanged(const QString &) {
    refreshPreview();
}
