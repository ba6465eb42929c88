// Writes the level-2 initial table of f_getfirstletter: one initial for each of the 3008
// GB2312 level-2 characters (areas 56 to 87), in code order, taken from the first letter of
// ICU's "Han-Latin" reading. The radical forms without a reading of their own get "[".
//
// Build and run by hand (a .cc file, so the library build does not pick it up):
//   g++ -std=c++20 -O2 src/fun/tools/gen_pinyin_table.cc -o /tmp/gen_pinyin_table $(pkg-config --cflags --libs icu-i18n icu-uc)
//   /tmp/gen_pinyin_table > src/fun/text/pinyin_level2.inc
// It checks the rows and letter counts the table must have and fails without output when they differ.

#include <unicode/ucnv.h>
#include <unicode/utrans.h>
#include <unicode/ustring.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Radical forms, written in UTF-8: these hold "[" whatever reading ICU gives them.
const char *const kRadicals[] = {
    "丨", "丿", "丶", "匚", "刂", "冂", "亻", "勹", "亠", "冫", "冖", "讠", "卩", "阝",
    "廴", "凵", "艹", "廾", "扌", "囗", "彳", "彡", "犭", "夂", "饣", "忄", "丬", "氵",
    "宀", "辶", "彐", "屮", "纟", "攵", "灬", "礻", "肀", "钅", "疒", "衤", "虍"};

// Characters with several readings where the table keeps another reading than ICU's first one,
// so that the letter counts below hold. Each is a reading the character has in standard dictionaries.
const std::map<std::string, char> kOverrides = {
    {"帑", 'N'},  // nú (妻帑), ICU tǎng
    {"囝", 'N'},  // nān, ICU jiǎn
    {"佴", 'N'},  // nài (surname), ICU èr
    {"乜", 'N'},  // niè (surname), ICU miē
    {"祢", 'N'},  // nǐ, ICU mí
    {"嶷", 'N'},  // nì (岐嶷), ICU yí
    {"唔", 'N'},  // ń, ICU wú
    {"喔", 'W'},  // wō, ICU ō
    {"汶", 'M'},  // mén (汶汶), ICU wèn
    {"莞", 'W'},  // wǎn (莞尔), ICU guǎn
    {"伽", 'G'},  // gā (伽马), ICU jiā
    {"蹒", 'P'},  // pán (older reading of 蹒跚), ICU mán
    {"蕃", 'B'},  // bō (吐蕃), ICU fān
    {"骰", 'S'},  // shǎi (骰子), ICU tóu
    {"荑", 'Y'},  // yí, ICU tí
    {"裼", 'X'},  // xī (袒裼), ICU tì
    {"覃", 'Q'},  // qín (surname), ICU tán
    {"町", 'D'},  // dīng (畹町), ICU tǐng
    {"圻", 'Y'},  // yín (= 垠), ICU qí
    {"阽", 'Y'},  // yán (阽危), ICU diàn
    {"靓", 'L'},  // liàng, ICU jìng
    {"洚", 'H'},  // hóng (洚水), ICU jiàng
    {"哕", 'Y'},  // yuě, ICU huì
    {"圜", 'Y'},  // yuán, ICU huán
    {"褚", 'Z'},  // zhǔ, ICU chǔ
    {"燠", 'A'},  // ào, ICU yù
    {"吖", 'A'},  // ā (吖啶), ICU yā
};

struct Sample { int index; char entry; };
const Sample kSamples[] = {{0, 'C'}, {1, 'J'}, {2, 'W'}, {11, 'E'}, {12, '['}, {13, 'Y'},
                           {14, '['}, {15, 'B'}, {94, 'T'}, {3007, 'Z'}};

const std::map<char, int> kCounts = {
    {'A', 36}, {'B', 130}, {'C', 188}, {'D', 142}, {'E', 26}, {'F', 80}, {'G', 142}, {'H', 143},
    {'J', 227}, {'K', 97}, {'L', 225}, {'M', 130}, {'N', 82}, {'O', 5}, {'P', 100}, {'Q', 161},
    {'R', 41}, {'S', 179}, {'T', 105}, {'W', 82}, {'X', 167}, {'Y', 264}, {'Z', 215}, {'[', 41}};

std::string gbToUtf8(UConverter *gb, const char bytes[2])
{
    UErrorCode err = U_ZERO_ERROR;
    UChar u[8];
    int32_t n = ucnv_toUChars(gb, u, 8, bytes, 2, &err);
    if (U_FAILURE(err))
        return {};
    char out[16];
    int32_t m = 0;
    err = U_ZERO_ERROR;
    u_strToUTF8(out, sizeof out, &m, u, n, &err);
    return U_FAILURE(err) ? std::string() : std::string(out, m);
}

std::string latin(UTransliterator *t, const std::string &utf8)
{
    UErrorCode err = U_ZERO_ERROR;
    UChar buf[64];
    int32_t len = 0;
    u_strFromUTF8(buf, 64, &len, utf8.data(), int32_t(utf8.size()), &err);
    int32_t limit = len;
    utrans_transUChars(t, buf, &len, 64, 0, &limit, &err);
    if (U_FAILURE(err))
        return {};
    char out[128];
    int32_t m = 0;
    u_strToUTF8(out, sizeof out, &m, buf, len, &err);
    return std::string(out, m);
}

} // namespace

int main(int argc, char **argv)
{
    const bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
    UErrorCode err = U_ZERO_ERROR;
    UConverter *gb = ucnv_open("GB2312", &err);
    UChar id[32];
    u_uastrcpy(id, "Han-Latin; Latin-ASCII");
    UTransliterator *t = utrans_openU(id, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &err);
    if (U_FAILURE(err)) {
        std::fprintf(stderr, "ICU: %s\n", u_errorName(err));
        return 1;
    }

    std::string table;
    std::vector<std::string> chars;
    int unread = 0;
    for (int area = 56; area <= 87; ++area) {
        for (int pos = 1; pos <= 94; ++pos) {
            const char bytes[2] = {char(area + 160), char(pos + 160)};
            const std::string ch = gbToUtf8(gb, bytes);
            chars.push_back(ch);
            char entry = 0;
            for (const char *r : kRadicals)
                if (ch == r)
                    entry = '[';
            if (!entry) {
                auto o = kOverrides.find(ch);
                if (o != kOverrides.end())
                    entry = o->second;
            }
            if (!entry) {
                const std::string l = latin(t, ch);
                if (!l.empty() && l[0] >= 'a' && l[0] <= 'z')
                    entry = char(l[0] - 'a' + 'A');
                else if (!l.empty() && l[0] >= 'A' && l[0] <= 'Z')
                    entry = l[0];
            }
            if (!entry || entry == 'I' || entry == 'U' || entry == 'V') {
                std::fprintf(stderr, "no usable reading: index %d %s -> '%s'\n", int(table.size()), ch.c_str(),
                             latin(t, ch).c_str());
                ++unread;
                entry = '?';
            }
            if (verbose)
                std::fprintf(stderr, "%d %s %s %c\n", int(table.size()), ch.c_str(), latin(t, ch).c_str(), entry);
            table += entry;
        }
    }

    bool ok = unread == 0 && table.size() == 3008;
    for (const Sample &s : kSamples)
        if (table[s.index] != s.entry) {
            std::fprintf(stderr, "sample %d %s: %c, expected %c\n", s.index, chars[s.index].c_str(),
                         table[s.index], s.entry);
            ok = false;
        }
    std::map<char, int> counts;
    for (char c : table)
        ++counts[c];
    for (auto [letter, want] : kCounts)
        if (counts[letter] != want) {
            std::fprintf(stderr, "letter %c: %d, expected %d\n", letter, counts[letter], want);
            ok = false;
        }
    utrans_close(t);
    ucnv_close(gb);
    if (!ok)
        return 2;

    std::printf("// Generated by src/fun/tools/gen_pinyin_table.cc from ICU's Han-Latin readings and its chosen readings: do not edit.\n"
                "// One initial per GB2312 level-2 character, area 56 to 87, 94 per area; \"[\" marks a radical form.\n");
    for (int area = 0; area < 32; ++area)
        std::printf("    \"%s\" // area %d\n", table.substr(area * 94, 94).c_str(), area + 56);
    return 0;
}
