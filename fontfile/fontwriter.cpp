#include "fontfile/fontwriter.h"

#include "fileio/outputfile.h"
#include "fontfile/glyphstream.h"
#include "format/crc16.h"
#include "format/hexcode.h"
#include "render/fontrenderer.h"
#include "text/characterkinds.h"

namespace {

// Whether the file's fields can hold the plan: every offset below 2^28, the length in 32
// bits, the glyph count in 16. A plan of checkGeneration's accepted requests always fits.
bool fitsFormat(const GenerationPlan &plan) {
    for (const PlannedGlyph &glyph : plan.glyphs) {
        if (glyph.offset < 0 || glyph.offset >= FontFormat::kOffsetLimit)
            return false;
    }
    const qint64 lengthField = plan.fileLength() - FontFormat::kDataLengthOffset;
    return lengthField >= 0 && lengthField <= FontFormat::kHighestDataLength &&
           plan.glyphCount() <= FontFormat::kHighestGlyphCount;
}

QVector<int> unitsOf(const GenerationPlan &plan) {
    QVector<int> units;
    units.reserve(plan.glyphCount());
    for (const PlannedGlyph &glyph : plan.glyphs)
        units.append(glyph.unit);
    return units;
}

// The file's bytes into the device, through the one write loop every output goes through.
class FontFileOutput {
public:
    FontFileOutput(QIODevice &out, GenerationResult &result) : m_out(out), m_result(result) {}

    bool write(const QByteArray &bytes) {
        return succeeded(writeAll(m_out, bytes.constData(), bytes.size()));
    }

    bool writeAt(qint64 position, const QByteArray &bytes) {
        if (!m_out.seek(position))
            return succeeded(Failure(failureReason(m_out)));
        return write(bytes);
    }

private:
    bool succeeded(const Result<void> &written) {
        if (written)
            return true;
        m_result.status = GenerationStatus::WriteFailed;
        m_result.errorText = written.reason();
        return false;
    }

    QIODevice &m_out;
    GenerationResult &m_result;
};

GlyphReport reportOf(const GenerationPlan &plan, int index, const GlyphBitmap &glyph) {
    const PlannedGlyph &planned = plan.glyphs.at(index);
    GlyphReport report;
    report.code = planned.code;
    report.unit = planned.unit;
    report.advance = glyph.advance;
    report.face = glyph.diagnostics.face;
    report.faceStyle = glyph.diagnostics.faceStyle;
    report.faceFile = glyph.diagnostics.faceFile;
    report.blank = glyph.diagnostics.blank && !isInvisibleByDesign(planned.unit);
    report.clipped = glyph.diagnostics.clipped;
    report.isCharacter = planned.isCharacter;
    return report;
}

// A bitmap of another length than the plan fixed would move every offset after it; a glyph
// Qt refused to draw says why the file cannot be made.
bool hasPlannedLength(const GenerationPlan &plan, int index, const GlyphBitmap &glyph,
                      GenerationResult &result) {
    if (!glyph.problem.isEmpty()) {
        result.status = GenerationStatus::RenderFailed;
        result.errorText = glyph.problem;
        return false;
    }
    if (glyph.bytes.size() == plan.bitmapLength)
        return true;
    result.status = GenerationStatus::RenderFailed;
    result.errorText = QStringLiteral("the glyph of unit %1 came out %2 bytes long, not %3")
                           .arg(hexCode(plan.glyphs.at(index).unit))
                           .arg(glyph.bytes.size())
                           .arg(plan.bitmapLength);
    return false;
}

// The bitmaps, as they come from the stream, and their running checksum from zero.
bool writeEachGlyph(const GenerationPlan &plan, GlyphStream &stream, FontFileOutput &output,
                    const GenerationControl &control, GenerationResult &result, Crc16 &dataCrc) {
    result.glyphs.reserve(plan.glyphCount());
    for (int index = 0; index < plan.glyphCount(); ++index) {
        const GlyphBitmap glyph = stream.next();
        if (control.cancelled()) {
            result.status = GenerationStatus::Cancelled;
            return false;
        }
        if (!hasPlannedLength(plan, index, glyph, result) || !output.write(glyph.bytes))
            return false;
        dataCrc.add(glyph.bytes);
        result.glyphs.append(reportOf(plan, index, glyph));
    }
    return true;
}

// The bitmaps as the render threads draw them, and the faces they were drawn with.
bool writeGlyphs(const GenerationPlan &plan, std::shared_ptr<const UnitRendererFactory> renderers,
                 FontFileOutput &output, const GenerationControl &control, GenerationResult &result,
                 Crc16 &dataCrc) {
    GlyphStream stream(std::move(renderers), unitsOf(plan), control,
                       renderWindow(plan.bitmapLength));
    result.chosenFace = stream.chosenFamily();
    const bool written = writeEachGlyph(plan, stream, output, control, result, dataCrc);
    result.faces = stream.faceReports();
    return written;
}

} // namespace

namespace {

QByteArray encodeDenseTable(const GenerationPlan &plan, const QVector<GlyphReport> &glyphs) {
    QByteArray table(plan.entries.size() * FontFormat::kIndexEntrySize, '\0');
    for (int code = 0; code < plan.entries.size(); ++code) {
        const PlannedEntry &planned = plan.entries.at(code);
        IndexEntry entry{planned.advance, planned.kind, 0};
        if (planned.kind == GlyphEntry) {
            entry.advance = glyphs.at(planned.glyph).advance;
            entry.offset = quint32(plan.glyphs.at(planned.glyph).offset);
        }
        encodeIndexEntry(entry, table.data() + code * FontFormat::kIndexEntrySize);
    }
    return table;
}

// The index table of a plan (dense or sparse, as its header says), with each glyph entry's
// advance as its glyph was rendered.
QByteArray encodeIndexTable(const GenerationPlan &plan, const QVector<GlyphReport> &glyphs) {
    const QByteArray dense = encodeDenseTable(plan, glyphs);
    if (plan.header.index == FontFormat::IndexForm::Dense)
        return dense;
    int entries = 0;
    // The plan's offsets already count from the sparse table's end.
    const QByteArray sparse = sparseTableOf(dense, 0, &entries);
    Q_ASSERT(entries == plan.header.sparseEntries && sparse.size() == plan.tableLength());
    return sparse;
}

GenerationResult writeFittingPlan(const GenerationPlan &plan,
                                  std::shared_ptr<const UnitRendererFactory> renderers,
                                  QIODevice &out, const GenerationControl &control) {
    GenerationResult result;
    result.leftOut = plan.leftOut;
    result.outsideGb2312 = plan.outsideGb2312;
    FontFileOutput output(out, result);
    QByteArray header = encodeHeader(plan.header);
    putLengthAndCount(header.data(), plan.fileLength(), plan.glyphCount());
    const QByteArray emptyTable(int(plan.tableLength()), '\0');
    Crc16 dataCrc(0);
    if (!output.write(header) || !output.write(emptyTable) ||
        !writeGlyphs(plan, std::move(renderers), output, control, result, dataCrc))
        return result;

    const QByteArray table = encodeIndexTable(plan, result.glyphs);
    Crc16 headCrc;
    headCrc.add(header.constData() + FontFormat::kChecksumStart,
                FontFormat::kHeaderSize - FontFormat::kChecksumStart);
    headCrc.add(table);
    const qint64 dataLength = qint64(plan.glyphCount()) * plan.bitmapLength;
    const quint16 checksum = crc16Combine(headCrc.value(), dataCrc.value(), dataLength);
    putChecksum(header.data(), checksum);
    if (!output.writeAt(FontFormat::kIndexStart, table) || !output.writeAt(0, header))
        return result;
    result.glyphCount = plan.glyphCount();
    result.dataLength = int(plan.fileLength() - FontFormat::kChecksumStart);
    result.checksum = checksum;
    return result;
}

} // namespace

GenerationResult writeFont(const GenerationPlan &plan, const RenderSettings &render, QIODevice &out,
                           const GenerationControl &control) {
    if (!fitsFormat(plan))
        return refusedGeneration(GenerationRefusal::OffsetsBeyondFormat);
    return writeFittingPlan(plan, std::make_shared<FontRendererFactory>(prepareFont(render)), out,
                            control);
}

GenerationResult writeFont(const GenerationPlan &plan,
                           std::shared_ptr<const UnitRendererFactory> renderers, QIODevice &out,
                           const GenerationControl &control) {
    if (!fitsFormat(plan))
        return refusedGeneration(GenerationRefusal::OffsetsBeyondFormat);
    return writeFittingPlan(plan, std::move(renderers), out, control);
}
