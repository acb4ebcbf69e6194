/*
 * Turns the command line of `build` into a BuildRequest and hands that to runBuild. buildCommand
 * describes the command for its help and names readBuild as its reader. readBuild parts the recipe
 * from the font names, refuses options that contradict each other, and returns either a usage
 * error or a run that carries its own copy of the request. Paths become absolute here, because
 * runBuild later moves the process into the recipe's folder.
 */
#include "cli/build/build.h"

#include "cli/build/buildlock.h"
#include "cli/build/buildrun.h"
#include "cli/command/exitstatus.h"
#include "cli/options/generateoptions.h"
#include "cli/options/recipe.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Fonts made at once: as many as generate's render threads.
constexpr WholeNumberOption kJobCountOption{"job count", "a whole number", 1, kMostRenderThreads};

// Both the option table in buildCommand and the lookups in readBuild take their names from here,
// so the declared and the read spelling cannot drift apart.
struct BuildOptionNames {
    QString check = QStringLiteral("check");
    QString updateLock = QStringLiteral("update-lock");
    QString jobs = QStringLiteral("jobs");
    QString depfile = QStringLiteral("depfile");
    QString stamp = QStringLiteral("stamp");
    QString listOutputs = QStringLiteral("list-outputs");
};

const BuildOptionNames names;

const QString kDefaultRecipe = QStringLiteral("orvik-font.toml");

// The recipe is the first argument when it names a file or ends in .toml; the rest name fonts.
QString readRecipeArgument(QStringList &positional) {
    // Taking the recipe out of the list leaves just font names behind. With `build latin digits`
    // and no file called latin in the current folder, the default recipe is used and both words
    // name fonts. A folder called latin does not count as a file.
    if (!positional.isEmpty() && (positional.first().endsWith(QLatin1String(".toml")) ||
                                  QFileInfo(positional.first()).isFile()))
        return positional.takeFirst();
    return kDefaultRecipe;
}

// Whether every font the request names is no-host-fonts, so that the whole run draws with the
// given font files alone; a recipe that cannot be read is told of when the build runs.
bool drawsWithGivenFontsOnly(const BuildRequest &request) {
    // Neither of these draws a font, so there is nothing to restrict.
    if (request.check || request.listOutputs)
        return false;
    const Result<Recipe> recipe = readRecipe(request.recipePath);
    if (!recipe)
        return false;
    bool any = false;
    for (const RecipeFont &font : recipe->fonts) {
        // A requested name that the recipe lacks matches nothing here; selectFonts reports it when
        // the build runs.
        if (!request.fontNames.isEmpty() && !request.fontNames.contains(font.name))
            continue;
        // One font that may use host fonts decides for the whole run. If font a has no-host-fonts
        // and font b has not, `build a` gives true and `build` gives false.
        if (!font.options.noHostFonts)
            return false;
        any = true;
    }
    // Still false when no font matched, so an empty selection is not taken for one where all fonts
    // agree.
    return any;
}

CommandRun readBuild(const CommandArguments &arguments) {
    BuildRequest request;
    QStringList positional = arguments.positional();
    // Made absolute while the caller's folder is still the current one: the depfile names this
    // path, and the child runs get it, after the folder has changed.
    request.recipePath = QFileInfo(readRecipeArgument(positional)).absoluteFilePath();
    request.fontNames = positional;
    request.check = arguments.isSet(names.check);
    request.updateLock = arguments.isSet(names.updateLock);
    request.listOutputs = arguments.isSet(names.listOutputs);
    const Result<void> jobs = arguments.read(
        names.jobs, [](const QString &text) { return kJobCountOption.parse(text); }, request.jobs);
    if (!jobs)
        return usageErrorOf(jobs.reason());
    // Unlike the paths inside the recipe, these two are relative to the folder the command was
    // called from, so they must be resolved before runBuild changes it.
    for (const QString &name : {names.depfile, names.stamp}) {
        if (!arguments.isSet(name))
            continue;
        if (arguments.value(name).isEmpty())
            return usageErrorOf(QStringLiteral("--%1 needs a file name").arg(name));
        const QString path = QFileInfo(arguments.value(name)).absoluteFilePath();
        (name == names.depfile ? request.depfilePath : request.stampPath) = path;
    }
    // An optional path counts as true once it is set, whatever it names.
    const bool writes = request.updateLock || request.depfilePath || request.stampPath;
    if ((request.check || request.listOutputs) && writes)
        return usageErrorOf(QStringLiteral("--%1 writes nothing: it cannot be used with "
                                           "--update-lock, --depfile or --stamp")
                                .arg(request.check ? names.check : names.listOutputs));
    if (request.check && request.listOutputs)
        return usageErrorOf(QStringLiteral("--check and --list-outputs cannot be used together"));
    // Must come after the names and flags it looks at are filled in, and before the lambda below
    // copies the request: runBuild compares each font's noHostFonts with this value.
    request.givenFontsOnly = drawsWithGivenFontsOnly(request);
    // The request is captured by value since the run is carried out after this function has
    // returned.
    CommandRun run =
        runOf([request](CommandStreams &streams) { return runBuild(request, streams); });
    run.givenFontsOnly = request.givenFontsOnly;
    return run;
}

} // namespace

Command buildCommand() {
    Command command;
    command.name = QStringLiteral("build");
    command.summary = QStringLiteral("Make the fonts of a recipe file that are not up to date.");
    command.usage = QStringLiteral("[RECIPE] [NAME...] [options]");
    command.description = QStringLiteral(
        "Makes the fonts of a recipe (default orvik-font.toml in the current folder): one "
        "[font.NAME] table per font, whose keys are generate's long options with their values, "
        "an array for an option given more than once, besides output (the font file), c-source "
        "and c-name (also write it as export --c does) and strings (globs of files whose "
        "strings join the custom set). Paths are relative to the recipe. A font is made only "
        "when its settings, its input files, the faces it was drawn with or the program's "
        "version changed, or an output is missing or not what was made; one line per font "
        "tells what became of it. The lock beside the recipe (NAME.lock) records the faces "
        "that drew each font with their SHA-256, the size and shift a fit chose (a later "
        "build draws with them, fitting no more) and the SHA-256 of each output; a face file "
        "that changed stops the build. Commit it with the recipe.");
    // Entries with a third string take a value, which that string names in the help; the others
    // are plain flags.
    command.options = {
        {names.check,
         QStringLiteral("Write nothing; exit 0 when every output exists and is what the recipe "
                        "and the lock make, else 1, naming each stale or missing output.")},
        {names.updateLock,
         QStringLiteral("Draw every font named anew, fitting again and accepting changed faces, "
                        "and rewrite their lock.")},
        {names.jobs, QStringLiteral("Make up to N fonts at once (default 1)."),
         QStringLiteral("N")},
        {names.depfile,
         QStringLiteral("Also write a Make-format depfile of every input of the fonts, for "
                        "Make, Ninja and CMake."),
         QStringLiteral("FILE")},
        {names.stamp,
         QStringLiteral("After a build that succeeds, touch FILE; the depfile names it as its "
                        "target (else every output)."),
         QStringLiteral("FILE")},
        {names.listOutputs,
         QStringLiteral("Print the absolute path of every file the fonts write, one a line, and "
                        "make nothing.")},
    };
    command.arguments = {
        {QStringLiteral("RECIPE"),
         QStringLiteral("The recipe file (default orvik-font.toml); taken as the recipe when it "
                        "ends in .toml or names a file.")},
        {QStringLiteral("NAME"), QStringLiteral("The fonts to make (default: every font).")},
    };
    command.read = readBuild;
    return command;
}
