#include "picker/blockcatalogue.h"

namespace {

struct BlockRow {
    const char *utf8Name;
    int start;
};

// Names are Chinese and shown as written; the start is the block's first code unit.
constexpr BlockRow catalogue[blockCount] = {
    {"基本拉丁文", 0x0000},
    {"基本拉丁文补充", 0x0080},
    {"拉丁文扩展-A", 0x0100},
    {"拉丁文扩展-B", 0x0180},
    {"国际音标扩展", 0x0250},
    {"空白修饰字母", 0x02B0},
    {"结合用读音符号", 0x0300},
    {"希腊文及科普特文", 0x0370},
    {"西里尔字母", 0x0400},
    {"西里尔字母补充", 0x0500},
    {"亚美尼亚语", 0x0530},
    {"希伯来文", 0x0590},
    {"阿拉伯文", 0x0600},
    {"叙利亚文", 0x0700},
    {"阿拉伯文补充", 0x0750},
    {"马尔代夫语", 0x0780},
    {"西非书面语言", 0x07C0},
    {"阿维斯塔语及巴列维语", 0x0800},
    {"阿拉姆语", 0x0860},
    {"撒马利亚语", 0x0880},
    {"天城文书", 0x0900},
    {"孟加拉语", 0x0980},
    {"锡克教文", 0x0A00},
    {"古吉拉特文", 0x0A80},
    {"奥里亚文", 0x0B00},
    {"泰米尔文", 0x0B80},
    {"泰卢固文", 0x0C00},
    {"卡纳达文", 0x0C80},
    {"德拉维族语", 0x0D00},
    {"僧伽罗语", 0x0D80},
    {"泰文", 0x0E00},
    {"老挝文", 0x0E80},
    {"藏文", 0x0F00},
    {"缅甸语", 0x1000},
    {"格鲁吉亚语", 0x10A0},
    {"朝鲜文", 0x1100},
    {"埃塞俄比亚语", 0x1200},
    {"切罗基语", 0x13A0},
    {"统一加拿大土著语音节", 0x1400},
    {"欧甘字母", 0x1680},
    {"如尼文", 0x16A0},
    {"塔加拉语", 0x1700},
    {"塔格班瓦文", 0x1760},
    {"高棉语", 0x1780},
    {"蒙古文", 0x1800},
    {"德宏泰语", 0x1950},
    {"高棉语记号", 0x19E0},
    {"巴厘语", 0x1B00},
    {"巽他语", 0x1B80},
    {"雷布查语", 0x1C00},
    {"桑塔利文", 0x1C50},
    {"曼尼普尔语", 0x1C80},
    {"语音学扩展", 0x1D00},
    {"结合用读音符号补充", 0x1DC0},
    {"拉丁文扩充附加", 0x1E00},
    {"希腊语扩充", 0x1F00},
    {"常用标点", 0x2000},
    {"上标及下标", 0x2070},
    {"货币符号", 0x20A0},
    {"字母式符号", 0x2100},
    {"数字形式", 0x2150},
    {"箭头", 0x2190},
    {"数学运算符", 0x2200},
    {"控制图片", 0x2400},
    {"光学识别符", 0x2440},
    {"制表符", 0x2500},
    {"方块元素", 0x2580},
    {"几何图形", 0x25A0},
    {"杂项符号", 0x2600},
    {"印刷符号", 0x2700},
    {"杂项数学符号-A", 0x27C0},
    {"追加箭头-A", 0x27F0},
    {"盲文点字模型", 0x2800},
    {"追加箭头-B", 0x2900},
    {"杂项数学符号-B", 0x2980},
    {"格拉哥里字母", 0x2C00},
    {"拉丁文扩展-C", 0x2C60},
    {"古埃及语", 0x2C80},
    {"追加标点", 0x2E00},
    {"CJK部首补充", 0x2E80},
    {"日文平假名", 0x3040},
    {"象形字注释标志", 0x3190},
    {"易经六十四卦符号", 0x4DC0},
};

constexpr std::array<int, blockCount> startsOf(const BlockRow (&rows)[blockCount]) {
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
        if (start % 16 != 0 || start >= 0x4E00)
            return false;
        if (row > 0 && start <= rows[row - 1].start)
            return false;
    }
    return true;
}
static_assert(startsFitTheGrid(catalogue), "block starts must rise in steps of whole grid rows");

QStringList namesOf(const BlockRow (&rows)[blockCount]) {
    QStringList names;
    names.reserve(blockCount);
    for (const BlockRow &row : rows)
        names << QString::fromUtf8(row.utf8Name);
    return names;
}

} // namespace

const QStringList blockNames = namesOf(catalogue);
const std::array<int, blockCount> blockStarts = startsOf(catalogue);
