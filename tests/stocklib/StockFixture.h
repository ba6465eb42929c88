#pragma once
// A logged-in operator holding the stock module's rights (the sheet menu's 06_07_01 to 06_07_07),
// and the stock entry page opened from the main menu with a script run while it stands.

#include <QMouseEvent>
#include <QPointer>
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "support/DeclaredSaves.h"
#include "support/PdfText.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/Window.h"
#include "stocklib/documents/w_rck_root.h"

#include <QFile>
#include <QSet>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <initializer_list>
#include <utility>

namespace vq::test {

// The sheet of a document type that has no sheet of its own yet (the requisition "04"): the
// document ancestor given the type, registered as "w_test_rck_<type>" for the test; its name is returned.
inline QString documentSheet(const QString &type)
{
    const QString name = QStringLiteral("w_test_rck_") + type;
    if (!ui::isWindowRegistered(name))
        ui::registerWindow(name, [name, type] { return new w_rck_root(name, type); });
    return name;
}

// A list printed into a file: its layout's output file set while one lives.
class PrintedInto {
public:
    PrintedInto(const QString &layout, const QString &file) : m_layout(layout), m_text(dw::layoutText(layout))
    {
        QString printing = m_text;
        printing.replace(QStringLiteral("datawindow(units=0 color=16777215 processing=1 )"),
                         QStringLiteral("datawindow(units=0 color=16777215 processing=1 print.filename=\"%1\" )").arg(file));
        dw::registerLayout(m_layout, printing, Registration::Replace);
    }
    ~PrintedInto() { dw::registerLayout(m_layout, m_text, Registration::Replace); }
    PrintedInto(const PrintedInto &) = delete;
    PrintedInto &operator=(const PrintedInto &) = delete;

private:
    QString m_layout;
    QString m_text;
};

class StockDb : public RefDataDb {
protected:
    static QStringList allRights()
    {
        QStringList r;
        for (int n = 1; n <= 7; ++n)
            r << QStringLiteral("06_07_%1").arg(n, 2, 10, QLatin1Char('0'));
        return r;
    }

    // Logs in (once) and chooses 物料管理; `script` runs while the entry page waits, which then closes.
    void withMainPage(const std::function<void(ui::Window *)> &script, const QStringList &rights = allRights())
    {
        if (!frame)
            frame = loginHolding(rights);
        ASSERT_TRUE(frame);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_wlgl_main"), [&](ui::Window *w) {
            ran = true;
            // A picture clicked closes the page: it may be gone once the script has run.
            QPointer<ui::Window> page(w);
            script(w);
            if (page)
                page->close();
        });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_物料管理")));
        processEvents();
        EXPECT_TRUE(ran);
    }

    // Opens a register from its picture on the entry page, which the picture closes.
    template <class W> W *openRegister(const QString &picture, const QStringList &rights = allRights())
    {
        withMainPage([&](ui::Window *page) {
            auto *dw = page->findChild<ui::DwControl *>(QStringLiteral("dw_1"));
            ASSERT_TRUE(dw);
            // The click closes the page: no row of it is looked at afterwards.
            QWidget *vp = dw->viewport();
            const QPointF p(dw->cellRect(1, picture).center());
            QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &release);
            processEvents();
        }, rights);
        processEvents();
        return dynamic_cast<W *>(frame ? frame->activeSheet() : nullptr);
    }

    // A warehouse row as another site or an earlier session stored it.
    void addWarehouse(const QString &key, const QString &number, const QString &name, int deleted = 0)
    {
        execute("insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, ?, ?)",
                {key, number, name, deleted, key.left(3)});
    }

    // A part category as another site or an earlier session stored it; its code is its key.
    void addCategory(const QString &key, const QString &fjbm, const QString &name, int deleted = 0)
    {
        execute("insert into tb_zl_pzflb (fds_flbm, fds_fldm, fds_zjm, fds_flmc, fdb_scbs, fds_fjbm, fds_ywdbm) "
                "values (?, ?, '', ?, ?, ?, '001')",
                {key, QStringLiteral("C") + key, name, deleted, fjbm});
    }

    // A part of category `flbm`.
    void addPart(const QString &key, const QString &number, const QString &name, const QString &flbm, int deleted = 0,
                 int stopped = 0)
    {
        execute("insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_flbm, fds_ckdw, fdb_scbs, fdb_tybs, fds_ywdbm) "
                "values (?, ?, ?, ?, '个', ?, ?, '001')",
                {key, number, name, flbm, deleted, stopped});
    }

    // The child of `parent` labelled `label`, or 0.
    static long treeChild(const ui::TreeView *tv, long parent, const QString &label)
    {
        for (long h = tv->findItem(ui::TreeNavigation::ChildTreeItem, parent); h > 0;
             h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
            ui::TreeViewItem item;
            tv->getItem(h, item);
            if (item.label == label)
                return h;
        }
        return 0;
    }

    // The labels of the children of `parent`, in order.
    static QString treeChildren(const ui::TreeView *tv, long parent)
    {
        QStringList out;
        for (long h = tv->findItem(ui::TreeNavigation::ChildTreeItem, parent); h > 0;
             h = tv->findItem(ui::TreeNavigation::NextTreeItem, h)) {
            ui::TreeViewItem item;
            tv->getItem(h, item);
            out << item.label;
        }
        return out.join(QLatin1Char(','));
    }

    // Clicks the item as the operator would, on its line; false when it is not on screen.
    static bool clickTree(ui::TreeView *tv, long handle, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget *vp = tv->viewport();
        for (int y = 1; y < vp->height(); ++y) {
            const QPoint p(vp->width() / 2, y);
            if (tv->itemAt(p) != handle)
                continue;
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(vp->mapToGlobal(p)), button, button, Qt::NoModifier);
            QApplication::sendEvent(vp, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(vp->mapToGlobal(p)), button, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(vp, &release);
            processEvents();
            return true;
        }
        return false;
    }

    // Opens the entry window `entry` by `open`, runs `script` on it and presses OK with `answers`
    // scripted; an entry that stays open is left with No. The messages seen, the save question aside.
    template <class E>
    QStringList enterIn(const QString &entry, const std::function<void()> &open, const std::function<void(E *)> &script,
                        const QStringList &answers = {})
    {
        responder.onWindow(entry, [&](ui::Window *win) {
            auto *e = dynamic_cast<E *>(win);
            ASSERT_TRUE(e);
            processEvents();
            script(e);
            for (const QString &a : answers)
                responder.answer(1, a);
            e->pb_1->click();
            processEvents();
            if (ui::isValid(e)) {
                responder.answer(2, QStringLiteral("数据已经发生改变你要保存吗？"));
                e->pb_2->click();
            }
        });
        const int before = int(responder.messages().size());
        open();
        processEvents();
        QStringList seen;
        for (int i = before; i < responder.messages().size(); ++i)
            if (responder.messages().at(i).text != QStringLiteral("数据已经发生改变你要保存吗？"))
                seen << responder.messages().at(i).text;
        return seen;
    }
    // The register's entry `entry` through the rule every declared save meets, reached by the list's
    // 增加记录: its save is the list's 增加记录 right, 06_07_03, its Exit asks its own Yes/No question. `countSql`
    // counts the record `type` enters.
    void driveEntry(ui::Window *list, const QString &entry, const std::function<void(ui::Window *)> &type, const char *countSql)
    {
        driveDeclaredSave(responder, [this] { return secondConnection(); }, entry,
                          {.reach =
                               [&](const std::function<void(ui::Window *)> &inside) {
                                   responder.onWindow(entry, inside);
                                   ASSERT_TRUE(chooseMenu(list, QStringLiteral("m_operation_add")));
                               },
                           .type = type,
                           .stored = [&] { return stored(QString::fromUtf8(countSql)); },
                           .before = QStringLiteral("0"),
                           .after = QStringLiteral("1"),
                           .closeButton = QStringLiteral("pb_2"),
                           .saveRight = QStringLiteral("06_07_03"),
                           .question = QStringLiteral("数据已经发生改变你要保存吗？"),
                           .yesNo = true});
    }
    // Types each given text into its column of row 1; a null text leaves its column alone.
    static void typeGiven(ui::DwControl *dw, std::initializer_list<std::pair<const char *, QString>> cells)
    {
        for (const auto &[column, text] : cells)
            if (!text.isNull())
                typeCell(dw, 1, QString::fromLatin1(column), text);
    }
    // The column's texts down the list, joined by commas.
    static QString listed(ui::DwControl *dw, const char *column)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->dataStore()->getItemString(r, QString::fromLatin1(column));
        return out.join(QLatin1Char(','));
    }
    // The list printed into `file` holds each of `shown`, its note line with the operator and the
    // server's date, and no row marker.
    void expectPrinted(const QString &file, const QStringList &shown)
    {
        ASSERT_TRUE(QFile::exists(file));
        const QString text = pdfText(file);
        const QString date = reader().serverNow().toString(QStringLiteral("yyyy-MM-dd"));
        for (const QString &s : shown + QStringList{QStringLiteral("管理员：李四"), QStringLiteral("打印时间：") + date})
            EXPECT_TRUE(text.contains(s.normalized(QString::NormalizationForm_KC))) << s.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("▼")));
    }
    // Runs `meanwhile` once, just before the first insert that `dw` sends: another workstation's
    // write arriving while this save is under way.
    static void beforeFirstInsert(ui::DwControl *dw, const std::function<void()> &meanwhile)
    {
        auto done = std::make_shared<bool>(false);
        dw->on(QStringLiteral("sqlpreview"), [done, meanwhile](const QVariantList &a) {
            if (a.value(1).toInt() == int(dw::SqlKind::Insert) && !*done) {
                *done = true;
                meanwhile();
            }
            return 0;
        });
    }
    // Every update (or, by `statement`, insert) of `table` refused by the database until
    // unblocked (a failing write).
    void blockUpdates(const QString &table, bool on = true, const QString &statement = QStringLiteral("update"))
    {
        blockWrites(table, statement, on);
    }
    // Chooses the sheet-menu item `item` of `w`.
    static std::function<void()> menuItem(ui::Window *w, const char *item)
    {
        return [w, item] { EXPECT_TRUE(chooseMenu(w, QString::fromLatin1(item))); };
    }

    // A stock document table gone, so that a count over it cannot be read: the views over it first.
    void dropDocumentTable(const QString &table)
    {
        execute("drop view v_tb_kcgl_rckd");
        execute("drop view v_tb_kcgl_rckmx");
        execute("drop view v_tb_kcgl_rckls");
        execute("drop view v_tb_kcgl_rckzd");
        execute("drop view v_tb_kcgl_kcbjb");
        execute("drop view v_tb_kcgl_kcpc");
        execute(QStringLiteral("drop table ") + table);
    }

    // The stock table starts empty in each test.
    void emptyStockTable() { execute("delete from tb_kcgl_kcb"); }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
