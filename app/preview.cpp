#include "app/mainwindow.h"

#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "render/singleglyph.h"
#include "text/characterkinds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>

namespace {

// The preview label spans a 441 x 261 area; its left edge moves so that the cell, drawn
// at the label's left edge, is centred horizontally.
constexpr int kPreviewAreaWidth = 441;
constexpr int kPreviewAreaHeight = 261;

// What a generation would find wrong with the character's glyph: the chosen face lacks it
// (another face, or none, draws it), or the cell cuts its ink off. Empty when neither.
QString previewNote(const RenderSettings &settings, const QString &text) {
    if (text.isEmpty())
        return QString();
    const QChar character = text.at(0);
    QStringList notes;
    if (!isInvisibleByDesign(character.unicode()) && !chosenFaceHasCharacter(settings, character))
        notes << QStringLiteral("A fonte escolhida nao tem este caractere");
    if (makeGlyphData(settings, character.unicode()).diagnostics.clipped)
        notes << QStringLiteral("Cortado pela celula");
    return notes.join(QStringLiteral("; "));
}

} // namespace

QImage MainWindow::renderPreview(const QString &text) {
    // The stored font keeps the size it was last drawn at, as every render leaves it.
    settings.glyphFont = sizedGlyphFont(settings);
    return drawCell(settings, text);
}

void MainWindow::refreshPreview() {
    captureSettings();
    const QImage image = renderPreview(ui->previewChar->text());
    const QPixmap pixmap = QPixmap::fromImage(image, Qt::AutoColor);
    ui->ImageDisplay->setGeometry(10 + (kPreviewAreaWidth - settings.glyphWidth) / 2, 20,
                                  (kPreviewAreaWidth + settings.glyphWidth) / 2,
                                  kPreviewAreaHeight);
    ui->ImageDisplay->setPixmap(pixmap);
    ui->previewNote->setText(previewNote(settings, ui->previewChar->text()));
}

void MainWindow::on_setFont_clicked() {
    bool accepted = false;
    const QFont chosen = Dialogs::current().getFont(&accepted, settings.glyphFont, this,
                                                    QStringLiteral("Prop. do Texto"));
    if (!accepted)
        return;
    settings.glyphFont = chosen;
    refreshPreview();
}

void MainWindow::on_xWidth_valueChanged(int) {
    refreshPreview();
}

void MainWindow::on_yWidth_valueChanged(int) {
    refreshPreview();
}

void MainWindow::on_fontSize_valueChanged(double) {
    refreshPreview();
}

void MainWindow::on_shiftUp_valueChanged(int) {
    refreshPreview();
}

void MainWindow::on_previewChar_textChanged(const QString &) {
    refreshPreview();
}
