// "入住收费" and its entry "收款凭证" as the operator reaches them: "客户资料", the room's
// registration page, the registration, "入住收费". Collections are numbered from the bottom up in
// the business point's one sequence with the renovation lines; a refund stays within its
// registration and charge type; the voucher prints the collection's own lines.

#include "reclib/ConsoleFixture.h"
#include "support/DeclaredSaves.h"

#include "fun/transactions/f_getsysdate.h"
#include "runtime/ui/ProgramPrinter.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace vq;
using namespace vq::test;

namespace {

const QString kReg = QStringLiteral("001202612010001");
const QString kOtherReg = QStringLiteral("001202612010002");

class MoveInChargesDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdn_ysje, fdb_scbs) values "
                "('Q00100001', '钥匙押金', '09', 100, 0), ('Q00100002', '门禁卡', '09', null, 0), "
                "('Q00100003', '旧卡', '09', 5, 1), ('Q00100004', '装修押金', '03', 2000, 0)");
        // A renovation charge holds the business point's highest code.
        execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fds_sjh, fds_ywdbm) values "
                "('001000007', '001000001', '03', 'Q00100004', 2000, 'Z01', '001')");
    }
    // The console's registration page, its registration chosen, and "入住收费".
    void openCharges(const std::function<void(ui::Window *)> &script)
    {
        if (!console) {
            console = openConsole();
            ASSERT_TRUE(console);
            page(console, console->tabpage_1);
            room(console, QStringLiteral("1-101"));
        }
        w_zl_rzgl *w = console;
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        ASSERT_EQ(w->dw_1->getRow(), 1);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_rzsf"), [&](ui::Window *d) {
            ran = true;
            EXPECT_EQ(d->title(), QStringLiteral("入住收费"));
            script(d);
            if (d->isVisible())
                click(d, QStringLiteral("cb_2"));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_rzsf")));
        EXPECT_TRUE(ran);
    }
    // "收款" with the entry scripted; what the header list holds afterwards.
    void collect(ui::Window *d, const std::function<void(ui::Window *)> &entry)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_rz_pzsf"), [&](ui::Window *e) {
            ran = true;
            entry(e);
            if (e->isVisible())
                click(e, QStringLiteral("cb_5"));
        });
        ASSERT_TRUE(click(d, QStringLiteral("cb_3")));
        EXPECT_TRUE(ran);
    }
    QString lines(const QString &where = QStringLiteral("fds_lx = '09'"))
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_mxbm, fds_wjbm, fds_ejfybm, fdn_sfje, fds_sjh, fds_jbr, fds_tkr from tb_zx_zxsfb where ")
                                   + where + QStringLiteral(" order by fds_mxbm"));
        while (c->fetch() == 0) {
            QStringList row;
            for (int i = 0; i < 7; ++i)
                row << c->value(i).toString().trimmed();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    static ui::DwControl *list(ui::Window *w, const char *name) { return control<ui::DwControl>(w, QString::fromLatin1(name)); }
    static QString header(ui::DwControl *dw, int row)
    {
        return dw->getItemString(row, QStringLiteral("fds_sjh")).trimmed() + QLatin1Char(' ')
               + dw->getItemNumber(row, QStringLiteral("sfje")).toString(2) + QLatin1Char(' ')
               + dw->getItemString(row, QStringLiteral("fds_jbr")).trimmed();
    }
    w_zl_rzgl *console = nullptr;
};

} // namespace

TEST_F(MoveInChargesDb, ACollectionIsNumberedFromTheBottomUpAfterTheBusinessPointsHighest)
{
    struct Lines {
        const char *zd1;
        int blank;
    };
    for (const Lines &l : {Lines{"null", 3}, Lines{"0", 3}, Lines{"5", 5}}) {
        SCOPED_TRACE(l.zd1);
        execute(QStringLiteral("update tb_gy_xtcsb set fdn_zd1 = %1").arg(QString::fromLatin1(l.zd1)));
        openCharges([&](ui::Window *d) {
            collect(d, [&](ui::Window *e) {
                ui::DwControl *dw = list(e, "dw_1");
                EXPECT_EQ(dw->rowCount(), l.blank);
                // The charge type's live items, after an empty choice.
                dw::DataStore *items = nullptr;
                ASSERT_EQ(dw->dataStore()->getChild(QStringLiteral("fds_ejfybm"), items), 1);
                ASSERT_EQ(items->rowCount(), 3);
                EXPECT_EQ(items->getItemString(1, QStringLiteral("fds_ejfybm")), QString());
                EXPECT_EQ(vq::test::text(e, QStringLiteral("em_1")), f_getsysdate().toString(QStringLiteral("yyyy-MM-dd")));
            });
        });
    }
    openCharges([&](ui::Window *d) {
        collect(d, [&](ui::Window *e) {
            ui::DwControl *dw = list(e, "dw_1");
            ASSERT_GE(dw->rowCount(), 3);
            struct Refusal {
                const char *date, *receipt, *message;
            };
            const Refusal refusals[] = {
                {"", "R001", "请输入收款日期!"},
                {"2026-12-05", "   ", "请输入收据号!"},
                {"2026-12-05", " R001 ", "请输入将要收取的费用!"},
            };
            for (const Refusal &r : refusals) {
                SCOPED_TRACE(r.message);
                control<QLineEdit>(e, QStringLiteral("em_1"))->setText(QString::fromLatin1(r.date));
                control<QLineEdit>(e, QStringLiteral("sle_1"))->setText(QString::fromLatin1(r.receipt));
                responder.answer(1, QString::fromUtf8(r.message));
                ASSERT_TRUE(click(e, QStringLiteral("cb_4")));
                EXPECT_TRUE(e->isVisible());
            }
            // The item's standard amount, none for an item without one, overtyped; an amount alone is no line.
            setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("Q00100001"));
            EXPECT_EQ(dw->getItemNumber(1, QStringLiteral("fdn_sfje")).toString(2), QStringLiteral("100.00"));
            ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 2, QStringLiteral("fds_ejfybm"), QStringLiteral("门禁卡")));
            EXPECT_EQ(dw->getItemNumber(2, QStringLiteral("fdn_sfje")).toString(2), QStringLiteral("0.00"));
            ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 2, QStringLiteral("fdn_sfje"), QStringLiteral("50")));
            ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 3, QStringLiteral("fdn_sfje"), QStringLiteral("30")));
            EXPECT_FALSE(grab(e, QStringLiteral("w_rz_pzsf.png")).isEmpty());
            ASSERT_TRUE(click(e, QStringLiteral("cb_4")));
            EXPECT_FALSE(e->isVisible());
        });
        ui::DwControl *head = list(d, "dw_1");
        ASSERT_EQ(head->rowCount(), 1);
        EXPECT_EQ(header(head, 1), QStringLiteral("R001 150.00 李四"));
        EXPECT_EQ(list(d, "dw_2")->rowCount(), 2);
        ui::DwControl *lineList = list(d, "dw_2");
        const int card = lineList->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed() == QLatin1String("Q00100002") ? 1 : 2;
        EXPECT_EQ(cellText(d, QStringLiteral("dw_2"), card, QStringLiteral("fds_ejfybm")).toStdString(), "门禁卡");
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines(), QStringLiteral("001000008|001202612010001|Q00100002|50.00|R001|李四|\n"
                                      "001000009|001202612010001|Q00100001|100.00|R001|李四|"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_zx_zxsfb where fds_lx = '09' and fdd_sfrq = ? and fds_czybm = '00000009'"),
                                   {QDateTime(QDate(2026, 12, 5), QTime(0, 0))})
                  .toInt(),
              2);
}

// 取消 is the cancel of the entry, and the close box does what it does: a typed entry is dropped
// by either without a question and nothing is stored.
TEST_F(MoveInChargesDb, TheCloseBoxDropsATypedEntryAsCancelDoes)
{
    const auto typed = [](ui::Window *e) {
        control<QLineEdit>(e, QStringLiteral("sle_1"))->setText(QStringLiteral("R001"));
        setField(list(e, "dw_1"), QStringLiteral("fds_ejfybm"), QStringLiteral("Q00100001"));
        ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_sfje"), QStringLiteral("80")));
    };
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box ? "close box" : "取消");
        openCharges([&](ui::Window *d) {
            collect(d, [&](ui::Window *e) {
                typed(e);
                if (box)
                    closeByFrame(e);
                else
                    ASSERT_TRUE(click(e, QStringLiteral("cb_5")));
                EXPECT_FALSE(e->isVisible());
            });
            EXPECT_EQ(list(d, "dw_1")->rowCount(), 0);
        });
    }
    EXPECT_TRUE(responder.messageTexts().filter(QStringLiteral("存盘")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(lines(), QString());
}

// 收款凭证's close box is the cancel of its entry, as 取消: it drops the typing unasked.
TEST_F(MoveInChargesDb, DeclaredSave_w_rz_pzsf)
{
    console = openConsole();
    ASSERT_TRUE(console);
    page(console, console->tabpage_1);
    room(console, QStringLiteral("1-101"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_rz_pzsf"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) { openCharges([&](ui::Window *d) { collect(d, inside); }); },
                       .type =
                           [](ui::Window *e) {
                               control<QLineEdit>(e, QStringLiteral("sle_1"))->setText(QStringLiteral("R001"));
                               setField(list(e, "dw_1"), QStringLiteral("fds_ejfybm"), QStringLiteral("Q00100001"));
                               ASSERT_TRUE(enterInCell(e, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_sfje"), QStringLiteral("80")));
                           },
                       .stored =
                           [this] {
                               return value("select count(*) || '|' || coalesce(sum(fdn_sfje), 0) from tb_zx_zxsfb where fds_lx = '09'");
                           },
                       .before = QStringLiteral("0|0"),
                       // What its 收款 would store; its close never does.
                       .after = QStringLiteral("1|80")});
}

TEST_F(MoveInChargesDb, ARefundStaysWithinItsRegistrationAndIsTakenOnce)
{
    execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_sjh, fds_jbr, fds_ywdbm) values "
            "('001000001', '001202612010001', '09', 'Q00100001', 100, '2026-12-01', 'R001', '前台甲', '001'), "
            "('001000002', '001202612010001', '09', 'Q00100002', 50, '2026-12-01', 'R001', '前台甲', '001'), "
            // Another registration's collection under the same typed number.
            "('001000003', '001202612010002', '09', 'Q00100001', 60, '2026-12-01', 'R001', '前台乙', '001'), "
            "('001000004', '001202612010002', '09', 'Q00100001', -60, '2026-12-02', 'R001', '前台乙', '001'), "
            // A collection with a 0.00 line.
            "('001000005', '001202612010001', '09', 'Q00100002', 0, '2026-12-03', 'R002', '前台甲', '001'), "
            "('001000006', '001202612010001', '09', 'Q00100001', 20, '2026-12-03', 'R002', '前台甲', '001')");
    execute("update tb_zx_zxsfb set fds_tkr = '2' where fds_mxbm = '001000004'");
    openCharges([&](ui::Window *d) {
        ui::DwControl *head = list(d, "dw_1");
        ASSERT_EQ(head->rowCount(), 2);
        const auto rowOf = [&](const char *sjh, const char *sign) {
            for (int r = 1; r <= head->rowCount(); ++r)
                if (head->getItemString(r, QStringLiteral("fds_sjh")).trimmed() == QLatin1String(sjh)
                    && (head->getItemNumber(r, QStringLiteral("sfje")) < Decimal(0)) == (*sign == '-'))
                    return r;
            return 0;
        };
        // R001 is refunded though the other registration refunded its own R001.
        ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), rowOf("R001", "+"), QStringLiteral("fds_sjh")));
        EXPECT_EQ(list(d, "dw_2")->rowCount(), 2);
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        ASSERT_EQ(head->rowCount(), 3);
        const int refundRow = rowOf("R001", "-");
        ASSERT_GT(refundRow, 0);
        EXPECT_EQ(header(head, refundRow), QStringLiteral("R001 -150.00 李四"));
        EXPECT_EQ(head->getItemDateTime(refundRow, QStringLiteral("fdd_sfrq")).date(), f_getsysdate().date());
        ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), refundRow, QStringLiteral("fds_sjh")));
        EXPECT_EQ(list(d, "dw_2")->rowCount(), 2);
        EXPECT_FALSE(grab(d, QStringLiteral("w_zl_rzsf_refund.png")).isEmpty());
        // A refund row refunds nothing; the collection a second time is told.
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), rowOf("R001", "+"), QStringLiteral("fds_sjh")));
        responder.answer(1, QStringLiteral("收据已退!"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        responder.answer(1, QStringLiteral("收据已退!"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        // Its 0.00 line blocks nothing.
        ASSERT_TRUE(clickRow(d, QStringLiteral("dw_1"), rowOf("R002", "+"), QStringLiteral("fds_sjh")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        EXPECT_EQ(head->rowCount(), 4);
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    // The refund lines follow the business point's highest code, in the order of the lines.
    EXPECT_EQ(lines(QStringLiteral("fds_tkr = '2' and fds_wjbm = '001202612010001'")).toStdString(),
              QStringLiteral("001000008|001202612010001|Q00100001|-100.00|R001|李四|2\n"
                             "001000009|001202612010001|Q00100002|-50.00|R001|李四|2\n"
                             // The lines list holds what was collected above 0.00.
                             "001000010|001202612010001|Q00100001|-20.00|R002|李四|2")
                  .toStdString());
}

TEST_F(MoveInChargesDb, ARefundThatCannotBeStoredStoresNothing)
{
    execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_sjh, fds_jbr, fds_ywdbm) values "
            "('001000001', '001202612010001', '09', 'Q00100001', 100, '2026-12-01', 'R001', '前台甲', '001')");
    if (testDbms() == Dbms::PostgreSQL) {
        execute("create function refuse_line() returns trigger language plpgsql as 'begin raise exception ''refused''; end'");
        execute("create trigger refuse_line before insert on tb_zx_zxsfb for each row execute function refuse_line()");
    } else {
        execute("create trigger refuse_line before insert on tb_zx_zxsfb begin select raise(abort, 'refused'); end");
    }
    openCharges([&](ui::Window *d) {
        responder.answer(1, QStringLiteral("退款失败!"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_5")));
        // The copies are gone: the lines as stored.
        EXPECT_EQ(list(d, "dw_2")->rowCount(), 1);
        EXPECT_EQ(list(d, "dw_1")->rowCount(), 1);
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines(), QStringLiteral("001000001|001202612010001|Q00100001|100.00|R001|前台甲|"));
}

TEST_F(MoveInChargesDb, TheVoucherPrintsTheCollectionsOwnLines)
{
    execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_sjh, fds_jbr, fds_ywdbm) values "
            "('001000001', '001202612010001', '09', 'Q00100001', 100, '2026-12-01', '88010426', '前台甲', '001'), "
            "('001000002', '001202612010001', '09', 'Q00100002', 50.5, '2026-12-01', '88010426', '前台甲', '001'), "
            "('001000003', '001202612010002', '09', 'Q00100001', 61.25, '2026-12-01', '88010426', '前台甲', '001')");
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("rz_pzsf_%1.pdf").arg(int(db().dbms())));
    QFile::remove(pdf);
    responder.answerPrinter(1, pdf);
    ASSERT_EQ(ui::printerSetup(), 1);
    openCharges([&](ui::Window *d) { ASSERT_TRUE(click(d, QStringLiteral("cb_4"))); });
    ui::resetProgramPrinter();
    const QString text = pdfText(pdf);
    for (const char *shown : {"收款凭证", "88010426", "2026-12-01", "钥匙押金", "100.00", "门禁卡", "50.50", "150.50", "壹佰伍拾元伍角", "前台甲"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("61.25"))) << text.toStdString();
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MoveInChargesDb, TheBusinessPointsLastLineCodeEndsItsCollections)
{
    execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fds_sjh, fds_ywdbm) values "
            "('001999999', '001000002', '03', 'Q00100004', 10, 'Z02', '001')");
    openCharges([&](ui::Window *d) {
        collect(d, [&](ui::Window *e) {
            control<QLineEdit>(e, QStringLiteral("sle_1"))->setText(QStringLiteral("R009"));
            setField(list(e, "dw_1"), QStringLiteral("fds_ejfybm"), QStringLiteral("Q00100001"));
            responder.answer(1, QStringLiteral("编号已用完，不能再增加！"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_4")));
            EXPECT_TRUE(e->isVisible());
        });
        EXPECT_EQ(list(d, "dw_1")->rowCount(), 0);
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines().toStdString(), "");
}

// The item deleted on another workstation while its line stands typed: the collection stores
// nothing and the entry stays open with its lines.
TEST_F(MoveInChargesDb, ACollectionOfAnItemDeletedMeanwhileStoresNothing)
{
    openCharges([&](ui::Window *d) {
        collect(d, [&](ui::Window *e) {
            control<QLineEdit>(e, QStringLiteral("sle_1"))->setText(QStringLiteral("R010"));
            setField(list(e, "dw_1"), QStringLiteral("fds_ejfybm"), QStringLiteral("Q00100001"));
            ASSERT_EQ(secondConnection()->execute(QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = 'Q00100001'")), 0);
            responder.answer(1, QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
            ASSERT_TRUE(click(e, QStringLiteral("cb_4")));
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(list(e, "dw_1")->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("Q00100001"));
            EXPECT_FALSE(db().inTransaction());
        });
        EXPECT_EQ(list(d, "dw_1")->rowCount(), 0);
    });
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines().toStdString(), "");
}
