#include "cli/generate/generate.h"

#include "cli/command/console.h"
#include "cli/command/exitstatus.h"
#include "cli/command/interrupts.h"
#include "cli/generate/generatefit.h"
#include "cli/generate/generatemessages.h"
#include "cli/generate/generateoutputs.h"
#include "cli/options/generatearguments.h"
#include "fontfile/generation.h"
#include "fontfile/generationestimate.h"
#include "fontfile/generationsummary.h"
#include "render/defaultfont.h"

#include <optional>

namespace {

// "the custom set is empty", with the file it was read from.
QString emptyCustomSet(const GenerateOptions &options) {
    const QString empty = QStringLiteral("the custom set is empty");
    if (!options.textFile || !options.setNames.isEmpty())
        return empty;
    return empty +
           QStringLiteral(" (the text file '%1' holds no characters)").arg(*options.textFile);
}

bool isEmptyCustomSet(const GenerationRequest &request) {
    if (!request.repertoire.custom)
        return false;
    const GenerationEstimate estimate = estimateGeneration(planGeneration(request));
    return estimate.glyphs == 0 && estimate.leftOut == 0;
}

// --verbose: a line for each face the glyphs were drawn with.
void printFaces(const GenerationResult &result, const GenerateOptions &options, QTextStream &err) {
    if (!options.verbose)
        return;
    for (const FaceReport &face : result.faces)
        printErrorLine(err, faceLine(face));
}

// Fails, with the line that says why, for a generation that was refused or failed.
Result<void> checkGenerated(const GenerationResult &result, const QString &path) {
    switch (result.status) {
    case GenerationStatus::Refused:
        return Failure(refusalMessage(result.refusal));
    case GenerationStatus::WriteFailed:
        return Failure(cannotWrite(path, result.errorText));
    case GenerationStatus::OutOfMemory:
    case GenerationStatus::RenderFailed:
        return Failure(result.errorText);
    case GenerationStatus::Cancelled:
    case GenerationStatus::Generated:
        break;
    }
    return {};
}

// What became of a generation: the exit status, the outputs put in place only after a
// complete file that --strict accepts (and no stop asked for meanwhile), then the summary,
// which ends with the options that reproduce a fitted file.
int finish(const GenerationResult &result, GenerateOutputs &outputs, const GenerateOptions &options,
           CommandStreams &streams, const std::optional<FitSettings> &fit = std::nullopt) {
    if (result.status == GenerationStatus::Cancelled)
        return cancelledRun(streams.err);
    if (const Result<void> generated = checkGenerated(result, options.outputPath); !generated)
        return failWith(streams.err, generated.reason());
    if (interruptRequested())
        return cancelledRun(streams.err);
    const GenerationSummary summary = summarizeGeneration(result);
    for (const QString &warning : customSetWarnings(summary, options.encodingName))
        printWarning(streams.err, warning);
    if (options.strict && summary.hasFaults()) {
        // The report is how the user looks up the codes the refusal lists.
        if (const Result<void> report = outputs.commitReport(result); !report)
            return failWith(streams.err, report.reason());
        return failWith(streams.err, strictRefusal(summary, options.reportPath.has_value()));
    }
    if (const Result<void> committed = outputs.commit(result); !committed)
        return failWith(streams.err, committed.reason());
    streams.out << summaryLine(options.outputPath, summary);
    if (fit)
        streams.out << QStringLiteral("; fitted: ") << fitOptions(*fit);
    streams.out << '\n';
    for (const QString &line : drawingFaceLines(summary))
        streams.out << line << '\n';
    streams.out.flush();
    return ExitStatus::kSuccess;
}

// Builds the font file of the options through the same core call as the window and writes
// it, with its report when asked. The summary line goes to out: it is the run's result, so a
// script can keep it or drop it apart from the messages. Errors and the font warning go to
// err, one line each; on a terminal without --quiet, so does a progress line.
GenerateOutcome generate(const GenerateOptions &options, CommandStreams &streams) {
    GenerateOutcome outcome;
    const auto failed = [&](const QString &reason) {
        outcome.status = failWith(streams.err, reason);
        return outcome;
    };
    const Result<ChosenFont> chosen = chooseFont(options);
    if (!chosen)
        return failed(chosen.reason());
    const ChosenFont &font = chosen.value();
    if (options.strict && !font.missingFamily.isEmpty())
        return failed(QStringLiteral("--strict: font family '%1' is not installed ('%2' would be "
                                     "drawn instead); nothing written")
                          .arg(font.missingFamily, font.substitute));
    const Result<Repertoire> repertoire = chooseRepertoire(options);
    if (!repertoire)
        return failed(repertoire.reason());
    const GenerationSettings settings = settingsFromOptions(options, font.font);
    const GenerationRequest request = requestFrom(settings, repertoire.value());
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return failed(refusalMessage(refusal));
    // An empty text is more likely a wrong file than a wish for a font of no glyphs.
    if (isEmptyCustomSet(request)) {
        const QString empty = emptyCustomSet(options);
        if (options.strict)
            return failed(QStringLiteral("--strict: %1; nothing written").arg(empty));
        printWarning(streams.err, empty + QStringLiteral(": the file has no glyphs"));
    }
    if (options.dryRun) {
        if (!font.warning.isEmpty())
            printWarning(streams.err, font.warning);
        streams.out << dryRunLine(options.outputPath, estimateGeneration(planGeneration(request)))
                    << '\n';
        streams.out.flush();
        outcome.status = ExitStatus::kSuccess;
        return outcome;
    }
    // Opened before rendering, so an output that cannot be written is refused at once.
    GenerateOutputs outputs(options);
    if (const Result<void> opened = outputs.open(); !opened)
        return failed(opened.reason());
    if (!font.warning.isEmpty())
        printWarning(streams.err, font.warning);
    const bool showProgress = streams.errIsTerminal && !options.quiet;
    if (!options.fit && !options.fitTo) {
        outcome.result =
            generateInto(request, outputs.font(), streams.err, showProgress, options.threads);
        printFaces(outcome.result, options, streams.err);
        outcome.status = finish(outcome.result, outputs, options, streams);
        return outcome;
    }
    const FittedGeneration fitted = fitAndGenerate(request, options.fitTo, outputs.font(),
                                                   streams.err, showProgress, options.threads);
    if (fitted.fit.status == FitStatus::Cancelled) {
        outcome.status = cancelledRun(streams.err);
        return outcome;
    }
    if (const Result<void> fit = checkFitted(fitted.fit, request.render, options.fitTo.has_value());
        !fit)
        return failed(fit.reason());
    printFaces(fitted.result, options, streams.err);
    outcome.result = fitted.result;
    outcome.fit = fitted.fit.fit;
    outcome.status = finish(fitted.result, outputs, options, streams, fitted.fit.fit);
    return outcome;
}

} // namespace

// An output that is an input file (or a report that is the font) is refused before anything
// is read, and Qt's messages during the run become at most one warning line.
GenerateOutcome generateFromOptions(const GenerateOptions &options, CommandStreams &streams) {
    const Result<void> ownFiles = options.dryRun ? Result<void>() : checkOutputPaths(options);
    if (!ownFiles) {
        GenerateOutcome outcome;
        outcome.status = failWith(streams.err, ownFiles.reason());
        return outcome;
    }
    const QtMessageCollector messages;
    GenerateOutcome outcome = generate(options, streams);
    const QString summary = messages.summary();
    if (!summary.isEmpty())
        printWarning(streams.err, summary);
    return outcome;
}

Command generateCommand() {
    Command command;
    command.name = QStringLiteral("generate");
    command.summary =
        QStringLiteral("Write a font file, as the window's \"Gerar Fonte\" writes it.");
    command.usage = QStringLiteral("-o OUT.bin [options]");
    command.description =
        QStringLiteral("Writes a font file for an embedded display, byte for byte as the "
                       "window's \"Gerar Fonte\" writes it with the same settings.");
    command.options = generateOptionList();
    command.read = [](const CommandArguments &arguments) {
        GenerateOptions values;
        if (const Result<void> read = readGenerateOptions(arguments, values); !read)
            return usageErrorOf(read.reason());
        CommandRun run = runOf([values](CommandStreams &streams) {
            return generateFromOptions(values, streams).status;
        });
        run.givenFontsOnly = values.noHostFonts;
        return run;
    };
    return command;
}
