// The stored password form: fresh salts, exact comparison, legacy plain values and foreign counts.
#include "fun/rights/f_passhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(PassHash, HasTheStoredLayout)
{
    const QString stored = vq::f_passhash(QStringLiteral("ABC123"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^pbkdf2-sha256\\$[0-9]+\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"))
                    .match(stored)
                    .hasMatch())
        << stored.toStdString();
    EXPECT_LE(stored.size(), 128);
}

TEST(PassHash, TellsTheHashedFormFromAPlainValue)
{
    EXPECT_TRUE(vq::isPasswordHash(vq::f_passhash(QStringLiteral("A"))));
    EXPECT_FALSE(vq::isPasswordHash(QStringLiteral("PLAIN")));
    EXPECT_FALSE(vq::isPasswordHash(QStringLiteral("pbkdf2-sha256$1$ab$cd")));
}

TEST(PassHash, TwoHashesOfOnePasswordDifferAndBothCheck)
{
    const QString a = vq::f_passhash(QStringLiteral("SECRET"));
    const QString b = vq::f_passhash(QStringLiteral("SECRET"));
    EXPECT_NE(a, b);
    EXPECT_EQ(vq::f_passcheck(QStringLiteral("SECRET"), a), 1);
    EXPECT_EQ(vq::f_passcheck(QStringLiteral("SECRET"), b), 1);
}

struct CheckCase {
    const char *name;
    QString typed;
    QString stored;  // "@hash" stands for f_passhash("PASS1")
    int expected;
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class PassCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PassCheck, Answers)
{
    static const QString hashed = vq::f_passhash(QStringLiteral("PASS1"));
    const CheckCase &c = GetParam();
    const QString stored = c.stored == QLatin1String("@hash") ? hashed : c.stored;
    EXPECT_EQ(vq::f_passcheck(c.typed, stored), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PassCheck,
    testing::Values(CheckCase{"hashed_match", QStringLiteral("PASS1"), QStringLiteral("@hash"), 1},
                    CheckCase{"hashed_one_letter_changed", QStringLiteral("PASS2"), QStringLiteral("@hash"), 0},
                    CheckCase{"hashed_trailing_blank", QStringLiteral("PASS1 "), QStringLiteral("@hash"), 0},
                    CheckCase{"hashed_lower_case", QStringLiteral("pass1"), QStringLiteral("@hash"), 0},
                    CheckCase{"legacy_equal", QStringLiteral("OLDPW"), QStringLiteral("OLDPW"), 2},
                    CheckCase{"legacy_case_counts", QStringLiteral("oldpw"), QStringLiteral("OLDPW"), 0},
                    CheckCase{"legacy_blank_counts", QStringLiteral("OLDPW "), QStringLiteral("OLDPW"), 0},
                    CheckCase{"legacy_empty", QStringLiteral(""), QStringLiteral(""), 2},
                    CheckCase{"null_stored_empty_typed", QStringLiteral(""), QString(), 0},
                    CheckCase{"null_stored", QStringLiteral("PASS1"), QString(), 0},
                    // Starts like the hashed form but is not: a plain value.
                    CheckCase{"almost_hashed_is_plain", QStringLiteral("pbkdf2-sha256$1$ab$cd"),
                              QStringLiteral("pbkdf2-sha256$1$ab$cd"), 2},
                    CheckCase{"hashed_with_newline_is_plain", QStringLiteral("x"),
                              QStringLiteral("pbkdf2-sha256$1$00000000000000000000000000000000$"
                                             "0000000000000000000000000000000000000000000000000000000000000000\n"),
                              0},
                    CheckCase{"zero_iterations_refused", QStringLiteral("x"),
                              QStringLiteral("pbkdf2-sha256$0$00000000000000000000000000000000$"
                                             "0000000000000000000000000000000000000000000000000000000000000000"),
                              0},
                    CheckCase{"huge_iterations_refused", QStringLiteral("x"),
                              QStringLiteral("pbkdf2-sha256$99999999999$00000000000000000000000000000000$"
                                             "0000000000000000000000000000000000000000000000000000000000000000"),
                              0}),
    [](const testing::TestParamInfo<CheckCase> &i) { return std::string(i.param.name); });

TEST(PassCheck, ReadsTheIterationCountFromTheStoredValue)
{
    // A value stored when fewer iterations were in force still checks.
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray digest = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "OLD", salt, 1000, 32);
    const QString stored = QStringLiteral("pbkdf2-sha256$1000$%1$%2")
                               .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest.toHex()));
    EXPECT_EQ(vq::f_passcheck(QStringLiteral("OLD"), stored), 1);
    EXPECT_EQ(vq::f_passcheck(QStringLiteral("OLE"), stored), 0);
}

TEST(PassCheck, HashesTheTextInCodePage936)
{
    // RFC 8018 PBKDF2 over the GBK bytes of 密码 (C3 DC C2 EB).
    const QByteArray salt(16, '\x01');
    const QByteArray digest =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray("\xC3\xDC\xC2\xEB"), salt, 10, 32);
    const QString stored = QStringLiteral("pbkdf2-sha256$10$%1$%2")
                               .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest.toHex()));
    EXPECT_EQ(vq::f_passcheck(QStringLiteral("密码"), stored), 1);
}

} // namespace
