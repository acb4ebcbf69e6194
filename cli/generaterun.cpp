#include "cli/generaterun.h"

#include "cli/customtext.h"
#include "cli/fontchoice.h"
#include "cli/generateoptions.h"
#include "cli/interruption.h"
#include "cli/progressline.h"
#include "cli/refusalmessage.h"
#include "fontfile/encodings.h"
#include "fontfile/fontbuilder.h"
#include "fontfile/outputfile.h"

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

QString cannotWrite(const QString &path, const QString &reason) {
    return QStringLiteral("cannot write '%1': %2").arg(path, reason);
}

// Streams the file into output, following SIGINT and SIGTERM, with a progress line when asked.
GenerationResult generateInto(const GenerationRequest &request, OutputFile &output,
                              QTextStream &err, bool showProgress) {
    GenerationControl control;
    control.cancel = &interruptRequested();
    std::optional<ProgressLine> line;
    if (showProgress) {
        line.emplace(err);
        control.progress = [&line](int done, int total) { line->update(done, total); };
    }
    GenerationResult result = generateFont(request, output.device(), control);
    if (line)
        line->finish();
    return result;
}

// What became of a generation that was not refused: the exit status, the output committed
// only after a complete file (and no stop asked for meanwhile).
int finish(const GenerationResult &result, OutputFile &output, const QString &path,
           QTextStream &err) {
    switch (result.status) {
    case GenerationStatus::Refused:
        return fail(err, refusalMessage(result.refusal));
    case GenerationStatus::Cancelled:
        return cancelled(err);
    case GenerationStatus::WriteFailed:
        return fail(err, cannotWrite(path, result.errorText));
    case GenerationStatus::OutOfMemory:
        return fail(err, QStringLiteral("out of memory"));
    case GenerationStatus::Generated:
        break;
    }
    if (interruptRequested())
        return cancelled(err);
    const QString commitError = output.commit();
    if (!commitError.isEmpty())
        return fail(err, cannotWrite(path, commitError));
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

int runGenerate(const CliOptions &options, QTextStream &err, bool showProgress) {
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
    OutputFile output(options.outputPath);
    const QString openError = output.open();
    if (!openError.isEmpty())
        return fail(err, cannotWrite(options.outputPath, openError));
    if (!font.warning.isEmpty())
        err << "orvik-font-cli: warning: " << font.warning << '\n';
    const GenerationResult result = generateInto(request, output, err, showProgress);
    return finish(result, output, options.outputPath, err);
}
