#include "cli/generaterun.h"

#include "cli/customtext.h"
#include "cli/fontchoice.h"
#include "cli/generateoptions.h"
#include "cli/generateoutputs.h"
#include "cli/interruption.h"
#include "cli/progressline.h"
#include "cli/refusalmessage.h"
#include "cli/summarywording.h"
#include "fontfile/encodings.h"
#include "fontfile/fontbuilder.h"
#include "fontfile/generationsummary.h"

#include <optional>

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

int fail(QTextStream &err, const QString &message) {
    err << "orvik-font-cli: " << message << '\n';
    err.flush();
    return kFailure;
}

int cancelled(QTextStream &err) {
    err << "orvik-font-cli: cancelled\n";
    err.flush();
    return interruptExitStatus();
}

// Streams the file into output, following SIGINT and SIGTERM, with a progress line when asked.
GenerationResult generateInto(const GenerationRequest &request, QIODevice &output, QTextStream &err,
                              bool showProgress) {
    GenerationControl control;
    control.cancel = &interruptRequested();
    std::optional<ProgressLine> line;
    if (showProgress) {
        line.emplace(err);
        control.progress = [&line](int done, int total) { line->update(done, total); };
    }
    GenerationResult result = generateFont(request, output, control);
    if (line)
        line->finish();
    return result;
}

// Why a generation that was not refused failed; empty when it generated the file.
QString failureOf(const GenerationResult &result, const QString &path) {
    switch (result.status) {
    case GenerationStatus::Refused:
        return refusalMessage(result.refusal);
    case GenerationStatus::WriteFailed:
        return cannotWrite(path, result.errorText);
    case GenerationStatus::OutOfMemory:
        return QStringLiteral("out of memory");
    case GenerationStatus::RenderFailed:
        return result.errorText;
    case GenerationStatus::Cancelled:
    case GenerationStatus::Generated:
        break;
    }
    return QString();
}

// What became of a generation: the exit status, the outputs put in place only after a
// complete file that --strict accepts (and no stop asked for meanwhile), then the summary.
int finish(const GenerationResult &result, GenerateOutputs &outputs, const CliOptions &options,
           QTextStream &out, QTextStream &err) {
    if (result.status == GenerationStatus::Cancelled)
        return cancelled(err);
    const QString failure = failureOf(result, options.outputPath);
    if (!failure.isEmpty())
        return fail(err, failure);
    if (interruptRequested())
        return cancelled(err);
    const GenerationSummary summary = summarizeGeneration(result);
    if (options.strict && summary.hasFaults())
        return fail(err, strictRefusal(summary));
    const QString commitError = outputs.commit(result);
    if (!commitError.isEmpty())
        return fail(err, commitError);
    out << summaryLine(options.outputPath, summary) << '\n';
    out.flush();
    return kSuccess;
}

} // namespace

GenerationSettings settingsFromOptions(const CliOptions &options, const QFont &font) {
    GenerationSettings settings;
    const EncodingChoice encoding = encodingForName(options.encodingName);
    settings.codeClass = encoding.codeClass;
    settings.encodingId = encoding.encodingId;
    settings.fontPointSize = options.pointSize;
    settings.glyphWidth = options.cellWidth;
    settings.glyphHeight = options.cellHeight;
    settings.dotsPerInch = options.dotsPerInch;
    settings.glyphFont = font;
    return settings;
}

int runGenerate(const CliOptions &options, QTextStream &out, QTextStream &err, bool showProgress) {
    const FontChoice font = chooseFont(options);
    if (!font.error.isEmpty())
        return fail(err, font.error);
    const RepertoireChoice repertoire = chooseRepertoire(options);
    if (!repertoire.error.isEmpty())
        return fail(err, repertoire.error);
    GenerationSettings settings = settingsFromOptions(options, font.font);
    // As the window does before it builds: the font at the chosen point size.
    settings.glyphFont = sizedGlyphFont(settings);
    const GenerationRequest request = requestFrom(settings, repertoire.repertoire);
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return fail(err, refusalMessage(refusal));
    // Opened before rendering, so an output that cannot be written is refused at once.
    GenerateOutputs outputs(options);
    const QString openError = outputs.open();
    if (!openError.isEmpty())
        return fail(err, openError);
    if (!font.warning.isEmpty())
        err << "orvik-font-cli: warning: " << font.warning << '\n';
    const GenerationResult result = generateInto(request, outputs.font(), err, showProgress);
    return finish(result, outputs, options, out, err);
}
