#include "fontfile/codespacebuilders.h"

#include "fontfile/bodybuilder.h"
#include "fontfile/encodings.h"
#include "fontfile/fontformat.h"
#include "fontfile/generationplan.h"

namespace {

QByteArray buildCodeSpace(GenerationSettings &settings, int encodingId) {
    const GenerationPlan plan = planCodeSpace(requestFrom(settings, {}), encodingId);
    if (plan.entries.isEmpty())
        return {};
    return buildBody(settings, plan);
}

} // namespace

void buildSingleByteTable(GenerationSettings &settings, QByteArray &index, QByteArray &data) {
    const int glyphsBefore = settings.glyphCount;
    const GenerationPlan plan = planSingleByteTable(requestFrom(settings, {}), settings.nextOffset);
    const QByteArray body = buildBody(settings, plan);
    const int tableSize = plan.entries.size() * FontFormat::kIndexEntrySize;
    index.append(body.left(tableSize));
    data.append(body.mid(tableSize));
    settings.glyphCount += glyphsBefore;
}

QByteArray buildAsciiBody(GenerationSettings &settings) {
    const GenerationPlan plan =
        planSingleByteTable(requestFrom(settings, {}), FontFormat::kSingleByteDataStart);
    return buildBody(settings, plan);
}

QByteArray buildGb2312Body(GenerationSettings &settings) {
    return buildCodeSpace(settings, Gb2312Encoding);
}

QByteArray buildGbkBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, GbkEncoding);
}

QByteArray buildShiftJisBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, ShiftJisEncoding);
}

QByteArray buildUnicodeBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, UnicodeEncoding);
}

QByteArray buildCodeSpaceBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, settings.encodingId);
}
