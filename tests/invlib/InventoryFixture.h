#pragma once
// The stock module's fixture with what the inquiries need besides: two warehouses, a category
// tree, parts, and documents stored and approved as the stock documents store and approve them.

#include "stocklib/StockFixture.h"

#include "invlib/inquiries/inquiry_sheet.h"
#include "main/kit/uo_comctl_datetime.h"

#include "runtime/ui/Controls.h"
#include "runtime/ui/ProgramPrinter.h"
#include "stocklib/common/w_dwprint.h"

#include <QDateTimeEdit>
#include <ostream>
#include <tuple>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace vq::test {

class InventoryDb : public StockDb {
protected:
    // Two warehouses, a category with a sub-category, and five parts (names, numbers, mnemonics).
    void addStockWorld()
    {
        addWarehouse(QStringLiteral("00101"), QStringLiteral("K01"), QStringLiteral("总库"));
        addWarehouse(QStringLiteral("00102"), QStringLiteral("K02"), QStringLiteral("分库"));
        addCategory(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("五金"));
        addCategory(QStringLiteral("03"), QStringLiteral("001001"), QStringLiteral("螺件"));
        addCategory(QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("电料"));
        for (const auto &[key, number, name, category, mnemonic] :
             {std::tuple{"00000001", "1001", "螺丝", "03", "LS"}, std::tuple{"00000002", "1002", "垫片", "01", "DP"},
              std::tuple{"00000003", "2001", "电线", "02", "DX"}, std::tuple{"00000004", "A-7", "扳手'%", "01", "BS"},
              std::tuple{"00000005", "3001", "灯泡", "02", "DP2"}}) {
            addPart(QString::fromLatin1(key), QString::fromLatin1(number), QString::fromUtf8(name), QString::fromLatin1(category));
            execute("update tb_zl_wlml set fds_zjm = ?, fdn_lsdj = 2 where fds_wlbm = ?", {QString::fromLatin1(mnemonic), QString::fromLatin1(key)});
        }
        emptyStockTable();
    }

    // A stock row as the posting leaves it; a null text leaves the column null.
    void addStock(const QString &warehouse, const QString &part, const char *quantity, const char *amount, const char *cost,
                  const char *shelf = nullptr, int upper = 0, int lower = 0)
    {
        auto value = [](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        execute("insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_kcje, fdn_cbdj, fds_hw, fdn_kcsx, fdn_kcxx) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {warehouse + part, warehouse, part, value(quantity), value(amount), value(cost), value(shelf), upper, lower});
    }

    // Picks the chooser's entry as the operator does.
    static void chooseEntry(ui::DropDownListBox *box, const QString &entry)
    {
        const int i = box->findItem(entry);
        ASSERT_GE(i, 1) << entry.toStdString();
        box->setCurrentIndex(i - 1);
        Q_EMIT box->activated(i - 1);
        processEvents();
    }

    // The search typed and Enter pressed, or the button clicked for an empty box.
    static void search(inquiry_sheet *w, const QString &text)
    {
        if (text.isEmpty()) {
            w->sle_1->clear();
            click(w, QStringLiteral("pb_2"));
        } else {
            type(w, QStringLiteral("sle_1"), text);
            key(w, QStringLiteral("sle_1"), Qt::Key_Return);
        }
        processEvents();
    }
    // The period of a sheet whose first and last day are uo_2 and uo_3.
    template <class Sheet> static void period(Sheet *w, const QDate &first, const QDate &last)
    {
        w->uo_2->iuodatetime.of_setdatetime(QDateTime(first, QTime(0, 0)));
        w->uo_3->iuodatetime.of_setdatetime(QDateTime(last, QTime(0, 0)));
    }
    // The list's rows as stored, the blank-separated `columns` of a row joined by "|", rows by "/".
    static QString listRows(ui::DwControl *dw, const char *columns)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r) {
            QStringList cells;
            for (const QString &c : QString::fromLatin1(columns).split(u' '))
                cells << dw->dataStore()->getItemString(r, c).trimmed();
            out << cells.join(u'|');
        }
        return out.join(u'/');
    }

    // Prints through the print options dialog (or, without `options`, straight) into `file`; the PDF's text.
    QString printInto(const QString &file, const std::function<void()> &print, bool options = true)
    {
        // The printer set-up's PDF file takes every later print.
        responder.answerPrinter(1, file);
        ui::printerSetup();
        if (options)
            responder.onWindow(QStringLiteral("w_dwprint"), [&](ui::Window *win) {
                auto *w = dynamic_cast<w_dwprint *>(win);
                ASSERT_TRUE(w);
                w->cb_ok->click();
            });
        print();
        processEvents();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        return pdfText(file);
    }

    // The printed lines, NFKC-normalised, each with its runs of blanks made one.
    static QStringList printedLines(const QString &text)
    {
        QStringList out;
        for (const QString &line : text.normalized(QString::NormalizationForm_KC).split(u'\n'))
            out << line.simplified().replace(QChar(0x6236), QChar(0x6237));   // pdftotext's 戶 for 户
        return out;
    }
    // Each of `lines` (written as printed, blanks made one) stands whole among the printed ones.
    static void expectLines(const QString &text, const QStringList &lines)
    {
        const QStringList printed = printedLines(text);
        for (const QString &l : lines)
            EXPECT_TRUE(printed.contains(l.normalized(QString::NormalizationForm_KC).simplified())) << l.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("▼")));
    }

    // A document stored as the document sheet stores it (dated at 00:00), not yet approved; lines are
    // part, quantity, unit price.
    void addDocument(const QString &key, const QString &type, int rcbz, const QString &warehouse, const QDate &date,
                     const QList<std::tuple<QString, QString, QString>> &lines, const QString &to = QString(),
                     const QString &customer = QString())
    {
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fds_rcklx, fdb_rcbz, fdb_fhbz, fdb_szbz, fds_ckbm, fdd_rckrq, fds_dbck, "
                "fds_khbm, fds_ywdbm) values (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, '001')",
                {key, (rcbz ? QStringLiteral("C") : QStringLiteral("R")) + key.mid(3), type, rcbz, warehouse, QDateTime(date, QTime(0, 0)),
                 to.isEmpty() ? QVariant() : QVariant(to), customer.isEmpty() ? QVariant() : QVariant(customer)});
        int n = 0;
        for (const auto &[part, qty, price] : lines) {
            const Decimal q = Decimal::fromString(qty), p = Decimal::fromString(price);
            execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_ckdj, fdn_je, fdn_sysl) "
                    "values (?, ?, ?, ?, ?, ?, ?, ?)",
                    {key + QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')), key, part, qty, price, price,
                     (q * p).toString(), rcbz ? QStringLiteral("0") : qty});
        }
        db().commit();
    }

    // The approval as the document sheet writes it, in one transaction on a connection of its own.
    int approve(const QString &key, const QDate &date, const QTime &at = QTime(10, 0))
    {
        auto t = secondConnection(false);
        const int rc = t->execute("update tb_kcgl_rckzd set fdb_fhbz = 1, fdd_fhrq = ?, fds_fhr = '李四' where fds_rckdbm = ?",
                                  {QDateTime(date, at), key});
        if (rc != 0) {
            t->rollback();
            return rc;
        }
        return t->commit();
    }

    // No document, count, lot or stock row left, and the costing method `method` ("0" to "3").
    void startCosting(const QString &method)
    {
        execute("delete from tb_kcgl_ckpc");
        execute("delete from tb_kcgl_pdmxb");
        execute("delete from tb_kcgl_pdb");
        execute("delete from tb_kcgl_rckmx");
        execute("delete from tb_kcgl_rckzd");
        emptyStockTable();
        if (reader().selectValue(QStringLiteral("select count(*) from tb_gy_xtcsb")).toString() == QLatin1String("0"))
            execute("insert into tb_gy_xtcsb (fds_ywdbm) values ('001')");
        execute("update tb_gy_xtcsb set fds_kchsfs = ?", {method});
        db().commit();
    }

    // A stock-taking sheet of `warehouse` counting `counted` of `part` where the stock row holds its
    // book quantity, reviewed on `day` at `at` in one transaction on a connection of its own.
    void reviewCount(const QString &sheet, const QString &warehouse, const QDate &day, const QString &part, const QString &counted,
                     const QTime &at = QTime(10, 0))
    {
        QVariantList row;
        ASSERT_EQ(reader().selectInto(QStringLiteral("select fdn_kcsl, fdn_cbdj, fdn_kcje from tb_kcgl_kcb where fds_ckbm = ? and fds_wlbm = ?"),
                                      {warehouse, part}, row), 0);
        execute("insert into tb_kcgl_pdb (fds_pdbm, fds_pdbh, fds_ckbm, fdd_pdrq, fds_pdr, fdb_fhbz, fds_ywdbm) values (?, ?, ?, ?, '王五', 0, '001')",
                {sheet, sheet.mid(3), warehouse, QDateTime(day, QTime(0, 0))});
        execute("insert into tb_kcgl_pdmxb (fds_mxbm, fds_pdbm, fds_wlbm, fdn_zcsl, fdn_scsl, fdn_cbdj, fdn_kcje, fds_kcbm) values (?, ?, ?, ?, ?, ?, ?, ?)",
                {sheet + QStringLiteral("00001"), sheet, part, row.value(0), counted, row.value(1), row.value(2), warehouse + part});
        db().commit();
        auto t = secondConnection(false);
        ASSERT_EQ(t->execute("update tb_kcgl_pdb set fdb_fhbz = 1, fds_fhr = '李四', fdd_fhrq = ? where fds_pdbm = ?",
                             {QDateTime(day, at), sheet}), 0);
        ASSERT_EQ(t->commit(), 0);
    }

    // A stock row as stored, at its scale: quantity, value, unit cost and the day of the last issue;
    // "-" when there is none.
    QString stockRow(const QString &warehouse, const QString &part)
    {
        QVariantList row;
        if (reader().selectInto(QStringLiteral("select fdn_kcsl, fdn_kcje, fdn_cbdj, fdd_mcck from tb_kcgl_kcb where fds_ckbm = ? and fds_wlbm = ?"),
                                {warehouse, part}, row) != 0)
            return QStringLiteral("-");
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            const std::optional<Decimal> d = Decimal::fromVariant(row.value(i));
            out << (d ? d->toString(2) : QStringLiteral("null"));
        }
        out << row.value(3).toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        return out.join(u'|');
    }
    // The period's two date boxes side by side: each wide enough for its whole date beside its
    // drop-down button, neither over the other; what does not hold, by box.
    static QStringList periodBoxesCramped(uo_comctl_datetime *from, uo_comctl_datetime *to)
    {
        QStringList out;
        for (uo_comctl_datetime *d : {from, to})
            if (d->picker()->sizeHint().width() > d->picker()->width())
                out << QStringLiteral("%1 \"%2\" needs %3, has %4")
                           .arg(d->objectName(), d->picker()->text())
                           .arg(d->picker()->sizeHint().width())
                           .arg(d->picker()->width());
        if (from->geometry().intersects(to->geometry()))
            out << QStringLiteral("overlap");
        return out;
    }
};

} // namespace vq::test
