// The part search over the stock of a warehouse (issue documents) and the zero-stock dialog it
// opens from New on a requisition: which parts are listed, what each row sums, and the stock row
// the dialog registers, read back through a second connection.
#include "stocklib/StockFixture.h"

#include "runtime/core/Message.h"
#include "stocklib/common/w_rck_lkc.h"
#include "stocklib/common/w_rck_wlmlcz.h"
#include "stocklib/documents/w_rck_root.h"
#include "support/TieOrders.h"
#include "syslib/settings/gstru_cs.h"

#include <ostream>

using namespace vq;
using namespace vq::test;

void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char *kRow = "tb_kcgl_kcb_fds_wlbm tb_kcgl_kcb_fdn_kcsl fdn_sdsl tb_kcgl_kcb_fdn_cbdj tb_kcgl_kcb_fdn_kcje "
                   "tb_kcgl_kcb_fds_hw tb_kcgl_kcb_fdn_kcsx tb_kcgl_kcb_fdn_kcxx fdn_lsdj";

class PartSearchStockDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
        addWarehouse(QStringLiteral("00102"), QStringLiteral("K02"), QStringLiteral("分库"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addPart(QStringLiteral("00000001"), QStringLiteral("1001"), QStringLiteral("螺丝"), QStringLiteral("01"));
        addPart(QStringLiteral("00000002"), QStringLiteral("1002"), QStringLiteral("垫片"), QStringLiteral("01"));
        addPart(QStringLiteral("00000003"), QStringLiteral("2001"), QStringLiteral("螺母"), QStringLiteral("01"));
        addPart(QStringLiteral("00000004"), QStringLiteral("1003"), QStringLiteral("螺栓"), QStringLiteral("01"), 0, 1);
        addPart(QStringLiteral("00000005"), QStringLiteral("3001"), QStringLiteral("螺杆"), QStringLiteral("01"));
        addPart(QStringLiteral("00000006"), QStringLiteral("3002"), QStringLiteral("螺帽"), QStringLiteral("01"), 1);
        execute("update tb_zl_wlml set fdn_lsdj = 30, fds_zjm = 'LS' where fds_wlbm = '00000001'");
        execute("update tb_zl_wlml set fds_zjm = '1E0' where fds_wlbm = '00000004'");
        execute("update tb_zl_wlml set fdb_zzbs = 1 where fds_wlbm in ('00000001', '00000002')");
        emptyStockTable();
        // A part in two warehouses, one at zero, one only in the other warehouse, a disabled one with stock.
        for (const auto &[ck, wl, sl, je, hw, sx, xx] :
             {std::tuple{"00101", "00000001", "10", "110", "A-01", "50", "5"}, std::tuple{"00102", "00000001", "4", "48.01", "", "60", "0"},
              std::tuple{"00101", "00000002", "0", "0", "", "0", "0"}, std::tuple{"00102", "00000003", "6", "60", "B-02", "0", "0"},
              std::tuple{"00101", "00000004", "2", "20", "", "0", "0"}})
            execute("insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_kcje, fdn_cbdj, fds_hw, fdn_kcsx, fdn_kcxx) "
                    "values (?, ?, ?, ?, ?, 0, ?, ?, ?)",
                    {QString::fromLatin1(ck) + QString::fromLatin1(wl), QString::fromLatin1(ck), QString::fromLatin1(wl),
                     QString::fromLatin1(sl), QString::fromLatin1(je), *hw ? QVariant(QString::fromLatin1(hw)) : QVariant(),
                     QString::fromLatin1(sx).toInt(), QString::fromLatin1(xx).toInt()});
        // Only the locked issue not yet approved holds its quantity back.
        for (const auto &[key, rcbz, fhbz, szbz, sl] :
             {std::tuple{"001202601010001", 1, 0, 1, "3"}, std::tuple{"001202601010002", 1, 1, 1, "5"},
              std::tuple{"001202601010003", 1, 0, 0, "7"}, std::tuple{"001202601010004", 0, 0, 1, "11"}}) {
            execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdb_szbz, fds_ckbm) "
                    "values (?, ?, '06', ?, ?, ?, '00101')",
                    {QString::fromLatin1(key), QStringLiteral("C") + QString::fromLatin1(key).mid(3), rcbz, fhbz, szbz});
            execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl) values (?, ?, '00000001', ?)",
                    {QString::fromLatin1(key) + QStringLiteral("0001"), QString::fromLatin1(key), QString::fromLatin1(sl)});
        }
        db().commit();
        frame = loginHolding(allRights());
    }

    static QString rowOf(ui::DwControl *dw, int row, const char *columns)
    {
        QStringList out;
        for (const QString &c : QString::fromLatin1(columns).split(u' '))
            out << dw->dataStore()->getItemString(row, c).trimmed();
        return out.join(u'|');
    }
    // Opens the part search as a document does and runs `script` while it stands; then leaves it.
    void inSearch(const QString &warehouse, const QString &text, const QString &type, double mode,
                  const std::function<void(w_rck_wlmlcz *)> &script)
    {
        bool ran = false;
        responder.onWindow(QStringLiteral("w_rck_wlmlcz"), [&](ui::Window *win) {
            auto *s = dynamic_cast<w_rck_wlmlcz *>(win);
            ASSERT_TRUE(s);
            ran = true;
            script(s);
            if (ui::isValid(s))
                s->pb_5->click();
        });
        gstru_cs parm;
        parm.s[1] = warehouse;
        parm.s[2] = text;
        parm.s[3] = type;
        parm.d[1] = mode;
        ui::openWindow(QStringLiteral("w_rck_wlmlcz"), QVariant::fromValue(parm));
        processEvents();
        EXPECT_TRUE(ran);
    }
    QString storedRow(const QString &key)
    {
        return stored("select fds_kcbm || '|' || fds_ckbm || '|' || fds_wlbm || '|' || coalesce(fds_hw, '-') || '|' || "
                      "coalesce(cast(fdn_kcsx as varchar(20)), '-') from tb_kcgl_kcb "
                      "where fds_kcbm = ? and fdn_kcsl = 0 and fdn_cbdj = 0 and fdn_kcje = 0",
                      {key});
    }
};

TEST_F(PartSearchStockDb, TheStockListSumsTheRowsThatPassTheSearch)
{
    struct Case { const char *warehouse; const char *text; const char *type; double mode; const char *parts; bool newShown; };
    const Case cases[] = {
        {"00101", "螺", "06", 1, "00000001,00000004", true},            // zero stock and other warehouses left out, disabled kept
        {"00101", "10", "04", 5, "00000001,00000004", false},           // part numbers containing the digits; New only on "06"
        {"00102", "螺", "06", 1, "00000001,00000003", true},
        {"00101", "LS", "06", 1, "00000001", true},                     // a mnemonic
        {"00101", "1E0", "06", 1, "00000004", true},                    // one a double parse would take for a number
        {"00101", "%", "06", 1, "00000001,00000004", true},             // a wildcard acts as one
        {"00101", "'", "06", 1, "", true},                              // a quote is only searched for
        {"00101", "", "06", 1, "", true},                               // no text: nothing retrieved
        {"00101", "10", "13", 1, "00000001,00000002", false},           // flagged parts of all warehouses, zero too
    };
    for (const Case &c : cases) {
        inSearch(QString::fromLatin1(c.warehouse), QString::fromUtf8(c.text), QString::fromLatin1(c.type), c.mode, [&](w_rck_wlmlcz *s) {
            EXPECT_EQ(s->dw_1->dataObject(), QStringLiteral("d_kcgl_kcb"));
            EXPECT_EQ(listed(s->dw_1, "tb_kcgl_kcb_fds_wlbm"), QString::fromLatin1(c.parts)) << c.warehouse << c.text << c.type;
            EXPECT_EQ(s->pb_3->isVisible(), c.newShown) << c.type;
            if (&c == &cases[0]) {
                EXPECT_FALSE(shot(s, QStringLiteral("w_rck_wlmlcz_stock.png")).isEmpty());
            }
        });
    }
    // One row per part: quantities and amounts summed, the cost their quotient to the fen, the
    // shelf found in any warehouse, the highest limits.
    struct Sum { const char *warehouse; const char *type; const char *row; const char *expected; };
    const Sum sums[] = {
        {"00101", "06", "1", "00000001|10.00|3.00|11.00|110.00|A-01|50|5|30.00|300.00"},
        {"00102", "06", "1", "00000001|4.00|0.00|12.00|48.01|A-01|60|0|30.00|120.00"},
        {"00101", "13", "1", "00000001|14.00|3.00|11.29|158.01|A-01|60|5|30.00|420.00"},
        {"00101", "13", "2", "00000002|0.00|0.00|0.00|0.00||0|0|0.00|0.00"},
    };
    for (const Sum &c : sums) {
        inSearch(QString::fromLatin1(c.warehouse), QStringLiteral("10"), QString::fromLatin1(c.type), 1, [&](w_rck_wlmlcz *s) {
            const int row = QString::fromLatin1(c.row).toInt();
            ASSERT_GE(s->dw_1->rowCount(), row);
            EXPECT_EQ(rowOf(s->dw_1, row, kRow) + u'|'
                          + s->dw_1->describe(QStringLiteral("Evaluate('string(fdn_yjxsje, \"0.00\")', %1)").arg(row)),
                      QString::fromLatin1(c.expected)) << c.warehouse << c.type;
        });
    }
}

TEST_F(PartSearchStockDb, NewOnARequisitionRegistersAPartAtZeroStock)
{
    auto *w = dynamic_cast<w_rck_root *>(ui::openSheet(QStringLiteral("w_rck_zlck")));
    ASSERT_TRUE(w);
    processEvents();
    w->trigger(QStringLiteral("ue_action_new"));
    w->dw_1->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));

    QString offered;
    QString afterExit;
    QString appended;
    int dialogs = 0;
    responder.onWindow(QStringLiteral("w_rck_wlmlcz"), [&](ui::Window *win) {
        auto *s = dynamic_cast<w_rck_wlmlcz *>(win);
        ASSERT_TRUE(s);
        EXPECT_EQ(listed(s->dw_1, "tb_kcgl_kcb_fds_wlbm"), QStringLiteral("00000001,00000004"));
        // Left with Exit, the dialog writes nothing and the list stays.
        responder.onWindow(QStringLiteral("w_rck_lkc"), [&](ui::Window *z) {
            auto *l = dynamic_cast<w_rck_lkc *>(z);
            ASSERT_TRUE(l);
            ++dialogs;
            EXPECT_EQ(l->title(), QStringLiteral("零库存增加"));
            EXPECT_EQ(l->dw_1->rowCount(), 0);
            l->pb_5->click();
        });
        s->pb_3->click();
        processEvents();
        afterExit = listed(s->dw_1, "tb_kcgl_kcb_fds_wlbm");
        // Parts without a row in this warehouse: not the zero row, not the disabled or deleted part.
        responder.onWindow(QStringLiteral("w_rck_lkc"), [&](ui::Window *z) {
            auto *l = dynamic_cast<w_rck_lkc *>(z);
            ASSERT_TRUE(l);
            ++dialogs;
            l->wf_setwhere(QStringLiteral("螺"));
            offered = listed(l->dw_1, "fds_wlbm");
            EXPECT_FALSE(shot(l, QStringLiteral("w_rck_lkc.png")).isEmpty());
            for (int r = 1; r <= l->dw_1->rowCount(); ++r)
                if (l->dw_1->getItemString(r, QStringLiteral("fds_wlbm")) == QLatin1String("00000003"))
                    l->dw_1->setRow(r);
            l->pb_1->click();
        });
        s->pb_3->click();
        processEvents();
        // The new row stands last and current, at quantity 0; OK puts it on the line.
        appended = listed(s->dw_1, "tb_kcgl_kcb_fds_wlbm") + u'@' + QString::number(s->dw_1->getRow()) + u'|'
            + s->dw_1->dataStore()->getItemString(s->dw_1->getRow(), QStringLiteral("tb_kcgl_kcb_fdn_kcsl"));
        s->pb_1->click();
    });
    EXPECT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_cz"), QStringLiteral("螺")));
    key(w, QString(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(afterExit, QStringLiteral("00000001,00000004"));
    EXPECT_EQ(offered, QStringLiteral("00000003,00000005"));
    EXPECT_EQ(appended, QStringLiteral("00000001,00000004,00000003@3|0.00"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_wlbm")), QStringLiteral("00000003"));
    // Committed at once, keyed by the warehouse and the part with nothing between them.
    EXPECT_EQ(storedRow(QStringLiteral("0010100000003")), QStringLiteral("0010100000003|00101|00000003|-|-"));
    EXPECT_EQ(stored("select count(*) from tb_kcgl_kcb"), QStringLiteral("6"));

    // A part registered is not offered again in that warehouse.
    responder.onWindow(QStringLiteral("w_rck_lkc"), [&](ui::Window *z) {
        auto *l = dynamic_cast<w_rck_lkc *>(z);
        ASSERT_TRUE(l);
        l->wf_setwhere(QStringLiteral("螺"));
        offered = listed(l->dw_1, "fds_wlbm");
        l->pb_5->click();
    });
    ui::openWindow(QStringLiteral("w_rck_lkc"), QStringLiteral("00101"));
    processEvents();
    EXPECT_EQ(offered, QStringLiteral("00000005"));
    w->ib_need_save = false;
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
}

// The zero-stock dialog's OK while another workstation deletes the warehouse, then the part, as their
// windows delete them: a stock row is never made under a warehouse or part deleted before it, and
// the dialog closes with the key all the same, telling only the tie's refusal. Where the other
// workstation's row is written first, it stands: old stock rows outlive their warehouse and part.
TEST_F(PartSearchStockDb, TheZeroStockDialogMakesNoRowUnderAWarehouseOrPartDeletedMeanwhile)
{
    struct Gone {
        const char *name;
        ParentRow parent;
        QString count, mark, refusal;
    };
    const Gone kinds[] = {
        {"the warehouse", ParentRow{QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm = ?"), {}},
         QStringLiteral("select count(*) from tb_kcgl_rckzd where fds_ckbm = ?"), QStringLiteral("update tb_zl_ckb set fdb_scbs = 1 where fds_ckbm = ?"),
         QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！")},
        {"the part", ParentRow{QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm = ?"), {}},
         QStringLiteral("select count(*) from tb_kcgl_rckmx where fds_wlbm = ?"), QStringLiteral("update tb_zl_wlml set fdb_scbs = 1 where fds_wlbm = ?"),
         QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！")},
    };
    int n = 0;
    for (const Gone &kind : kinds) {
        for (const TieOrder order : kTieOrders) {
            SCOPED_TRACE(std::string(kind.name) + ": " + tieOrderName(order));
            ++n;
            const QString warehouse = QStringLiteral("0019%1").arg(n), part = QStringLiteral("0000009%1").arg(n);
            const QString key = warehouse + part;
            addWarehouse(warehouse, QStringLiteral("K9%1").arg(n), QStringLiteral("库%1").arg(n));
            // A name of its own, found by the name search alone.
            const QString name = QStringLiteral("钉") + QStringLiteral("甲乙丙丁戊己").mid(n - 1, 1);
            addPart(part, QStringLiteral("9%1").arg(n), name, QStringLiteral("01"));
            db().commit();
            const QString code = kind.parent.table == QLatin1String("tb_zl_ckb") ? warehouse : part;
            ParentRow parent = kind.parent;
            parent.args = {code};
            const auto remove = deletingGuarded(parent, kind.count, {kind.mark}, {code});
            const auto insert = [&](Transaction &t) {
                return t.execute(QStringLiteral("insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje, fds_ckbm) "
                                                "values (?, ?, 0, 0, 0, ?)"),
                                 {key, part, warehouse})
                       == 0;
            };
            std::unique_ptr<Transaction> other = secondConnection();
            if (order == TieOrder::SaveOpenWhileDeleting) {
                OtherWorkstation theirs(*other, insert, std::chrono::milliseconds(700));
                EXPECT_EQ(saveRetrying(db(), [&] { return remove(db()); }), 0) << db().SQLErrText.toStdString();
                EXPECT_EQ(theirs.finish(), 0);
                EXPECT_EQ(stored("select count(*) from tb_kcgl_kcb where fds_kcbm = ?", {key}), QStringLiteral("1"));
                EXPECT_EQ(stored(QStringLiteral("select fdb_scbs from %1 where %2").arg(parent.table, parent.where), {code}),
                          QStringLiteral("1"));
                continue;
            }
            QString closed = QStringLiteral("-");
            std::unique_ptr<OtherWorkstation> theirs;
            responder.onWindow(QStringLiteral("w_rck_lkc"), [&](ui::Window *z) {
                auto *l = dynamic_cast<w_rck_lkc *>(z);
                ASSERT_TRUE(l);
                l->wf_setwhere(name);
                ASSERT_EQ(listed(l->dw_1, "fds_wlbm"), part);
                l->dw_1->setRow(1);
                // The other workstation deletes while the list stands: committed, or still open at OK.
                theirs = otherSide(order, *other, insert, remove);
                responder.answer(1, kind.refusal);
                l->pb_1->click();
            });
            ui::openWindow(QStringLiteral("w_rck_lkc"), warehouse);
            processEvents();
            closed = message().StringParm;
            ASSERT_TRUE(theirs);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(closed, key);
            EXPECT_EQ(responder.messageTexts(), QStringList{kind.refusal});
            EXPECT_EQ(responder.pending(), 0);
            responder.clear();
            EXPECT_EQ(stored("select count(*) from tb_kcgl_kcb where fds_kcbm = ?", {key}), QStringLiteral("0"));
            EXPECT_FALSE(db().inTransaction());
        }
    }
}

} // namespace
