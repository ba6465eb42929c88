#pragma once
// Approved and open stock documents of two live warehouses and a deleted one, the staff with two of
// the same name, and the query sheets opened as the operator reaches them.

#include "stocklib/StockFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/core/Message.h"
#include "stocklib/common/uo_ckxz.h"
#include "stocklib/common/w_dwprint.h"
#include "stocklib/queries/query_criteria.h"
#include "stocklib/queries/woot_query.h"
#include "syslib/settings/uo_cmd_help.h"
#include "syslib/settings/gstru_cs.h"

#include "runtime/ui/ProgramPrinter.h"

#include <QDateTimeEdit>
#include <QScrollBar>

namespace vq::test {

class QueryDb : public StockDb {
protected:
    void SetUp() override
    {
        StockDb::SetUp();
        addWarehouse(QStringLiteral("00001"), QStringLiteral("K01"), QStringLiteral("总库"));
        addWarehouse(QStringLiteral("00002"), QStringLiteral("K02"), QStringLiteral("分库"));
        addWarehouse(QStringLiteral("00003"), QStringLiteral("K03"), QStringLiteral("旧库"), 1);
        today = reader().serverNow().date();
    }

    // A document header as a save stored it.
    void addDocument(const QString &key, const QString &number, const QString &type, int approved, const QString &warehouse,
                     const QDate &date, const QString &supplier = QString(), const QString &buyer = QString(),
                     const QString &handler = QString(), const QString &order = QString())
    {
        const int issue = QStringList{QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("09"),
                                      QStringLiteral("12"), QStringLiteral("13")}
                              .contains(type);
        execute("insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, fdd_fhrq, fdb_szbz, "
                "fds_ckbm, fds_czybm, fds_ywdbm, fds_gysbm, fds_cgybm, fds_llr, fds_djbm, fdn_sl) values (?, ?, ?, ?, ?, ?, ?, 0, ?, "
                "'00000009', '001', ?, ?, ?, ?, 0.17)",
                {key, number, QDateTime(date, QTime(0, 0)), issue, type, approved,
                 approved ? QVariant(QDateTime(date, QTime(10, 0)).addSecs(key.right(2).toInt())) : QVariant(), warehouse,
                 supplier, buyer, handler, order});
    }
    // A line of a document: quantity, unit cost, amount.
    void addLine(const QString &document, int n, const QString &part, const char *qty, const char *cost, const char *amount)
    {
        execute("insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fds_ckdw, fdn_rcsl, fdn_wljj, fdn_ckdj, fdn_je, fds_ywdbm) "
                "values (?, ?, ?, '个', ?, ?, ?, ?, '001')",
                {document + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), document, part, QString::fromLatin1(qty),
                 QString::fromLatin1(cost), QString::fromLatin1(cost), QString::fromLatin1(amount)});
    }
    void addStaff(const QString &code, const QString &name, const QString &number, int deleted = 0)
    {
        execute("insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values (?, ?, ?, ?)", {code, name, number, deleted});
    }
    void addSupplier(const QString &code, const QString &name)
    {
        execute("insert into tb_zl_gysb (fds_gysbm, fds_gysdm, fds_gysmc, fdb_scbs) values (?, ?, ?, 0)", {code, code, name});
    }

    // Logs in once and opens a query sheet by its name.
    template <class W> W *openQuery(const char *name)
    {
        db().commit();
        if (!frame)
            frame = loginHolding(allRights());
        ui::openSheet(QString::fromLatin1(name));
        processEvents();
        return dynamic_cast<W *>(frame ? frame->activeSheet() : nullptr);
    }

    static void setPeriod(uo_comctl_datetime *from, uo_comctl_datetime *to, const QDate &a, const QDate &b)
    {
        from->picker()->setDate(a);
        to->picker()->setDate(b);
    }
    // The warehouse chosen in the selector as the operator picks it.
    static void pickWarehouse(uo_ckxz *selector, const QString &name)
    {
        const int item = selector->ddlb_1->findItem(name);
        ASSERT_GT(item, 0) << name.toStdString();
        selector->ddlb_1->selectItem(item);
        Q_EMIT selector->ddlb_1->activated(item - 1);
        processEvents();
    }
    // A click on a header text of the grid.
    static void clickHeader(ui::DwControl *dw, const char *object)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(object));
        ASSERT_NE(o, nullptr) << object;
        const QPoint p = dw->painter().objectRect(*o, 0).center() - QPoint(dw->horizontalScrollBar()->value(), 0);
        QWidget *vp = dw->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        processEvents();
    }
    // The items of a list, joined by commas, and "*" after the chosen one.
    static QString items(const ui::DropDownListBox *list)
    {
        QStringList out;
        for (int i = 1; i <= list->count(); ++i)
            out << list->text(i) + (i == list->selectedIndex() ? QStringLiteral("*") : QString());
        return out.join(u',');
    }
    // Prints the sheet's list into a PDF through its print button and the print options; the text.
    template <class Sheet> QString printed(Sheet *w, const QString &file)
    {
        responder.answerPrinter(1, workDir() + QStringLiteral("unused.pdf"));
        ui::printerSetup();
        responder.answerFile(workDir() + file);
        responder.onWindow(QStringLiteral("w_dwprint"), [](ui::Window *win) {
            auto *d = dynamic_cast<w_dwprint *>(win);
            ASSERT_TRUE(d);
            d->cbx_print_to_file->setChecked(true);
            d->cb_ok->click();
        });
        w->pb_2->click();
        processEvents();
        return QFile::exists(workDir() + file) ? pdfText(workDir() + file) : QString();
    }
    // The printed lines holding text, their blanks run together.
    static QStringList printedLines(const QString &text)
    {
        QStringList out;
        for (QString line : text.split(u'\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                out << line;
        }
        return out;
    }
    // The count and the signed totals under a document list, each at two places.
    static QString totals(woot_query *w)
    {
        QStringList out;
        for (const char *c : {"hs", "fdn_hjje_c", "fdn_hjcbje_c", "fdn_ml_c"})
            out << w->dw_1->describe(QStringLiteral("evaluate('string(%1, \"0.00\")', 1)").arg(QString::fromLatin1(c)));
        return out.join(u'|');
    }
    // Each row of a line list: part number, document number, balance quantity.
    static std::string lineRows(woot_query *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("tb_zl_wlml_fds_wlbh")).trimmed() + u'/'
                       + w->dw_1->getItemString(r, QStringLiteral("v_tb_kcgl_rckmx_fds_rckdbh")).trimmed() + u'/'
                       + w->dw_1->getItemText(r, QStringLiteral("v_tb_kcgl_rckmx_fdn_jcsl"));
        return out.join(u',').toStdString();
    }
    // A search over the period from `from` to `to` days after today, the items chosen by their places.
    template <class Sheet> static void searchWith(Sheet *w, int from, int to, int type, int handler, const char *warehouse, QDate today)
    {
        setPeriod(w->uo_1, w->uo_2, today.addDays(from), today.addDays(to));
        w->ddlb_2->selectItem(type);
        w->ddlb_3->selectItem(handler);
        pickWarehouse(w->uo_3, QString::fromUtf8(warehouse));
        w->pb_1->click();
    }
    // The caption of the handler queries for one day.
    static QString handlerCaption(const QDate &day, const char *warehouse, const char *handler)
    {
        return QStringLiteral("时间段：") + dayText(day) + QStringLiteral("至") + dayText(day) + QStringLiteral("   仓库：")
               + QString::fromUtf8(warehouse) + QStringLiteral("   经办人：") + QString::fromUtf8(handler);
    }
    // The sheet's list printed through its print button reads `lines`, whole and in order.
    template <class Sheet> void expectPrintedLines(Sheet *w, const QString &file, const QStringList &lines)
    {
        EXPECT_EQ(printedLines(printed(w, file)).join(u'\n').toStdString(),
                  QStringList(lines).join(u'\n').normalized(QString::NormalizationForm_KC).toStdString());
    }
    // What the double-click on a row opened w_rck_rckddy with: "s[1]/s[2]".
    QString printViewOf(QWidget *w, int row, const QString &column)
    {
        QString seen = QStringLiteral("(not opened)");
        ui::WindowStandIn standIn(QStringLiteral("w_rck_rckddy"), [&seen] {
            auto *win = new ui::wroot_sheet(QStringLiteral("w_rck_rckddy"));
            win->setMenuClassName(QString());
            win->on(QStringLiteral("open"), [&seen, win] {
                const gstru_cs parm = message().PowerObjectParm.value<gstru_cs>();
                seen = parm.s.value(1) + u'/' + parm.s.value(2);
                win->post(QStringLiteral("ue_closesheet"));
            });
            return win;
        });
        EXPECT_TRUE(doubleClickCell(w, QStringLiteral("dw_1"), row, column));
        processEvents();
        if (ui::Window *o = ui::findOpenWindow(QStringLiteral("w_rck_rckddy")))
            o->close();
        processEvents();
        return seen;
    }

    QDate today;
};

} // namespace vq::test
