// Money paid in advance at the desk, followed month by month: 王五 prepays 物业管理费 (150.00 a month
// on 1-101) for December to February in November; the periodic generation of each month bills the
// month from the prepayment, so the desk, its prepayment page, the arrears letter, the move-out's
// arrears list and the month-end owe only the water of 120.00 read for December (the month's own
// receivables are listed, paid or not). The receipt refunded before any month is billed, or after
// December is, or by another desk while December's generation waits to be saved, leaves the months
// not taken up gone and December owed again. A one-off fee holds nothing; a metered fee paid ahead
// is held. What another desk takes while the move-out dialog stands keeps the customer in.
#include "finlib/DeskFixture.h"

#include "finlib/balances/w_cw_ysfy.h"
#include "finlib/charges/w_cs_fylr.h"
#include "finlib/monthend/w_cw_yjcl.h"
#include "finlib/notices/w_cw_qkcs.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "finlib/receipts/w_cw_tf.h"
#include "reclib/movein/w_zl_rzgl.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "syslib/operators/uo_xmxz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "support/PdfText.h"

#include <QComboBox>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

const QString kAccount = QStringLiteral("00100001");
const QString kManagement = QStringLiteral("001001004");
const QString kWaterBill = QStringLiteral("0012026120100091");
// The desk, the fee entry's periodic page, the refund, the month-end, the arrears dunning with its
// report browser and the move-in console.
const QStringList kRights = kAll + QStringList{QStringLiteral("02_04_12"), QStringLiteral("02_04_13"), QStringLiteral("02_04_14"),
                                               QStringLiteral("02_11_00"), QStringLiteral("02_10_00"), QStringLiteral("02_12_00"),
                                               QStringLiteral("01_03_01"), QStringLiteral("01_03_03"), QStringLiteral("01_03_05"), QStringLiteral("01_03_16"), QStringLiteral("01_03_17"),
                                               QStringLiteral("01_03_18"), QStringLiteral("01_03_19"), QStringLiteral("01_03_20"),
                                               QStringLiteral("01_03_21"), QStringLiteral("01_03_22"), QStringLiteral("01_03_23")};

QString money(const QVariant &v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->toString(2) : QStringLiteral("null");
}

class PrepaymentOffsetDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        // Nothing owed yet; November is the project's month; 物业管理费 150.00 a month, billed monthly.
        for (const char *sql : {"delete from tb_cw_srjlb", "delete from tb_cw_ysmxb", "delete from tb_cw_cbjlb",
                                "update tb_cw_yjb set fds_yf = '202611'",
                                "update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 6, fdn_zd2 = 0, fds_zd5 = '1', fdn_ckts = 30, "
                                "fds_dybt = '蓝桥物业'",
                                "update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 150, fdn_sfzq = 1, fdn_sfkqy = 0, fdn_ysyf = 0, "
                                "fdn_ysrq = 0 where fds_fybzbm = '00100100401'"})
            execute(sql);
        execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) values "
                "('001001001001001001004', '001001001001', '001001004', '00100100401', '00100001', 150)");
        // The accountant may type the month the month-end reads.
        execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', '02_11_01', '02_11')");
        db().commit();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        frame = login(kRights);
        ASSERT_TRUE(frame);
    }
    w_cw_skgl *desk()
    {
        auto *w = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
        if (!w) {
            w = reach();
            if (!w)
                return nullptr;
            room(w, QStringLiteral("1-101"));
            w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), kAccount);
        }
        return w;
    }
    // 王五 pays through "其它费用收取", "收款(&S)...", on receipt `number`: 物业管理费 from `first` to
    // `last`, or a fee of `amount` without months; a metered fee asks whether it is paid ahead
    // (`asked`), answered yes.
    QString prepay(const QString &first, const QString &last, const QString &fee = QStringLiteral("物业管理费"),
                   const QString &amount = {}, const QString &number = QStringLiteral("0000088"), const QString &asked = {})
    {
        w_cw_skgl *w = desk();
        EXPECT_TRUE(w);
        if (!w)
            return {};
        w->tab_1->selectTab(2);
        processEvents();
        QString serial;
        responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *r) {
            processEvents();
            auto *form = control<ui::DwControl>(r, QStringLiteral("dw_2"));
            ASSERT_TRUE(form);
            setField(form, QStringLiteral("fds_sjh"), number);
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            serial = form->getItemString(1, QStringLiteral("fds_sklsh")).trimmed();
            responder.clear();
            ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        responder.onWindow(QStringLiteral("w_cw_ysfy"), [&](ui::Window *p) {
            auto *y = dynamic_cast<w_cw_ysfy *>(p);
            ASSERT_TRUE(y);
            processEvents();
            ASSERT_TRUE(focusCell(y, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ejfybm")));
            auto *combo = qobject_cast<QComboBox *>(y->dw_1->editor());
            ASSERT_TRUE(combo);
            if (!asked.isEmpty())
                responder.answer(1, asked);
            const int i = combo->findText(fee);
            ASSERT_GE(i, 0);
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            QTest::keyClick(combo, Qt::Key_Tab);
            processEvents();
            if (amount.isEmpty()) {
                ASSERT_TRUE(enterInCell(y, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_ksyf"), first));
                ASSERT_TRUE(enterInCell(y, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_jsyf"), last));
            } else {
                ASSERT_TRUE(enterInCell(y, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fkje"), amount));
            }
            processEvents();
            ASSERT_TRUE(click(y, QStringLiteral("cb_1")));
            processEvents();
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        return serial;
    }
    // The prepayment page's rows: "item amount", and its total.
    QStringList prepaymentPage()
    {
        w_cw_skgl *w = desk();
        if (!w)
            return {};
        w->tab_1->selectTab(1);
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
        QStringList out;
        for (int r = 1; r <= w->dw_2->rowCount(); ++r)
            out << w->dw_2->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() + QLatin1Char(' ')
                       + w->dw_2->getItemNumber(r, QStringLiteral("fdn_ysje")).toString(2);
        return out;
    }
    // The desk's receivables page: "month item owed" of each row listed.
    QStringList owed()
    {
        w_cw_skgl *w = desk();
        if (!w)
            return {};
        w->tab_1->selectTab(1);
        processEvents();
        w->tabChanged(0, 1);
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_yf")).trimmed() + QLatin1Char(' ')
                       + w->dw_1->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() + QLatin1Char(' ')
                       + w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")).toString(2);
        out.sort();
        return out;
    }
    // The month after the project's: the closing of the month as the month-end would make it.
    void nextMonth(const char *month, bool water = true)
    {
        execute("update tb_cw_yjb set fds_yf = ?", {QString::fromLatin1(month)});
        if (water)
            execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
                    "(?, '00100001', '001001001001', ?, '001002001', 120, ?)",
                    {kWaterBill.left(14) + QString::fromLatin1(month).right(2), QString::fromLatin1(month),
                     QDateTime(QDate::fromString(QString::fromLatin1(month) + QStringLiteral("28"), QStringLiteral("yyyyMMdd")), QTime(0, 0))});
        db().commit();
    }
    // The periodic page generates the project's month over every room and saves (`meanwhile` runs
    // between the two, after `typed` is entered as the first row's amount): the rows as "room item
    // amount link", as generated.
    QStringList generate(const std::function<void()> &meanwhile = {}, const QString &typed = {})
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_费用录入")));
        processEvents();
        auto *w = dynamic_cast<w_cs_fylr *>(ui::findOpenWindow(QStringLiteral("w_cs_fylr")));
        EXPECT_TRUE(w);
        if (!w)
            return {};
        w->tab_1->selectTab(2);
        processEvents();
        responder.onWindow(QStringLiteral("w_zl_lrfw"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_1"))); });
        EXPECT_TRUE(click(w->tabpage_2, QStringLiteral("cb_11")));
        processEvents();
        QStringList out;
        dw::DataStore *ds = w->dw_sk->dataStore();
        for (int r = 1; r <= ds->rowCount(); ++r)
            out << QStringList{ds->getItemString(r, QStringLiteral("fds_fcbm")).trimmed(), ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed(),
                               ds->getItemNumber(r, QStringLiteral("fdn_ysje")).toString(2), ds->getItemString(r, QStringLiteral("fds_mxbm")).trimmed()}
                       .join(u' ');
        if (!typed.isEmpty()) {
            EXPECT_TRUE(enterInCell(w->tabpage_2, QStringLiteral("dw_sk"), 1, QStringLiteral("fdn_ysje"), typed));
        }
        if (meanwhile)
            meanwhile();
        responder.answer(1, QStringLiteral("你确定要保存数据吗？"));
        EXPECT_TRUE(click(w->tabpage_2, QStringLiteral("cb_3")));
        processEvents();
        w->forceClose();
        processEvents();
        return out;
    }
    // The prepayment-offset records as another workstation reads them: "month amount live line".
    QStringList months()
    {
        auto other = secondConnection();
        auto c = other->open(QStringLiteral("select fds_yjyf, fdn_ysje, fdb_scbs, fds_skmxbm, fds_fcbm, fds_zhbm, fds_ejfybm from tb_cw_ysjlb "
                                            "order by fds_yjyf"));
        QStringList out;
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString().trimmed(), money(c->value(1)), c->value(2).toString().trimmed(),
                               c->value(3).toString().trimmed(),
                               c->value(4).toString().trimmed() + QLatin1Char('/') + c->value(5).toString().trimmed() + QLatin1Char('/')
                                   + c->value(6).toString().trimmed()}
                       .join(u' ');
        return out;
    }
    QString codeOf(const char *month)
    {
        return reader().selectValue(QStringLiteral("select fds_mxbm from tb_cw_ysjlb where fds_yjyf = ?"), {QString::fromLatin1(month)})
            .toString()
            .trimmed();
    }
    // What the stored receivable of the month owes, as the desk's view gives it: "amount paid owed link".
    QString receivable(const char *month)
    {
        auto other = secondConnection();
        QVariantList v;
        if (other->selectInto(QStringLiteral("select q.fdn_ysje, q.fdn_yfje, q.fdn_sqje, y.fds_mxbm from v_cw_qkmxb q "
                                             "join tb_cw_ysmxb y on y.fds_ysbm = q.fds_ysbm where q.fds_yf = ? and q.fds_ejfybm = ?"),
                              {QString::fromLatin1(month), kManagement}, v)
            != 0)
            return QStringLiteral("none");
        return QStringList{money(v.value(0)), money(v.value(1)), money(v.value(2)), v.value(3).toString().trimmed()}.join(u' ');
    }
    // The month-end's summary of the project's month, as "name amount".
    QStringList monthEnd()
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_月结处理")));
        processEvents();
        auto *w = dynamic_cast<w_cw_yjcl *>(ui::findOpenWindow(QStringLiteral("w_cw_yjcl")));
        EXPECT_TRUE(w);
        if (!w)
            return {};
        QComboBox *list = w->uo_1->ddlb_1;
        const int i = list->findText(QStringLiteral("花园"));
        EXPECT_GE(i, 0);
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
        processEvents();
        QStringList out;
        for (const char *c : {"fdn_byys", "fdn_wyjz", "fdn_byqk", "fdn_byyj"})
            out << QString::fromLatin1(c) + QLatin1Char(' ') + cellText(w, QStringLiteral("dw_2"), 1, QString::fromLatin1(c));
        w->forceClose();
        processEvents();
        return out;
    }
    // 月结处理 with the project chosen, opened once.
    w_cw_yjcl *closing()
    {
        auto *w = dynamic_cast<w_cw_yjcl *>(ui::findOpenWindow(QStringLiteral("w_cw_yjcl")));
        if (w)
            return w;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_月结处理")));
        processEvents();
        w = dynamic_cast<w_cw_yjcl *>(ui::findOpenWindow(QStringLiteral("w_cw_yjcl")));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        QComboBox *list = w->uo_1->ddlb_1;
        const int i = list->findText(QStringLiteral("花园"));
        EXPECT_GE(i, 0);
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
        processEvents();
        return w;
    }
    // The grid's nine figures of a month typed ("yyyy-MM"), with their total, as "name amount,...";
    // checked against the statement's for it. The accountant's right to type the month is granted
    // in SetUp.
    QString monthFigures(const char *month)
    {
        static const QStringList columns{"fdn_syqk", "fdn_byys", "fdn_bysk", "fdn_wysk", "fdn_wyjz",
                                         "fdn_byqk", "fdn_wyqk", "compute_1", "fdn_byyj", "fdn_yjje"};
        w_cw_yjcl *w = closing();
        if (!w)
            return QString();
        clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_yf"));
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_yf"), QString::fromLatin1(month)));
        processEvents();
        QStringList shown;
        for (const QString &c : columns)
            shown << c + u' ' + cellText(w, QStringLiteral("dw_2"), 1, c);
        const QVector<QVariantList> rows =
            reader().callProcedure(QStringLiteral("usp_tb_cw_yjcx"), {QString::fromLatin1(month).remove(u'-'), QStringLiteral("001001")});
        QStringList given, fromGrid;
        if (rows.size() == 1)
            for (int i = 2; i < rows.at(0).size(); ++i)
                given << money(rows.at(0).at(i));
        // The statement's order: 往月应收 本月应收 收本月 收往月 本月欠款 往月欠款 往月结转 预交 押金.
        for (int i : {0, 1, 2, 3, 5, 6, 4, 8, 9})
            fromGrid << shown.value(i).section(u' ', 1);
        EXPECT_EQ(given, fromGrid) << month;
        return shown.join(u',');
    }
    // Closes the project's month (`month` is read first, as the operator looks before closing).
    void closeMonth(const char *month)
    {
        monthFigures(month);
        w_cw_yjcl *w = closing();
        ASSERT_TRUE(w);
        responder.answer(1, QStringLiteral("你是否将决定进行月结处理？"));
        responder.answer(1, QStringLiteral("月结处理成功！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        responder.clear();
        w->forceClose();
        processEvents();
    }
    // The arrears letters of "欠款催收" (due within its thirty days) printed to PDF: the printed
    // lines as their words.
    QList<QStringList> letters()
    {
        QList<QStringList> out;
        const QString pdf = QDir(outputDir()).filePath(QStringLiteral("prepaid_letters_%1").arg(int(db().dbms())));
        QFile::remove(pdf + QStringLiteral(".pdf"));
        responder.onWindow(QStringLiteral("w_cw_qkcs"), [&](ui::Window *q) {
            processEvents();
            ASSERT_TRUE(click(q, QStringLiteral("cb_3")));
            processEvents();
            ui::Window *browser = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
            ASSERT_TRUE(browser);
            responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
                click(dlg, QStringLiteral("rb_pdf"));
                type(dlg, QStringLiteral("sle_file"), pdf);
                click(dlg, QStringLiteral("cb_ok"));
            });
            EXPECT_TRUE(chooseMenu(browser, QStringLiteral("m_dy")));
            processEvents();
            browser->forceClose();
            if (ui::isValid(q))
                q->forceClose();
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_欠款催收")));
        processEvents();
        for (const QString &line : pdfText(pdf + QStringLiteral(".pdf")).split(u'\n')) {
            const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (!words.isEmpty())
                out << words;
        }
        return out;
    }
    // Refunds receipt `typed` of this year through "退款".
    void refund(const QString &typed = QStringLiteral("0000088"))
    {
        w_cw_skgl *w = desk();
        ASSERT_TRUE(w);
        const QString number = QString::number(reader().serverNow().date().year()) + QLatin1Char('-') + typed;
        responder.onWindow(QStringLiteral("w_cw_tf"), [&](ui::Window *p) {
            auto *t = dynamic_cast<w_cw_tf *>(p);
            ASSERT_TRUE(t);
            ASSERT_TRUE(type(t, QStringLiteral("sle_1"), number));
            key(t, QStringLiteral("sle_1"), Qt::Key_Return);
            processEvents();
            ASSERT_EQ(t->dw_2->rowCount(), 1);
            responder.answer(1).answer(1);
            ASSERT_TRUE(click(t, QStringLiteral("cb_1")));
            processEvents();
            EXPECT_EQ(responder.messageTexts().value(responder.messageTexts().size() - 1), QStringLiteral("收据退费成功！"));
            responder.clear();
            if (t->isOpen())
                click(t, QStringLiteral("cb_2"));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
    }
    // The move-out page of "客户资料" for 1-101 with 王五 chosen: whether its arrears list lets the
    // move-out on, the amounts it lists, and the messages of "迁出" with whether its dialog opened.
    struct MoveOut {
        bool allowed;
        QStringList arrears;
        QStringList said;
        bool dialog;
    };
    // `inDialog` works the move-out dialog; without it the dialog is closed as it opens.
    MoveOut moveOut(const std::function<void(ui::Window *)> &inDialog = {})
    {
        MoveOut out{false, {}, {}, false};
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_客户资料")));
        processEvents();
        auto *w = dynamic_cast<w_zl_rzgl *>(ui::findOpenWindow(QStringLiteral("w_zl_rzgl")));
        EXPECT_TRUE(w);
        if (!w)
            return out;
        EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        for (int i = 1; i <= w->tab_1->pageCount(); ++i)
            if (w->tab_1->page(i) == w->tabpage_5) {
                w->tab_1->selectTab(i);
                processEvents();
            }
        const long project = clickTreeChild(w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园"));
        clickTreeChild(w->tv_1, clickTreeChild(w->tv_1, clickTreeChild(w->tv_1, project, QStringLiteral("住宅")), QStringLiteral("A座")),
                       QStringLiteral("1-101"));
        processEvents();
        const int row = rowOf(w->dw_qc, QStringLiteral("tb_zl_khdab_fds_khbm"), QStringLiteral("KH00100001"));
        EXPECT_GT(row, 0);
        if (row < 1)
            return out;
        EXPECT_TRUE(clickRow(w, QStringLiteral("dw_qc"), row, QStringLiteral("tb_zl_khdab_fds_khmc")));
        processEvents();
        for (int r = 1; r <= w->dw_fy->rowCount(); ++r)
            out.arrears << w->dw_fy->getItemNumber(r, QStringLiteral("fdn_sqje")).toString(2);
        ui::MenuItem *item = w->im_work ? w->im_work->find(QStringLiteral("m_operation_add")) : nullptr;
        out.allowed = item && item->visible() && item->isEffectivelyEnabled();
        if (out.allowed) {
            responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&out, &inDialog](ui::Window *d) {
                out.dialog = true;
                if (inDialog)
                    inDialog(d);
                if (ui::isValid(d))
                    d->forceClose();
            });
            const int before = int(responder.messageTexts().size());
            if (!inDialog)
                responder.answer(1);
            EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            processEvents();
            out.said = responder.messageTexts().mid(before);
            responder.clear();
        }
        w->forceClose();
        processEvents();
        return out;
    }
};

TEST_F(PrepaymentOffsetDb, ThreeMonthsPrepaidAreBilledFromThePrepaymentAndOweNothing)
{
    const QString serial = prepay(QStringLiteral("2026-12"), QStringLiteral("2027-02"));
    ASSERT_EQ(serial.size(), 15);
    const QString line = serial + QStringLiteral("01");
    const QString tie = QStringLiteral("001001001001/00100001/001001004");
    EXPECT_EQ(months(), (QStringList{QStringLiteral("202612 150.00 0 ") + line + u' ' + tie,
                                     QStringLiteral("202701 150.00 0 ") + line + u' ' + tie,
                                     QStringLiteral("202702 150.00 0 ") + line + u' ' + tie}));
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 450.00")});
    EXPECT_EQ(monthEnd(), (QStringList{QStringLiteral("fdn_byys 0.00"), QStringLiteral("fdn_wyjz 0.00"), QStringLiteral("fdn_byqk 0.00"),
                                       QStringLiteral("fdn_byyj 450.00")}));

    // December: the month billed from its prepayment; only the water is owed.
    nextMonth("202612");
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202612")});
    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 150.00 0.00 ") + codeOf("202612"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 0.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 300.00")});
    EXPECT_EQ(monthEnd(), (QStringList{QStringLiteral("fdn_byys 270.00"), QStringLiteral("fdn_wyjz 150.00"), QStringLiteral("fdn_byqk 120.00"),
                                       QStringLiteral("fdn_byyj 0.00")}));
    // December's month is taken up; the letter and the move-out's arrears list ask for the water alone.
    EXPECT_EQ(stored(QStringLiteral("select fds_yjyf from tb_cw_ysjlb where fdd_clrq is not null")), QStringLiteral("202612"));
    const QList<QStringList> letter = letters();
    QStringList printed;
    for (const QStringList &l : letter)
        printed << l.join(u' ');
    EXPECT_EQ(printed, (QStringList{QStringLiteral("蓝桥物业催款通知单"), QStringLiteral("尊敬的1-101王五"),
                                    QStringLiteral("根据本公司的记录,阁下居住的管理区大楼房间已累计欠款如下:"),
                                    QStringLiteral("欠费月份 付款期限 费用名称 读数起数 读数止数 实际用量 公摊量 金额 已缴金额 欠款 滞纳金"),
                                    QStringLiteral("202612 2026-12-28 水费 120.00 0.00 120.00 0.00"),
                                    QStringLiteral("合计 1 项 120.00 0.00 120.00 0.00"),
                                    QStringLiteral("本公司现特函通知,敬请阁下尽快将款项存至银行办理托收或直接带现金到管理公司财务部交纳。"),
                                    QStringLiteral("催款日期:") + reader().serverNow().date().toString(QStringLiteral("yyyy-MM-dd"))}))
        << printed.join(u'\n').toStdString();
    const MoveOut owing = moveOut();
    EXPECT_FALSE(owing.allowed);
    EXPECT_EQ(owing.arrears, QStringList{QStringLiteral("120.00")});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();

    // January and February likewise; then nothing is held and March is billed in full.
    nextMonth("202701", false);
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202701")});
    nextMonth("202702", false);
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202702")});
    EXPECT_EQ(prepaymentPage(), QStringList{});
    nextMonth("202703", false);
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ")});
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001002001 120.00"), QStringLiteral("202703 001001004 150.00")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PrepaymentOffsetDb, TheReceiptRefundedBeforeAnyMonthIsBilledHoldsNothingAndDecemberIsBilledInFull)
{
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-02")).isEmpty());
    refund();
    const QStringList left = months();
    ASSERT_EQ(left.size(), 3);
    for (const QString &m : left)
        EXPECT_EQ(m.section(u' ', 1, 2), QStringLiteral("150.00 1")) << m.toStdString();
    EXPECT_EQ(prepaymentPage(), QStringList{});
    nextMonth("202612");
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ")});
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 150.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(monthEnd(), (QStringList{QStringLiteral("fdn_byys 270.00"), QStringLiteral("fdn_wyjz 0.00"), QStringLiteral("fdn_byqk 270.00"),
                                       QStringLiteral("fdn_byyj 0.00")}));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(PrepaymentOffsetDb, TheReceiptRefundedAfterDecemberIsBilledLeavesDecemberOwedAgain)
{
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-02")).isEmpty());
    nextMonth("202612");
    ASSERT_EQ(generate().size(), 1);
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 0.00"), QStringLiteral("202612 001002001 120.00")}));
    refund();
    // December is unlinked and owed; January and February were never taken up and are gone.
    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 0.00 150.00 "));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 150.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_EQ(monthEnd(), (QStringList{QStringLiteral("fdn_byys 270.00"), QStringLiteral("fdn_wyjz 0.00"), QStringLiteral("fdn_byqk 270.00"),
                                       QStringLiteral("fdn_byyj -450.00")}));
    nextMonth("202701", false);
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ")});
    EXPECT_EQ(responder.pending(), 0);
}

// 王五 pays 物业管理费 ahead for 2026-12..2027-01 (300.00) in December, whose water of 120.00 is read;
// December is generated from the prepayment and closed in 月结处理. In January the receipt is
// refunded at 退款 and the same months paid ahead again (the page asks about the arrears, yes);
// January is generated (its 物业管理费 from the second payment, its water 120.00) and closed. In
// February the second receipt is refunded. Every figure of the three months, worked by hand:
//   December, before and after both refunds: 270.00 receivable, 150.00 settled by the first
//     payment's December (往月结转), 120.00 owed; 300.00 prepaid.
//   January, before and after the February refund: 120.00 owed at its start; 270.00 receivable,
//     150.00 settled by the second payment's January; December's 物业管理费 paid again by the
//     second payment's December as the first's is taken back (nothing changes: 往月结转 150.00);
//     120.00 of January owed, and December's water (120.00) at its end; 预交 -300.00 + 300.00.
//   February, open, before its refund: 240.00 owed at its start and end; after it, the second
//     payment's December and January taken back (往月结转 -300.00), 540.00 owed at its end, 预交
//     -300.00, as the desk's receivables then owe.
TEST_F(PrepaymentOffsetDb, ASecondPaymentOfTheSameMonthsRefundedLaterChangesNoClosedMonth)
{
    const QString december = QStringLiteral("fdn_syqk 0.00,fdn_byys 270.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 150.00,"
                                            "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 300.00,fdn_yjje 0.00");
    const QString january = QStringLiteral("fdn_syqk 120.00,fdn_byys 270.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 150.00,"
                                           "fdn_byqk 120.00,fdn_wyqk 120.00,compute_1 240.00,fdn_byyj 0.00,fdn_yjje 0.00");
    const QString februaryBefore = QStringLiteral("fdn_syqk 240.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 0.00,"
                                                  "fdn_byqk 0.00,fdn_wyqk 240.00,compute_1 240.00,fdn_byyj 0.00,fdn_yjje 0.00");
    const QString februaryAfter = QStringLiteral("fdn_syqk 240.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz -300.00,"
                                                 "fdn_byqk 0.00,fdn_wyqk 540.00,compute_1 540.00,fdn_byyj -300.00,fdn_yjje 0.00");

    nextMonth("202612");
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01")).isEmpty());
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202612")});
    EXPECT_EQ(monthFigures("2026-12"), december);
    closeMonth("2026-12");
    ASSERT_EQ(stored(QStringLiteral("select fds_yf from tb_cw_yjb")).trimmed(), QStringLiteral("202701"));

    refund();
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01"), QStringLiteral("物业管理费"), {}, QStringLiteral("0000089"),
                        QStringLiteral("该费用有往月欠款，你要进行预交吗？"))
                     .isEmpty());
    const QString secondJanuary = stored(QStringLiteral("select fds_mxbm from tb_cw_ysjlb where fds_yjyf = '202701' and fdb_scbs = 0")).trimmed();
    ASSERT_FALSE(secondJanuary.isEmpty());
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
            "(?, '00100001', '001001001001', '202701', '001002001', 120, '2027-01-28')",
            {kWaterBill.left(14) + QStringLiteral("01")});
    db().commit();
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + secondJanuary});
    EXPECT_EQ(monthFigures("2026-12"), december);
    EXPECT_EQ(monthFigures("2027-01"), january);
    closeMonth("2027-01");
    ASSERT_EQ(stored(QStringLiteral("select fds_yf from tb_cw_yjb")).trimmed(), QStringLiteral("202702"));
    EXPECT_EQ(monthFigures("2027-02"), februaryBefore);

    refund(QStringLiteral("0000089"));
    EXPECT_EQ(monthFigures("2026-12"), december);
    EXPECT_EQ(monthFigures("2027-01"), january);
    EXPECT_EQ(monthFigures("2027-02"), februaryAfter);
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 150.00"), QStringLiteral("202612 001002001 120.00"),
                                   QStringLiteral("202701 001001004 150.00"), QStringLiteral("202701 001002001 120.00")}));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

// 王五 pays 物业管理费 for 2026-12..2027-01 twice in December, on 0000088 and on 0000089 (the page
// asks nothing: nothing of the item is owed). December is generated, its 物业管理费 linked to one of
// the two Decembers, and closed; in January both receipts are refunded, the linked one first or last.
// A prepaid month pays its receivable once; the other stays the payer's credit. By hand:
//   December, throughout: 270.00 receivable, 150.00 of it settled once (往月结转), 120.00 owed;
//     600.00 prepaid. The desk owes the water alone; the page holds 600.00 - 150.00 = 450.00.
//   January after the first refund: 120.00 owed at its start and end, nothing taken back (the other
//     receipt's December pays the receivable); 预交 -300.00; the page holds 300.00 - 150.00.
//   January after the second: the December taken back (往月结转 -150.00), 270.00 owed at its end,
//     预交 -600.00; the desk owes December's 150.00 and 120.00, the page holds nothing.
class MonthPrepaidTwiceDb : public PrepaymentOffsetDb {
protected:
    void refundBoth(bool linkedFirst);
};

void MonthPrepaidTwiceDb::refundBoth(bool linkedFirst)
{
    const QString december = QStringLiteral("fdn_syqk 0.00,fdn_byys 270.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 150.00,"
                                            "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 600.00,fdn_yjje 0.00");
    const QString januaryOne = QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 0.00,"
                                              "fdn_byqk 0.00,fdn_wyqk 120.00,compute_1 120.00,fdn_byyj -300.00,fdn_yjje 0.00");
    const QString januaryBoth = QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz -150.00,"
                                               "fdn_byqk 0.00,fdn_wyqk 270.00,compute_1 270.00,fdn_byyj -600.00,fdn_yjje 0.00");
    const QStringList waterOwed{QStringLiteral("202612 001001004 0.00"), QStringLiteral("202612 001002001 120.00")};
    nextMonth("202612");
    const QString first = prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01"));
    const QString second = prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01"), QStringLiteral("物业管理费"), {}, QStringLiteral("0000089"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 600.00")});
    const QStringList rows = generate();
    ASSERT_EQ(rows.size(), 1);
    const QString link = rows.at(0).section(u' ', 3);
    EXPECT_EQ(rows.at(0).section(u' ', 0, 2), QStringLiteral("001001001001 001001004 150.00"));
    const QString linkedLine = stored(QStringLiteral("select fds_skmxbm from tb_cw_ysjlb where fds_mxbm = ?"), {link}).trimmed();
    ASSERT_TRUE(linkedLine == first + QStringLiteral("01") || linkedLine == second + QStringLiteral("01")) << linkedLine.toStdString();
    const bool firstLinked = linkedLine.startsWith(first);
    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 150.00 0.00 ") + link);
    EXPECT_EQ(owed(), waterOwed);
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 450.00")});
    EXPECT_EQ(monthFigures("2026-12"), december);
    closeMonth("2026-12");
    ASSERT_EQ(stored(QStringLiteral("select fds_yf from tb_cw_yjb")).trimmed(), QStringLiteral("202701"));

    const bool firstFirst = linkedFirst == firstLinked;
    refund(firstFirst ? QStringLiteral("0000088") : QStringLiteral("0000089"));
    EXPECT_EQ(monthFigures("2026-12"), december);
    EXPECT_EQ(monthFigures("2027-01"), januaryOne);
    EXPECT_EQ(receivable("202612").section(u' ', 0, 2), QStringLiteral("150.00 150.00 0.00"));
    // In January the desk lists December's receivables only while they owe.
    EXPECT_EQ(owed(), QStringList{QStringLiteral("202612 001002001 120.00")});
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 150.00")});

    refund(firstFirst ? QStringLiteral("0000089") : QStringLiteral("0000088"));
    EXPECT_EQ(monthFigures("2026-12"), december);
    EXPECT_EQ(monthFigures("2027-01"), januaryBoth);
    EXPECT_EQ(receivable("202612").section(u' ', 0, 2), QStringLiteral("150.00 0.00 150.00"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 150.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

TEST_F(MonthPrepaidTwiceDb, TheLinkedReceiptRefundedFirstChangesNoClosedMonth)
{
    refundBoth(true);
}

TEST_F(MonthPrepaidTwiceDb, TheOtherReceiptRefundedFirstChangesNoClosedMonth)
{
    refundBoth(false);
}

// 物业管理费 billed quarterly (150.00 a month, due in December for December to February): 王五
// prepays 2026-12..2027-01 on 0000088 and 2027-02 on 0000089 in December. December's receivable is
// raised from both (450.00, linked to February's month), December closed, and in January the first
// receipt refunded. By hand:
//   December, throughout: 570.00 receivable, 450.00 of it settled (往月结转), the water's 120.00
//     owed; 450.00 prepaid; the page holds nothing, the desk owes the water alone.
//   January: 120.00 owed at its start; the refunded December and January taken back (往月结转
//     -300.00), 420.00 owed at its end; 预交 -300.00; the desk owes 300.00 of the quarter.
TEST_F(PrepaymentOffsetDb, AQuarterRaisedFromTwoPrepaymentsKeepsItsClosedMonthWhenOneIsRefunded)
{
    execute("update tb_zl_fybzb set fdn_sfzq = 3 where fds_fybzbm = '00100100401'");
    db().commit();
    nextMonth("202612");
    const QString first = prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01"));
    const QString second = prepay(QStringLiteral("2027-02"), QStringLiteral("2027-02"), QStringLiteral("物业管理费"), {}, QStringLiteral("0000089"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 450.00")});
    EXPECT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 450.00 ") + codeOf("202702")});
    EXPECT_EQ(receivable("202612"), QStringLiteral("450.00 450.00 0.00 ") + codeOf("202702"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 0.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    const QString december = QStringLiteral("fdn_syqk 0.00,fdn_byys 570.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 450.00,"
                                            "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 450.00,fdn_yjje 0.00");
    EXPECT_EQ(monthFigures("2026-12"), december);
    closeMonth("2026-12");

    refund();
    EXPECT_EQ(monthFigures("2026-12"), december);
    EXPECT_EQ(monthFigures("2027-01"), QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz -300.00,"
                                                      "fdn_byqk 0.00,fdn_wyqk 420.00,compute_1 420.00,fdn_byyj -300.00,fdn_yjje 0.00"));
    EXPECT_EQ(receivable("202612").section(u' ', 0, 2), QStringLiteral("450.00 150.00 300.00"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 300.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

// December's receivable lowered on the periodic page to 100.00, below its 150.00 prepaid month (the
// page accepts it): it takes up 100.00 and the other 50.00 stays the payer's credit. By hand:
//   December: 220.00 receivable, 100.00 settled (往月结转), 120.00 owed; 300.00 prepaid; the page
//     holds 300.00 - 100.00 = 200.00; the desk owes the water alone.
//   January, the receipt refunded: the 100.00 taken back (往月结转 -100.00), 220.00 owed at its end,
//     预交 -300.00, December unchanged; the page holds nothing.
TEST_F(PrepaymentOffsetDb, AReceivableLoweredBelowItsPrepaidMonthTakesUpItsOwnAmountAndLeavesTheRestCredit)
{
    nextMonth("202612");
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01")).isEmpty());
    EXPECT_EQ(generate({}, QStringLiteral("100")), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202612")});
    EXPECT_EQ(receivable("202612"), QStringLiteral("100.00 100.00 0.00 ") + codeOf("202612"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 0.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 200.00")});
    const QString december = QStringLiteral("fdn_syqk 0.00,fdn_byys 220.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 100.00,"
                                            "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 300.00,fdn_yjje 0.00");
    EXPECT_EQ(monthFigures("2026-12"), december);
    closeMonth("2026-12");

    refund();
    EXPECT_EQ(monthFigures("2026-12"), december);
    EXPECT_EQ(monthFigures("2027-01"), QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz -100.00,"
                                                      "fdn_byqk 0.00,fdn_wyqk 220.00,compute_1 220.00,fdn_byyj -300.00,fdn_yjje 0.00"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 100.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

// 维修资金 of 300.00 paid on the prepayment page is settled when paid: nothing is held and the
// customer may move out.
TEST_F(PrepaymentOffsetDb, AOneOffFeePaidOnThePrepaymentPageHoldsNothingAndTheMoveOutGoesOn)
{
    const QString serial = prepay({}, {}, QStringLiteral("维修资金"), QStringLiteral("300"), QStringLiteral("0000087"));
    ASSERT_EQ(serial.size(), 15);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_skmx where fds_sklsh = ? and fds_ejfybm = '001004001' "
                                    "and fdn_mxje = 300"),
                     {serial}),
              QStringLiteral("1"));
    EXPECT_EQ(months(), QStringList{});
    EXPECT_EQ(prepaymentPage(), QStringList{});
    // Nor does the month-end count it prepaid.
    EXPECT_EQ(monthEnd(), (QStringList{QStringLiteral("fdn_byys 0.00"), QStringLiteral("fdn_wyjz 0.00"), QStringLiteral("fdn_byqk 0.00"),
                                       QStringLiteral("fdn_byyj 0.00")}));
    const MoveOut m = moveOut();
    EXPECT_TRUE(m.allowed);
    EXPECT_EQ(m.said, QStringList{});
    EXPECT_TRUE(m.dialog);
}

// 水费 of 200.00 paid ahead on the same page, to be offset against later bills, is held: the
// prepayment page and the month-end show it, and the customer stays until it is refunded.
TEST_F(PrepaymentOffsetDb, AMeteredFeePaidAheadIsHeldAndKeepsTheCustomerIn)
{
    const QString serial = prepay({}, {}, QStringLiteral("水费"), QStringLiteral("200"), QStringLiteral("0000087"),
                                  QStringLiteral("录入的金额可对以后发生的水费进行冲销，要预交吗？"));
    ASSERT_EQ(serial.size(), 15);
    EXPECT_EQ(months(), QStringList{});
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001002001 200.00")});
    EXPECT_EQ(monthEnd(), (QStringList{QStringLiteral("fdn_byys 0.00"), QStringLiteral("fdn_wyjz 0.00"), QStringLiteral("fdn_byqk 0.00"),
                                       QStringLiteral("fdn_byyj 200.00")}));
    const MoveOut held = moveOut();
    EXPECT_EQ(held.said, QStringList{QStringLiteral("该客户有预交款未退,不能迁出!")});
    EXPECT_FALSE(held.dialog);
    refund(QStringLiteral("0000087"));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_TRUE(moveOut().dialog);
    EXPECT_EQ(responder.pending(), 0);
}

// December generated from the prepayment while another desk refunds its receipt before the save:
// the receivable is stored owing its 150.00, linked to no prepayment, and nothing is held.
TEST_F(PrepaymentOffsetDb, ARefundAtAnotherDeskBeforeTheGenerationIsSavedLeavesDecemberOwed)
{
    const QString serial = prepay(QStringLiteral("2026-12"), QStringLiteral("2027-02"));
    ASSERT_EQ(serial.size(), 15);
    nextMonth("202612", false);
    const QString december = codeOf("202612");
    const QStringList rows = generate([&] {
        auto other = secondConnection();
        const QString back = serial.left(3) + QStringLiteral("202612309999");
        ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, "
                                                "fds_xmbm, fds_yf, fdd_sfrq) select ?, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, '1', "
                                                "fds_xmbm, '202612', fdd_sfrq from tb_cw_skzd where fds_sklsh = ?"),
                                 {back, serial}),
                  0)
            << other->SQLErrText.toStdString();
        ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) "
                                                "select ?, ?, fds_ejfybm, 0 - fdn_mxje, fdd_ksrq, fdd_jsrq from tb_cw_skmx where fds_sklsh = ?"),
                                 {back + QStringLiteral("01"), back, serial}),
                  0)
            << other->SQLErrText.toStdString();
    });
    EXPECT_EQ(rows, QStringList{QStringLiteral("001001001001 001001004 150.00 ") + december});
    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 0.00 150.00 "));
    EXPECT_EQ(owed(), QStringList{QStringLiteral("202612 001001004 150.00")});
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_ysjlb where fdb_scbs = 0 or fdd_clrq is not null")), QStringLiteral("0"));
}

// The move-out dialog open, another desk takes a prepayment, or a deposit, of the customer: the
// save refuses with the gate's own words and the customer stays; with nothing taken he leaves.
TEST_F(PrepaymentOffsetDb, WhatAnotherDeskTakesWhileTheMoveOutStandsKeepsTheCustomerIn)
{
    const struct {
        const char *what, *item, *amount;
        bool period;
        const char *said;
    } cases[] = {
        {"a prepayment", "001001004", "150", true, "该客户有预交款未退,不能迁出!"},
        {"a deposit", "001003001", "800", false, "该客户有押金未退,不能迁出!"},
        {"nothing", nullptr, nullptr, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString closed;
        const MoveOut m = moveOut([&](ui::Window *d) {
            processEvents();
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
            auto *readings = control<ui::DwControl>(d, QStringLiteral("dw_4"));
            for (int r = 1; readings && r <= readings->rowCount(); ++r)
                readings->setItem(r, QStringLiteral("fdn_byds"), readings->getItemNumber(r, QStringLiteral("fdn_syds")).toVariant());
            if (c.item) {
                auto other = secondConnection();
                ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, "
                                                        "fds_xmbm, fds_yf, fdd_sfrq) values ('001202611309001', '2026-0009001', "
                                                        "'00100001', '001001001001', '王五', '0', '001001', '202611', ?)"),
                                         {QDateTime(QDate(2026, 11, 30), QTime(0, 0))}),
                          0)
                    << other->SQLErrText.toStdString();
                ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) "
                                                        "values ('00120261130900101', '001202611309001', ?, ?, ?, ?)"),
                                         {QString::fromLatin1(c.item), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.amount))),
                                          c.period ? QVariant(QDateTime(QDate(2027, 1, 1), QTime(0, 0))) : QVariant(),
                                          c.period ? QVariant(QDateTime(QDate(2027, 1, 1), QTime(0, 0))) : QVariant()}),
                          0)
                    << other->SQLErrText.toStdString();
                responder.answer(1, QString::fromUtf8(c.said));
            }
            ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
            processEvents();
            closed = ui::isValid(d) ? QStringLiteral("open") : QStringLiteral("closed");
        });
        EXPECT_TRUE(m.dialog);
        EXPECT_EQ(m.said, c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList{});
        EXPECT_EQ(closed, c.said ? QStringLiteral("open") : QStringLiteral("closed"));
        EXPECT_EQ(stored(QStringLiteral("select fdb_scbs from tb_zl_rzdjb where fds_djbh = '001202401010001'")),
                  c.said ? QStringLiteral("0") : QStringLiteral("1"));
        auto other = secondConnection();
        for (const char *sql : {"delete from tb_cw_skmx where fds_sklsh = '001202611309001'",
                                "delete from tb_cw_skzd where fds_sklsh = '001202611309001'"})
            ASSERT_EQ(other->execute(QString::fromLatin1(sql)), 0);
    }
    EXPECT_EQ(responder.pending(), 0);
}

// A deposit of 800.00 collected at the desk and its receipt refunded through "退款" is settled: the
// desk and the move-out's arrears list no longer owe it, the deposit stays on record with nothing
// else written, and the customer may move out.
TEST_F(PrepaymentOffsetDb, ADepositCollectedAndRefundedIsOwedNoMoreAndTheMoveOutGoesOn)
{
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_zy) values "
            "('0012026110100001', '00100001', '001001001001', '202611', '001003001', 800, '2026-11-30 00:00:00', '押金')");
    db().commit();
    EXPECT_EQ(owed(), QStringList{QStringLiteral("202611 001003001 800.00")});
    w_cw_skgl *w = desk();
    ASSERT_TRUE(w);
    amount(w, QStringLiteral("0012026110100001"), QStringLiteral("800"));
    responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *r) {
        processEvents();
        auto *form = control<ui::DwControl>(r, QStringLiteral("dw_2"));
        ASSERT_TRUE(form);
        setField(form, QStringLiteral("fds_sjh"), QStringLiteral("0000089"));
        responder.answer(1).answer(1);
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        responder.clear();
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(owed(), QStringList{QStringLiteral("202611 001003001 0.00")});
    const MoveOut held = moveOut();
    EXPECT_EQ(held.said, QStringList{QStringLiteral("该客户有押金未退,不能迁出!")});
    EXPECT_FALSE(held.dialog);

    refund(QStringLiteral("0000089"));
    EXPECT_EQ(owed(), QStringList{});
    {
        auto other = secondConnection();
        QVariantList v;
        ASSERT_EQ(other->selectInto(QStringLiteral("select fdn_ysje, fdn_yfje, fdn_sqje, fdb_thyj from v_cw_qkmxb where fds_ysbm = ?"),
                                    {QStringLiteral("0012026110100001")}, v),
                  0);
        EXPECT_EQ(QStringList({money(v.value(0)), money(v.value(1)), money(v.value(2)), v.value(3).toString()}),
                  (QStringList{"800.00", "800.00", "0.00", "1"}));
        EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb")).toInt(), 1);
    }
    const MoveOut m = moveOut();
    EXPECT_TRUE(m.allowed);
    EXPECT_EQ(m.arrears, QStringList{});
    EXPECT_EQ(m.said, QStringList{});
    EXPECT_TRUE(m.dialog);
}

} // namespace

// Prepaid months against what is left to pay. 1-101's 物业管理费 of December, linked to a prepaid
// month whose receipt is refunded, is collected at the desk (150.00), and then the same months are
// paid ahead again: nothing is left to pay, so the new months all stay the payer's credit.
class LeftToPayDb : public PrepaymentOffsetDb {
protected:
    QString december()
    {
        return stored(QStringLiteral("select fds_ysbm from tb_cw_ysmxb where fds_yf = '202612' and fds_ejfybm = ?"), {kManagement}).trimmed();
    }
    // The cashier collects `typed` of the receivable `ysbm` at the desk on receipt `number`.
    void collect(const QString &ysbm, const QString &typed, const QString &number)
    {
        w_cw_skgl *w = desk();
        ASSERT_TRUE(w);
        owed();
        amount(w, ysbm, typed);
        responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *r) {
            processEvents();
            auto *form = control<ui::DwControl>(r, QStringLiteral("dw_2"));
            ASSERT_TRUE(form);
            setField(form, QStringLiteral("fds_sjh"), number);
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            responder.clear();
            ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_skmx where fds_ysbm = ? and fdn_mxje = ?"),
                         {ysbm, QVariant::fromValue(*Decimal::parse(typed))}),
                  QStringLiteral("1"));
    }
    // 收款 on the receivables page as the desk proposes it: it asks for an amount and stores nothing.
    void collectAsProposed()
    {
        w_cw_skgl *w = desk();
        ASSERT_TRUE(w);
        const QString before = stored(QStringLiteral("select count(*) from tb_cw_skzd"));
        responder.answer(1, QStringLiteral("请输入本次付款金额！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(stored(QStringLiteral("select count(*) from tb_cw_skzd")), before);
    }
    // The money prepaid and not refunded of 1-101's 物业管理费, what its receivables take up now,
    // and v_cw_yjhzb's rows below nothing, as another workstation reads them.
    QString held()
    {
        auto other = secondConnection();
        const auto sum = [&](const char *sql) {
            QVariantList v;
            other->selectInto(QString::fromLatin1(sql), {QStringLiteral("001001001001"), kManagement}, v);
            return money(v.value(0).isNull() ? QVariant(0) : v.value(0));
        };
        return QStringList{sum("select sum(fdn_ysje) from tb_cw_ysjlb where fdb_scbs = 0 and fds_fcbm = ? and fds_ejfybm = ?"),
                           sum("select sum(fdn_je) from v_cw_ysmxb_yjje where fds_fcbm = ? and fds_ejfybm = ?"),
                           sum("select count(*) from v_cw_yjhzb where fdn_ysje < 0 and fds_fcbm = ? and fds_ejfybm = ?")}
            .join(u' ');
    }
    void releasedAfterClose(bool receipt);
};

// All in December: 401 prepays 12..01 (0000088), December is generated linked to its December,
// 0000088 is refunded, the receivable collected at the desk (0000089, 150.00), and 12..01 paid ahead
// again (0000090, 300.00). By hand: the receivable owes 0.00 (paid 150.00 by the desk alone); the
// month-end: 270.00 receivable, 150.00 of it collected in the month, the water's 120.00 owed, 300.00
// prepaid (300.00 - 300.00 + 300.00); the page holds the new 300.00, nothing of it taken up.
TEST_F(LeftToPayDb, AReceivablePaidAtTheDeskTakesUpNothingOfALaterPrepayment)
{
    nextMonth("202612");
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01")).isEmpty());
    ASSERT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202612")});
    refund();
    ASSERT_EQ(receivable("202612"), QStringLiteral("150.00 0.00 150.00 "));
    collect(december(), QStringLiteral("150"), QStringLiteral("0000089"));
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01"), QStringLiteral("物业管理费"), {}, QStringLiteral("0000090")).isEmpty());

    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 150.00 0.00 "));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001001004 0.00"), QStringLiteral("202612 001002001 120.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 300.00")});
    EXPECT_EQ(held(), QStringLiteral("300.00 0.00 0.00"));
    EXPECT_EQ(monthFigures("2026-12"), QStringLiteral("fdn_syqk 0.00,fdn_byys 270.00,fdn_bysk 150.00,fdn_wysk 0.00,fdn_wyjz 0.00,"
                                                      "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 300.00,fdn_yjje 0.00"));
    // The cashier takes December's row as the desk proposes it (a double click): 0.00, nothing to collect.
    w_cw_skgl *w = desk();
    ASSERT_TRUE(w);
    owed();
    const int row = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), december());
    ASSERT_GT(row, 0);
    ASSERT_TRUE(doubleClickCell(w, QStringLiteral("dw_1"), row, QStringLiteral("fds_yf")));
    processEvents();
    EXPECT_EQ(w->dw_1->getItemNumber(row, QStringLiteral("bcfkje")).toString(2), QStringLiteral("0.00"));
    collectAsProposed();
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

// The same across a closed month: December generated from 0000088 and closed; in January 0000088
// is refunded, the receivable collected at the desk (0000089) and 12..01 paid ahead again
// (0000090). By hand:
//   December, before and after: 270.00 receivable, 150.00 settled by the first December (往月结转),
//     120.00 owed, 300.00 prepaid.
//   January: 120.00 owed at its start (270.00 - 150.00); 150.00 collected for December (收往月);
//     the first December taken back and the second not taken (nothing left to pay): 往月结转
//     -150.00; 120.00 owed at its end, the water; 预交 -300.00 + 300.00.
//   The receivable owes 0.00, the page holds 300.00.
TEST_F(LeftToPayDb, AReceivablePaidAtTheDeskAfterItsMonthClosedLeavesTheClosedMonthAndTheNewPrepaymentAlone)
{
    const QString closedDecember = QStringLiteral("fdn_syqk 0.00,fdn_byys 270.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 150.00,"
                                                  "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 300.00,fdn_yjje 0.00");
    nextMonth("202612");
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01")).isEmpty());
    ASSERT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202612")});
    EXPECT_EQ(monthFigures("2026-12"), closedDecember);
    closeMonth("2026-12");
    ASSERT_EQ(stored(QStringLiteral("select fds_yf from tb_cw_yjb")).trimmed(), QStringLiteral("202701"));

    refund();
    collect(december(), QStringLiteral("150"), QStringLiteral("0000089"));
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01"), QStringLiteral("物业管理费"), {}, QStringLiteral("0000090")).isEmpty());

    EXPECT_EQ(monthFigures("2026-12"), closedDecember);
    EXPECT_EQ(monthFigures("2027-01"), QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 150.00,fdn_wyjz -150.00,"
                                                      "fdn_byqk 0.00,fdn_wyqk 120.00,compute_1 120.00,fdn_byyj 0.00,fdn_yjje 0.00"));
    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 150.00 0.00 "));
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 300.00")});
    EXPECT_EQ(held(), QStringLiteral("300.00 0.00 0.00"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

// A receipt line or a reduction on a prepaid receivable of a closed month, stored by another
// workstation (the desk no longer lists a December that owes nothing): December generated from
// 0000088 (12..01) and closed; in January 50.00 of the receivable is paid on a receipt, or reduced
// by 50.00 (减免). By hand: December as closed; January: 120.00 owed at its start, 50.00 of the
// prepaid December released to credit (往月结转 -50.00, with the reduction's own 50.00: 0.00),
// 120.00 owed at its end; the receivable paid 150.00 and owing 0.00; the page holds January's
// 150.00 and the 50.00 released.
void LeftToPayDb::releasedAfterClose(bool receipt)
{
    const QString closedDecember = QStringLiteral("fdn_syqk 0.00,fdn_byys 270.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 150.00,"
                                                  "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 300.00,fdn_yjje 0.00");
    nextMonth("202612");
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-01")).isEmpty());
    ASSERT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202612")});
    EXPECT_EQ(monthFigures("2026-12"), closedDecember);
    closeMonth("2026-12");
    auto other = secondConnection();
    const QStringList sqls = receipt
        ? QStringList{QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fds_xmbm, fds_yf, "
                                     "fdd_sfrq) values ('001202701109001', '2027-0009001', ?, '001001001001', '王五', '0', '001001', '202701', "
                                     "'2027-01-10')"),
                      QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm) values "
                                     "('00120270110900101', '001202701109001', ?, 50, '202612', ?)")}
        : QStringList{QStringLiteral("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_ejfybm, fds_srlx, fdn_srje, fds_ysyf, fds_yf, fds_zhbm, "
                                     "fds_fcbm) values ('0012027011000001', ?, ?, '减免', 50, '202612', '202701', ?, '001001001001')")};
    const QList<QVariantList> params = receipt ? QList<QVariantList>{{kAccount}, {kManagement, december()}}
                                               : QList<QVariantList>{{december(), kManagement, kAccount}};
    for (int i = 0; i < sqls.size(); ++i)
        ASSERT_EQ(other->execute(sqls.at(i), params.at(i)), 0) << other->SQLErrText.toStdString();
    other->commit();
    const QString paidIn = receipt ? QStringLiteral("50.00") : QStringLiteral("0.00");
    EXPECT_EQ(monthFigures("2026-12"), closedDecember);
    EXPECT_EQ(monthFigures("2027-01"), QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk ") + paidIn
                                           + QStringLiteral(",fdn_wyjz ") + (receipt ? QStringLiteral("-50.00") : QStringLiteral("0.00"))
                                           + QStringLiteral(",fdn_byqk 0.00,fdn_wyqk 120.00,compute_1 120.00,fdn_byyj 0.00,fdn_yjje 0.00"));
    EXPECT_EQ(receivable("202612"), QStringLiteral("150.00 150.00 0.00 ") + codeOf("202612"));
    EXPECT_EQ(prepaymentPage(), QStringList{QStringLiteral("001001004 200.00")});
    EXPECT_EQ(held(), QStringLiteral("300.00 100.00 0.00"));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}

TEST_F(LeftToPayDb, AReceiptLineOnAPrepaidReceivableOfAClosedMonthReleasesCreditInItsOwnMonth)
{
    releasedAfterClose(true);
}

TEST_F(LeftToPayDb, AReductionOfAPrepaidReceivableOfAClosedMonthReleasesCreditInItsOwnMonth)
{
    releasedAfterClose(false);
}

// Two linked receivables over the same months: 物业管理费 billed quarterly, 0000088 prepays 12..02
// (450.00), December generated (450.00 linked to February) and closed; the standard's cycle then
// made monthly and January generated (150.00 linked to January). January's month is December's
// receivable's, raised first: 450.00 taken up in all, nothing held below nothing, and January's
// 150.00 owed.
TEST_F(LeftToPayDb, TwoLinkedReceivablesOverTheSameMonthsTakeEachMonthOnce)
{
    execute("update tb_zl_fybzb set fdn_sfzq = 3 where fds_fybzbm = '00100100401'");
    db().commit();
    nextMonth("202612");
    ASSERT_FALSE(prepay(QStringLiteral("2026-12"), QStringLiteral("2027-02")).isEmpty());
    ASSERT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 450.00 ") + codeOf("202702")});
    closeMonth("2026-12");
    execute("update tb_zl_fybzb set fdn_sfzq = 1 where fds_fybzbm = '00100100401'");
    db().commit();
    nextMonth("202701", false);
    ASSERT_EQ(generate(), QStringList{QStringLiteral("001001001001 001001004 150.00 ") + codeOf("202701")});

    EXPECT_EQ(held(), QStringLiteral("450.00 450.00 0.00"));
    EXPECT_EQ(receivable("202612"), QStringLiteral("450.00 450.00 0.00 ") + codeOf("202702"));
    EXPECT_EQ(receivable("202701"), QStringLiteral("150.00 0.00 150.00 ") + codeOf("202701"));
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("202612 001002001 120.00"), QStringLiteral("202701 001001004 150.00")}));
    EXPECT_EQ(prepaymentPage(), QStringList{});
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
}
