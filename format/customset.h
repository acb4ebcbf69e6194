#pragma once

#include <QList>
#include <QString>

// The distinct characters of a text in the order they first appear, as code points: a
// character outside the BMP is one character (not its two surrogates), and a surrogate
// without its partner is a character of its own (its unit).
QList<int> collectCustomChars(const QString &plainText);

// The code of each member in the encoding: GB2312, GBK or SJIS through their codecs (a
// one-byte character b gives b * 256), the unit itself for any other encodingId. Meant for
// members the encoding writes (see makeCustomSet): any other character gets the code of the
// codec's substitute. makeCustomSet gives the codes with the members; this alone is for the
// tests, which check the codes of given members.
QList<int> makeCustomCodes(int encodingId, const QList<int> &chars);

// A custom set as its file holds it.
struct CustomSet {
    // The members, in order of first appearance, and the code of each: the distinct
    // characters of the BMP that the encoding writes. No two share a code.
    QList<int> chars;
    QList<int> codes;
    // What the file cannot hold, in order of first appearance: characters outside the BMP or
    // above the highest one asked for, lone surrogates, and characters the encoding has no
    // bytes of its own for (its codec would write a substitute such as '?', which would take
    // the substitute's entry).
    QList<int> leftOut;
    // In GB2312 only: members whose code GB 2312 itself does not define (the platform's
    // GB2312 codec is GBK's). They stay at their GBK code, which a strict GB2312 decoder never
    // reaches.
    QList<int> outsideGb2312;
};

// The custom set of a text in an encoding, with no member above highestCharacter.
CustomSet makeCustomSet(int encodingId, const QString &plainText, int highestCharacter = 0xFFFF);
