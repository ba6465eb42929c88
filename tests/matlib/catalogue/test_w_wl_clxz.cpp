// The material picker opened as its openers open it: the list of the mode, the narrowing of the
// opener and of the filter box matched as values, the one-row pick, and every way of leaving it
// without a pick answering "ggg".
#include "matlib/MaterialsFixture.h"

#include "matlib/catalogue/w_wl_clxz.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

#include <QLineEdit>
#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

class MaterialPickerDb : public MaterialsDb {
protected:
    void SetUp() override
    {
        MaterialsDb::SetUp();
        if (HasFatalFailure())
            return;
        addMaterial(QStringLiteral("00100001"), QStringLiteral("M01"), QStringLiteral("水泥"));
        addMaterial(QStringLiteral("00100002"), QStringLiteral("M02"), QStringLiteral("50%沙子"));
        addMaterial(QStringLiteral("00100003"), QStringLiteral("M03"), QStringLiteral("50号石子"));
        addMaterial(QStringLiteral("00100004"), QStringLiteral("M04"), QStringLiteral("旧漆"), 1);
        addMaterial(QStringLiteral("00200001"), QStringLiteral("M'5"), QStringLiteral("木板"));
        execute("update tb_wl_clsxb set fds_gg = '42.5', fds_xh = 'P.O', fds_dw = '吨', fdn_bzllj = 2.5, fds_zjm = 'sn' "
                "where fds_clbm = '00100001'");
        frame = loginHolding(allRights());
    }

    // Opens the picker with the mode and narrowing; `script` runs while it stands. The answer:
    // the picked structure, or the text it closed with. A return to supplier names its supplier.
    QVariant pickWith(const QString &mode, const QString &column, const QString &text,
                      const std::function<void(w_wl_clxz *)> &script, const QString &supplier = QString())
    {
        gstru_cs parm;
        parm.s[1] = mode;
        parm.s[2] = column;
        if (!supplier.isNull())
            parm.s[3] = supplier;
        if (!text.isNull())
            parm.values << text;
        if (script)
            responder.onWindow(QStringLiteral("w_wl_clxz"), [&](ui::Window *w) { script(dynamic_cast<w_wl_clxz *>(w)); });
        message().StringParm.clear();
        message().PowerObjectParm = QVariant();
        open(QStringLiteral("w_wl_clxz"), QVariant::fromValue(parm), frame);
        processEvents();
        if (message().PowerObjectParm.canConvert<gstru_cs>())
            return message().PowerObjectParm;
        return message().StringParm;
    }

    static QStringList listed(w_wl_clxz *w)
    {
        QStringList out;
        for (int r = 1; r <= w->idw_tab->rowCount(); ++r)
            out << w->idw_tab->dataStore()->getItemString(r, QStringLiteral("fds_clbh"));
        return out;
    }
};

TEST_F(MaterialPickerDb, TheReceiptModeListsTheLiveCatalogueAndAnswersThePickedMaterial)
{
    ASSERT_TRUE(frame);
    const QVariant answer = pickWith(QStringLiteral("rk"), QString(), QString(), [](w_wl_clxz *w) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->idw_tab, w->dw_rk);
        EXPECT_EQ(w->tab_1->selectedTab(), 1);
        for (ui::UserObject *p : {w->tabpage_2, w->tabpage_3, w->tabpage_4, w->tabpage_5})
            EXPECT_FALSE(w->tab_1->isPageVisible(p));
        EXPECT_EQ(listed(w).join(QLatin1Char(',')).toStdString(), "M'5,M01,M02,M03");
        EXPECT_TRUE(w->dw_rk->readOnly());
        EXPECT_TRUE(w->cb_1->isDefault());
        EXPECT_FALSE(shot(w, QStringLiteral("w_wl_clxz_rk.png")).isEmpty());
        ASSERT_TRUE(doubleClickCell(w, QStringLiteral("dw_rk"), 2, QStringLiteral("fds_clmc")));
    });
    ASSERT_TRUE(answer.canConvert<gstru_cs>());
    const gstru_cs got = answer.value<gstru_cs>();
    EXPECT_EQ(QStringList({got.s.value(1), got.s.value(2), got.s.value(3), got.s.value(4), got.s.value(5)}).join(QLatin1Char('/')),
              QStringLiteral("00100001/水泥/42.5/P.O/吨"));
    EXPECT_DOUBLE_EQ(got.d.value(1), 1.25);
    EXPECT_DOUBLE_EQ(got.d.value(2), 2.5);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(MaterialPickerDb, NarrowingMatchesTheTextAsAValueAndASingleRowIsPickedAtOnce)
{
    ASSERT_TRUE(frame);
    // The opener's narrowing: a column of the fixed list and a text; anything else narrows nothing.
    struct Opened { const char *what; QString column; QString text; const char *picked; const char *list; };
    const Opened opened[] = {
        {"one number", QStringLiteral("fds_clbh"), QStringLiteral("M02"), "00100002", nullptr},
        {"a quote", QStringLiteral("fds_clbh"), QStringLiteral("'"), "00200001", nullptr},
        {"a percent sign", QStringLiteral("fds_clmc"), QStringLiteral("%"), "00100002", nullptr},
        {"two names", QStringLiteral("fds_clmc"), QStringLiteral("50"), nullptr, "M02,M03"},
        {"not a listed column", QStringLiteral("1=1 or fds_clbh"), QStringLiteral("M"), nullptr, "M'5,M01,M02,M03"},
    };
    for (const Opened &c : opened) {
        SCOPED_TRACE(c.what);
        std::function<void(w_wl_clxz *)> look;
        if (c.list)
            look = [&c](w_wl_clxz *w) {
                EXPECT_EQ(listed(w).join(QLatin1Char(',')).toStdString(), c.list);
                ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            };
        const QVariant answer = pickWith(QStringLiteral("rk"), c.column, c.text, look);
        if (c.picked) {
            ASSERT_TRUE(answer.canConvert<gstru_cs>());
            EXPECT_EQ(answer.value<gstru_cs>().s.value(1), QString::fromLatin1(c.picked));
        } else {
            EXPECT_EQ(answer.toString(), QStringLiteral("ggg"));
        }
    }
    // The filter box: the column chosen, the text trimmed and matched literally; blanks list all,
    // and a single row left is picked once the query has ended.
    struct Filter { const char *column; const char *text; const char *list; const char *picked; };
    const Filter filters[] = {{"材料名称", "50", "M02,M03", nullptr}, {"材料名称", "  ", "M'5,M01,M02,M03", nullptr},
                              {"材料编号", "_", "", nullptr},         {"助记码", "sn", nullptr, "00100001"},
                              {"材料编号", "'", nullptr, "00200001"}, {"材料名称", "%", nullptr, "00100002"}};
    for (const Filter &f : filters) {
        SCOPED_TRACE(f.text);
        const QVariant answer = pickWith(QStringLiteral("rk"), QString(), QString(), [&f](w_wl_clxz *w) {
            w->ddlb_1->selectItem(QString::fromUtf8(f.column));
            w->sle_1->setText(QString::fromUtf8(f.text));
            QPointer<w_wl_clxz> alive(w);
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            if (f.list) {
                EXPECT_EQ(listed(w).join(QLatin1Char(',')).toStdString(), f.list);
                EXPECT_TRUE(w->cb_3->isDefault());
                ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            } else {
                EXPECT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }));
            }
        });
        if (f.picked) {
            ASSERT_TRUE(answer.canConvert<gstru_cs>());
            EXPECT_EQ(answer.value<gstru_cs>().s.value(1), QString::fromLatin1(f.picked));
        } else {
            EXPECT_EQ(answer.toString(), QStringLiteral("ggg"));
        }
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(MaterialPickerDb, LeavingWithoutAPickAnswersGgg)
{
    ASSERT_TRUE(frame);
    struct Case { const char *what; QString mode; std::function<void(w_wl_clxz *)> leave; const char *message; };
    const Case cases[] = {
        {"cancel", QStringLiteral("rk"), [](w_wl_clxz *w) { ASSERT_TRUE(click(w, QStringLiteral("cb_2"))); }, nullptr},
        {"Esc", QStringLiteral("rk"), [](w_wl_clxz *w) { key(w, QStringLiteral("sle_1"), Qt::Key_Escape); }, nullptr},
        {"close box", QStringLiteral("rk"), [](w_wl_clxz *w) { w->close(); }, nullptr},
        {"OK without a current row", QStringLiteral("rk"),
         [](w_wl_clxz *w) {
             w->dw_rk->reset();
             ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
             EXPECT_TRUE(w->isVisible());
             w->close();
         },
         nullptr},
        {"a mode outside the five", QStringLiteral("xx"), nullptr, "参数调用错误！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        EXPECT_EQ(pickWith(c.mode, QString(), QString(), c.leave).toString(), QStringLiteral("ggg"));
        EXPECT_EQ(responder.pending(), 0);
    }
}

} // namespace

namespace {

class RequisitionPickerDb : public MaterialPickerDb {
protected:
    void SetUp() override
    {
        MaterialPickerDb::SetUp();
        if (HasFatalFailure())
            return;
        struct Doc { const char *key; const char *kind; const char *number; QVariant confirmed; };
        const Doc docs[] = {{"L00100001", "L", "LL202403001", 1},  {"L00100002", "L", "LL202403002", 0},
                            {"L00100003", "L", "LL202403003", QVariant()}, {"T00100001", "T", "TL202403001", 1},
                            {"L00200001", "L", "LL202403'04", 1}};
        for (const Doc &d : docs)
            execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_jbr, fds_gzdh, fds_khmc, fds_ywdbm, fdb_sx) "
                    "values (?, ?, ?, ?, '张三', 'G-1', '王五', ?, ?)",
                    {QString::fromLatin1(d.key), QString::fromLatin1(d.kind), QString::fromUtf8(d.number),
                     QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QString::fromLatin1(d.key).mid(1, 3), d.confirmed});
    }

    static QStringList numbers(w_wl_clxz *w)
    {
        QStringList out;
        for (int r = 1; r <= w->idw_tab->rowCount(); ++r)
            out << w->idw_tab->dataStore()->getItemString(r, QStringLiteral("fds_ltdh")).trimmed();
        out.sort();
        return out;
    }
};

TEST_F(RequisitionPickerDb, TheRequisitionPageOffersConfirmedRequisitionsAndAnswersTheNumber)
{
    ASSERT_TRUE(frame);
    const QVariant answer = pickWith(QStringLiteral("tl"), QString(), QString(), [](w_wl_clxz *w) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->idw_tab, w->dw_tl);
        EXPECT_EQ(w->tab_1->page(1), w->tabpage_4);
        EXPECT_EQ(w->tab_1->selectedTab(), 1);
        EXPECT_EQ(w->tabpage_4->text(), QStringLiteral("退料--材料选择"));
        for (ui::UserObject *p : {w->tabpage_1, w->tabpage_2, w->tabpage_3, w->tabpage_5})
            EXPECT_FALSE(w->tab_1->isPageVisible(p));
        // Neither unconfirmed requisitions (0 or never set) nor returns from use.
        EXPECT_EQ(numbers(w).join(QLatin1Char(',')).toStdString(), "LL202403'04,LL202403001");
        EXPECT_EQ(cellText(w, QStringLiteral("dw_tl"), 1, QStringLiteral("fdd_ltrq")), QStringLiteral("2024-03-05"));
        EXPECT_TRUE(w->dw_tl->readOnly());
        const int row = w->dw_tl->find(QStringLiteral("fds_ltbm = 'L00100001'"), 1, w->dw_tl->rowCount());
        ASSERT_GT(row, 0);
        ASSERT_TRUE(doubleClickCell(w, QStringLiteral("dw_tl"), row, QStringLiteral("fds_khmc")));
    });
    ASSERT_TRUE(answer.canConvert<gstru_cs>());
    const gstru_cs got = answer.value<gstru_cs>();
    EXPECT_EQ(got.s.value(1).trimmed(), QStringLiteral("LL202403001"));
    EXPECT_EQ(got.s.size(), 1);
    EXPECT_EQ(got.d.size(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RequisitionPickerDb, TheFilterMatchesTheRequisitionNumberAsAValue)
{
    ASSERT_TRUE(frame);
    // Whatever the column box says, the requisitions are filtered by number.
    struct Filter { const char *text; const char *list; const char *picked; };
    const Filter filters[] = {{"LL2024", "LL202403'04,LL202403001", nullptr},
                              {"002", "", nullptr},            // not confirmed
                              {"TL", "", nullptr},             // a return from use
                              {"'", nullptr, "LL202403'04"},
                              {" 001 ", nullptr, "LL202403001"}};
    for (const Filter &f : filters) {
        SCOPED_TRACE(f.text);
        const QVariant answer = pickWith(QStringLiteral("tl"), QString(), QString(), [&f](w_wl_clxz *w) {
            w->ddlb_1->selectItem(QStringLiteral("材料名称"));
            w->sle_1->setText(QString::fromUtf8(f.text));
            QPointer<w_wl_clxz> alive(w);
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            if (f.list) {
                EXPECT_EQ(numbers(w).join(QLatin1Char(',')).toStdString(), f.list);
                // OK on an empty list leaves the picker open.
                if (!*f.list) {
                    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
                    EXPECT_TRUE(alive && alive->isVisible());
                }
                ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            } else {
                EXPECT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }));
            }
        });
        if (f.picked) {
            ASSERT_TRUE(answer.canConvert<gstru_cs>());
            EXPECT_EQ(answer.value<gstru_cs>().s.value(1).trimmed(), QString::fromUtf8(f.picked));
        } else {
            EXPECT_EQ(answer.toString(), QStringLiteral("ggg"));
        }
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

} // namespace

namespace {

// The stock lists: 水泥 6 in stock (5 from supplier 0010001 at 3.00, 1 from 0010002 at 4.00),
// 50%沙子 received and drawn (0), 50号石子 only returned (-1) beside an unconfirmed receipt, the
// deleted 旧漆 still 3 in stock, 木板 2 from 0010001.
class StockPickerDb : public MaterialPickerDb {
protected:
    void SetUp() override
    {
        MaterialPickerDb::SetUp();
        if (HasFatalFailure())
            return;
        struct Line { const char *key, *kind, *supplier, *material, *quantity, *price; int confirmed; };
        const Line lines[] = {{"R00100001", "R", "0010001", "00100001", "5", "3", 1}, {"R00100001", "R", "0010001", "00200001", "2", "3", 1},
                              {"R00100002", "R", "0010002", "00100001", "1", "4", 1}, {"R00100003", "R", "0010002", "00100002", "1", "1", 1},
                              {"R00100003", "R", "0010002", "00100004", "3", "1", 1}, {"R00100004", "R", "0010001", "00100003", "9", "1", 0},
                              {"C00100001", "C", "0010001", "00100003", "1", "1", 1}};
        int n = 0;
        for (const Line &l : lines) {
            const QString key = QLatin1String(l.key);
            if (stored(QStringLiteral("select count(*) from tb_wl_rckzb where fds_kcbm = ?"), {key}) == QLatin1String("0"))
                execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_jhlb, fdb_sx) "
                        "values (?, ?, ?, '2026-03-02 00:00:00', ?, ?, ?)",
                        {key, QLatin1String(l.kind), key.right(5), QLatin1String(l.supplier),
                         *l.kind == 'R' ? QVariant(QStringLiteral("订单入库")) : QVariant(), l.confirmed});
            execute("insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) "
                    "values (?, ?, ?, ?, ?, ?, 0, 0, ?)",
                    {key + QString::number(++n).rightJustified(3, QLatin1Char('0')), key, QLatin1String(l.kind), QLatin1String(l.material),
                     QLatin1String(l.quantity), QLatin1String(l.price), l.confirmed});
        }
        execute("insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fdb_sx) values ('L00100001', 'L', 'LL1', '2026-03-05 00:00:00', 1)");
        execute("insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fdn_je, fdb_sx) "
                "values ('L00100001001', 'L00100001', 'L', '00100002', 1, 1, 1)");
    }
    QVariant pickIn(const QString &mode, const QString &supplier, const std::function<void(w_wl_clxz *)> &script)
    {
        return pickWith(mode, QString(), QString(), script, supplier);
    }
    static QString stock(w_wl_clxz *w)
    {
        QStringList out;
        for (int r = 1; r <= w->idw_tab->rowCount(); ++r)
            out << w->idw_tab->dataStore()->getItemString(r, QStringLiteral("fds_clbh")).trimmed() + QLatin1Char(' ')
                       + w->idw_tab->dataStore()->getItemNumber(r, QStringLiteral("kcsl")).toString(2);
        return out.join(QLatin1Char(','));
    }
    static QString receipts(w_wl_clxz *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->dataStore()->getItemString(r, QStringLiteral("fds_kcbm")).trimmed() + QLatin1Char(' ')
                       + w->dw_1->dataStore()->getItemNumber(r, QStringLiteral("tb_wl_rckmxb_fdn_dj")).toString(2);
        return out.join(QLatin1Char(','));
    }
    static QString answered(const QVariant &answer)
    {
        if (!answer.canConvert<gstru_cs>())
            return answer.toString();
        const gstru_cs g = answer.value<gstru_cs>();
        QStringList s;
        for (int i = 1; i <= g.s.size(); ++i)
            s << g.s.value(i).trimmed();
        return s.join(QLatin1Char('/')) + QStringLiteral(" | ") + QString::number(g.d.value(1)) + QLatin1Char('/') + QString::number(g.d.value(2));
    }
};

TEST_F(StockPickerDb, EachStockModeListsItsMaterialsAndAnswersItsValues)
{
    ASSERT_TRUE(frame);
    struct Case {
        const char *what, *mode;
        QString supplier;
        ui::UserObject *w_wl_clxz::*page;
        ui::DwControl *w_wl_clxz::*list;
        const char *listed;      // the pick list, stock 0 or below left out where it must be
        const char *choose;      // the material chosen in it
        const char *lower;       // "ck": the receipts offered for it
        const char *answer;
    };
    const Case cases[] = {
        {"requisition", "ll", QString(), &w_wl_clxz::tabpage_3, &w_wl_clxz::dw_ll, "M'5 2.00,M01 6.00,M04 3.00", "M01", nullptr,
         "00100001/水泥/42.5/P.O/吨 | 1.25/2.5"},
        {"adjustment", "kc", QString(), &w_wl_clxz::tabpage_5, &w_wl_clxz::dw_kc,
         "M'5 2.00,M01 6.00,M02 0.00,M03 -1.00,M04 3.00", "M01", nullptr, "00100001/水泥/42.5/P.O/吨 | 1.25/6"},
        {"return with its supplier", "ck", QStringLiteral("0010001"), &w_wl_clxz::tabpage_2, &w_wl_clxz::dw_ck,
         "M'5 2.00,M01 6.00,M04 3.00", "M01", "R00100001 3.00", "00100001/水泥/42.5/P.O/吨/R00100001/0010001 | 3/2.5"},
        {"return, a material the supplier never delivered", "ck", QStringLiteral("0010001"), &w_wl_clxz::tabpage_2, &w_wl_clxz::dw_ck,
         "M'5 2.00,M01 6.00,M04 3.00", "M04", "", "ggg"},
        {"return without a supplier", "ck", QString(), &w_wl_clxz::tabpage_2, &w_wl_clxz::dw_ck, "M'5 2.00,M01 6.00,M04 3.00", "M01", "",
         "00100001/水泥/42.5/P.O/吨 | 1.25/2.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant answer = pickIn(QLatin1String(c.mode), c.supplier, [&](w_wl_clxz *w) {
            ASSERT_TRUE(w);
            EXPECT_EQ(w->idw_tab, w->*c.list);
            EXPECT_EQ(w->tab_1->page(1), w->*c.page);
            for (ui::UserObject *p : {w->tabpage_1, w->tabpage_2, w->tabpage_3, w->tabpage_4, w->tabpage_5})
                EXPECT_EQ(w->tab_1->isPageVisible(p), p == w->*c.page);
            EXPECT_EQ(stock(w), QString::fromUtf8(c.listed));
            const int row = w->idw_tab->find(QStringLiteral("fds_clbh = '%1'").arg(QLatin1String(c.choose)), 1, w->idw_tab->rowCount());
            ASSERT_GT(row, 0);
            ASSERT_TRUE(clickRow(w, (w->*c.list)->objectName(), row, QStringLiteral("fds_clmc")));
            if (c.lower) {
                EXPECT_EQ(receipts(w), QString::fromUtf8(c.lower));
                if (*c.lower) {
                    EXPECT_FALSE(shot(w, QStringLiteral("w_wl_clxz_ck.png")).isEmpty());
                }
            }
            QPointer<w_wl_clxz> alive(w);
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            // With a supplier and no receipt of it, OK leaves the picker open.
            if (alive && alive->isVisible()) {
                ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
            }
        });
        EXPECT_EQ(answered(answer), QString::fromUtf8(c.answer));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(StockPickerDb, ASingleRowLeftIsPickedAndTheFilterMatchesTheTextAsAValue)
{
    ASSERT_TRUE(frame);
    struct Case { const char *mode, *column, *text, *answer; };
    const Case cases[] = {{"ll", "材料名称", "水", "00100001/水泥/42.5/P.O/吨 | 1.25/2.5"},
                          {"ll", "材料编号", "'", "00200001/木板/// | 1.25/0"},
                          {"ll", "材料名称", "%", "ggg"},   // 50%沙子 is not in stock
                          {"kc", "材料名称", "%", "00100002/50%沙子/// | 1.25/0"},
                          {"ck", "材料编号", "M'", "00200001/木板////R00100001/0010001 | 3/0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        const QVariant answer = pickIn(QLatin1String(c.mode), *c.mode == 'c' ? QStringLiteral("0010001") : QString(), [&](w_wl_clxz *w) {
            w->ddlb_1->selectItem(QString::fromUtf8(c.column));
            w->sle_1->setText(QString::fromUtf8(c.text));
            QPointer<w_wl_clxz> alive(w);
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
            if (QByteArray(c.answer) == "ggg") {
                EXPECT_EQ(w->idw_tab->rowCount(), 0);
                key(w, QStringLiteral("sle_1"), Qt::Key_Escape);
            } else {
                EXPECT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }));
            }
        });
        EXPECT_EQ(answered(answer), QString::fromUtf8(c.answer));
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

} // namespace
