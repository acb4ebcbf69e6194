#pragma once

#include <QString>

// Characters a setup checks its faces with before a generation: several scripts, thin and
// thick strokes (so that most coverage values occur in their drawings and a wrong hinting or
// placement shows), and characters whose glyph a language's forms change in CJK and Cyrillic
// faces (so that shaping that picks another glyph than the character map's shows).
inline const QString &sampleCharacters() {
    static const QString sample =
        QStringLiteral("永國鬱龘書體漢語字的是我人有這個來說話學習電腦東西南北風雨直骨今令化角次"
                       "あいうアイウ한글자AaBbGgJjQqRrWwXyz0123456789@&%#?!§¶ÆĦŒşţ"
                       "ЖЩЯбгдптωΩλ€£¥©®→↗■◆★♪①②㈱");
    return sample;
}
