#include "cli/generaterun.h"

#include "cli/commandline.h"
#include "cli/customtext.h"
#include "cli/fontchoice.h"
#include "cli/progressline.h"
#include "cli/refusalmessage.h"
#include "fontfile/encodings.h"
#include "fontfile/fontbuilder.h"
#include "fontfile/outputfile.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

int fail(QTextStream &err, const QString &message) {
    err << "orvik-font-cli: " << message << '\n';
    err.flush();
    return kFailure;
}

QString cannotWrite(const QString &path, const QString &reason) {
    return QStringLiteral("cannot write '%1': %2").arg(path, reason);
}

FontFileResult buildWithProgress(GenerationSettings &settings, const Repertoire &repertoire,
                                 QTextStream &err, bool showProgress) {
    if (!showProgress)
        return buildFontFile(settings, repertoire);
    ProgressLine line(err);
    FontFileResult file = buildFontFile(settings, repertoire,
                                        [&line](int done, int total) { line.update(done, total); });
    line.finish();
    return file;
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
    const QString refusal = checkGeneration(settings, repertoire.repertoire);
    if (!refusal.isEmpty())
        return fail(err, refusalMessage(refusal));
    // Opened before rendering, so an output that cannot be written is refused at once.
    OutputFile output(options.outputPath);
    QString writeError = output.open();
    if (!writeError.isEmpty())
        return fail(err, cannotWrite(options.outputPath, writeError));
    if (!font.warning.isEmpty())
        err << "orvik-font-cli: warning: " << font.warning << '\n';
    // As the window does before it builds: the font at the chosen point size.
    settings.glyphFont = sizedGlyphFont(settings);
    const FontFileResult file =
        buildWithProgress(settings, repertoire.repertoire, err, showProgress);
    if (!file.ok())
        return fail(err, refusalMessage(file.error));
    writeError = output.write(file.bytes);
    if (writeError.isEmpty())
        writeError = output.commit();
    if (!writeError.isEmpty())
        return fail(err, cannotWrite(options.outputPath, writeError));
    return kSuccess;
}
