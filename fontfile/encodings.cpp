#include "fontfile/encodings.h"

QStringList encodingNames() {
    return {QStringLiteral("ASCII"), QStringLiteral("GB2312"), QStringLiteral("GBK"),
            QStringLiteral("SJIS"), QStringLiteral("UNICODE")};
}

const char *codecNameFor(int encodingId) {
    switch (encodingId) {
    case Gb2312Encoding:
        return "gb2312";
    case GbkEncoding:
        return "gbk";
    case ShiftJisEncoding:
        return "Shift-JIS";
    default:
        return nullptr;
    }
}

EncodingChoice encodingForName(const QString &name) {
    if (name == QLatin1String("ASCII"))
        return {SingleByteClass, AsciiEncoding};
    if (name == QLatin1String("GB2312"))
        return {DoubleByteClass, Gb2312Encoding};
    if (name == QLatin1String("GBK"))
        return {DoubleByteClass, GbkEncoding};
    if (name == QLatin1String("SJIS"))
        return {DoubleByteClass, ShiftJisEncoding};
    return {UnicodeClass, UnicodeEncoding};
}
