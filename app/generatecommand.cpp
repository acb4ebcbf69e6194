#include "app/mainwindow.h"

#include "app/generationnotices.h"
#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "fontfile/filewriter.h"
#include "fontfile/fontbuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>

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
    const GenerationRefusal refusal = checkGeneration(requestFrom(settings, repertoire));
    if (refusal != GenerationRefusal::None) {
        showNotice(this, noticeFor(refusal));
        return;
    }
    const QString fileName =
        Dialogs::current().getSaveFileName(this, QString(), QString(), QStringLiteral("*.bin"));
    if (fileName.isEmpty())
        return;
    const QString outcome = generateInto(fileName, repertoire);
    showNotice(this, outcome);
}

QString MainWindow::generateInto(const QString &fileName, const Repertoire &repertoire) {
    BusyCursor busy;
    settings.glyphFont = sizedGlyphFont(settings);
    const GenerationResult result = generateFontBytes(requestFrom(settings, repertoire));
    if (result.status == GenerationStatus::Refused)
        return noticeFor(result.refusal);
    if (!result.ok() || !writeFileBytes(fileName, result.bytes))
        return QStringLiteral("Erro ao gravar o arquivo!");
    settings.glyphCount = result.glyphCount;
    settings.dataLength = result.dataLength;
    settings.checksum = result.checksum;
    return QStringLiteral("Gerado!");
}
