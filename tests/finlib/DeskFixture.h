#pragma once
// The collection desk as the cashier reaches it from "财务收款": project 花园 with rooms 1-101 to
// 1-103, their payers (王五 current in 1-101; 赵六, 钱七, 孙八 former), receivables (a deposit return
// of 500 among them), two income records and one effective reading; an operator holding the desk's rights.
// payerOfTwoRooms() ties 王五 to 1-102 as well.

#include "finlib/FeeFixture.h"
#include "reclib/TreeItems.h"

#include "finlib/desk/w_cw_skgl.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Units.h"

#include <QComboBox>
#include <QFile>
#include <QScrollBar>
#include <QTest>

namespace vq::test {

inline const QString kRoom = QStringLiteral("001001001001");
inline const QString kMonthsReceipt = QStringLiteral("2024-0000123");
inline const QStringList kAll = {QStringLiteral("02_07_01"), QStringLiteral("02_07_06"), QStringLiteral("02_07_08"), QStringLiteral("02_07_09"),
                          QStringLiteral("02_07_10"), QStringLiteral("02_07_11"), QStringLiteral("02_07_12"), QStringLiteral("02_07_13"),
                          QStringLiteral("02_07_14")};

class DeskDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 0), "
                "('001001001002', '1-102', '001001', '001001001', '1', '1', '2', '001001', 0), "
                "('001001001003', '1-103', '001001', '001001001', '1', '1', '3', '001001', 0)");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
        execute("update tb_gy_xtcsb set fds_sjdy = '1'");
        // 王五 lives in 1-101; 赵六 left it owing 50; 钱七 left it paid up; 孙八 left it and owes on 1-102 only.
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values "
                "('KH00100001', '王五', '0', 0), ('KH00100002', '赵六', '0', 0), ('KH00100003', '钱七', '0', 0), ('KH00100004', '孙八', '0', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001'), ('00100002', 'KH00100002'), "
                "('00100003', 'KH00100003'), ('00100004', 'KH00100004')");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0), "
                "('001202401010002', 'KH00100002', '001001001001', '0', 1, 1, 1), "
                "('001202401010003', 'KH00100003', '001001001001', '0', 1, 1, 1), "
                "('001202401010004', 'KH00100004', '001001001001', '0', 1, 1, 1), "
                "('001202401010005', 'KH00100004', '001001001002', '0', 1, 1, 1)");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm, fds_zy) values "
                "('0012024010100001', '00100001', '001001001001', '202312', '001001004', 100, '2023-12-31', null, null), "
                "('0012024010100002', '00100001', '001001001001', '202401', '001002001', 217.5, '2024-01-31', '0012024010100001', null), "
                "('0012024010100003', '00100001', '001001001001', '202311', '001001004', 80, '2023-11-30', null, null), "
                "('0012024010100004', '00100001', '001001001001', '202401', '001003001', -500, '2024-01-31', null, '退还押金'), "
                "('0012024010100005', '00100002', '001001001001', '202312', '001001004', 50, '2023-12-31', null, null), "
                "('0012024010100006', '00100003', '001001001001', '202310', '001001004', 30, '2023-10-31', null, null), "
                "('0012024010100007', '00100004', '001001001002', '202312', '001001004', 40, '2023-12-31', null, null)");
        // Paid: 202311 of 王五 and all of 钱七.
        execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values "
                "('0012024010100001', '0012024010100003', '减免', 80), ('0012024010100002', '0012024010100006', '减免', 30)");
        // The example reading: multiplier 2, loss 5 %, 2.50 a unit.
        execute("update tb_zl_fybzb set fdn_shl = 0.05, fdb_sffs = 0, fdn_qfje = 2.5 where fds_fybzbm = '00100200101'");
        execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values "
                "('001001001001001002001', '001001001001', '001002001', '00100200101', '00100001')");
        execute("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdn_shl, fdn_gtl, "
                "fdn_sjyl, fdn_dj, fdn_ysje, fdb_sxbs) values ('0012024010100001', '00100001', '001001001001', '001002001', '202401', "
                "100, 140, 2, 4, 3, 87, 2.5, 217.5, 1)");
    }

    // 王五's account tied to 1-102 as well: the payer-account view then has a row per room of it.
    void payerOnTwoRooms()
    {
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202401010008', 'KH00100001', '001001001002', '0', 1, 1, 0)");
        db().commit();
    }
    // What 1-101 owes 王五 back this month: a receivable below 0 that the desk lists beside the others.
    static inline const QString kCredit = QStringLiteral("0012024010100021");
    void negativeReceivable()
    {
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm, fds_zy) values "
                "('0012024010100021', '00100001', '001001001001', '202401', '001001004', -30, '2024-01-31', null, '多收退回')");
        db().commit();
    }

    // 王五 tied to a second room: a live registration on 1-102 too, with a carried balance of its
    // own, so his account has a row for each room in the account view.
    void payerOfTwoRooms(const QString &balance = QStringLiteral("9.00"))
    {
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fdn_jyje) values "
                "('001202401010006', 'KH00100001', '001001001002', '0', 1, 1, 0, ?)",
                {QVariant::fromValue(Decimal::fromString(balance))});
    }

    // Receipts numbered as typed, printed on the shipped template library copied to the work folder.
    void typedReceipts()
    {
        execute("update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 6, fds_zd5 = '1', fdn_skjs = 2");
        db().commit();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
    }
    // 王五's receipt of this month on 1-101 (kMonthsReceipt): a deposit of 500 and 40 on December's fee.
    void monthsReceipt()
    {
        execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, "
                "fdn_ybje, fds_yf, fds_jsfs, fdd_sfrq, fds_sjzt, fds_czybm, fds_ywdbm, fds_xmbm) values "
                "('001202401150001', '2024-0000123', '00100001', '001001001001', '王五', '1-101', 540, 540, '001', 540, '202401', "
                "'020002', '2024-01-15 00:00:00', '0', '00000009', '001', '001001')");
        execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) values "
                "('00120240115000101', '001202401150001', '001003001', 500, null, null, '001'), "
                "('00120240115000102', '001202401150001', '001001004', 40, '202312', '0012024010100001', '001')");
        db().commit();
    }

    w_cw_skgl *openDesk(const QStringList &rights = kAll)
    {
        if (!login(rights))
            return nullptr;
        return reach();
    }
    w_cw_skgl *reach()
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_财务收款")));
        processEvents();
        auto *w = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }
    // The desk with 1-101 loaded for 王五, page 1 read.
    w_cw_skgl *openAtRoom(const QStringList &rights = kAll)
    {
        w_cw_skgl *w = openDesk(rights);
        if (!w)
            return nullptr;
        room(w, QStringLiteral("1-101"));
        w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
        w->tabChanged(0, 1);
        return w;
    }
    static long choose(uo_tree_jz *tv, long parent, const QString &label)
    {
        const long h = treeChild(*tv, parent, label);
        EXPECT_GT(h, 0) << label.toStdString();
        chooseTreeItem(*tv, h);
        processEvents();
        return h;
    }
    static long project(w_cw_skgl *w) { return choose(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园")); }
    static long building(w_cw_skgl *w) { return choose(w->tv_1, choose(w->tv_1, project(w), QStringLiteral("住宅")), QStringLiteral("A座")); }
    static void room(w_cw_skgl *w, const QString &number) { choose(w->tv_1, building(w), number); }
    static QStringList payers(w_cw_skgl *w)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (w->dw_5->dataStore()->getChild(QStringLiteral("fds_zhbm"), child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, QStringLiteral("fds_khmc")).trimmed();
        out.sort();
        return out;
    }
    static QStringList receivables(w_cw_skgl *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_ysbm")).right(2) + QLatin1Char(' ')
                       + w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")).toString(2);
        out.sort();
        return out;
    }
    // Types the amount paid now on the receivables row of `ysbm`, and leaves the cell.
    static void amount(w_cw_skgl *w, const QString &ysbm, const QString &typed)
    {
        const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), ysbm);
        ASSERT_GT(r, 0) << ysbm.toStdString();
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), r, QStringLiteral("bcfkje"), typed));
    }
    // Picks the payer in the drop-down as the cashier does, and leaves the field.
    static void choosePayer(w_cw_skgl *w, const QString &name)
    {
        ASSERT_TRUE(focusCell(w, QStringLiteral("dw_5"), 1, QStringLiteral("fds_zhbm")));
        auto *combo = qobject_cast<QComboBox *>(w->dw_5->editor());
        ASSERT_TRUE(combo);
        const int i = combo->findText(name);
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        QTest::keyClick(combo, Qt::Key_Tab);
        processEvents();
    }
    // Where a cell of a row is on the screen, the row scrolled into view.
    static QPoint cellAt(ui::DwControl *dw, int row, const char *column)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(column));
        EXPECT_NE(o, nullptr) << column;
        if (!o)
            return {};
        dw->scrollToRow(row);
        processEvents();
        const dw::DwLayout &layout = dw->dataStore()->layout();
        const int header = ui::units::toPixelsY(layout.header.number(u"height"));
        const int detail = ui::units::toPixelsY(layout.detail.number(u"height"));
        return dw->painter().objectRect(*o, row).center()
               + QPoint(-dw->horizontalScrollBar()->value(), header + (row - 1) * detail - dw->verticalScrollBar()->value());
    }
    static void rightClick(ui::DwControl *dw, int row)
    {
        QTest::mouseClick(dw->viewport(), Qt::RightButton, {}, row > 0 ? cellAt(dw, row, "fds_ejfybm") : QPoint(20, 200));
        processEvents();
    }
    // The messages the collect button gives, from its press on.
    QStringList collect(w_cw_skgl *w)
    {
        const int before = int(responder.messageTexts().size());
        responder.answer(1);
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        return responder.messageTexts().mid(before);
    }
};

} // namespace vq::test
