#include "runtime/core/Text.h"

#include <gtest/gtest.h>

namespace t = vq::text;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Byte-level reference: the characters of `s` whose cp936 bytes lie wholly in [start, start+n-1].
QString byteCut(const QString &s, int start, int n)
{
    const QByteArray b = t::toCp936(s);
    QByteArray out;
    for (int i = 0; i < b.size();) {
        const int w = static_cast<unsigned char>(b[i]) < 0x80 ? 1 : 2;
        const int first = i + 1, last = i + w;
        if (first >= start && last <= start + n - 1)
            out += b.mid(i, w);
        i += w;
    }
    return t::fromCp936(out);
}

} // namespace

struct CutCase {
    const char *name;
    const char *fn;     // "left", "right", "mid"
    const char *text;
    int a;
    int b;              // mid's length (-1: to the end)
    const char *expected;
};
void PrintTo(const CutCase &c, std::ostream *os) { *os << c.name; }

class TextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCut, NeverSplitsACharacter)
{
    const CutCase &c = GetParam();
    const QString s = u(c.text);
    const std::string fn = c.fn;
    QString r;
    if (fn == "left")
        r = t::left(s, c.a);
    else if (fn == "right")
        r = t::right(s, c.a);
    else
        r = t::mid(s, c.a, c.b);
    EXPECT_EQ(r, u(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, TextCut, ::testing::Values(
    CutCase{"left_ascii", "left", "abc", 2, 0, "ab"},
    CutCase{"left_drops_half_character", "left", "中文ab", 3, 0, "中"},
    CutCase{"left_whole_characters", "left", "中文ab", 4, 0, "中文"},
    CutCase{"left_mixed", "left", "a中", 2, 0, "a"},
    CutCase{"left_beyond", "left", "a中", 10, 0, "a中"},
    CutCase{"left_zero", "left", "abc", 0, 0, ""},
    CutCase{"left_negative", "left", "abc", -1, 0, ""},
    CutCase{"right_drops_half_character", "right", "中文", 3, 0, "文"},
    CutCase{"right_one_byte_of_chinese", "right", "中文", 1, 0, ""},
    CutCase{"right_mixed", "right", "ab中", 3, 0, "b中"},
    CutCase{"right_ascii_after_chinese", "right", "中a", 2, 0, "a"},
    CutCase{"right_beyond", "right", "中a", 9, 0, "中a"},
    CutCase{"right_zero", "right", "abc", 0, 0, ""},
    CutCase{"mid_half_of_chinese", "mid", "a中b", 2, 1, ""},
    CutCase{"mid_whole_chinese", "mid", "a中b", 2, 2, "中"},
    CutCase{"mid_second_byte_only", "mid", "a中b", 3, 1, ""},
    CutCase{"mid_from_second_byte_to_end", "mid", "a中b", 3, -1, "b"},
    CutCase{"mid_straddles_two_characters", "mid", "中文", 2, 2, ""},
    CutCase{"mid_second_character", "mid", "中文", 3, 2, "文"},
    CutCase{"mid_ascii_to_end", "mid", "abc", 2, -1, "bc"},
    CutCase{"mid_start_zero", "mid", "abc", 0, 2, ""},
    CutCase{"mid_start_beyond", "mid", "abc", 4, 1, ""},
    CutCase{"mid_length_zero", "mid", "abc", 1, 0, ""},
    CutCase{"mid_length_beyond", "mid", "ab中", 2, 50, "b中"}),
    [](const auto &info) { return std::string(info.param.name); });

// Every cut of a mixed text agrees with cutting its cp936 bytes.
TEST(TextCut, AgreesWithTheBytesForEveryRange)
{
    const QString s = u("a中b文cd齄,啊");
    const int n = t::len(s);
    ASSERT_EQ(n, t::toCp936(s).size());
    for (int start = 1; start <= n + 1; ++start)
        for (int count = 0; count <= n + 1; ++count)
            ASSERT_EQ(t::mid(s, start, count), byteCut(s, start, count)) << start << "," << count;
    for (int count = 0; count <= n + 1; ++count) {
        ASSERT_EQ(t::left(s, count), byteCut(s, 1, count)) << count;
        ASSERT_EQ(t::right(s, count), byteCut(s, n - count + 1, count)) << count;
    }
}

TEST(TextLength, CountsCp936Bytes)
{
    struct { const char *text; int bytes; } cases[] = {
        {"", 0}, {"abc", 3}, {"中文", 4}, {"a中b", 4},
        {"１", 2},       // full-width digit
        {"😀", 2},       // outside cp936: one character of two bytes, not two halves
        {"€", 1},        // 0x80 in cp936
        {"ß", 2},        // no cp936 character: written as "??"
    };
    for (const auto &c : cases) {
        EXPECT_EQ(t::len(u(c.text)), c.bytes) << c.text;
        // What is counted is what a cp936 file or column receives.
        EXPECT_EQ(t::toCp936(u(c.text)).size(), c.bytes) << c.text;
    }
    EXPECT_EQ(t::charWidth(QChar(u'a')), 1);
    EXPECT_EQ(t::charWidth(QChar(u'中')), 2);
}

TEST(TextPos, BytePositions)
{
    struct { const char *text, *sub; int start; int expected; } cases[] = {
        {"a中b", "b", 1, 4},
        {"中文", "文", 1, 3},
        {"中文", "文", 2, 3},    // a start inside 中 searches from the next character
        {"中文", "文", 4, 0},
        {"abcabc", "c", 4, 6},
        {"abcabc", "bc", 1, 2},
        {"abc", "x", 1, 0},
        {"abc", "", 1, 0},
        {"", "a", 1, 0},
        {"abc", "a", 0, 1},
        {"中a中a", "a", 4, 6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(t::pos(u(c.text), u(c.sub), c.start), c.expected) << c.text << " / " << c.sub << " @" << c.start;
}

TEST(TextFillTrimReplace, Table)
{
    struct { const char *pattern; int n; const char *expected; } fills[] = {
        {"ab", 5, "ababa"}, {"中", 3, "中"}, {"中", 4, "中中"}, {"a中", 5, "a中a"}, {"", 3, ""}, {"-", 0, ""},
    };
    for (const auto &c : fills)
        EXPECT_EQ(t::fill(u(c.pattern), c.n), u(c.expected)) << c.pattern << " x" << c.n;

    struct { const char *text, *trimmed, *left, *right; } trims[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},         // blanks only
        {"　中　", "　中　", "　中　", "　中　"},   // a full-width space is no blank
        {"   ", "", "", ""},
    };
    for (const auto &c : trims) {
        EXPECT_EQ(t::trim(u(c.text)), u(c.trimmed)) << c.text;
        EXPECT_EQ(t::leftTrim(u(c.text)), u(c.left)) << c.text;
        EXPECT_EQ(t::rightTrim(u(c.text)), u(c.right)) << c.text;
    }

    struct { const char *text; int start, n; const char *with, *expected; } replaces[] = {
        {"abcdef", 2, 3, "X", "aXef"},
        {"中文ab", 3, 2, "英", "中英ab"},
        {"中文", 2, 2, "X", "X"},        // both characters are cut, so both go
        {"ab", 5, 1, "c", "abc"},
        {"abc", 1, 0, "x", "xabc"},
    };
    for (const auto &c : replaces)
        EXPECT_EQ(t::replace(u(c.text), c.start, c.n, u(c.with)), u(c.expected)) << c.text;
}

TEST(TextCp936, Conversions)
{
    struct { const char *name; const char *text; QByteArray bytes; } cases[] = {
        {"ascii", "abc", QByteArray("abc")},
        {"chinese", "中文", QByteArray("\xD6\xD0\xCE\xC4")},
        {"first_level_one", "啊", QByteArray("\xB0\xA1")},
        {"last_level_two", "齄", QByteArray("\xF7\xFE")},
        {"mixed", "a中b", QByteArray("a\xD6\xD0" "b")},
        // A pair's second byte may lie in the ASCII range: it is no character of its own.
        {"ascii_second_byte", "丂@x丂", QByteArray("\x81\x40@x\x81\x40")},
        {"runs", "宋体 ab='宋体' €,中", QByteArray("\xCB\xCE\xCC\xE5 ab='\xCB\xCE\xCC\xE5' \x80,\xD6\xD0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t::toCp936(u(c.text)), c.bytes);
        EXPECT_EQ(t::fromCp936(c.bytes), u(c.text));
    }
    // Characters cp936 lacks become "??", as wide as the text functions count them.
    EXPECT_EQ(t::toCp936(u("a😀b")), QByteArray("a??b"));
    EXPECT_EQ(t::toCp936(QString(QChar(0xD800)) + u("中")), QByteArray("??\xD6\xD0"));
    EXPECT_EQ(t::toCp936(u("€")), QByteArray("\x80"));
    // Bytes that are no character become U+FFFD, a truncated pair too.
    EXPECT_EQ(t::fromCp936(QByteArray("a\xFF" "b")), QStringLiteral(u"a\uFFFDb"));
    EXPECT_EQ(t::fromCp936(QByteArray("\xD6\xD0\xD6")), QStringLiteral(u"中\uFFFD"));
    EXPECT_EQ(t::fromCp936(QByteArray("\x81 ab\xD6")), QStringLiteral(u"\uFFFD ab\uFFFD"));
}

TEST(TextCp936, AsciiRunsOfEveryLengthAroundOtherCharacters)
{
    // ASCII runs are taken several characters at a time: every length and place of a run, and
    // characters just past ASCII (U+0080, é, €) ending it, convert as they do one by one.
    const QString others[] = {u("中"), QString(QChar(0x80)), u("é"), u("€"), u("宋体")};
    for (const QString &other : others)
        for (int before = 0; before <= 9; ++before)
            for (int after = 0; after <= 9; ++after) {
                QString lead(before, u'a');
                if (before > 0)
                    lead[0] = QChar(0x7F);
                const QString s = lead + other + QString(after, u'z');
                QByteArray expected;
                for (QChar c : s)
                    expected += t::toCp936(QString(c));
                ASSERT_EQ(t::toCp936(s), expected) << before << "," << after;
            }
}

TEST(TextChinese, IdeographsOnly)
{
    EXPECT_TRUE(t::isChinese(QChar(u'中')));
    EXPECT_TRUE(t::isChinese(QChar(u'齄')));
    EXPECT_FALSE(t::isChinese(QChar(u'a')));
    EXPECT_FALSE(t::isChinese(QChar(u'，')));
}

TEST(TextCompare, OrdersByCp936BytesNotCodePoints)
{
    struct { const char *name; const char *a, *b; int expected; } cases[] = {
        {"pinyin_not_code_point", "安", "北", -1},   // U+5B89 > U+5317, but an before bei
        {"pinyin_zhang_after_li", "张三", "李四", 1},
        {"first_level_one_first", "啊", "阿", -1},
        {"level_two_after_level_one", "座", "亍", -1},
        {"ascii_before_chinese", "z", "中", -1},
        {"digits_before_letters", "9", "A", -1},
        {"upper_before_lower", "B", "a", -1},
        {"prefix_first", "中", "中国", -1},
        {"equal", "中国a", "中国a", 0},
        {"blanks_count", "a ", "a", 1},
        {"unmappable_after_every_cp936_character", "😀", "齄", 1},
        {"unmappable_not_equal_to_a_question_mark", "😀", "?", 1},
        {"unmappable_by_code_point", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t::compare(u(c.a), u(c.b)), c.expected);
        EXPECT_EQ(t::compare(u(c.b), u(c.a)), -c.expected);
    }
}

TEST(TextLowerKey, GivesWhatToLowerGivesAndKeepsANameWithoutCapitals)
{
    struct { const char *name; const char *text; bool kept; } cases[] = {
        {"lower_ascii", "rowfocuschanged", true},
        {"digits_and_marks", "ue_action_save2", true},
        {"empty", "", true},
        {"capitals", "RowFocusChanged", false},
        {"one_capital_last", "fds_sqbZ", false},
        {"capital_after_the_ascii_range", "ÉVÉNEMENT", false},
        {"non_ascii_lower", "événement", false},
        {"chinese", "保存", false},
        {"fullwidth_capital", "ｅｖｅｎｔＡ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = u(c.text);
        const QString key = t::lowerKey(name);
        EXPECT_EQ(key, name.toLower());
        if (c.kept) {
            EXPECT_TRUE(key.isSharedWith(name) || name.isEmpty());
        }
    }
}
