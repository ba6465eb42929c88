// Pinyin initials: the worked examples, the level-1 boundaries, the level-2 table's sample rows,
// letter counts and radical forms.
#include "fun/text/f_getfirstletter.h"

#include "runtime/core/Text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct InitialCase {
    const char *name;
    const char *input;
    const char *expected;
};

void PrintTo(const InitialCase &c, std::ostream *os) { *os << c.name; }

class FirstLetter : public testing::TestWithParam<InitialCase> {};

TEST_P(FirstLetter, GivesTheInitials)
{
    EXPECT_EQ(vq::f_getfirstletter(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstLetter,
    testing::Values(InitialCase{"name", "张三", "ZS"},
                    InitialCase{"words", "物业管理", "WYGL"},
                    InitialCase{"ascii_kept_with_case", "A张b1", "AZb1"},
                    InitialCase{"fullwidth_comma_dropped", "中国，人民", "ZGRM"},
                    InitialCase{"last_of_a", "澳", "A"},
                    InitialCase{"first_of_b", "芭", "B"},
                    InitialCase{"last_of_level1", "座", "Z"},
                    InitialCase{"level2_first", "亍", "C"},
                    InitialCase{"level2_second_area", "佟", "T"},
                    InitialCase{"level2_last", "齄", "Z"},
                    InitialCase{"radical_in_between", "亍丨匕", "C[B"},
                    InitialCase{"gbk_extension_dropped", "张\u4e7fX", "ZX"},
                    InitialCase{"outside_cp936_dropped", "한A", "A"},
                    InitialCase{"symbol_area_dropped", "①A", "A"},
                    InitialCase{"empty", "", ""}),
    [](const testing::TestParamInfo<InitialCase> &i) { return std::string(i.param.name); });

TEST(FirstLetterBytes, LeadByteAtTheEndStandsForItsCharacter)
{
    EXPECT_EQ(vq::f_getfirstletter_cp936(QByteArray("\xB0", 1)), QByteArray("A"));
    EXPECT_EQ(vq::f_getfirstletter_cp936(QByteArray("x\xD5\xC5", 3)), QByteArray("xZ"));
}

// Every level-2 character, in GB2312 order.
QByteArray level2Initials()
{
    QByteArray all;
    for (int area = 56; area <= 87; ++area)
        for (int pos = 1; pos <= 94; ++pos) {
            const char bytes[2] = {char(area + 160), char(pos + 160)};
            const QByteArray one = vq::f_getfirstletter_cp936(QByteArray(bytes, 2));
            all += one.isEmpty() ? QByteArray("?") : one;
        }
    return all;
}

TEST(FirstLetterLevel2, SampleRowsHoldTheirEntries)
{
    const QByteArray t = level2Initials();
    ASSERT_EQ(t.size(), 3008);
    const std::pair<int, char> rows[] = {{0, 'C'},  {1, 'J'},  {2, 'W'},  {11, 'E'}, {12, '['},
                                         {13, 'Y'}, {14, '['}, {15, 'B'}, {94, 'T'}, {3007, 'Z'}};
    for (auto [index, entry] : rows)
        EXPECT_EQ(t[index], entry) << "index " << index;
}

TEST(FirstLetterLevel2, LettersOccurAsOften)
{
    const std::map<char, int> expected = {
        {'A', 36}, {'B', 130}, {'C', 188}, {'D', 142}, {'E', 26}, {'F', 80}, {'G', 142}, {'H', 143},
        {'J', 227}, {'K', 97}, {'L', 225}, {'M', 130}, {'N', 82}, {'O', 5}, {'P', 100}, {'Q', 161},
        {'R', 41}, {'S', 179}, {'T', 105}, {'W', 82}, {'X', 167}, {'Y', 264}, {'Z', 215}, {'[', 41}};
    std::map<char, int> counted;
    for (char c : level2Initials())
        ++counted[c];
    EXPECT_EQ(counted, expected);
}

TEST(FirstLetterLevel2, RadicalFormsGiveTheBracket)
{
    const QString radicals = QString::fromUtf8("丨丿丶匚刂冂亻勹亠冫冖讠卩阝廴凵艹廾扌囗彳彡犭夂饣忄丬氵宀辶彐屮纟攵灬礻肀钅疒衤虍");
    ASSERT_EQ(radicals.size(), 41);
    for (QChar r : radicals)
        EXPECT_EQ(vq::f_getfirstletter(QString(r)), QStringLiteral("[")) << QString(r).toStdString();
}

} // namespace
