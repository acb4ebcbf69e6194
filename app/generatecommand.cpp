#include "app/mainwindow.h"

#include "app/dialogs.h"
#include "app/ui_mainwindow.h"
#include "fontfile/fontbuilder.h"
#include "fontfile/outputfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>
#include <new>

namespace {

// Shows the busy cursor while a generation blocks the window.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void MainWindow::on_creatFont_clicked() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    const Repertoire repertoire{ui->userDefinedBox->checkState() != Qt::Unchecked,
                                ui->userDefinedText->toPlainText()};
    // Refusals come before the file dialog, so the user is not asked for a name in vain.
    const QString refusal = checkGeneration(settings, repertoire);
    if (!refusal.isEmpty()) {
        showNotice(this, refusal);
        return;
    }
    const QString fileName =
        Dialogs::current().getSaveFileName(this, QString(), QString(), QStringLiteral("*.bin"));
    if (fileName.isEmpty())
        return;
    QString outcome;
    try {
        outcome = generateInto(fileName, repertoire);
    } catch (const std::bad_alloc &) {
        // Unwinding has freed the file's bytes and discarded the unfinished output.
        outcome = QStringLiteral("Memoria insuficiente!");
    }
    showNotice(this, outcome);
}

QString MainWindow::generateInto(const QString &fileName, const Repertoire &repertoire) {
    const QString writeError = QStringLiteral("Erro ao gravar o arquivo!");
    BusyCursor busy;
    // Opened first, so a name that cannot be written is refused before anything is rendered.
    OutputFile output(fileName);
    if (!output.open().isEmpty())
        return writeError;
    settings.glyphFont = sizedGlyphFont(settings);
    const FontFileResult file = buildFontFile(settings, repertoire);
    if (!file.ok())
        return file.error;
    if (!output.write(file.bytes).isEmpty() || !output.commit().isEmpty())
        return writeError;
    return QStringLiteral("Gerado!");
}
