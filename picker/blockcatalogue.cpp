/*
 * Holds one constant table of Unicode blocks and derives from it the parallel lists that the block
 * selector works with. The starts are checked during compilation, so a misplaced row stops the
 * build instead of scrolling to the wrong place. Names and starts are both taken in table order,
 * which lets one index serve blockNames, blockStarts and the translated names alike. Translation
 * happens on each call, while the other two lists are built once and stay the same in every
 * language.
 */
#include "picker/blockcatalogue.h"

#include <QCoreApplication>

namespace {

// Name and start sit in one row so that adding or moving a block cannot shift one list against the
// other. Plain members keep the table usable in constant expressions.
struct BlockRow {
    // Serves both as the text decoded for blockNames and as the lookup key for the translation, so
    // changing a name here also detaches its existing translations.
    const char *utf8Name;
    // No end is stored, and the next row does not imply one: 0x3190 is followed directly by
    // 0x4DC0, although other characters lie between them.
    int start;
};

// Names are Chinese, the source texts of their translations (context "BlockCatalogue"); the
// start is the block's first code unit.
constexpr BlockRow catalogue[blockCount] = {
    {QT_TRANSLATE_NOOP("BlockCatalogue", "基本拉丁文"), 0x0000},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "基本拉丁文补充"), 0x0080},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "拉丁文扩展-A"), 0x0100},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "拉丁文扩展-B"), 0x0180},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "国际音标扩展"), 0x0250},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "空白修饰字母"), 0x02B0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "结合用读音符号"), 0x0300},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "希腊文及科普特文"), 0x0370},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "西里尔字母"), 0x0400},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "西里尔字母补充"), 0x0500},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "亚美尼亚语"), 0x0530},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "希伯来文"), 0x0590},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "阿拉伯文"), 0x0600},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "叙利亚文"), 0x0700},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "阿拉伯文补充"), 0x0750},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "马尔代夫语"), 0x0780},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "西非书面语言"), 0x07C0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "阿维斯塔语及巴列维语"), 0x0800},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "阿拉姆语"), 0x0860},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "撒马利亚语"), 0x0880},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "天城文书"), 0x0900},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "孟加拉语"), 0x0980},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "锡克教文"), 0x0A00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "古吉拉特文"), 0x0A80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "奥里亚文"), 0x0B00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "泰米尔文"), 0x0B80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "泰卢固文"), 0x0C00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "卡纳达文"), 0x0C80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "德拉维族语"), 0x0D00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "僧伽罗语"), 0x0D80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "泰文"), 0x0E00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "老挝文"), 0x0E80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "藏文"), 0x0F00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "缅甸语"), 0x1000},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "格鲁吉亚语"), 0x10A0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "朝鲜文"), 0x1100},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "埃塞俄比亚语"), 0x1200},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "切罗基语"), 0x13A0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "统一加拿大土著语音节"), 0x1400},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "欧甘字母"), 0x1680},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "如尼文"), 0x16A0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "塔加拉语"), 0x1700},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "塔格班瓦文"), 0x1760},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "高棉语"), 0x1780},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "蒙古文"), 0x1800},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "德宏泰语"), 0x1950},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "高棉语记号"), 0x19E0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "巴厘语"), 0x1B00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "巽他语"), 0x1B80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "雷布查语"), 0x1C00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "桑塔利文"), 0x1C50},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "曼尼普尔语"), 0x1C80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "语音学扩展"), 0x1D00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "结合用读音符号补充"), 0x1DC0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "拉丁文扩充附加"), 0x1E00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "希腊语扩充"), 0x1F00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "常用标点"), 0x2000},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "上标及下标"), 0x2070},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "货币符号"), 0x20A0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "字母式符号"), 0x2100},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "数字形式"), 0x2150},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "箭头"), 0x2190},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "数学运算符"), 0x2200},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "控制图片"), 0x2400},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "光学识别符"), 0x2440},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "制表符"), 0x2500},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "方块元素"), 0x2580},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "几何图形"), 0x25A0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "杂项符号"), 0x2600},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "印刷符号"), 0x2700},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "杂项数学符号-A"), 0x27C0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "追加箭头-A"), 0x27F0},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "盲文点字模型"), 0x2800},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "追加箭头-B"), 0x2900},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "杂项数学符号-B"), 0x2980},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "格拉哥里字母"), 0x2C00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "拉丁文扩展-C"), 0x2C60},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "古埃及语"), 0x2C80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "追加标点"), 0x2E00},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "CJK部首补充"), 0x2E80},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "日文平假名"), 0x3040},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "象形字注释标志"), 0x3190},
    {QT_TRANSLATE_NOOP("BlockCatalogue", "易经六十四卦符号"), 0x4DC0},
};

// Taking the array by reference keeps its length in the type, so a table of another size does not
// compile.
constexpr std::array<int, blockCount> startsOf(const BlockRow (&rows)[blockCount]) {
    // The braces zero the array first; before C++20 a constexpr function may not declare an
    // uninitialised variable.
    std::array<int, blockCount> starts{};
    for (int row = 0; row < blockCount; ++row)
        starts[row] = rows[row].start;
    return starts;
}

// The picker scrolls to start / 16, and everything from U+4E00 on is reached by scrolling:
// a start off the 16-grid, out of order or too high would land on the wrong row.
constexpr bool startsFitTheGrid(const BlockRow (&rows)[blockCount]) {
    for (int row = 0; row < blockCount; ++row) {
        const int start = rows[row].start;
        // 0x0250 is grid row 37, column 0. A start of 0x0255 would divide to the same row but
        // begin five cells into it.
        if (start % 16 != 0 || start >= 0x4E00)
            return false;
        // The row > 0 test keeps the first row from reading rows[-1]. Requiring a strict rise also
        // rejects duplicates, and it catches a table with too few rows: the rest would be
        // zero-filled, and a start of 0 is not above the one before it.
        if (row > 0 && start <= rows[row - 1].start)
            return false;
    }
    return true;
}
static_assert(startsFitTheGrid(catalogue), "block starts must rise in steps of whole grid rows");

// Decodes the names without consulting a translator, so the result is the Chinese source text.
QStringList namesOf(const BlockRow (&rows)[blockCount]) {
    QStringList names;
    names.reserve(blockCount);
    for (const BlockRow &row : rows)
        names << QString::fromUtf8(row.utf8Name);
    return names;
}

} // namespace

// Filled at run time during static initialisation, so static initialisers in other source files
// must not rely on it. The extern declaration in the header gives this const object external
// linkage.
const QStringList blockNames = namesOf(catalogue);
// Computed by the compiler, since both the function and the table are constexpr, so it is ready
// before run-time initialisers start.
const std::array<int, blockCount> blockStarts = startsOf(catalogue);

// Builds a new list on each call from the translators installed at that moment. A list already
// handed out does not follow a later change of language, so its holder has to call again.
QStringList translatedBlockNames() {
    QStringList names;
    names.reserve(blockCount);
    // The context string must match the one in the table's QT_TRANSLATE_NOOP markers; with a
    // different one the lookup finds nothing and returns the source text.
    for (const BlockRow &row : catalogue)
        names << QCoreApplication::translate("BlockCatalogue", row.utf8Name);
    return names;
}
