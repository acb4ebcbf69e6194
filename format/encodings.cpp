#include "format/encodings.h"

const QVector<EncodingInfo> &encodingTable() {
    static const QVector<EncodingInfo> table = {
        {QStringLiteral("ASCII"), AsciiEncoding, SingleByteClass, nullptr},
        {QStringLiteral("GB2312"), Gb2312Encoding, DoubleByteClass, "gb2312"},
        {QStringLiteral("GBK"), GbkEncoding, DoubleByteClass, "gbk"},
        {QStringLiteral("SJIS"), ShiftJisEncoding, DoubleByteClass, "Shift-JIS"},
        {QStringLiteral("UNICODE"), UnicodeEncoding, UnicodeClass, nullptr},
    };
    return table;
}

QStringList encodingNames() {
    QStringList names;
    for (const EncodingInfo &encoding : encodingTable())
        names << encoding.name;
    return names;
}

const EncodingInfo *encodingById(int encodingId) {
    for (const EncodingInfo &encoding : encodingTable()) {
        if (encoding.id == encodingId)
            return &encoding;
    }
    return nullptr;
}

namespace {

// The table's entry for a name (exact, case-sensitive); nullptr for any other name.
const EncodingInfo *encodingByName(const QString &name) {
    for (const EncodingInfo &encoding : encodingTable()) {
        if (encoding.name == name)
            return &encoding;
    }
    return nullptr;
}

} // namespace

const char *codecNameFor(int encodingId) {
    const EncodingInfo *encoding = encodingById(encodingId);
    return encoding ? encoding->codecName : nullptr;
}

EncodingChoice encodingChoiceFor(int encodingId) {
    const EncodingInfo *encoding = encodingById(encodingId);
    if (!encoding)
        return {UnicodeClass, UnicodeEncoding};
    return {encoding->codeClass, encoding->id};
}

EncodingChoice encodingForName(const QString &name) {
    const EncodingInfo *encoding = encodingByName(name);
    return encodingChoiceFor(encoding ? encoding->id : UnicodeEncoding);
}

namespace {

// A run of a GB 2312 row: the trail bytes from first to last.
struct Gb2312Cells {
    int lead;
    int firstTrail;
    int lastTrail;
};

// The symbol rows 1 to 9 with their gaps; rows 16 to 87 (0xB0 to 0xF7) are the hanzi.
constexpr Gb2312Cells kGb2312Symbols[] = {
    {0xA1, 0xA1, 0xFE}, {0xA2, 0xB1, 0xE2}, {0xA2, 0xE5, 0xEE}, {0xA2, 0xF1, 0xFC},
    {0xA3, 0xA1, 0xFE}, {0xA4, 0xA1, 0xF3}, {0xA5, 0xA1, 0xF6}, {0xA6, 0xA1, 0xB8},
    {0xA6, 0xC1, 0xD8}, {0xA7, 0xA1, 0xC1}, {0xA7, 0xD1, 0xF1}, {0xA8, 0xA1, 0xBA},
    {0xA8, 0xC5, 0xE9}, {0xA9, 0xA4, 0xEF},
};
constexpr int kFirstHanziLead = 0xB0;
constexpr int kLastHanziLead = 0xF7;
constexpr int kShortHanziLead = 0xD7; // row 55 ends early
constexpr int kLastTrailOfShortRow = 0xF9;
constexpr int kFirstCell = 0xA1;
constexpr int kLastCell = 0xFE;

} // namespace

bool isGb2312Code(int code) {
    const int lead = (code >> 8) & 0xFF;
    const int trail = code & 0xFF;
    if (code < 0 || code > 0xFFFF || trail < kFirstCell || trail > kLastCell)
        return false;
    if (lead >= kFirstHanziLead && lead <= kLastHanziLead)
        return lead != kShortHanziLead || trail <= kLastTrailOfShortRow;
    for (const Gb2312Cells &cells : kGb2312Symbols) {
        if (cells.lead == lead && trail >= cells.firstTrail && trail <= cells.lastTrail)
            return true;
    }
    return false;
}
