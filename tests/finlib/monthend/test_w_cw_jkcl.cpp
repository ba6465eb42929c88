// The cashier's hand-in as he reaches it from "财务收款" → "出纳扎帐...": his first and later
// hand-ins (a receipt at the last end not taken again, "000000" receipts bounding the period,
// refunds and void receipts summed as stored), the numbering by business point, year and cashier
// with its 10,000th refused, another workstation or a new receipt between preparing and storing,
// a stored hand-in shown through the date dialog and the picker, and its report printed to PDF.
#include "finlib/DeskFixture.h"

#include "finlib/monthend/w_cw_jkcl.h"
#include "fun/globals.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Menu.h"
#include "support/PdfText.h"
#include "syslib/reports/w_rept_borw.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QPointer>

#include <chrono>
#include <future>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kCashier = kAll + QStringList{QStringLiteral("02_08_02"), QStringLiteral("02_08_06")};
const QString kDay = QStringLiteral("2024-01-05 ");

class HandInDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        execute("insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs) values ('00000002', 'B02', '张三', 0)");
        db().commit();
    }

public:
    // A receipt header as the desk stores it, entered at `at` (a time of kDay, or a whole stamp).
    void receipt(const QString &serial, const QString &amount, const QString &at, const QString &month = QStringLiteral("202401"),
                 const QString &state = QStringLiteral("0"), const QString &czybm = QStringLiteral("00000009"), Transaction *on = nullptr)
    {
        Transaction &t = on ? *on : db();
        const QString stamp = at.size() > 12 ? at : kDay + at;
        ASSERT_EQ(t.execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_khmc, fds_fjh, fdn_ssje, fds_bzbm, "
                                           "fdn_ybje, fds_yf, fds_jsfs, fdd_sfrq, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm, "
                                           "fdn_sywj, fdn_bywj) values (?, ?, '001001001001', '王五', '1-101', ?, '001', ?, ?, '020002', "
                                           "?, ?, ?, ?, '001', '001001', 0, 0)"),
                            QVariantList{serial, QStringLiteral("2024-") + serial.right(4), amount, amount, month,
                             QDateTime(QDate(2024, 1, 5), QTime(0, 0)), state, *parseDateTime(stamp), czybm}),
                  0)
            << t.SQLErrText.toStdString();
        if (!on)
            db().commit();
    }
    QString number(const QString &seq, const QString &point = QStringLiteral("001"), const QString &czybm = QStringLiteral("00000009"))
    {
        return point + year() + czybm + seq;
    }
    // A hand-in stored as another workstation stores one.
    void handIn(Transaction &t, const QString &jkh, const QString &czybm, const QString &end, const QString &point = QStringLiteral("001"))
    {
        ASSERT_EQ(t.execute(QStringLiteral("insert into tb_cw_jkb (fds_jkh, fds_czybm, fdn_jkje, fdd_jkkssj, fdd_jkjssj, fdd_jkrq, fds_ywdbm) "
                                           "values (?, ?, 0, ?, ?, ?, ?)"),
                            QVariantList{jkh, czybm, *parseDateTime(kDay + QStringLiteral("08:00")), *parseDateTime(kDay + end),
                                         QDateTime(QDate(2024, 1, 5), QTime(0, 0)), point}),
                  0)
            << t.SQLErrText.toStdString();
    }
    QString year() { return reader().serverNow().toString(QStringLiteral("yyyy")); }

protected:
    w_cw_jkcl *openHandIn(const QStringList &rights = kCashier)
    {
        if (!login(rights))
            return nullptr;
        return reachHandIn();
    }
    w_cw_jkcl *reachHandIn()
    {
        auto *desk = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
        if (!desk)
            desk = reach();
        if (!desk)
            return nullptr;
        EXPECT_TRUE(click(desk, QStringLiteral("cb_2")));
        processEvents();
        auto *w = dynamic_cast<w_cw_jkcl *>(ui::findOpenWindow(QStringLiteral("w_cw_jkcl")));
        EXPECT_TRUE(w);
        return w;
    }
    // Chooses the sheet menu's item and gives what was said, each box answered OK.
    QStringList menu(w_cw_jkcl *w, const char *item, int boxes = 1)
    {
        const int before = int(responder.messageTexts().size());
        for (int i = 0; i < boxes; ++i)
            responder.answer(1);
        EXPECT_TRUE(chooseMenu(w, QString::fromLatin1(item)));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    static QStringList listed(w_cw_jkcl *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_2->rowCount(); ++r)
            out << w->dw_2->getItemString(r, QStringLiteral("fds_sjh")).trimmed();
        return out;
    }
    static QString header(w_cw_jkcl *w, const char *object) { return w->dw_2->objectProperty(QString::fromLatin1(object), QStringLiteral("text")); }
    static QStringList headers(w_cw_jkcl *w)
    {
        QStringList out;
        for (const char *o : {"jkh", "jkr", "jkje", "kssj", "jssj"})
            out << header(w, o);
        return out;
    }
    static bool enabled(w_cw_jkcl *w, const char *item) { return w->im_work->find(QString::fromLatin1(item))->enabled(); }
    // The stored hand-ins as "number|cashier|amount|start|end|point", by number.
    QStringList stored()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_jkh, fds_czybm, fdn_jkje, fdd_jkkssj, fdd_jkjssj, fds_ywdbm from tb_cw_jkb "
                                              "order by fds_jkh"));
        auto stamp = [](const QVariant &v) {
            const QDateTime t = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime() : *parseDateTime(v.toString());
            return t.toString(QStringLiteral("HH:mm:ss.zzz"));
        };
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + u'|' + c->value(1).toString().trimmed() + u'|'
                       + Decimal::fromVariant(c->value(2))->toString(2) + u'|' + stamp(c->value(3)) + u'|' + stamp(c->value(4)) + u'|'
                       + c->value(5).toString().trimmed();
        return out;
    }
};

TEST_F(HandInDb, FirstAndLaterHandInsTakeEachReceiptOnce)
{
    receipt(QStringLiteral("001202401050001"), QStringLiteral("888.00"), QStringLiteral("09:00:00"), QStringLiteral("000000"));
    receipt(QStringLiteral("001202401050002"), QStringLiteral("100.00"), QStringLiteral("10:00:00"));
    receipt(QStringLiteral("001202401050003"), QStringLiteral("-30.00"), QStringLiteral("10:30:00.250"), QStringLiteral("202401"),
            QStringLiteral("1"));
    receipt(QStringLiteral("001202401050004"), QStringLiteral("55.55"), QStringLiteral("10:40:00"), QStringLiteral("202401"),
            QStringLiteral("2"));
    receipt(QStringLiteral("001202401050005"), QStringLiteral("77.00"), QStringLiteral("10:50:00"), QStringLiteral("202401"),
            QStringLiteral("0"), QStringLiteral("00000002"));
    receipt(QStringLiteral("001202401050006"), QStringLiteral("999.00"), QStringLiteral("11:00:00"), QStringLiteral("000000"));

    w_cw_jkcl *w = openHandIn();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("出纳扎帐"));
    // Its own rights; the module chosen from the main menu stays the desk's for the other sheets.
    EXPECT_EQ(gs_mk_id, QStringLiteral("02_07"));
    EXPECT_EQ(w->dw_2->rowCount(), 1) << "one blank line";
    EXPECT_FALSE(enabled(w, "m_operation_save"));
    EXPECT_FALSE(enabled(w, "m_operation_print"));

    // The first: all his receipts but the "000000" ones, which still bound the period.
    EXPECT_EQ(menu(w, "m_operation_refrash", 0), QStringList());
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2024-0002"), QStringLiteral("2024-0003"), QStringLiteral("2024-0004")}));
    const QString first = number(QStringLiteral("0001"));
    EXPECT_EQ(headers(w), (QStringList{first, QStringLiteral("李四"), QStringLiteral("125.55"), kDay + QStringLiteral("09:00:00:000"),
                                       kDay + QStringLiteral("11:00:00:000")}));
    EXPECT_EQ(header(w, "jkrq"), reader().serverNow().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(enabled(w, "m_operation_save"));
    EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("缴款成功！")});
    EXPECT_EQ(stored(), QStringList{first + QStringLiteral("|00000009|125.55|09:00:00.000|11:00:00.000|001")});
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_jkb where fdd_jkrq = ?"),
                                   {QDateTime(reader().serverNow().date(), QTime(0, 0))})
                  .toInt(),
              1);
    EXPECT_FALSE(enabled(w, "m_operation_save"));
    EXPECT_TRUE(enabled(w, "m_operation_print"));

    // The next: strictly after the last end, a receipt at that very time not taken again.
    receipt(QStringLiteral("001202401050007"), QStringLiteral("11.00"), QStringLiteral("11:00:00"));
    receipt(QStringLiteral("001202401050008"), QStringLiteral("12.34"), QStringLiteral("11:00:00.001"));
    receipt(QStringLiteral("001202401050009"), QStringLiteral("0.66"), QStringLiteral("12:00:00"));
    EXPECT_EQ(menu(w, "m_operation_refrash", 0), QStringList());
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2024-0008"), QStringLiteral("2024-0009")}));
    EXPECT_EQ(headers(w).mid(2), (QStringList{QStringLiteral("13.00"), kDay + QStringLiteral("11:00:00:001"), kDay + QStringLiteral("12:00:00:000")}));
    EXPECT_TRUE(enabled(w, "m_operation_print")) << "print keeps its state";
    EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("缴款成功！")});
    EXPECT_EQ(stored().value(1), number(QStringLiteral("0002")) + QStringLiteral("|00000009|13.00|11:00:00.001|12:00:00.000|001"));

    // Nothing left: said, the header cleared, nothing stored.
    EXPECT_EQ(menu(w, "m_operation_refrash"), QStringList{QStringLiteral("没有收款记录！")});
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_EQ(headers(w), QStringList(5, QString()));
    EXPECT_FALSE(enabled(w, "m_operation_save"));
    EXPECT_EQ(stored().size(), 2);
}

// The sequence is the business point's, the server year's and the cashier's own.
TEST_F(HandInDb, NumbersCountPerPointYearAndCashier)
{
    struct Case { const char *name; QStringList before; const char *shown; const char *said; };
    const QString lastYear = QString::number(reader().serverNow().date().year() - 1);
    const Case cases[] = {
        {"last year's, another cashier's and another point's", {"001" + lastYear + "000000090007", "@000000020003", "002@000000090005"},
         "0001", "缴款成功！"},
        {"his own of this year", {"@000000090041"}, "0042", "缴款成功！"},
        {"the 10,000th of a year", {"@000000099999"}, "10000", "缴款失败！"},
    };
    login(kCashier);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_cw_jkb");
        execute("delete from tb_cw_skzd");
        for (QString jkh : c.before) {
            jkh.replace(u'@', year());
            if (jkh.startsWith(year()))
                jkh.prepend(QStringLiteral("001"));
            handIn(db(), jkh, jkh.mid(7, 8), QStringLiteral("08:30"), jkh.left(3));
        }
        receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"));
        db().commit();
        w_cw_jkcl *w = reachHandIn();
        ASSERT_TRUE(w);
        menu(w, "m_operation_refrash", 0);
        const QString shown = number(QString::fromLatin1(c.shown));
        EXPECT_EQ(header(w, "jkh"), shown);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jkh")), shown);
        const int before = int(stored().size());
        EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QString::fromUtf8(c.said)});
        const bool ok = QString::fromUtf8(c.said) == u"缴款成功！";
        EXPECT_EQ(stored().size(), before + (ok ? 1 : 0));
        EXPECT_EQ(stored().join(u',').contains(shown + u'|'), ok);
        EXPECT_EQ(enabled(w, "m_operation_save"), !ok);
        EXPECT_EQ(header(w, "jkh"), shown);
        w->forceClose();
        processEvents();
    }
}

// Between preparing and storing: another workstation of the same cashier stores his hand-in, or a
// receipt of his is stored, after the period or within it. Nothing is stored; prepared again, the
// hand-in is what is there now.
TEST_F(HandInDb, AChangeAfterPreparingStoresNothing)
{
    struct Case {
        const char *name;
        std::function<void(HandInDb *, Transaction &)> meanwhile;
        bool refused;
        QStringList afterwards;   // listed when prepared again
    };
    const Case cases[] = {
        {"another workstation stores it", [](HandInDb *f, Transaction &t) { f->handIn(t, f->number("0001"), "00000009", "10:00"); }, true, {}},
        // The period ends where it was prepared: a later receipt is left to the next hand-in.
        {"a receipt after the period",
         [](HandInDb *f, Transaction &t) { f->receipt("001202401050003", "5.00", "11:00:00", "202401", "0", "00000009", &t); }, false,
         {"2024-0003"}},
        {"a receipt within the period",
         [](HandInDb *f, Transaction &t) { f->receipt("001202401050003", "5.00", "09:30:00", "202401", "0", "00000009", &t); }, true,
         {"2024-0001", "2024-0003", "2024-0002"}},
        {"another cashier's hand-in",
         [](HandInDb *f, Transaction &t) { f->handIn(t, f->number("0001", "001", "00000002"), "00000002", "10:00"); }, false, {}},
    };
    login(kCashier);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_cw_jkb");
        execute("delete from tb_cw_skzd");
        receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"));
        receipt(QStringLiteral("001202401050002"), QStringLiteral("20.00"), QStringLiteral("10:00:00"));
        w_cw_jkcl *w = reachHandIn();
        ASSERT_TRUE(w);
        menu(w, "m_operation_refrash", 0);
        ASSERT_EQ(w->dw_2->rowCount(), 2);
        auto other = secondConnection();
        c.meanwhile(this, *other);
        const QStringList before = stored();
        EXPECT_EQ(menu(w, "m_operation_save"),
                  QStringList{c.refused ? QStringLiteral("收款记录已变化，请重新刷新！") : QStringLiteral("缴款成功！")});
        EXPECT_EQ(stored().size(), before.size() + (c.refused ? 0 : 1));
        if (!c.refused) {
            // What was prepared is what is stored; what came after is the next hand-in.
            EXPECT_EQ(Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_jkje from tb_cw_jkb where fds_jkh = ?"),
                                                                {number(QStringLiteral("0001"))}))->toString(2),
                      QStringLiteral("30.00"));
            if (c.afterwards.isEmpty()) {
                EXPECT_EQ(menu(w, "m_operation_refrash"), QStringList{QStringLiteral("没有收款记录！")});
            } else {
                menu(w, "m_operation_refrash", 0);
                EXPECT_EQ(listed(w), c.afterwards);
                EXPECT_EQ(header(w, "jkh"), number(QStringLiteral("0002")));
            }
        } else {
            EXPECT_EQ(header(w, "jkh"), number(QStringLiteral("0001")));
            EXPECT_TRUE(enabled(w, "m_operation_save"));
            if (c.afterwards.isEmpty()) {
                // Still enabled, it stores nothing from the empty list and says nothing.
                EXPECT_EQ(menu(w, "m_operation_refrash"), QStringList{QStringLiteral("没有收款记录！")});
                EXPECT_EQ(menu(w, "m_operation_save", 0), QStringList());
                EXPECT_EQ(stored(), before);
            } else {
                // Prepared again: the same number, the receipts there now.
                menu(w, "m_operation_refrash", 0);
                EXPECT_EQ(header(w, "jkh"), number(QStringLiteral("0001")));
                EXPECT_EQ(listed(w), c.afterwards);
                EXPECT_EQ(header(w, "jkje"), QStringLiteral("35.00"));
                EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("缴款成功！")});
                EXPECT_EQ(stored().size(), before.size() + 1);
            }
        }
        w->forceClose();
        processEvents();
    }
}

// A prepared hand-in is worked out from the receipts, never typed: closed before it is stored it is
// gone, with no question, and the receipts wait for the next one.
TEST_F(HandInDb, APreparedHandInClosesUnaskedAndStoresNothing)
{
    struct Case { const char *name; std::function<void(w_cw_jkcl *)> close; };
    const Case cases[] = {
        {"close box", [](w_cw_jkcl *w) { closeByFrame(w); }},
        {"sheet menu 关闭", [](w_cw_jkcl *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_f"))); }},
    };
    receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"));
    login(kCashier);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<w_cw_jkcl> w = reachHandIn();
        ASSERT_TRUE(w);
        menu(w, "m_operation_refrash", 0);
        ASSERT_EQ(listed(w), QStringList{QStringLiteral("2024-0001")});
        const qsizetype before = responder.messageTexts().size();
        c.close(w);
        processEvents();
        EXPECT_TRUE(!w || !w->isOpen());
        EXPECT_EQ(responder.messageTexts().mid(before), QStringList());
        EXPECT_EQ(stored(), QStringList());
    }
}

// A receipt of the period being saved at another workstation while the hand-in is stored: the
// store waits for it and then finds the period changed, so no receipt of the period is left out of
// every hand-in.
TEST_F(HandInDb, AReceiptOfThePeriodSavedMeanwhileIsWaitedForAndRefusesTheStore)
{
    receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"));
    receipt(QStringLiteral("001202401050002"), QStringLiteral("20.00"), QStringLiteral("10:00:00"));
    w_cw_jkcl *w = openHandIn();
    ASSERT_TRUE(w);
    menu(w, "m_operation_refrash", 0);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    auto other = secondConnection();
    ASSERT_EQ(other->begin(), 0);
    receipt(QStringLiteral("001202401050003"), QStringLiteral("5.00"), QStringLiteral("09:30:00"), QStringLiteral("202401"), QStringLiteral("0"),
            QStringLiteral("00000009"), other.get());
    auto committed = std::async(std::launch::async, [&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return other->commit();
    });
    EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("收款记录已变化，请重新刷新！")});
    EXPECT_EQ(committed.get(), 0);
    EXPECT_EQ(stored(), QStringList());
    menu(w, "m_operation_refrash", 0);
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2024-0001"), QStringLiteral("2024-0003"), QStringLiteral("2024-0002")}));
    EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("缴款成功！")});
}

// Another cashier's stored hand-in picked by its date: his receipts and his name; the dialogs
// left without a choice change nothing.
TEST_F(HandInDb, AStoredHandInIsShownThroughTheDateDialogAndThePicker)
{
    receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"), QStringLiteral("202401"),
            QStringLiteral("0"), QStringLiteral("00000002"));
    receipt(QStringLiteral("001202401050002"), QStringLiteral("20.00"), QStringLiteral("09:30:00"), QStringLiteral("000000"),
            QStringLiteral("0"), QStringLiteral("00000002"));
    receipt(QStringLiteral("001202401050003"), QStringLiteral("-5.00"), QStringLiteral("10:00:00"), QStringLiteral("202401"),
            QStringLiteral("1"), QStringLiteral("00000002"));
    receipt(QStringLiteral("001202401050004"), QStringLiteral("40.00"), QStringLiteral("10:00:01"), QStringLiteral("202401"),
            QStringLiteral("0"), QStringLiteral("00000002"));
    receipt(QStringLiteral("001202401050005"), QStringLiteral("50.00"), QStringLiteral("09:15:00"));
    const QString jkh = number(QStringLiteral("0003"), QStringLiteral("001"), QStringLiteral("00000002"));
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_cw_jkb (fds_jkh, fds_czybm, fdn_jkje, fdd_jkkssj, fdd_jkjssj, fdd_jkrq, fds_ywdbm) "
                                          "values (?, '00000002', 5, ?, ?, ?, '001')"),
                           {jkh, *parseDateTime(kDay + QStringLiteral("09:00")), *parseDateTime(kDay + QStringLiteral("10:00")),
                            QDateTime(QDate(2024, 1, 6), QTime(0, 0))}),
              0);
    db().commit();
    w_cw_jkcl *w = openHandIn();
    ASSERT_TRUE(w);
    auto pick = [this, w](std::function<void(ui::Window *)> dates, std::function<void(ui::Window *)> picker) {
        responder.onWindow(QStringLiteral("w_sjd"), std::move(dates));
        if (picker)
            responder.onWindow(QStringLiteral("w_zl_jkdxz"), std::move(picker));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
        processEvents();
    };
    auto range = [](const QDate &from, const QDate &to) {
        return [from, to](ui::Window *d) {
            dynamic_cast<uo_comctl_datetime *>(control(d, QStringLiteral("uo_1")))->picker()->setDate(from);
            dynamic_cast<uo_comctl_datetime *>(control(d, QStringLiteral("uo_2")))->picker()->setDate(to);
            ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
        };
    };
    // Cancelled at either dialog: the blank line stays.
    pick([](ui::Window *d) { ASSERT_TRUE(click(d, QStringLiteral("cb_2"))); }, {});
    pick(range(QDate(2024, 1, 1), QDate(2024, 1, 31)), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_2"))); });
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_FALSE(enabled(w, "m_operation_print"));

    pick(range(QDate(2024, 1, 6), QDate(2024, 1, 6)), [&](ui::Window *p) {
        auto *list = control<ui::DwControl>(p, QStringLiteral("dw_1"));
        ASSERT_EQ(list->rowCount(), 1);
        ASSERT_TRUE(click(p, QStringLiteral("cb_1")));
    });
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("2024-0001"), QStringLiteral("2024-0003")}))
        << "his own from the start through the end, not \"000000\"";
    EXPECT_EQ(headers(w), (QStringList{jkh, QStringLiteral("张三"), QStringLiteral("5.00"), kDay + QStringLiteral("09:00:00:000"),
                                       kDay + QStringLiteral("10:00:00:000")}));
    EXPECT_EQ(header(w, "jkrq"), QStringLiteral("2024-01-06"));
    EXPECT_TRUE(enabled(w, "m_operation_print"));
    EXPECT_FALSE(enabled(w, "m_operation_save"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

// The items the window cuts are gone for every operator; save and print follow the rights, and
// the super user skips them.
TEST_F(HandInDb, TheSheetMenuByOperator)
{
    struct Case { const char *name; QStringList rights; bool superUser; bool saveVisible; };
    const Case cases[] = {
        {"a cashier with the rights", kCashier, false, true},
        {"a cashier without them", kAll, false, false},
        {"the super user", {}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        closeAllWindows();
        execute("delete from user_power");
        execute("delete from mk_power");
        execute("delete from tb_gy_czyb where fds_czybm in ('00000009', '00000000')");
        w_cw_jkcl *w = nullptr;
        if (c.superUser) {
            addSuperUser(QStringLiteral("SU1"));
            db().commit();
            frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("su1"));
            w = reachHandIn();
        } else {
            w = openHandIn(c.rights);
        }
        ASSERT_TRUE(w);
        for (const char *n : {"m_operation_modify", "m_operation_add", "m_operation_addcopy", "m_operation_del", "m_operation_reselectrow",
                              "m_move", "m_move_first", "m_move_last", "m_sp1", "m_rept"}) {
            ui::MenuItem *i = w->im_work->find(QString::fromLatin1(n));
            ASSERT_TRUE(i) << n;
            EXPECT_FALSE(i->visible()) << n;
        }
        for (const char *n : {"m_operation_save", "m_operation_print"}) {
            EXPECT_EQ(w->im_work->find(QString::fromLatin1(n))->visible(), c.saveVisible) << n;
            EXPECT_FALSE(enabled(w, n)) << n;
        }
        EXPECT_TRUE(w->im_work->find(QStringLiteral("m_operation_refrash"))->visible());
        EXPECT_TRUE(w->im_work->find(QStringLiteral("m_operation_query"))->visible());
    }
}

// An ordinary cashier given the cash group in "用户权限" by the super user: the hand-in's store
// and print are his too, and his hand-in is stored.
TEST_F(HandInDb, ACashierGrantedTheCashGroupInTheRightsWindowHandsIn)
{
    receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"));
    receipt(QStringLiteral("001202401050002"), QStringLiteral("20.50"), QStringLiteral("10:00:00"));
    addSuperUser(QStringLiteral("SU1"));
    addOperator(QStringLiteral("00000009"), QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
    db().commit();
    frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("su1"));
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_用户权限")));
    processEvents();
    ui::Window *rights = ui::findOpenWindow(QStringLiteral("w_usergl"));
    ASSERT_TRUE(rights);
    auto row = [&](const char *dw, const char *column, const QString &value) {
        auto *d = control<ui::DwControl>(rights, QString::fromLatin1(dw));
        for (int r = 1; d && r <= d->rowCount(); ++r)
            if (d->getItemString(r, QString::fromLatin1(column)).trimmed() == value)
                return r;
        return 0;
    };
    const int cashier = row("dw_1", "fds_czybm", QStringLiteral("00000009"));
    ASSERT_GT(cashier, 0);
    ASSERT_TRUE(clickRow(rights, QStringLiteral("dw_1"), cashier, QStringLiteral("fds_czyxm")));
    const int group = row("dw_2", "group_id", QStringLiteral("02"));
    ASSERT_GT(group, 0);
    ASSERT_TRUE(clickCheckBox(rights, QStringLiteral("dw_2"), group, QStringLiteral("cbx")));
    ASSERT_TRUE(click(rights, QStringLiteral("cb_2")));
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
    closeAllWindows();
    processEvents();

    frame = loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    ASSERT_TRUE(frame);
    w_cw_jkcl *w = reachHandIn();
    ASSERT_TRUE(w);
    for (const char *n : {"m_operation_save", "m_operation_print"})
        EXPECT_TRUE(w->im_work->find(QString::fromLatin1(n))->visible()) << n;
    menu(w, "m_operation_refrash", 0);
    ASSERT_EQ(w->dw_2->rowCount(), 2);
    EXPECT_TRUE(enabled(w, "m_operation_save"));
    EXPECT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("缴款成功！")});
    EXPECT_EQ(stored(), QStringList{number(QStringLiteral("0001")) + QStringLiteral("|00000009|30.50|09:00:00.000|10:00:00.000|001")});
    EXPECT_TRUE(enabled(w, "m_operation_print"));
    EXPECT_FALSE(shot(w, QStringLiteral("w_cw_jkcl_cashier.png")).isEmpty());
}

// The report of a stored hand-in through the report browser, printed to a PDF file: the heading
// with the number and the logged-in cashier, the rows with their lookups, the count and the total.
// A shown hand-in of another cashier still names the one logged in; a prepared one not stored
// yet lists nothing under its number.
TEST_F(HandInDb, TheReportPrintsTheHandInsReceiptsToPdf)
{
    execute("update tb_gy_xtcsb set fds_dybt = '总部'");
    receipt(QStringLiteral("001202401050001"), QStringLiteral("10.00"), QStringLiteral("09:00:00"));
    receipt(QStringLiteral("001202401050002"), QStringLiteral("-3.50"), QStringLiteral("09:10:00"), QStringLiteral("202401"), QStringLiteral("1"));
    receipt(QStringLiteral("001202401050003"), QStringLiteral("88.00"), QStringLiteral("09:20:00"), QStringLiteral("000000"));
    receipt(QStringLiteral("001202401050004"), QStringLiteral("25.25"), QStringLiteral("09:05:00"));
    receipt(QStringLiteral("001202401050005"), QStringLiteral("7.00"), QStringLiteral("09:30:00"), QStringLiteral("202401"), QStringLiteral("0"),
            QStringLiteral("00000002"));
    ASSERT_EQ(db().execute("update tb_cw_skzd set fds_fcbm = '001001001002', fds_fjh = '1-102', fds_khmc = '赵六' where fds_sklsh = ?",
                           {QStringLiteral("001202401050004")}),
              0);
    db().commit();
    w_cw_jkcl *w = openHandIn();
    ASSERT_TRUE(w);
    menu(w, "m_operation_refrash", 0);
    ASSERT_EQ(menu(w, "m_operation_save"), QStringList{QStringLiteral("缴款成功！")});
    const QString jkh = number(QStringLiteral("0001"));

    auto browse = [this, w]() -> w_rept_borw * {
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
        processEvents();
        auto *b = dynamic_cast<w_rept_borw *>(ui::findOpenWindow(QStringLiteral("w_rept_borw")));
        EXPECT_TRUE(b);
        return b;
    };
    w_rept_borw *b = browse();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dw_1->rowCount(), 3);
    EXPECT_EQ(b->dw_1->objectProperty(QStringLiteral("t_bz"), QStringLiteral("text")),
              QStringLiteral("缴款号：") + jkh + QStringLiteral("   收费员：李四"));
    const QString pdf = workDir() + QStringLiteral("handin");
    responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
        click(dlg, QStringLiteral("rb_pdf"));
        type(dlg, QStringLiteral("sle_file"), pdf);
        click(dlg, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(b, QStringLiteral("m_dy")));
    processEvents();
    ASSERT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    const QString text = pdfText(pdf + QStringLiteral(".pdf")).simplified();
    for (const QString &shown : {QStringLiteral("总部收费员缴款明细表"), QStringLiteral("缴款号:") + jkh + QStringLiteral(" 收费员:李四"),
                                 QStringLiteral("管理区"), QStringLiteral("本次未缴"), QStringLiteral("花园"), QStringLiteral("A座"),
                                 QStringLiteral("住宅"), QStringLiteral("2024-0001"), QStringLiteral("2024-0002"), QStringLiteral("2024-0004"),
                                 QStringLiteral("赵六"), QStringLiteral("10.00"), QStringLiteral("-3.50"), QStringLiteral("25.25"),
                                 QStringLiteral("现金"), QStringLiteral("退费"), QStringLiteral("李四"),
                                 QStringLiteral("31.75")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    for (const QString &hidden : {QStringLiteral("2024-0003"), QStringLiteral("2024-0005"), QStringLiteral("88.00")})
        EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString();
    EXPECT_EQ(b->dw_1->getItemNumber(1, QStringLiteral("compute_1")).toString(0), QStringLiteral("3"));
    EXPECT_EQ(b->dw_1->getItemNumber(1, QStringLiteral("compute_2")).toString(2), QStringLiteral("31.75"));
    b->forceClose();
    processEvents();

    // Prepared anew and not stored: the heading names the new number, nothing is listed.
    receipt(QStringLiteral("001202401050006"), QStringLiteral("1.00"), QStringLiteral("10:00:00"));
    menu(w, "m_operation_refrash", 0);
    EXPECT_TRUE(enabled(w, "m_operation_print"));
    b = browse();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dw_1->rowCount(), 0);
    EXPECT_EQ(b->dw_1->objectProperty(QStringLiteral("t_bz"), QStringLiteral("text")),
              QStringLiteral("缴款号：") + number(QStringLiteral("0002")) + QStringLiteral("   收费员：李四"));
    b->forceClose();
    processEvents();
}

} // namespace
