// The pricing-factor names dialog and the room price query, opened as the room window opens them.
#include "rentlib/RefDataFixture.h"

#include "fun/transactions/f_getrownum.h"
#include "reclib/rooms/w_zl_fjcx.h"
#include "reclib/rooms/w_zl_yszc.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutSafety.h"

using namespace vq;
using namespace vq::test;

namespace {

class PricingDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        ASSERT_TRUE(loginHolding({QStringLiteral("01_02_01")}));
    }
    template <class W> void openDialog(const QString &cls, const QString &parm, std::function<void(W *)> script)
    {
        bool ran = false;
        responder.onWindow(cls, [&](ui::Window *w) {
            ran = true;
            auto *d = dynamic_cast<W *>(w);
            ASSERT_TRUE(d);
            script(d);
            if (isValid(w))
                w->forceClose();
        });
        ui::openWindow(cls, parm);
        EXPECT_TRUE(ran);
    }
    // Switches a factor on ("1") or off ("0") in its drop-down as the operator does.
    static void setFlag(ui::DwControl *dw, int row, const char *value)
    {
        dw->setRow(row);
        dw->setColumn(QStringLiteral("fdb_sybs"));
        dw->setText(QString::fromLatin1(value));
        dw->acceptText();
    }
};

TEST_F(PricingDb, FactorsSwitchedOffTakeTheirDefaultNameAndNamesInUseAreRequired)
{
    // The shipped rows, and further factors up to a tenth; one without a fixed name is not listed.
    for (int i = 4; i <= 10; ++i)
        execute("insert into tb_zl_ysdjb (fds_ysbm, fds_ysname, fds_ysmc, fdb_sybs, fds_yszd) values (?, ?, ?, 1, '')",
                {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("因素%1").arg(i), QStringLiteral("因素%1").arg(i)});
    execute("insert into tb_zl_ysdjb (fds_ysbm, fds_ysname, fds_ysmc, fdb_sybs) values ('099', '', '隐藏', 0)");
    EXPECT_EQ(f_getqtysmc(3), QStringLiteral("其它因素三"));
    // An operator's caption with both quotes and the Modify escape character.
    const QString caption = QStringLiteral("朝向'南\"~北");
    openDialog<w_zl_yszc>(QStringLiteral("w_zl_yszc"), QString(), [&](w_zl_yszc *w) {
        ASSERT_EQ(w->dw_1->rowCount(), 10);
        w->dw_1->setSort(QStringLiteral("fds_ysbm A"));
        w->dw_1->sort();
        setFlag(w->dw_1, 3, "1");
        EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("fds_ysmc")), QString());
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("Evaluate('if(fdb_sybs=1,0,1)', 3)")), QStringLiteral("0"));
        setFlag(w->dw_1, 3, "0");
        EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("fds_ysmc")), QStringLiteral("其它因素三"));
        setFlag(w->dw_1, 10, "0");
        EXPECT_EQ(w->dw_1->getItemString(10, QStringLiteral("fds_ysmc")), QStringLiteral("其它因素10"));

        // Switched on and left unnamed: nothing is written, not even the valid rows.
        setFlag(w->dw_1, 1, "1");
        responder.answer(1, QStringLiteral("请输入现使用名称!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(w->dw_1->getRow(), 1);
        EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fds_ysmc"));
        EXPECT_EQ(reader().selectValue("select fds_ysmc from tb_zl_ysdjb where fds_ysbm = '010'").toString(), QStringLiteral("因素10"));

        RefDataDb::typeCell(w->dw_1, 1, QStringLiteral("fds_ysmc"), caption);
        const int beeps = responder.beeps();
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.beeps(), beeps + 1);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(responder.pending(), 0);
    });
    EXPECT_EQ(f_getqtysmc(1), caption);
    EXPECT_EQ(reader().selectValue("select fds_ysmc from tb_zl_ysdjb where fds_ysbm = '010'").toString(), QStringLiteral("其它因素10"));
    EXPECT_EQ(reader().selectValue("select fdb_sybs from tb_zl_ysdjb where fds_ysbm = '001'").toInt(), 1);

    // The caption reaches a layout's text intact through the escaping helper and the object API.
    dw::DataStore form;
    ASSERT_EQ(form.setDataObject(QStringLiteral("d_zl_yszc")), 1);
    EXPECT_EQ(form.modify(QStringLiteral("fds_ysmc_t.text=") + dw::modifyValue(f_getqtysmc(1))), QString());
    EXPECT_EQ(form.describe(QStringLiteral("fds_ysmc_t.text")), caption);
    ui::DwControl control;
    ASSERT_EQ(control.setDataObject(QStringLiteral("d_zl_yszc")), 1);
    control.setObjectProperty(QStringLiteral("fds_ysname_t"), QStringLiteral("text"), f_getqtysmc(1));
    EXPECT_EQ(control.objectProperty(QStringLiteral("fds_ysname_t"), QStringLiteral("text")), caption);
}

class PriceQueryDb : public PricingDb {
protected:
    void line(const QString &code, const QString &record, const QString &room, int inEffect)
    {
        execute("insert into tb_zl_jgjlb (fds_djbm, fds_djbh, fds_fcbm, fds_hxmjbm, fdn_djmj, fdn_mjdj, fdn_mjzj, fdb_sxbs) "
                "values (?, ?, ?, '00000001', 100, 50, 5000, ?)",
                {code, record, room, inEffect});
    }
    static QString buttons(w_zl_fjcx *w)
    {
        QString out;
        for (const char *b : {"cb_2", "cb_3", "cb_4", "cb_5"})
            out += control(w, QString::fromLatin1(b))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    static QStringList shown(w_zl_fjcx *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_djbm"));
        return out;
    }
};

TEST_F(PriceQueryDb, TheRoomsRecordsInEffectStepFromTheLast)
{
    const QString room = QStringLiteral("001001001001");
    line("A1", "001", room, 1);
    line("A2", "002", room, 1);
    line("A3", "002", room, 0);
    line("A4", "003", room, 1);
    line("A5", "004", room, 0);    // no line in effect: never listed
    line("B1", "003", QStringLiteral("001001001002"), 1);
    openDialog<w_zl_fjcx>(QStringLiteral("w_zl_fjcx"), room, [&](w_zl_fjcx *w) {
        EXPECT_EQ(w->dw_2->rowCount(), 3);
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("A4")});
        EXPECT_EQ(buttons(w), QStringLiteral("1100"));
        EXPECT_TRUE(w->dw_1->readOnly());
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(shown(w), (QStringList{QStringLiteral("A2"), QStringLiteral("A3")}));
        EXPECT_EQ(buttons(w), QStringLiteral("1111"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("A1")});
        EXPECT_EQ(buttons(w), QStringLiteral("0011"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("A4")});
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    });
    // Numbers sort as text; one record enables no step; a quote in the code is only a value.
    const QString quoted = QStringLiteral("00100100'x");
    line("C1", "9", quoted, 1);
    line("C2", "10", quoted, 1);
    openDialog<w_zl_fjcx>(QStringLiteral("w_zl_fjcx"), quoted, [&](w_zl_fjcx *w) {
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_djbh")), QStringLiteral("10"));
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("C1")});
    });
    openDialog<w_zl_fjcx>(QStringLiteral("w_zl_fjcx"), QStringLiteral("001001001002"), [&](w_zl_fjcx *w) {
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("B1")});
        EXPECT_EQ(buttons(w), QStringLiteral("0000"));
    });
    openDialog<w_zl_fjcx>(QStringLiteral("w_zl_fjcx"), QStringLiteral("001001001009"), [&](w_zl_fjcx *w) {
        EXPECT_EQ(w->dw_1->rowCount(), 0);
        EXPECT_EQ(buttons(w), QStringLiteral("0000"));
    });
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
