#pragma once
// A fresh database with the operators, departments, projects and rooms the rights windows read,
// and the operator's hands on the tick boxes and trees of those windows.

#include "support/UiHarness.h"

#include "runtime/ui/TreeView.h"

#include <QSet>

namespace vq::test {

class RightsDb : public UiDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void addOperator(const QString &code, const QString &number, const QString &name, const QString &department, int scbs = 0);
    void addProject(const QString &code, const QString &name, const QString &parent, const QString &number, int scbs = 0);
    void addRoom(const QString &room, const QString &project, int scbs = 0);
    void grantProject(const QString &user, const QString &project);
    void exec(const QString &sql, const QVariantList &params = {});

    // One column of a query's rows, as a set.
    QSet<QString> column(const QString &sql, const QVariantList &params = {});
    QSet<QString> modules(const QString &user) { return column("select mk_id from mk_power where user_id = ?", {user}); }
    QSet<QString> functions(const QString &user) { return column("select gn_mk_id from user_power where user_id = ?", {user}); }
    // The catalogue's modules, or functions, of some groups.
    QSet<QString> catalogueModules(const QStringList &groups);
    QSet<QString> catalogueFunctions(const QStringList &groups);

    // Ticks or unticks the box of the row as the operator does: a click on the cell, then on the box.
    static void toggle(QWidget *w, const QString &dw, int row, const QString &column);
    // The row of a list whose column holds the value; 0 when none.
    static int rowOf(QWidget *w, const QString &dw, const QString &column, const QString &value);
    static QStringList ticks(QWidget *w, const QString &dw, const QString &column);
};

// The tree as lines "label" indented two blanks a level, in the order shown.
QStringList treeLines(ui::TreeView *tv);
// The handle of the item whose data is `data`; 0 when none.
long treeItem(ui::TreeView *tv, const QVariant &data);

} // namespace vq::test
