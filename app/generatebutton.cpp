#include "app/mainwindow.h"

#include "app/generationnotices.h"
#include "app/generationrunner.h"
#include "app/summarydetails.h"
#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "fileio/outputfile.h"
#include "fontfile/generation.h"
#include "format/encodings.h"

namespace {

// "gb2312-16x16.bin": the encoding and the cell, what tells one font file from another.
QString proposedFontName(const GenerationSettings &settings) {
    const EncodingInfo *encoding = encodingById(settings.encodingId);
    return QStringLiteral("%1-%2x%3.bin")
        .arg(encoding ? encoding->name.toLower() : QStringLiteral("font"))
        .arg(settings.glyphWidth)
        .arg(settings.glyphHeight);
}

} // namespace

void MainWindow::on_creatFont_clicked() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    const Repertoire repertoire = currentRepertoire();
    // Refusals come before the file dialog, so the user is not asked for a name in vain.
    const GenerationRefusal refusal = checkGeneration(requestFrom(settings, repertoire));
    if (refusal != GenerationRefusal::None) {
        showNotice(this, refusalNotice(refusal), refusalDetails(refusal));
        return;
    }
    const QString fileName = Dialogs::current().getSaveFileName(
        this, QString(), lastFolder.proposing(proposedFontName(settings)), QStringLiteral("*.bin"));
    if (fileName.isEmpty())
        return;
    lastFolder.remember(fileName);
    const Notice notice = generateInto(fileName, repertoire);
    if (notice.generated)
        offerRecipe(notice, fileName, repertoire);
    else
        showNotice(this, notice.text, notice.details);
}

Notice MainWindow::generateInto(const QString &fileName, const Repertoire &repertoire) {
    const auto writeError = [](const QString &reason) {
        return Notice{noticeText(NoticeId::WriteFailed), reason, false, QString()};
    };
    // Opened first, so a name that cannot be written is refused before anything is rendered.
    OutputFile output(fileName);
    const QString openError = output.open();
    if (!openError.isEmpty())
        return writeError(openError);
    settings.glyphFont = sizedGlyphFont(settings);
    // The generation reads its own copy of the settings: the window stays live while it runs.
    const GenerationRequest request = requestFrom(settings, repertoire);
    const GenerationResult result = runWithProgress(this, [&](const GenerationControl &control) {
        return generateFont(request, output.device(), control);
    });
    if (!result.ok())
        return {noticeFor(result), detailsFor(result), false, QString()};
    const QString commitError = output.commit();
    if (!commitError.isEmpty())
        return writeError(commitError);
    settings.glyphCount = result.glyphCount;
    settings.dataLength = result.dataLength;
    settings.checksum = result.checksum;
    const GenerationSummary summary = summarizeGeneration(result);
    return {noticeFor(result), summaryDetails(summary), true,
            summaryCounts(summary, repertoire.custom)};
}
