#include "cli/generaterun.h"

#include "cli/commandline.h"
#include "cli/customtext.h"
#include "cli/fontchoice.h"
#include "cli/progressline.h"
#include "cli/refusalmessage.h"
#include "fontfile/encodings.h"
#include "fontfile/filewriter.h"
#include "fontfile/fontbuilder.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

int fail(QTextStream &err, const QString &message) {
    err << "orvik-font-cli: " << message << '\n';
    err.flush();
    return kFailure;
}

GenerationResult generateWithProgress(const GenerationRequest &request, QTextStream &err,
                                      bool showProgress) {
    if (!showProgress)
        return generateFontBytes(request);
    ProgressLine line(err);
    GenerationControl control;
    control.progress = [&line](int done, int total) { line.update(done, total); };
    GenerationResult result = generateFontBytes(request, control);
    line.finish();
    return result;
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
    if (!font.warning.isEmpty())
        err << "orvik-font-cli: warning: " << font.warning << '\n';
    const GenerationResult result = generateWithProgress(request, err, showProgress);
    if (result.status == GenerationStatus::Refused)
        return fail(err, refusalMessage(result.refusal));
    if (!result.ok() || !writeFileBytes(options.outputPath, result.bytes))
        return fail(err, QStringLiteral("cannot write '%1'").arg(options.outputPath));
    return kSuccess;
}
