#pragma once
// A logged-in operator on the security sheet, opened from the main menu, and stored guards.

#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Menu.h"
#include "tasklib/security/w_gz_bawh.h"

namespace vq::test {

class SecurityDb : public RefDataDb {
protected:
    // A stored guard of the guards' department.
    void addGuard(const QString &code, const QString &name, int scbs = 0, const QString &department = QStringLiteral("ccc00000"))
    {
        execute("insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm, fdd_rgsrq) values (?, ?, ?, ?, ?, ?)",
                {code, name, department, scbs, code.left(3), QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    }

    // The sheet for an operator holding `rights`; the super user when `superUser`.
    w_gz_bawh *openSheet(const QStringList &rights = allRights(), bool superUser = false)
    {
        if (superUser) {
            addSuperUser(QStringLiteral("S1"));
            frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
        } else {
            frame = loginHolding(rights);
        }
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_保安管理")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("06_02"));
        return dynamic_cast<w_gz_bawh *>(frame->activeSheet());
    }

    static QStringList allRights()
    {
        return {QStringLiteral("06_02_01"), QStringLiteral("06_02_02"), QStringLiteral("06_02_03"), QStringLiteral("06_02_05")};
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }

    // The rows a query reads, each its values joined by "|" (a null as empty).
    QStringList rows(const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        auto c = reader().open(sql, params);
        while (c->fetch() == 0) {
            QStringList values;
            for (int i = 0; i < c->columnCount(); ++i)
                values << c->value(i).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    static ui::MenuItem *item(w_gz_bawh *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }
    // What the operator can use: enabled and allowed by the rights.
    static bool usable(w_gz_bawh *w, const char *name) { return item(w, name)->isEffectivelyEnabled(); }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
