#include "cli/generateoutputs.h"

#include "cli/generateoptions.h"
#include "cli/glyphreportcsv.h"

QString cannotWrite(const QString &path, const QString &reason) {
    return QStringLiteral("cannot write '%1': %2").arg(path, reason);
}

namespace {

// cannotWrite for a step that failed; empty for one that did not.
QString outcome(const QString &path, const QString &error) {
    return error.isEmpty() ? QString() : cannotWrite(path, error);
}

} // namespace

GenerateOutputs::GenerateOutputs(const CliOptions &options)
    : m_fontPath(options.outputPath), m_font(options.outputPath), m_reportPath(options.reportPath) {
    if (m_reportPath)
        m_report.emplace(*m_reportPath);
}

QString GenerateOutputs::open() {
    QString error = outcome(m_fontPath, m_font.open());
    if (error.isEmpty() && m_report)
        error = outcome(*m_reportPath, m_report->open());
    return error;
}

QString GenerateOutputs::commit(const GenerationResult &result) {
    QString error;
    if (m_report)
        error = outcome(*m_reportPath, m_report->write(glyphReportCsv(result)));
    // The font first: a report is no use without its font.
    if (error.isEmpty())
        error = outcome(m_fontPath, m_font.commit());
    if (error.isEmpty() && m_report)
        error = outcome(*m_reportPath, m_report->commit());
    return error;
}
