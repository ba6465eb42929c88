// The opening prepayments and deposits of rooms, opened by name as "预交、押金费用初始": the room
// chosen in the tree, its receivables and the receipt lines paying one; 增加记录 opening the fee
// entry as a periodic prepayment, a deposit or an account prepayment, what each offers and
// proposes, its checks in their order, the receipt it stores, another workstation storing at the
// same time; and the change of a stored receipt from the charge settings.
#include "reclib/ConsoleFixture.h"

#include "finlib/balances/w_cw_fyxz.h"
#include "finlib/balances/w_cw_synclib.h"
#include "fun/transactions/f_getsysdate.h"
#include "reclib/roomfees/w_zl_fcfywh.h"
#include "runtime/core/Decimal.h"
#include "runtime/ui/Frame.h"

#include <QTimer>

#include <future>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom2 = QStringLiteral("001001001002");   // 1-102: two current payers
const QString kFee = QStringLiteral("0012026110100001");  // 1-101's property fee of 202611

QString money(const QVariant &v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->toString(2) : QStringLiteral("null");
}

class OpeningEntriesDb : public ConsoleDb {
protected:
    void SetUp() override
    {
        ConsoleDb::SetUp();
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
        // 1-102: an owner and a tenant living there, and a former owner who moved out.
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values "
                "('KH00100002', '李雷', '0', 0), ('KH00100003', '韩梅', '0', 0), ('KH00100004', '旧业主', '0', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100002', 'KH00100002'), ('00100003', 'KH00100003'), "
                "('00100004', 'KH00100004')");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values "
                "('001202601010001', 'KH00100002', '001001001002', '0', 0), ('001202601010002', 'KH00100003', '001001001002', '1', 0), "
                "('001202501010001', 'KH00100004', '001001001002', '0', 1)");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
                "('0012026110100001', '00100001', '001001001001', '202611', '001001004', 88.5, '2026-11-30'), "
                "('0012026110100002', '00100001', '001001001001', '202611', '001002001', 30, '2026-11-30'), "
                "('0012026110100003', '00100002', '001001001002', '202611', '001001004', 60, '2026-11-30')");
        // The property fee paid in two parts.
        execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_zhbm, fds_khmc, fds_sjzt, fdd_sfrq) values "
                "('001202612010001', '2026-0000001', '001001001001', '00100001', '王五', '0', '2026-12-01'), "
                "('001202612010002', '2026-0000002', '001001001001', '00100001', '王五', '0', '2026-12-02')");
        execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
                "('00120261201000101', '001202612010001', '001001004', 50, '0012026110100001'), "
                "('00120261201000201', '001202612010002', '001001004', 38.5, '0012026110100001'), "
                "('00120261201000202', '001202612010002', '001002001', 30, '0012026110100002')");
    }

    w_cw_synclib *openBrowser()
    {
        if (!loginHolding({}))
            return nullptr;
        // No menu reaches it: it is opened by name.
        auto *w = dynamic_cast<w_cw_synclib *>(ui::openSheet(QStringLiteral("w_cw_synclib")));
        EXPECT_TRUE(w);
        if (w) {
            EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        }
        return w;
    }
    static long projectItem(uo_tree_jz *tv) { return choose(tv, tv->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园")); }
    static long buildingItem(uo_tree_jz *tv) { return choose(tv, choose(tv, projectItem(tv), QStringLiteral("住宅")), QStringLiteral("A座")); }
    static void chooseRoom(w_cw_synclib *w, const QString &number) { choose(w->tv_1, buildingItem(w->tv_1), number); }
    static bool menuOn(w_cw_synclib *w, const char *item)
    {
        ui::MenuItem *i = w->im_work ? w->im_work->find(QString::fromLatin1(item)) : nullptr;
        return i && i->visible() && i->isEffectivelyEnabled();
    }

    // Chooses 增加记录 and the entry named; the dialog runs `script`; what the browser was answered.
    QString addEntry(w_cw_synclib *w, const QString &entry, const std::function<void(w_cw_fyxz *)> &script)
    {
        bool ran = false;
        responder.answerPopup(QStringLiteral("m_") + entry);
        responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
            ran = true;
            auto *x = dynamic_cast<w_cw_fyxz *>(d);
            EXPECT_TRUE(x);
            if (x)
                script(x);
            if (ui::isValid(d) && d->isOpen())
                d->forceClose();
        });
        message().StringParm = QStringLiteral("untouched");
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        processEvents();
        EXPECT_TRUE(ran);
        return message().StringParm;
    }
    // Presses "确定(&O)"; the messages it brought.
    QStringList confirm(w_cw_fyxz *d)
    {
        const int before = int(responder.messageTexts().size());
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    static QStringList offered(w_cw_fyxz *d, const QString &column)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (d->dw_1->dataStore()->getChild(column, child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, column).trimmed();
        out.sort();
        return out;
    }
    static QString field(w_cw_fyxz *d, const char *column) { return d->dw_1->getItemString(1, QString::fromLatin1(column)).trimmed(); }

    // Today's serial prefix at business point "001".
    QString prefix() { return QStringLiteral("001") + reader().serverNow().date().toString(QStringLiteral("yyyyMMdd")); }
    // A stored receipt: its header, then "|" and each line, read through a second connection.
    QString receipt(const QString &serial)
    {
        QVariantList h;
        if (reader().selectInto(QStringLiteral("select fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fdn_ybje, "
                                               "fds_bzbm, fds_yf, fds_jsfs, fds_sjzt, fds_czybm, fds_ywdbm, fds_xmbm, fdd_sfrq, fdd_srsj "
                                               "from tb_cw_skzd where fds_sklsh = ?"),
                                {serial}, h)
            != 0)
            return QStringLiteral("none");
        QStringList out;
        for (int i = 0; i < 15; ++i)
            out << (i >= 5 && i <= 7 ? money(h.value(i)) : h.value(i).toString().trimmed());
        out << (h.value(15).toDateTime().date() == reader().serverNow().date() ? QStringLiteral("today") : h.value(15).toString());
        out << (h.value(16).isNull() ? QStringLiteral("no entry time") : QStringLiteral("entered"));
        auto c = reader().open(QStringLiteral("select fds_skmxbm, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ysbm, fds_ywdbm "
                                              "from tb_cw_skmx where fds_sklsh = ? order by fds_skmxbm"),
                               {serial});
        while (c->fetch() == 0)
            out << QStringLiteral("|") + QStringList{c->value(0).toString().trimmed().mid(15), c->value(1).toString().trimmed(),
                                                     money(c->value(2)), c->value(3).toDate().toString(QStringLiteral("yyyy-MM-dd")),
                                                     c->value(4).toDate().toString(QStringLiteral("yyyy-MM-dd")),
                                                     c->value(5).toString().trimmed(), c->value(6).toString().trimmed()}
                                             .join(u' ');
        return out.join(u' ');
    }
    int receipts() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd")).toInt(); }
};

TEST_F(OpeningEntriesDb, TheBrowserFollowsTheRoomChosenAndTheReceivableItsLinesPay)
{
    w_cw_synclib *w = openBrowser();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("预交、押金费用初始"));
    for (const char *hidden : {"m_move", "m_operation_addcopy", "m_operation_print", "m_operation_reselectrow", "m_operation_save"}) {
        ui::MenuItem *i = w->im_work->find(QString::fromLatin1(hidden));
        ASSERT_TRUE(i) << hidden;
        EXPECT_FALSE(i->visible()) << hidden;
    }
    for (const char *shown : {"m_operation_modify", "m_operation_del", "m_operation_refrash", "m_operation_query"})
        EXPECT_TRUE(w->im_work->find(QString::fromLatin1(shown))->visible()) << shown;
    EXPECT_FALSE(menuOn(w, "m_operation_add")) << "no room yet";
    EXPECT_EQ(w->dw_2->rowCount(), 1) << "one empty line";

    // A project or a building is no room: nothing follows.
    w->tv_1->expandItem(buildingItem(w->tv_1));
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    // Stepping onto the room with the arrow key held remembers it; the rest waits for the key's release.
    w->tv_1->setFocus();
    QTest::keyPress(w->tv_1, Qt::Key_Down);
    EXPECT_EQ(w->is_fds_fcbm, kRoom);
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    QTest::keyRelease(w->tv_1, Qt::Key_Down);
    processEvents();
    EXPECT_TRUE(menuOn(w, "m_operation_add"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_zhbm")), QStringLiteral("王五"));
    grab(w, QStringLiteral("w_cw_synclib.png"));

    // The lines paying the receivable of each row clicked.
    struct Case { int row; QStringList lines; };
    const Case cases[] = {
        {1, {QStringLiteral("00120261201000101 50.00"), QStringLiteral("00120261201000201 38.50")}},
        {2, {QStringLiteral("00120261201000202 30.00")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const QString ysbm = w->dw_1->getItemString(c.row, QStringLiteral("tb_cw_ysmxb_fds_ysbm")).trimmed();
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), c.row, QStringLiteral("tb_cw_ysmxb_fdn_ysje")));
        processEvents();
        QStringList lines;
        for (int r = 1; r <= w->dw_2->rowCount(); ++r) {
            EXPECT_EQ(w->dw_2->getItemString(r, QStringLiteral("fds_ysbm")).trimmed(), ysbm);
            lines << w->dw_2->getItemString(r, QStringLiteral("fds_skmxbm")).trimmed() + u' '
                         + w->dw_2->getItemNumber(r, QStringLiteral("fdn_mxje")).toString(2);
        }
        lines.sort();
        EXPECT_EQ(lines, c.lines);
    }

    // Back to the building: the room stays remembered, and 增加记录 stays on.
    buildingItem(w->tv_1);
    EXPECT_EQ(w->is_fds_fcbm, kRoom);
    EXPECT_TRUE(menuOn(w, "m_operation_add"));

    // A room without receivables shows one empty detail line.
    chooseRoom(w, QStringLiteral("1-102"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    chooseRoom(w, QStringLiteral("1-101"));
    execute("delete from tb_cw_ysmxb where fds_fcbm = '001001001001'");
    chooseRoom(w, QStringLiteral("1-102"));
    chooseRoom(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_TRUE(w->dw_2->getItemString(1, QStringLiteral("fds_skmxbm")).trimmed().isEmpty());

    // Dismissing the choice of entry opens nothing; after a save the receivables are read again.
    responder.answerPopup(QString());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(addEntry(w, QStringLiteral("押金录入"), [&](w_cw_fyxz *d) {
                  execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
                          "('0012026120100009', '00100001', '001001001001', '202612', '001001004', 10)");
                  d->closeWithReturn(QStringLiteral("确定"));
              }),
              QStringLiteral("确定"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
}

TEST_F(OpeningEntriesDb, EachEntryOffersItsFeesProposesThePayerAndStoresOneReceipt)
{
    w_cw_synclib *w = openBrowser();
    ASSERT_TRUE(w);
    chooseRoom(w, QStringLiteral("1-101"));
    struct Case {
        const char *entry;
        QStringList fees;
        QString proposedFee;
        bool months;
        QString number;
        QString fee;            // chosen when none is proposed
        const char *start, *end;
        QString stored;         // the header after the number, payer, room, name and room number
        QString line;
    };
    const QString header = QStringLiteral("00100001 001001001001 王五 1-101 120.00 120.00 120.00 001 202612 020002 0 00000009 001 001001 today entered");
    const Case cases[] = {
        {"周期预交", {QStringLiteral("001001004"), QStringLiteral("001001005")}, QString(), true, QString(), QStringLiteral("001001004"),
         "2027-01", "2027-06", header, QStringLiteral("|01 001001004 120.00 2027-01-01 2027-06-01  001")},
        {"押金录入", {QStringLiteral("001003001")}, QStringLiteral("001003001"), false, QStringLiteral("Y0001"), QString(), nullptr,
         nullptr, header, QStringLiteral("|01 001003001 120.00    001")},
        {"帐户预交", {QStringLiteral("001004001")}, QStringLiteral("001004001"), false, QString(), QString(), nullptr, nullptr, header,
         QStringLiteral("|01 001004001 120.00    001")},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString entry = QString::fromUtf8(c.entry);
        SCOPED_TRACE(c.entry);
        const QString serial = prefix() + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        QStringList told;
        const QString answer = addEntry(w, entry, [&](w_cw_fyxz *d) {
            EXPECT_EQ(d->title(), QStringLiteral("费用选择"));
            EXPECT_EQ(d->dw_1->describe(QStringLiteral("title.text")), entry);
            EXPECT_EQ(offered(d, QStringLiteral("fds_ejfybm")), c.fees);
            EXPECT_EQ(field(d, "fds_ejfybm"), c.proposedFee);
            // The room's one current payer, by name; the receipt's room, month, date and operator.
            EXPECT_EQ(offered(d, QStringLiteral("fds_zhbm")), QStringList{QStringLiteral("00100001")});
            EXPECT_EQ(field(d, "fds_zhbm"), QStringLiteral("00100001"));
            EXPECT_EQ(field(d, "fds_khmc"), QStringLiteral("王五"));
            EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_fjh")), QStringLiteral("1-101"));
            EXPECT_EQ(field(d, "fds_yf"), QStringLiteral("202612"));
            EXPECT_EQ(d->dw_1->getItemDateTime(1, QStringLiteral("fdd_sfrq")).date(), f_getsysdate().date());
            EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_czybm")), QStringLiteral("李四"));
            if (c.months)
                grab(d, QStringLiteral("w_cw_fyxz_mode2.png"));
            // Only a periodic prepayment takes its months: white and open, else grey and protected.
            for (const char *column : {"fdd_ksyf", "fdd_jsyf"}) {
                const QString col = QString::fromLatin1(column);
                EXPECT_TRUE(clickRow(d, QStringLiteral("dw_1"), 1, col));
                EXPECT_EQ(d->dw_1->getColumnName() == col, c.months) << "a click makes it current";
                EXPECT_EQ(d->dw_1->describe(col + QStringLiteral(".background.color")),
                          c.months ? QStringLiteral("16777215") : QStringLiteral("79741120"));
            }
            if (!c.number.isEmpty())
                setField(d->dw_1, QStringLiteral("fds_sjh"), c.number);
            if (!c.fee.isEmpty())
                setField(d->dw_1, QStringLiteral("fds_ejfybm"), c.fee);
            if (c.start) {
                setField(d->dw_1, QStringLiteral("fdd_ksyf"), QString::fromLatin1(c.start));
                setField(d->dw_1, QStringLiteral("fdd_jsyf"), QString::fromLatin1(c.end));
            }
            setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("120"));
            told = confirm(d);
        });
        EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
        EXPECT_EQ(answer, QStringLiteral("确定"));
        EXPECT_EQ(receipt(serial), c.number + u' ' + c.stored + u' ' + c.line);
    }
}

TEST_F(OpeningEntriesDb, TheReceiptTakesTheMonthAsItsSaveFindsIt)
{
    w_cw_synclib *w = openBrowser();
    ASSERT_TRUE(w);
    chooseRoom(w, QStringLiteral("1-101"));
    // A closing on another workstation while the dialog is open; then a project without its initial closing.
    struct Case { const char *name; const char *meanwhile; QString month; };
    const Case cases[] = {
        {"closed meanwhile", "update tb_cw_yjb set fds_yf = '202701' where fds_xmbm = '001001'", QStringLiteral("202701")},
        {"never closed", "delete from tb_cw_yjb", QStringLiteral("000000")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString serial = prefix() + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        addEntry(w, QStringLiteral("押金录入"), [&](w_cw_fyxz *d) {
            setField(d->dw_1, QStringLiteral("fds_sjh"), QStringLiteral("Y010") + QString::number(n));
            setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("500"));
            ASSERT_EQ(secondConnection()->execute(QString::fromLatin1(c.meanwhile)), 0);
            EXPECT_TRUE(confirm(d).isEmpty());
        });
        EXPECT_EQ(receipt(serial).section(u' ', 9, 9), c.month);
    }
}

TEST_F(OpeningEntriesDb, ChecksRefuseInTheirOrderAndStoreNothing)
{
    // The number another header carries (a receipt window's stored form is another number).
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_sjzt) values ('001202612010009', 'Y0007', '001001001002', '0')");
    w_cw_synclib *w = openBrowser();
    ASSERT_TRUE(w);
    struct Case {
        const char *name;
        const char *entry;
        const char *room;
        QStringList fields;    // column=text, in order
        QStringList told;
    };
    const Case cases[] = {
        {"two payers, none chosen", "周期预交", "1-102", {"fds_ejfybm=001001004", "fdn_fkje=10"}, {"客户名称不能为空，请检查！"}},
        {"no fee item", "周期预交", "1-101", {"fdn_fkje=10"}, {"费用名称不能为空，请在收费标准维护中设置！"}},
        {"no amount in an account prepayment", "帐户预交", "1-101", {}, {"应收金额不能为空，请检查！"}},
        {"no first month", "周期预交", "1-101", {"fds_ejfybm=001001004", "fdn_fkje=10", "fdd_jsyf=2027-01"}, {"开始月份不能为空，请检查！"}},
        {"no last month", "周期预交", "1-101", {"fds_ejfybm=001001004", "fdn_fkje=10", "fdd_ksyf=2027-01"}, {"结束月份不能为空，请检查！"}},
        {"last month before the first", "周期预交", "1-101",
         {"fds_ejfybm=001001004", "fdn_fkje=10", "fdd_ksyf=2027-02", "fdd_jsyf=2027-01"}, {"结束月份必须大于开始月份！"}},
        {"a deposit without its number", "押金录入", "1-101", {"fdn_fkje=10"}, {"为了已后押金退还，请输入押金收据号！"}},
        {"a number another receipt carries", "押金录入", "1-101", {"fds_sjh=Y0007", "fdn_fkje=10"}, {"收据号使用重复，请检查！"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chooseRoom(w, QString::fromUtf8(c.room));
        QStringList told;
        const QString answer = addEntry(w, QString::fromUtf8(c.entry), [&](w_cw_fyxz *d) {
            if (QString::fromUtf8(c.room) == u"1-102") {
                // Two current payers and none proposed; the one moved out is not offered.
                EXPECT_EQ(offered(d, QStringLiteral("fds_zhbm")), (QStringList{QStringLiteral("00100002"), QStringLiteral("00100003")}));
                EXPECT_EQ(field(d, "fds_zhbm"), QString());
            }
            for (const QString &f : c.fields)
                setField(d->dw_1, f.section(u'=', 0, 0), f.section(u'=', 1));
            const int before = int(responder.messageTexts().size());
            for (const QString &t : c.told)
                responder.answer(1, t);
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            processEvents();
            told = responder.messageTexts().mid(before);
            EXPECT_TRUE(d->isOpen()) << "the dialog stays with what was typed";
            // 关闭 over what was typed asks; No closes it storing nothing.
            if (!c.fields.isEmpty())
                responder.answer(2, QStringLiteral("有数据未存盘"));
            EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
        });
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(receipts(), 3);
    }

    // Amounts not above zero are refused as typed; one above zero is the amount received too.
    chooseRoom(w, QStringLiteral("1-101"));
    addEntry(w, QStringLiteral("帐户预交"), [&](w_cw_fyxz *d) {
        for (const char *typed : {"0", "-10"}) {
            SCOPED_TRACE(typed);
            responder.answer(1, QStringLiteral("应收金额必须大于零，请检查！"));
            setField(d->dw_1, QStringLiteral("fdn_fkje"), QString::fromLatin1(typed));
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_TRUE(d->dw_1->dataStore()->isItemNull(1, QStringLiteral("fdn_fkje")));
        }
        setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("120"));
        for (const char *column : {"fdn_fkje", "fdn_ybje", "fdn_ssje"})
            EXPECT_EQ(d->dw_1->getItemNumber(1, QString::fromLatin1(column)).toString(2), QStringLiteral("120.00")) << column;
        responder.answer(2, QStringLiteral("有数据未存盘"));
        EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), 3);
}

TEST_F(OpeningEntriesDb, AnotherWorkstationStoringMeanwhileGivesTheNextSerial)
{
    w_cw_synclib *w = openBrowser();
    ASSERT_TRUE(w);
    chooseRoom(w, QStringLiteral("1-101"));
    const QString first = prefix() + QStringLiteral("0001"), second = prefix() + QStringLiteral("0002");
    addEntry(w, QStringLiteral("帐户预交"), [&](w_cw_fyxz *d) {
        setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("75.5"));
        // The other workstation's receipt is being stored, its transaction still open, while this one saves.
        auto other = secondConnection(false);
        ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_fcbm, fds_sjzt) values (?, '001001001002', '0')"),
                                 {first}),
                  0);
        auto later = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return other->commit();
        });
        EXPECT_TRUE(confirm(d).isEmpty());
        later.get();
    });
    EXPECT_EQ(receipt(second).section(u' ', 0, 5), QStringLiteral(" 00100001 001001001001 王五 1-101 75.50"));
    EXPECT_EQ(receipt(second).section(u'|', 1), QStringLiteral("01 001004001 75.50    001"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skmx where fds_sklsh = ?"), {first}).toInt(), 0)
        << "the other's receipt is untouched";
}

TEST_F(OpeningEntriesDb, AFailedSaveStoresNothingAndThePressAgainSavesAfresh)
{
    // The database refuses the line after the header has been written: no two lines of one amount.
    execute("create unique index tb_test_one_per_amount on tb_cw_skmx (fdn_mxje)");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values ('X1', 'X', '001004001', 66.6)");
    w_cw_synclib *w = openBrowser();
    ASSERT_TRUE(w);
    chooseRoom(w, QStringLiteral("1-101"));
    const QString answer = addEntry(w, QStringLiteral("帐户预交"), [&](w_cw_fyxz *d) {
        setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("66.6"));
        // The dialog's words alone: the database's own text goes to the error log.
        responder.answer(1, QStringLiteral("保存失败，请检查输入数据！"));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        processEvents();
        ASSERT_TRUE(d->isOpen());
        EXPECT_EQ(d->dw_1->getItemNumber(1, QStringLiteral("fdn_fkje")).toString(2), QStringLiteral("66.60"));
        EXPECT_EQ(receipts(), 2) << "no header of the failed attempt";
        execute("delete from tb_cw_skmx where fds_skmxbm = 'X1'");
        EXPECT_TRUE(confirm(d).isEmpty());
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(receipts(), 3);
    EXPECT_EQ(receipt(prefix() + QStringLiteral("0001")).section(u'|', 1), QStringLiteral("01 001004001 66.60    001"));
}

// ---- a stored receipt changed from the charge settings ----------------------------------------

class ChangeEntriesDb : public OpeningEntriesDb {
protected:
    void SetUp() override
    {
        OpeningEntriesDb::SetUp();
        // Only the prepayment each test stores.
        execute("delete from tb_cw_skmx");
        execute("delete from tb_cw_skzd");
    }
    // The charge settings' opening entries of the kind, on room 1-101, the first row current.
    w_zl_fcfywh *openSettings(int kind)
    {
        ui::Frame *frame = loginHolding({QStringLiteral("01_04_01"), QStringLiteral("01_04_03")});
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_收费设置")));
        auto *w = dynamic_cast<w_zl_fcfywh *>(ui::findOpenWindow(QStringLiteral("w_zl_fcfywh")));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        w->tab_1->selectTab(2);
        processEvents();
        for (int k = 1; k < kind; ++k)
            key(w, QStringLiteral("ddlb_1"), Qt::Key_Down);
        processEvents();
        EXPECT_EQ(w->kind(), kind);
        reread(w);
        return w;
    }
    // The room chosen again: its entries are read again.
    static void reread(w_zl_fcfywh *w)
    {
        for (const char *room : {"1-102", "1-101"})
            choose(w->tv_1, choose(w->tv_1, choose(w->tv_1, projectItem(w->tv_1), QStringLiteral("住宅")), QStringLiteral("A座")),
                   QString::fromLatin1(room));
    }
    void storePrepayment(const char *sjzt = "0")
    {
        execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, "
                               "fds_bzbm, fdn_ybje, fds_yf, fds_jsfs, fdd_sfrq, fds_sjzt, fds_czybm, fds_ywdbm, fds_xmbm) values "
                               "('001202612050001', 'P01', '00100001', '001001001001', '王五', '1-101', 600, 600, '001', 600, "
                               "'202611', '020002', '2026-12-05', ?, '00000001', '001', '001001')"),
                {QString::fromLatin1(sjzt)});
        execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) values "
                "('00120261205000101', '001202612050001', '001001004', 600, '2027-01-01', '2027-06-01', '001')");
    }
    // Presses 修改 on the first entry; the dialog runs `script` (none: refused as it opens).
    QString change(w_zl_fcfywh *w, const std::function<void(w_cw_fyxz *)> &script)
    {
        w->dw_3->setRow(1);
        if (script)
            responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
                script(dynamic_cast<w_cw_fyxz *>(d));
                if (ui::isValid(d) && d->isOpen())
                    d->forceClose();
            });
        message().StringParm = QStringLiteral("untouched");
        EXPECT_TRUE(click(w, QStringLiteral("cb_5")));
        processEvents();
        return message().StringParm;
    }
};

TEST_F(ChangeEntriesDb, APeriodicPrepaymentChangesItsHeaderAndItsOneLine)
{
    storePrepayment();
    const QString before = receipt(QStringLiteral("001202612050001"));
    w_zl_fcfywh *w = openSettings(2);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_3->rowCount(), 1);
    const QString answer = change(w, [&](w_cw_fyxz *d) {
        // The line's item and months; the payer stays open; the stored month and serial stay.
        EXPECT_EQ(d->dw_1->describe(QStringLiteral("title.text")), QStringLiteral("周期预交"));
        EXPECT_EQ(field(d, "fds_ejfybm"), QStringLiteral("001001004"));
        EXPECT_EQ(d->dw_1->getItemDateTime(1, QStringLiteral("fdd_ksyf")).date(), QDate(2027, 1, 1));
        EXPECT_EQ(d->dw_1->getItemDateTime(1, QStringLiteral("fdd_jsyf")).date(), QDate(2027, 6, 1));
        EXPECT_EQ(d->dw_1->describe(QStringLiteral("fds_zhbm.protect")), QStringLiteral("0"));
        setField(d->dw_1, QStringLiteral("fdd_jsyf"), QStringLiteral("2027-12"));
        setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("1200"));
        EXPECT_TRUE(confirm(d).isEmpty());
    });
    EXPECT_EQ(answer, QStringLiteral("确定"));
    QString after = before;
    after.replace(QStringLiteral("600.00 600.00 600.00"), QStringLiteral("1200.00 1200.00 1200.00"));
    after.replace(QStringLiteral("001001004 600.00 2027-01-01 2027-06-01"), QStringLiteral("001001004 1200.00 2027-01-01 2027-12-01"));
    EXPECT_EQ(receipt(QStringLiteral("001202612050001")), after);
    EXPECT_EQ(receipts(), 1);
    // The months paid ahead follow the line: January to December at 100.00 each are held, the six
    // months it made before are retired.
    QStringList live;
    auto months = reader().open(QStringLiteral("select fds_yjyf, fdn_ysje from tb_cw_ysjlb where fdb_scbs = 0 order by fds_yjyf"));
    while (months->fetch() == 0)
        live << months->value(0).toString().trimmed() + u' ' + Decimal::fromVariant(months->value(1))->round(2).toString(2);
    months.reset();
    EXPECT_EQ(live, (QStringList{"202701 100.00", "202702 100.00", "202703 100.00", "202704 100.00", "202705 100.00", "202706 100.00",
                                 "202707 100.00", "202708 100.00", "202709 100.00", "202710 100.00", "202711 100.00", "202712 100.00"}));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_ysjlb where fdb_scbs = 1")).toString(), QStringLiteral("6"));
}

TEST_F(ChangeEntriesDb, AReceiptRefundedOrOfSeveralLinesIsNotChanged)
{
    struct Case { const char *name; std::function<void()> before, meanwhile; };
    const Case cases[] = {
        {"refunded before", [this] {
             execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_sjzt, fdn_fkje) values "
                       "('001202612060001', 'P01', '001001001002', '1', -600)");
         }, {}},
        {"of two lines", [this] {
             execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values "
                       "('00120261205000102', '001202612050001', '001001005', 10)");
         }, {}},
        {"refunded while the dialog is open", {}, [this] {
             execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_sjzt, fdn_fkje) values "
                       "('001202612060001', 'P01', '001001001002', '1', -600)");
         }},
    };
    w_zl_fcfywh *w = openSettings(2);
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_cw_skzd where fds_sklsh in ('001202612050001', '001202612060001')");
        execute("delete from tb_cw_skmx where fds_sklsh = '001202612050001'");
        storePrepayment();
        if (c.before)
            c.before();
        const QString stored = receipt(QStringLiteral("001202612050001"));
        reread(w);
        ASSERT_EQ(w->dw_3->rowCount(), c.before && QString::fromUtf8(c.name) == u"of two lines" ? 2 : 1);
        // Told as the dialog opens, or at the save when it happened meanwhile.
        responder.answer(1, QStringLiteral("该收据已退费或有多条明细，不能修改！"));
        std::function<void(w_cw_fyxz *)> script;
        if (c.meanwhile)
            script = [&](w_cw_fyxz *d) {
                setField(d->dw_1, QStringLiteral("fdn_fkje"), QStringLiteral("1"));
                c.meanwhile();
                EXPECT_EQ(confirm(d), QStringList{QStringLiteral("该收据已退费或有多条明细，不能修改！")});
                EXPECT_TRUE(d->isOpen());
            };
        const QString answer = change(w, script);
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(receipt(QStringLiteral("001202612050001")), stored);
    }
}

} // namespace
