#include "text/codeconversion.h"

#include <QTextCodec>

namespace {

int decodeTwoBytes(QTextCodec *codec, int code) {
    const char bytes[2] = {char((code >> 8) & 0xFF), char(code & 0xFF)};
    const QString text = codec->toUnicode(bytes, 2);
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

} // namespace

int codeToChar(int code, const char *codecName) {
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    return codec ? decodeTwoBytes(codec, code) : 0;
}

QVector<int> codesToChars(const QVector<int> &codes, const char *codecName) {
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    QVector<int> units;
    units.reserve(codes.size());
    for (int code : codes)
        units.append(codec ? decodeTwoBytes(codec, code) : 0);
    return units;
}

int charToCode(int unit, const char *codecName) {
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return 0;
    const QChar character(ushort(unit & 0xFFFF));
    const QByteArray bytes = codec->fromUnicode(&character, 1);
    if (bytes.isEmpty())
        return 0;
    const int lead = quint8(bytes.at(0)) * 256;
    return bytes.size() == 1 ? lead : lead + quint8(bytes.at(1));
}

QByteArray characterBytes(uint character, const char *codecName) {
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec || character > QChar::LastValidCodePoint)
        return QByteArray();
    const QString text = QString::fromUcs4(&character, 1);
    const QByteArray bytes = codec->fromUnicode(text);
    return codec->toUnicode(bytes) == text ? bytes : QByteArray();
}

namespace {

bool isValidUtf8(QTextCodec *utf8, const QByteArray &bytes) {
    QTextCodec::ConverterState state;
    utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0;
}

} // namespace

QString decodeText(const QByteArray &bytes) {
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    if (!utf8)
        return QString::fromLatin1(bytes);
    if (!isValidUtf8(utf8, bytes)) {
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        return gbk ? gbk->toUnicode(bytes) : QString::fromLatin1(bytes);
    }
    if (bytes.isNull())
        return QString();
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), zero < 0 ? bytes.size() : zero);
}
