#pragma once
// A logged-in operator who holds the base-data modules, on a database with a business point,
// and the ways an operator works a DataWindow: typing into a cell, choosing a menu item.

#include "support/SessionFixture.h"
#include "support/TieParents.h"

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace vq::test {

class RefDataDb : public SessionDb {
protected:
    // An operator who holds the given rights ("04_03_01", ...) and logs in; the frame afterwards.
    ui::Frame *loginHolding(const QStringList &rights, const QString &code = QStringLiteral("00000009"))
    {
        addOperator(code, QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
        // The module itself (the frame shows its group and item) and its function rights.
        QStringList modules;
        for (const QString &r : rights)
            if (!modules.contains(r.left(5)))
                modules << r.left(5);
        for (const QString &m : modules) {
            EXPECT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')",
                                   {code, m, m.left(2)}),
                      0);
        }
        for (const QString &r : rights) {
            EXPECT_EQ(db().execute("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)",
                                   {code, r, r.left(5)}),
                      0);
        }
        db().commit();
        return loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    }
    // Another workstation gives the operator of loginHolding the right, or takes it away, while his
    // window stands.
    void grantMeanwhile(const QString &right)
    {
        EXPECT_EQ(secondConnection()->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', ?, ?)"),
                                              {right, right.left(5)}),
                  0);
    }
    void revokeMeanwhile(const QString &right)
    {
        EXPECT_EQ(secondConnection()->execute(QStringLiteral("delete from user_power where user_id = '00000009' and gn_mk_id = ?"), {right}),
                  0);
    }

    // Types into a cell as the operator would: the cell made current, the text keyed in, Tab.
    static void typeCell(ui::DwControl *dw, int row, const QString &column, const QString &text)
    {
        dw->setFocus();
        dw->setRow(row);
        dw->setColumn(column);
        if (QWidget *editor = dw->editor()) {
            // What the cell holds is typed over, in a line or in a drop-down's text.
            auto *line = qobject_cast<QLineEdit *>(editor);
            if (auto *box = qobject_cast<QComboBox *>(editor))
                line = box->lineEdit();
            if (line)
                line->selectAll();
            for (const QChar c : text) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(editor, &press);
            }
        } else {
            ADD_FAILURE() << "no editor on " << column.toStdString();
        }
        dw->acceptText();
        processEvents();
    }

    // The database as a stored one may hold it: rows under records deleted since are seeded as they
    // are, past the ties the program's own writes meet.
    void execute(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(vq::test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << db().SQLErrText.toStdString();
    }
    // Every `statement` ("update", "insert" or "delete") of `table` refused by the database until
    // unblocked: a failing write in the middle of a save.
    void blockWrites(const QString &table, const QString &statement, bool on = true)
    {
        const bool pg = testDbms() == Dbms::PostgreSQL;
        if (!on) {
            execute(QStringLiteral("drop trigger tb_block_tr") + (pg ? QStringLiteral(" on ") + table : QString()));
            return;
        }
        if (pg)
            execute("create or replace function tb_block_fn() returns trigger as $$ begin raise exception 'blocked'; end $$ language plpgsql");
        execute(pg ? QStringLiteral("create trigger tb_block_tr before %2 on %1 for each row execute function tb_block_fn()").arg(table, statement)
                   : QStringLiteral("create trigger tb_block_tr before %2 on %1 begin select raise(abort, 'blocked'); end").arg(table, statement));
    }
};

} // namespace vq::test
