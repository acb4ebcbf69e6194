#pragma once

#include "cli/command/exitstatus.h"
#include "fileio/outputfile.h"
#include "fontfile/generationresult.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

struct GenerateOptions;

// The files `generate` writes: the font and, with --report, its report.

// Fails, before anything is read or written, when the files a generate run writes must be
// refused: an output (the font, the --report) that is an input (the --text-file, the --font-file)
// would replace it, and a report that is the font output would replace the font. Paths are compared
// as the files they name (see isSameFile).
Result<void> checkOutputPaths(const GenerateOptions &options);

// The font and its report, both opened before anything is rendered, so that a name that
// cannot be written is refused at once, and both put in place together (see commitTogether)
// only after a generation that is complete and accepted; until then, and whenever a step
// fails, the files at their names stay as they were.
class GenerateOutputs {
public:
    explicit GenerateOutputs(const GenerateOptions &options);

    // Fails with the first that cannot be opened, as cannotWrite says it (see exitstatus.h).
    // Without --force, an existing file at the font's name that is not a font file of this
    // tool is refused first, as mayReplaceFile says it.
    Result<void> open();
    // What the font is streamed into.
    QIODevice &font() { return m_font.device(); }
    // Writes the report of result, then puts the report and the font in place together. A
    // failure is said as cannotWrite says it.
    Result<void> commit(const GenerationResult &result);
    // Puts only the report of result in place (when one was asked for): what a --strict
    // refusal leaves, so that the codes it lists can be looked up.
    Result<void> commitReport(const GenerationResult &result);

private:
    Result<void> writeReport(const GenerationResult &result);

    QString m_fontPath;
    bool m_force;
    OutputFile m_font;
    std::optional<QString> m_reportPath;
    std::optional<OutputFile> m_report;
};
