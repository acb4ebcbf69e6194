#include "app/fontgeneration.h"

#include "app/generationrunner.h"
#include "app/lastfolder.h"
#include "app/summarydetails.h"
#include "dialogs/dialogs.h"
#include "fileio/outputfile.h"
#include "fontfile/generation.h"
#include "fontfile/generationsettings.h"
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

std::optional<GeneratedFont> FontGeneration::run(GenerationSettings &settings,
                                                 const Repertoire &repertoire) {
    // Refusals come before the file dialog, so the user is not asked for a name in vain.
    const GenerationRefusal refusal = checkGeneration(requestFrom(settings, repertoire));
    if (refusal != GenerationRefusal::None) {
        showNotice(m_window, refusalNotice(refusal), refusalDetails(refusal));
        return std::nullopt;
    }
    const QString fileName = Dialogs::current().getSaveFileName(
        m_window, QString(), m_lastFolder.proposing(proposedFontName(settings)),
        QStringLiteral("*.bin"));
    if (fileName.isEmpty())
        return std::nullopt;
    m_lastFolder.remember(fileName);
    const Notice notice = generateInto(fileName, settings, repertoire);
    if (!notice.generated) {
        showNotice(m_window, notice.text, notice.details);
        return std::nullopt;
    }
    return GeneratedFont{fileName, notice};
}

Notice FontGeneration::generateInto(const QString &fileName, GenerationSettings &settings,
                                    const Repertoire &repertoire) {
    const auto writeError = [](const QString &reason) {
        return Notice{noticeText(NoticeId::WriteFailed), reason, false, QString()};
    };
    // Opened first, so a name that cannot be written is refused before anything is rendered.
    OutputFile output(fileName);
    if (const Result<void> opened = output.open(); !opened)
        return writeError(opened.reason());
    // The generation reads its own copy of the settings: the window stays live while it runs.
    const GenerationRequest request = requestFrom(settings, repertoire);
    const GenerationResult result =
        runWithProgress(m_window, [&](const GenerationControl &control) {
            return generateFont(request, output.device(), control);
        });
    if (!result.ok())
        return {noticeFor(result), detailsFor(result), false, QString()};
    if (const Result<void> committed = output.commit(); !committed)
        return writeError(committed.reason());
    settings.glyphCount = result.glyphCount;
    settings.dataLength = result.dataLength;
    settings.checksum = result.checksum;
    const GenerationSummary summary = summarizeGeneration(result);
    return {noticeFor(result), summaryDetails(summary), true,
            summaryCounts(summary, repertoire.custom)};
}
