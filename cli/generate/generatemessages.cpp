/*
 * Turns the refusals, counts and face records of a generation into the text the command line
 * prints. Nothing here writes to a stream: the functions return strings without a line end, and
 * the caller chooses the stream and adds the newline. The summary line and the dry run line share
 * one tail of counts, so both word them alike, while the strict refusal and the custom set
 * warnings share the way characters are listed and cut short. Parts whose count is zero are mostly
 * dropped, so a clean run gives a short line.
 */
#include "cli/generate/generatemessages.h"

#include <QLocale>
#include <QStringList>

namespace {

QString reasonOf(GenerationRefusal refusal) {
    switch (refusal) {
    case GenerationRefusal::CustomSetInAscii:
        return QStringLiteral(
            "a custom set (--text, --text-file, --set) needs an encoding other than "
            "ASCII");
    case GenerationRefusal::CellTooLarge:
        return QStringLiteral("a cell side of 256 does not fit the file's header; use at most "
                              "255");
    case GenerationRefusal::OffsetsBeyondFormat:
        return QStringLiteral("the glyphs would need file offsets beyond 28 bits; use a smaller "
                              "cell or repertoire");
    // None has no reason of its own and falls through to the general sentence, as would a value
    // the switch does not list.
    case GenerationRefusal::None:
        break;
    }
    return QStringLiteral("the font file cannot be generated");
}

// "1 character", "2 characters".
QString characters(int count) {
    // Zero takes the plural, as in isOrAre, so the two agree when joined in one sentence.
    return count == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(count);
}

QString isOrAre(int count) {
    return count == 1 ? QStringLiteral("is") : QStringLiteral("are");
}

// The first `shown` of the characters by name, and how many more there are.
QString someCharacters(const QList<int> &list, int shown) {
    // With 12 characters and 5 shown, the text ends in "and 7 more"; with 5 or fewer it is the
    // names alone.
    const QString names = namedCharacters(list, shown);
    if (list.size() <= shown)
        return names;
    return QStringLiteral("%1 and %2 more").arg(names).arg(list.size() - shown);
}

QString quoted(const QString &family) {
    return QStringLiteral("'%1'").arg(family);
}

// "('A' 60, 'B' 3, others 2)", or nothing when no fallback face drew a glyph; with "; 4 of
// them codes that stand for no character" when fallback faces drew such codes.
QString fallbackFaces(const GenerationSummary &summary) {
    QStringList faces;
    for (const FaceCount &face : summary.topFallbackFaces)
        faces << QStringLiteral("%1 %2").arg(quoted(face.family)).arg(face.glyphs);
    // Faces outside the top list are lumped together, so the numbers in the brackets still account
    // for them.
    if (summary.fromOtherFallbackFaces > 0)
        faces << QStringLiteral("others %1").arg(summary.fromOtherFallbackFaces);
    QString list = faces.join(", ");
    if (summary.noCharacterFromFallbackFaces > 0)
        list += QStringLiteral("; %1 of them codes that stand for no character")
                    .arg(summary.noCharacterFromFallbackFaces);
    // The leading space belongs to the returned text, so the summary line has no stray gap when
    // there is nothing to list. The test is on the faces, not on the joined text, so the note
    // about codes never stands alone.
    return faces.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(list);
}

// ", FILE face 1 instance 2", or nothing when the face has no file.
QString whereFrom(const FaceIdentity &identity) {
    if (identity.file.isEmpty())
        return QString();
    QString where = QStringLiteral(", %1").arg(QString::fromLocal8Bit(identity.file));
    // As in FreeType's face index, the low 16 bits number the face within the file. Face 0 is not
    // mentioned: an index of 0x20001 gives "face 1", one of 0x20000 no face number.
    if (identity.index & 0xFFFF)
        where += QStringLiteral(" face %1").arg(identity.index & 0xFFFF);
    if (identity.instance())
        where += QStringLiteral(" instance %1").arg(identity.instance());
    return where;
}

// The digest must already be printable text, since its bytes are shown as they are. An empty one
// stands for a file that could not be read.
QString digestOf(const QByteArray &sha256) {
    return sha256.isEmpty() ? QStringLiteral("the file cannot be read")
                            : QStringLiteral("sha256 %1").arg(QLatin1String(sha256));
}

// The summary line's tail: the counts that need no drawing.
QString uncheckedCounts(int noCharacter, int leftOut, int outsideGb2312) {
    // Each part brings its own "; ", so the result can be appended to any line. Counts of 3, 1 and
    // 0 give "; 3 codes that stand for no character; 1 character left out".
    QString counts;
    if (noCharacter > 0)
        counts += QStringLiteral("; %1 codes that stand for no character").arg(noCharacter);
    if (leftOut > 0)
        counts += QStringLiteral("; %1 left out").arg(characters(leftOut));
    if (outsideGb2312 > 0)
        counts +=
            QStringLiteral("; %1 outside GB2312, at GBK codes").arg(characters(outsideGb2312));
    return counts;
}

} // namespace

QString refusalMessage(GenerationRefusal refusal) {
    return reasonOf(refusal);
}

QString summaryLine(const QString &output, const GenerationSummary &summary) {
    // The sixth value is the bracketed list of fallback faces, which may be empty; the marker
    // therefore follows the words before it without a space.
    QString line = QStringLiteral("%1: %2 glyphs; %3 from %4, %5 from fallback faces%6, "
                                  "%7 missing from every face, %8 blank, %9 clipped")
                       .arg(output)
                       .arg(summary.written)
                       .arg(summary.fromChosenFace)
                       .arg(quoted(summary.chosenFace))
                       .arg(summary.fromFallbackFaces)
                       .arg(fallbackFaces(summary))
                       .arg(summary.missing)
                       .arg(summary.blank)
                       .arg(summary.clipped);
    // The summary holds the characters themselves where the estimate holds only counts, hence the
    // sizes taken here.
    return line + uncheckedCounts(summary.noCharacter, summary.leftOut.size(),
                                  summary.outsideGb2312.size());
}

QString dryRunLine(const QString &output, const GenerationEstimate &estimate) {
    // The C locale keeps the decimal point whatever the user's language, and the IEC format counts
    // in 1024s: 1536 bytes read "1.50 KiB".
    const QString size =
        QLocale::c().formattedDataSize(estimate.fileLength, 2, QLocale::DataSizeIecFormat);
    QString line = QStringLiteral("%1 glyphs, %2 bytes (%3)")
                       .arg(estimate.glyphs)
                       .arg(estimate.fileLength)
                       .arg(size);
    // Without an output path the line starts at the glyph count instead of with an empty name and
    // a colon.
    if (!output.isEmpty())
        line = QStringLiteral("%1: %2").arg(output, line);
    return line + uncheckedCounts(estimate.noCharacter, estimate.leftOut, estimate.outsideGb2312);
}

QString strictRefusal(const GenerationSummary &summary, bool reportWritten) {
    // The rows refer to the summary's own lists instead of copying them, and their order is the
    // order of the message. These faults carry a count beside a separate list of examples, so the
    // count is passed on with the examples.
    const struct {
        int count;
        const QVector<int> &examples;
        const char *what;
    } faults[] = {
        {summary.fromFallbackFaces, summary.fallbackExamples, "from fallback faces"},
        {summary.missing, summary.missingExamples, "missing from every face"},
        {summary.blank, summary.blankExamples, "blank"},
        {summary.clipped, summary.clippedExamples, "clipped"},
    };
    QStringList parts;
    for (const auto &fault : faults) {
        if (fault.count > 0) {
            parts << QStringLiteral("%1 %2 (%3)")
                         .arg(fault.count)
                         .arg(QLatin1String(fault.what), exampleCodes(fault.examples, fault.count));
        }
    }
    // These two kinds come as lists of characters, so the number is the list's size and the
    // characters can be named.
    const struct {
        const QList<int> &characters;
        const char *what;
    } named[] = {
        {summary.leftOut, "left out"},
        {summary.outsideGb2312, "outside GB2312"},
    };
    for (const auto &kind : named) {
        if (!kind.characters.isEmpty()) {
            parts << QStringLiteral("%1 %2 (%3)")
                         .arg(characters(kind.characters.size()), QLatin1String(kind.what),
                              someCharacters(kind.characters, kSummaryExamples));
        }
    }
    // The ending depends on the report because the caller puts it in place before refusing; the
    // font file itself is not written either way.
    return QStringLiteral("--strict: %1; %2")
        .arg(parts.join(QStringLiteral(", ")), reportWritten
                                                   ? QStringLiteral("only the report written")
                                                   : QStringLiteral("nothing written"));
}

QStringList customSetWarnings(const GenerationSummary &summary, const QString &encodingName) {
    QStringList lines;
    const int leftOut = summary.leftOut.size();
    if (leftOut > 0) {
        // The count governs the verb: "1 character cannot be stored in a ... file and is left
        // out", but "2 characters ... and are left out".
        lines << QStringLiteral("%1 cannot be stored in a %2 file and %3 left out: %4")
                     .arg(characters(leftOut), encodingName, isOrAre(leftOut),
                          someCharacters(summary.leftOut, kNamedCharacters));
    }
    const int outside = summary.outsideGb2312.size();
    if (outside > 0) {
        // The second marker occurs twice and both take the same verb, so one character reads "1
        // character is not in GB2312 and is kept at its GBK code".
        lines << QStringLiteral("%1 %2 not in GB2312 and %2 kept at %3, which a strict GB2312 "
                                "decoder never reaches: %4")
                     .arg(characters(outside), isOrAre(outside),
                          outside == 1 ? QStringLiteral("its GBK code")
                                       : QStringLiteral("their GBK codes"),
                          someCharacters(summary.outsideGb2312, kNamedCharacters));
    }
    return lines;
}

QStringList drawingFaceLines(const GenerationSummary &summary) {
    QStringList lines;
    for (const DrawingFace &face : summary.faces) {
        // Two failures stay apart here: no file is known for the face, or the file is known but
        // its digest is empty, which digestOf words itself.
        const QString file = face.file.isEmpty()
                                 ? QStringLiteral("no file fontconfig knows holds it")
                                 : QStringLiteral("%1, %2").arg(QString::fromLocal8Bit(face.file),
                                                                digestOf(face.sha256));
        // The two leading spaces set these lines under the summary line they follow on the output.
        lines << QStringLiteral("  %1 face %2 %3: %4 glyphs, %5")
                     .arg(face.chosen ? QStringLiteral("chosen") : QStringLiteral("fallback"),
                          quoted(face.family), face.style)
                     .arg(face.glyphs)
                     .arg(file);
    }
    return lines;
}

QString faceLine(const FaceReport &face) {
    const FaceIdentity &identity = face.identity;
    QString where = whereFrom(identity);
    // Size and digest are added only when the face has a file. The size is stored in 64ths of a
    // pixel, so 768 prints as "12 px" and 760 as "11.875 px".
    if (!where.isEmpty()) {
        where += QStringLiteral(", %1 px, %2")
                     .arg(double(identity.charSize) / 64)
                     .arg(digestOf(face.sha256));
    }
    // The reason is shown only for a face that Qt drew; for one drawn directly it is ignored.
    const QString how = face.direct ? QStringLiteral("drawn directly")
                                    : QStringLiteral("drawn by Qt: %1").arg(face.reason);
    // All the texts go in with a single call, so a percent sign in a family or file name is not
    // taken for a marker.
    return QStringLiteral("%1 face '%2' %3%4: %5")
        .arg(face.chosen ? QStringLiteral("chosen") : QStringLiteral("fallback"), face.family,
             face.style, where, how);
}
