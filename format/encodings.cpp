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

const EncodingInfo *encodingByName(const QString &name) {
    for (const EncodingInfo &encoding : encodingTable()) {
        if (encoding.name == name)
            return &encoding;
    }
    return nullptr;
}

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
