// The column choice of a report applied to a list on screen: hidden and shown fields with their
// widths, an empty flag, a name the list lacks, a field given twice, and a report without flags.
#include "stocklib/StockFixture.h"

#include "stocklib/common/f_setdw.h"

using namespace vq;
using namespace vq::test;

namespace {

class ColumnChoiceDb : public StockDb {
protected:
    void field(const char *report, const char *name, QVariant shown, int width, int order)
    {
        execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fds_zdsm, fdb_xs, fdn_zdcd, fdn_zdpx) values (?, ?, '', ?, ?, ?)",
                {QString::fromLatin1(report), QString::fromLatin1(name), shown, width, order});
    }
    // "visible/width" of the column and of its label.
    static QString looks(ui::DwControl &dw, const char *column)
    {
        const QString c = QString::fromLatin1(column);
        return dw.describe(c + QStringLiteral(".Visible")) + u'/' + dw.describe(c + QStringLiteral(".Width")) + u' '
               + dw.describe(c + QStringLiteral("_t.Visible")) + u'/' + dw.describe(c + QStringLiteral("_t.Width"));
    }
};

TEST_F(ColumnChoiceDb, EachFieldIsShownOrHiddenAtItsWidthAndNothingMoves)
{
    field("990001", "fds_rckdbh", 0, 300, 1);
    field("990001", "fdd_rckrq", QVariant(), 333, 2);
    field("990001", "no_such", 1, 100, 3);
    field("990001", "fds_ckbm", 1, 444, 4);
    // Given twice: the later in order decides.
    field("990001", "fds_gysbm", 0, 100, 9);
    field("990001", "fds_gysbm", 1, 555, 5);
    // Only empty flags: no choice at all.
    field("990002", "fds_rckdbh", QVariant(), 10, 1);
    db().commit();
    QWidget holder;
    ui::DwControl dw(&holder);
    dw.setDataObject(QStringLiteral("d_kcgl_rckzd_cgrk"));
    const QString before = dw.describe(QStringLiteral("fds_ckbm.X"));
    const QString untouched = looks(dw, "fds_rckdbh");
    f_setdw(&dw, QStringLiteral("990002"));
    f_setdw(&dw, QStringLiteral("990003"));
    EXPECT_EQ(looks(dw, "fds_rckdbh"), untouched);

    // A name the list lacks is told and skipped; the others are applied.
    responder.answer(1, QStringLiteral("报表的字段选择中有1个字段名无效，已跳过：\nno_such"));
    f_setdw(&dw, QStringLiteral("990001"));
    struct Case { const char *column; const char *looks; };
    const Case cases[] = {
        {"fds_rckdbh", "0/0 0/0"},
        {"fdd_rckrq", "1/333 1/333"},
        {"fds_ckbm", "1/444 1/444"},
        {"fds_gysbm", "0/0 0/0"},
        // Not listed: as the layout has it.
        {"fds_bz", "1/500 1/500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(looks(dw, c.column), QString::fromLatin1(c.looks)) << c.column;
    EXPECT_EQ(dw.describe(QStringLiteral("fds_ckbm.X")), before);
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
