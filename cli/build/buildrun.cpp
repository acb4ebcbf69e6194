/*
 * Finds which fonts of a recipe are stale against its lock, makes those and records the result.
 * runBuild leads: it selects the fonts, enters the recipe's folder, reads the lock and has assess
 * give a FontState for each font, in a list that runs parallel to the fonts. Then check reports
 * those states, or stale fonts are made here by buildFont or in child processes by
 * buildInParallel. Each process merges its own entries into the lock through updateLockFile, and
 * the depfile is written from the lock read after that. Relative paths resolve correctly just
 * while the RecipeFolder object lives, as the current folder is shared by the whole process.
 */
#include "cli/build/buildrun.h"

#include "cli/build/buildlock.h"
#include "cli/build/depfile.h"
#include "cli/build/filedigest.h"
#include "cli/command/exitstatus.h"
#include "cli/command/interrupts.h"
#include "cli/generate/generate.h"
#include "cli/options/recipe.h"
#include "cli/read/sourcecommands.h"
#include "fileio/filewriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <algorithm>

namespace {

// The recipe's folder as the current one while the build runs, so that its relative paths
// are the recipe's and every message names files as the recipe does.
class RecipeFolder {
public:
    // The previous folder is stored before the change, for the destructor to return to. Child
    // processes started meanwhile inherit the recipe's folder.
    explicit RecipeFolder(const QString &folder) : m_previous(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    // Runs on every return from runBuild, early ones included.
    ~RecipeFolder() { QDir::setCurrent(m_previous); }
    // A copy would set the folder back a second time, and possibly too early.
    RecipeFolder(const RecipeFolder &) = delete;
    RecipeFolder &operator=(const RecipeFolder &) = delete;

private:
    QString m_previous;
};

// Where one font stands against its lock.
struct FontState {
    QString settings; // digests, as the lock keeps them
    QString inputs;
    std::optional<LockedFont> locked; // the lock's entry, when it is for these settings
    QStringList stale;                // why each output must be made again; empty: up to date
    QString faceError;                // a locked face file that changed or is gone
    // The two reasons are kept apart because they lead to different ends: stale outputs are made
    // again, while a face error stops the font in runBuild.
    bool upToDate() const { return stale.isEmpty() && faceError.isEmpty(); }
};

// The version comes first, so another version of the program makes every font stale. Each input
// adds its name and then its content's digest, so both renaming and editing a file change the
// result, as does another order of the inputs.
QString inputsDigest(const RecipeFont &font) {
    QStringList texts{QStringLiteral("orvik-font-cli " ORVIK_VERSION)};
    texts << font.settings();
    for (const QString &input : font.inputs)
        texts << input << fileSha256(input);
    return textsSha256(texts);
}

QString lockedFaceError(const LockedFont &locked, const QString &lockName) {
    for (const LockedFace &face : locked.faces) {
        // facesOf records a face without a file with an empty name; there is nothing on disk to
        // compare.
        if (face.file.isEmpty())
            continue;
        const QString digest = fileSha256(face.file);
        // An empty digest stands for a file that is gone. It has to be tested first, since it
        // would also differ from the recorded digest and be reported as a change.
        if (digest.isEmpty())
            return QStringLiteral("%1 (%2 %3) is missing: %4 locks it")
                .arg(face.file, face.family, face.style, lockName);
        if (digest != face.sha256)
            return QStringLiteral("%1 changed since %2 (build --update-lock accepts it)")
                .arg(face.file, lockName);
    }
    return QString();
}

FontState assess(const RecipeFont &font, const BuildLock &lock, const QString &lockName,
                 bool updateLock) {
    FontState state;
    state.settings = textsSha256(font.settings());
    state.inputs = inputsDigest(font);
    const auto entry = lock.fonts.constFind(font.name);
    // The fit and the faces hold for the settings they were chosen under. With other settings, or
    // with --update-lock, locked stays unset and no face is checked, so the font is drawn and
    // fitted anew.
    if (!updateLock && entry != lock.fonts.cend() && entry->settings == state.settings) {
        state.locked = *entry;
        state.faceError = lockedFaceError(*entry, lockName);
    }
    // The order of these tests matters: the entry must be known to exist before its fields are
    // read, and the output itself is hashed last, when all else agrees. Changed settings need no
    // test of their own, as the inputs digest covers them.
    for (const QString &output : font.outputs()) {
        if (!QFileInfo::exists(output))
            state.stale << QStringLiteral("%1 is missing").arg(output);
        else if (entry == lock.fonts.cend())
            state.stale << QStringLiteral("%1 is stale: %2 has no entry for font '%3'")
                               .arg(output, lockName, font.name);
        else if (entry->inputs != state.inputs)
            state.stale << QStringLiteral("%1 is stale: its settings, inputs or the program "
                                          "changed")
                               .arg(output);
        else if (fileSha256(output) != entry->outputSha256(output))
            state.stale << QStringLiteral("%1 is stale: it is not the file %2 records")
                               .arg(output, lockName);
    }
    // Gives a font whose outputs are all in order a reason to be stale, or runBuild would pass it
    // over as up to date.
    if (updateLock && state.stale.isEmpty())
        state.stale << QStringLiteral("--update-lock");
    return state;
}

// Relies on the current folder being the recipe's. With the recipe in /work/set,
// /work/set/faces/a.ttf becomes faces/a.ttf, while /work/a.ttf would be ../a.ttf and so stays
// absolute.
QString relativeToRecipe(const QString &file) {
    const QString relative = QDir::current().relativeFilePath(file);
    return relative.startsWith(QLatin1String("../")) ? QFileInfo(file).absoluteFilePath()
                                                     : relative;
}

// The messages of a font's run, each error line naming the font.
void relayErrors(const QString &captured, const QString &fontName, QTextStream &err) {
    // With P for the program's name, the line "P: cannot read x" of font latin becomes "P: latin:
    // cannot read x". Lines that do not start that way pass unchanged, and empty ones are dropped.
    const QString prefix = QLatin1String(kProgramName) + QStringLiteral(": ");
    for (const QString &line : captured.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(prefix))
            err << prefix << fontName << ": " << line.mid(prefix.size()) << '\n';
        else
            err << line << '\n';
    }
    err.flush();
}

// The entry is filled in only when ok is true.
struct BuiltFont {
    bool ok = false;
    LockedFont entry;
};

// Lists each combination of family, style and file once, in the order of the reports, however
// often the generation names it.
QVector<LockedFace> facesOf(const GenerationResult &result) {
    QVector<LockedFace> faces;
    QSet<QString> seen;
    for (const FaceReport &face : result.faces) {
        const QString file = QString::fromLocal8Bit(face.identity.file);
        // The separator keeps neighbouring parts from running together: family "ab" with style "c"
        // must not equal family "a" with style "bc".
        const QString key = face.family + QLatin1Char('\n') + face.style + QLatin1Char('\n') + file;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // A digest that came with the report is preferred; otherwise the file is hashed now, and a
        // face without a file gets none.
        const QString digest = !face.sha256.isEmpty() ? QString::fromLatin1(face.sha256)
                               : file.isEmpty()       ? QString()
                                                      : fileSha256(file);
        faces.append(
            {face.family, face.style, file.isEmpty() ? QString() : relativeToRecipe(file), digest});
    }
    return faces;
}

// Generates the font (with its locked fit when it has one) and its C source, then what the
// lock is to keep of it.
BuiltFont buildFont(const RecipeFont &font, const FontState &state, CommandStreams &streams) {
    // A build makes the folders its outputs go in, as a build system's rules do.
    for (const QString &output : font.outputs())
        QDir().mkpath(QFileInfo(output).path());
    // A copy, as the locked fit below may overwrite the size and the fitting options.
    GenerateOptions options = font.options;
    options.quiet = true;
    std::optional<FitSettings> lockedFit;
    // Replaces fitting by the size and shift chosen earlier, so that the font comes out the same
    // on each build. A font that asks for no fit keeps its recipe's size.
    if (font.fits() && state.locked && state.locked->fit) {
        lockedFit = state.locked->fit;
        options.fit = false;
        options.fitTo.reset();
        options.pointSize = lockedFit->pointSize;
        options.shiftUp = lockedFit->shiftUp;
    }
    // Both outputs go to strings first, so that the font's name can be put in front of what is
    // passed on.
    QString out, err;
    QTextStream capturedOut(&out), capturedErr(&err);
    CommandStreams captured{capturedOut, capturedErr, false};
    const GenerateOutcome outcome = generateFromOptions(options, captured);
    int status = outcome.status;
    // The C source is made from the font file just written, so it must wait for a successful
    // generation; its status then stands for the whole font.
    if (status == ExitStatus::kSuccess && font.cSource)
        status = exportCSource(options.outputPath, *font.cSource, font.cName, captured);
    // A text stream buffers: without these flushes, out and err could lack their last part when
    // read below.
    capturedOut.flush();
    capturedErr.flush();
    // Passed on before the status is looked at, so messages of a successful run are shown as well.
    relayErrors(err, font.name, streams.err);
    BuiltFont built;
    built.ok = status == ExitStatus::kSuccess;
    if (!built.ok)
        return built;
    // Only the first line of the captured output goes into the font's summary.
    QString summary = out.section(QLatin1Char('\n'), 0, 0);
    if (lockedFit)
        summary += QStringLiteral("; locked fit: --size %1 --shift-up %2")
                       .arg(QString::number(lockedFit->pointSize, 'f', 2))
                       .arg(lockedFit->shiftUp);
    streams.out << font.name << ": " << summary << '\n';
    streams.out.flush();
    built.entry.settings = state.settings;
    built.entry.inputs = state.inputs;
    // A fit made just now wins. Otherwise the locked one is carried over, or the next build would
    // find no fit in the lock and choose again.
    built.entry.fit = outcome.fit ? outcome.fit : lockedFit;
    // A font that asks for no fit must not leave one in the lock, even if the outcome holds one.
    if (!font.fits())
        built.entry.fit.reset();
    built.entry.faces = facesOf(outcome.result);
    // Hashed from disk after the font and its C source are both written, since assess later
    // compares the same files with these digests.
    for (const QString &output : font.outputs())
        built.entry.outputs.append({output, fileSha256(output)});
    return built;
}

// The lock with the entries built put in (and, when every font was built, those of fonts no
// longer in the recipe taken out), written only when it changed; read again under a lock of
// its own, so that builds of other fonts at the same time keep theirs.
Result<void> updateLockFile(const QString &lockPath, const QString &recipeName,
                            const QMap<QString, LockedFont> &built, const QStringList &recipeFonts,
                            bool prune) {
    // The guard is a file beside the lock, such as set.lock.lck, and is held until this function
    // returns. Reading, merging and writing all have to happen inside it.
    QLockFile guard(lockPath + QStringLiteral(".lck"));
    // Zero turns off expiry by age, so a guard is not taken from a slow holder just for being old.
    guard.setStaleLockTime(0);
    // Waits up to 60 seconds for another holder to finish.
    if (!guard.tryLock(60000))
        return Failure(QStringLiteral("cannot lock '%1': another build holds it").arg(lockPath));
    // The lock runBuild read at its start may be outdated by now. If one run made font a and
    // another font b, the second to get here finds a's entry and adds b to it.
    LockReading reading = readLock(lockPath);
    // No lock of no font.
    if (!reading.exists && built.isEmpty())
        return {};
    // This is the lock as lockText would write it, not the file's bytes, so a mere difference in
    // layout causes no rewrite. For a missing or unreadable lock it is empty and thus differs from
    // any text lockText gives.
    const QByteArray before = reading.error.isEmpty() && reading.exists
                                  ? lockText(reading.lock, recipeName)
                                  : QByteArray();
    for (auto it = built.cbegin(); it != built.cend(); ++it)
        reading.lock.fonts.insert(it.key(), it.value());
    if (prune) {
        // keys() returns a list of its own, so removing entries does not disturb the loop.
        for (const QString &name : reading.lock.fonts.keys()) {
            if (!recipeFonts.contains(name))
                reading.lock.fonts.remove(name);
        }
    }
    const QByteArray after = lockText(reading.lock, recipeName);
    if (after == before)
        return {};
    const Result<void> written = writeFileBytes(lockPath, after);
    return written ? written : Failure(cannotWrite(lockPath, written.reason()));
}

// Resolves against the current folder, which has to be the recipe's when this is called.
QStringList absolute(const QStringList &files) {
    QStringList paths;
    for (const QString &file : files)
        paths << QFileInfo(file).absoluteFilePath();
    return paths;
}

Result<void> writeDepfile(const BuildRequest &request, const QList<RecipeFont> &fonts,
                          const BuildLock &lock, const QString &lockPath) {
    QStringList targets, prerequisites{request.recipePath};
    // Named only when it exists, since Make stops at a prerequisite that is missing and has no
    // rule.
    if (QFileInfo::exists(lockPath))
        prerequisites << QFileInfo(lockPath).absoluteFilePath();
    for (const RecipeFont &font : fonts) {
        targets << absolute(font.outputs());
        prerequisites << absolute(font.inputs);
        // A font without an entry yields an empty LockedFont here, and so adds no faces.
        for (const LockedFace &face : lock.fonts.value(font.name).faces) {
            if (!face.file.isEmpty())
                prerequisites << QFileInfo(face.file).absoluteFilePath();
        }
    }
    // The stamp replaces the outputs as target: two fonts writing a.ttf and b.ttf give those two
    // targets without a stamp, and the stamp's path alone with one.
    if (request.stampPath)
        targets = QStringList{*request.stampPath};
    // Fonts often share inputs and faces; each path is listed once.
    prerequisites.removeDuplicates();
    const Result<void> written =
        writeFileBytes(*request.depfilePath, depfileText(targets, prerequisites));
    return written ? written : Failure(cannotWrite(*request.depfilePath, written.reason()));
}

// The stamp's time is what counts: an existing file keeps its content (a stamp given the name
// of a file that matters must not cost it), only its modification time moves.
Result<void> touch(const QString &path) {
    QFile stamp(path);
    // Append keeps what the file holds, where WriteOnly alone would empty it; a missing file is
    // created.
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Append))
        return Failure(cannotWrite(path, stamp.errorString()));
    // Opening an existing file without writing to it does not move its time, so the time is set
    // explicitly, which needs the file open.
    if (!stamp.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
        return Failure(cannotWrite(path, stamp.errorString()));
    return {};
}

// Without names, all fonts in the recipe's order; with names, the order asked for. One unknown
// name refuses the whole request before any font is made.
std::optional<QList<RecipeFont>> selectFonts(const Recipe &recipe, const QStringList &names,
                                             QTextStream &err) {
    if (names.isEmpty())
        return recipe.fonts;
    QList<RecipeFont> selected;
    QStringList known;
    for (const RecipeFont &font : recipe.fonts)
        known << font.name;
    for (const QString &name : names) {
        const int index = known.indexOf(name);
        if (index < 0) {
            failWith(err, QStringLiteral("%1 has no font '%2' (its fonts: %3)")
                              .arg(recipe.path, name, known.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        selected << recipe.fonts.at(index);
    }
    return selected;
}

// Prints every reason but counts fonts: one font with two stale outputs gives two lines and adds
// 1. A single stale font is enough for the failure status.
int check(const QList<RecipeFont> &fonts, const QList<FontState> &states, CommandStreams &streams) {
    int stale = 0;
    for (int i = 0; i < fonts.size(); ++i) {
        if (!states.at(i).faceError.isEmpty())
            printErrorLine(streams.err,
                           QStringLiteral("%1 is stale: %2")
                               .arg(fonts.at(i).options.outputPath, states.at(i).faceError));
        for (const QString &reason : states.at(i).stale)
            printErrorLine(streams.err, reason);
        stale += states.at(i).upToDate() ? 0 : 1;
    }
    if (stale > 0)
        return ExitStatus::kFailure;
    streams.out << QStringLiteral("%1 font(s) up to date\n").arg(fonts.size());
    streams.out.flush();
    return ExitStatus::kSuccess;
}

// The program to run for a font of its own: this one, when it is the command line (a test
// runs the commands inside its own program, which cannot build).
QString buildProgram() {
    // An empty result tells runBuild that no child can be started, and it then makes all the fonts
    // in this process.
    const QString program = QCoreApplication::applicationFilePath();
    return QFileInfo(program).fileName() == QLatin1String(kProgramName) ? program : QString();
}

// Each stale font built by a run of its own, up to jobs at once; what each said is passed on
// in the recipe's order. Each run keeps its font's entry in the lock.
bool buildInParallel(const BuildRequest &request, const QList<RecipeFont> &fonts,
                     CommandStreams &streams) {
    // Needs a program that buildProgram could name and a job count of at least 1, as the loop
    // below takes the first of the running processes.
    const QString program = buildProgram();
    QList<QProcess *> processes;
    bool ok = true;
    int next = 0;
    QList<QProcess *> running;
    const auto start = [&](const RecipeFont &font) {
        auto *process = new QProcess;
        // The child gets one font, so its own givenFontsOnly matches that font and it draws it
        // itself instead of starting another run. The depfile and the stamp are not passed on: the
        // parent writes them once for all fonts.
        QStringList arguments{QStringLiteral("build"), request.recipePath, font.name};
        if (request.updateLock)
            arguments << QStringLiteral("--update-lock");
        process->start(program, arguments);
        processes << process;
        running << process;
    };
    while (next < fonts.size() || !running.isEmpty()) {
        while (next < fonts.size() && running.size() < request.jobs)
            start(fonts.at(next++));
        // Waits without limit for the oldest process, not for whichever ends first. With two jobs
        // and fonts a, b and c, c starts when a has ended, even if b was done earlier.
        running.first()->waitForFinished(-1);
        running.removeFirst();
    }
    // Output is read after all runs have ended, so the texts of different fonts do not mix.
    for (QProcess *process : processes) {
        streams.out << QString::fromUtf8(process->readAllStandardOutput());
        streams.err << QString::fromUtf8(process->readAllStandardError());
        // A crash counts as a failure as well as a non-zero exit code, which means something only
        // after a normal exit.
        ok = ok && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
    }
    streams.out.flush();
    streams.err.flush();
    return ok;
}

} // namespace

int runBuild(const BuildRequest &request, CommandStreams &streams) {
    // Read before the folder changes; the path is already absolute.
    const Result<Recipe> reading = readRecipe(request.recipePath);
    if (!reading)
        return failWith(streams.err, reading.reason());
    const Recipe &recipe = reading.value();
    const std::optional<QList<RecipeFont>> selected =
        selectFonts(recipe, request.fontNames, streams.err);
    if (!selected)
        return ExitStatus::kFailure;
    const QList<RecipeFont> &fonts = *selected;
    // Has to stand before the first use of a relative path, in listing as well as in assess, and
    // lasts until the function returns.
    const RecipeFolder folder(recipe.folder);
    // Answered before the lock is read, so a damaged lock does not keep the outputs from being
    // listed.
    if (request.listOutputs) {
        for (const RecipeFont &font : fonts)
            streams.out << absolute(font.outputs()).join(QLatin1Char('\n')) << '\n';
        streams.out.flush();
        return ExitStatus::kSuccess;
    }
    const QString lockPath = lockPathFor(recipe.path);
    const QString lockName = QFileInfo(lockPath).fileName();
    const QString recipeName = QFileInfo(recipe.path).fileName();
    const LockReading lock = readLock(lockPath);
    // With --update-lock a damaged lock is let through: it reads as empty, and updateLockFile
    // replaces it.
    if (!lock.error.isEmpty() && !request.updateLock)
        return failWith(streams.err,
                        lock.error + QStringLiteral(" (build --update-lock rewrites it)"));
    // All fonts are assessed before the first is made, and states.at(i) belongs to fonts.at(i)
    // from here on.
    QList<FontState> states;
    for (const RecipeFont &font : fonts)
        states << assess(font, lock.lock, lockName, request.updateLock);
    // Returns before any step that writes.
    if (request.check)
        return check(fonts, states, streams);

    bool ok = true;
    QMap<QString, LockedFont> built;
    int stale = 0;
    // Counts the fonts that can be made; one with a face error is not among them.
    for (const FontState &state : states)
        stale += state.faceError.isEmpty() && !state.upToDate() ? 1 : 0;
    const bool canRun = !buildProgram().isEmpty();
    // Separate processes are used from two stale fonts on: with four jobs and one stale font, that
    // font is made in this process unless its use of host fonts differs from the run's.
    const bool parallel = request.jobs > 1 && stale > 1 && canRun;
    QList<RecipeFont> toBuild; // by runs of their own
    // A stop asked for during a font ends the build there; the lock keeps the fonts made.
    for (int i = 0; i < fonts.size() && !interruptRequested(); ++i) {
        const RecipeFont &font = fonts.at(i);
        const FontState &state = states.at(i);
        if (!state.faceError.isEmpty()) {
            printErrorLine(streams.err, QStringLiteral("%1: %2").arg(font.name, state.faceError));
            ok = false;
        } else if (state.upToDate()) {
            streams.out
                << QStringLiteral("%1: %2 up to date\n").arg(font.name, font.options.outputPath);
            streams.out.flush();
        } else if (parallel || (canRun && font.options.noHostFonts != request.givenFontsOnly)) {
            // Besides parallel builds, this takes fonts whose noHostFonts differs from what this
            // run was set up for. If font a has no-host-fonts and b has not, the run is not
            // limited to given fonts: b is made here and a in a run of its own.
            toBuild << font;
        } else {
            const BuiltFont made = buildFont(font, state, streams);
            ok = made.ok && ok;
            // Just fonts that succeeded are recorded; a failed one keeps its earlier entry, if
            // any.
            if (made.ok)
                built.insert(font.name, made.entry);
        }
    }
    // The call stands left of the && on purpose: after an earlier failure, the other order would
    // skip these builds altogether.
    if (!toBuild.isEmpty() && !interruptRequested())
        ok = buildInParallel(request, toBuild, streams) && ok;
    // Taken from the whole recipe, not from the selection, because pruning compares the lock with
    // these names.
    QStringList recipeFonts;
    for (const RecipeFont &font : recipe.fonts)
        recipeFonts << font.name;
    // Reached after failures and interrupts too, so the fonts that were made keep their entries.
    // Old entries are pruned only when no names were given. Child runs have already stored theirs,
    // and built holds the fonts of this process.
    Result<void> recorded =
        updateLockFile(lockPath, recipeName, built, recipeFonts, request.fontNames.isEmpty());
    // The lock is read once more to include the faces that this process and its children have just
    // recorded.
    if (recorded && request.depfilePath)
        recorded = writeDepfile(request, fonts, readLock(lockPath).lock, lockPath);
    // Comes after the lock and the depfile, and is left out when a font failed or either of those
    // could not be written.
    if (recorded && ok && request.stampPath)
        recorded = touch(*request.stampPath);
    if (!recorded)
        return failWith(streams.err, recorded.reason());
    // A failure to record is reported ahead of an interrupt, and an interrupt ahead of the fonts'
    // own result.
    if (interruptRequested())
        return interruptExitStatus();
    return ok ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
