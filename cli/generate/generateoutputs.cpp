#include "cli/generate/generateoutputs.h"

#include "cli/options/generateoptions.h"
#include "format/fontformat.h"
#include "format/hexcode.h"
#include "format/replaceguard.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

// A step that failed, as cannotWrite says it.
Result<void> outcome(const QString &path, const Result<void> &step) {
    if (!step)
        return Failure(cannotWrite(path, step.reason()));
    return {};
}

struct NamedFile {
    QString role;    // "output", "text file" ...
    QString content; // what it holds: "font", "text" ...
    QString path;
};

std::vector<NamedFile> outputsOf(const GenerateOptions &options) {
    std::vector<NamedFile> outputs{{"output", "font", options.outputPath}};
    if (options.reportPath)
        outputs.push_back({"report", "report", *options.reportPath});
    return outputs;
}

std::vector<NamedFile> overwritablesOf(const GenerateOptions &options) {
    std::vector<NamedFile> files;
    if (options.textFile)
        files.push_back({"text file", "text", *options.textFile});
    if (options.fontFile)
        files.push_back({"font file", "font file", *options.fontFile});
    for (const QString &fallback : options.fallbackFontFiles)
        files.push_back({"fallback font file", "font file", fallback});
    for (const QString &strings : options.stringsFrom)
        files.push_back({"strings file", "strings", strings});
    if (options.reportPath)
        files.push_back({"output", "font", options.outputPath});
    return files;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
QString csvField(QString text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A code that stands for no character is not checked: its blank and clipped are empty, so
// that the column sums are the summary's counts.
using FileDigests = QHash<QByteArray, QByteArray>;

// The face's style, file and the file's SHA-256 follow the columns a reader may know already.
QString row(const GlyphReport &glyph, const FileDigests &digests) {
    const auto checked = [&glyph](bool fault) {
        return glyph.isCharacter ? QString::number(int(fault)) : QString();
    };
    return QStringList{hexCode(glyph.code),
                       hexCode(glyph.unit),
                       csvField(glyph.face),
                       QString::number(storedAdvance(glyph.advance)),
                       checked(glyph.blank),
                       checked(glyph.clipped),
                       csvField(glyph.faceStyle),
                       csvField(QString::fromLocal8Bit(glyph.faceFile)),
                       QString::fromLatin1(digests.value(glyph.faceFile))}
        .join(QLatin1Char(','));
}

} // namespace

Result<void> checkOutputPaths(const GenerateOptions &options) {
    for (const NamedFile &output : outputsOf(options)) {
        for (const NamedFile &other : overwritablesOf(options)) {
            if (other.role == output.role || !isSameFile(output.path, other.path))
                continue;
            return Failure(
                QStringLiteral("the %1 '%2' is the %3 '%4'; writing the %5 would replace the %6")
                    .arg(output.role, output.path, other.role, other.path, output.content,
                         other.content));
        }
    }
    return {};
}

namespace {

// The report of a generation as CSV (UTF-8, one line per row, a line feed after each): the
// header "code,unit,face,advance,blank,clipped", then one row per glyph entry of the file's
// index in the order of its codes, with the code and advance the index holds. Code and unit
// are 0x and four upper-case hex digits, blank and clipped 0 or 1 (both empty for a code that
// stands for no character, which is not checked), face the family name (empty when no
// installed face has the character), quoted when it needs it.
QByteArray glyphReportCsv(const GenerationResult &result) {
    QVector<const GlyphReport *> entries;
    for (const GlyphReport &glyph : result.glyphs)
        entries.append(&glyph);
    std::sort(entries.begin(), entries.end(),
              [](const GlyphReport *a, const GlyphReport *b) { return a->code < b->code; });
    FileDigests digests;
    for (const FaceReport &face : result.faces) {
        if (!face.identity.file.isEmpty())
            digests.insert(face.identity.file, face.sha256);
    }
    QString csv = QStringLiteral("code,unit,face,advance,blank,clipped,style,file,sha256\n");
    for (const GlyphReport *glyph : entries)
        csv += row(*glyph, digests) + QLatin1Char('\n');
    return csv.toUtf8();
}

} // namespace

GenerateOutputs::GenerateOutputs(const GenerateOptions &options)
    : m_fontPath(options.outputPath), m_force(options.force), m_font(options.outputPath),
      m_reportPath(options.reportPath) {
    if (m_reportPath)
        m_report.emplace(*m_reportPath);
}

Result<void> GenerateOutputs::open() {
    if (!m_force) {
        if (Result<void> replaceable = mayReplaceFile(m_fontPath); !replaceable)
            return replaceable;
    }
    Result<void> opened = outcome(m_fontPath, m_font.open());
    if (opened && m_report)
        opened = outcome(*m_reportPath, m_report->open());
    return opened;
}

Result<void> GenerateOutputs::commit(const GenerationResult &result) {
    if (Result<void> report = writeReport(result); !report)
        return report;
    if (!m_report)
        return outcome(m_fontPath, m_font.commit());
    // The report first, the font last: should the font fail to go in place, the report gets
    // its old content back, and only the report's needs keeping meanwhile.
    const CommitFailure failure = commitTogether({&*m_report, &m_font});
    if (failure.failed())
        return Failure(cannotWrite(failure.fileName, failure.reason));
    return {};
}

Result<void> GenerateOutputs::commitReport(const GenerationResult &result) {
    Result<void> written = writeReport(result);
    if (written && m_report)
        written = outcome(*m_reportPath, m_report->commit());
    return written;
}

Result<void> GenerateOutputs::writeReport(const GenerationResult &result) {
    if (!m_report)
        return {};
    return outcome(*m_reportPath, m_report->write(glyphReportCsv(result)));
}
