#pragma once
// A logged-in operator holding the works-plan module, on a database with two estates the operator
// may see (花园 with the buildings A座 and B座, 东苑 with C座) and one he may not (西苑); and the
// works-plan sheet opened from the main menu.

#include "rentlib/RefDataFixture.h"

#include "carelib/funds/w_gz_fcdzx.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"

namespace vq::test {

class FundsDb : public RefDataDb {
protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001'), ('001002', 'B', '东苑', '', 0, '001'), ('001003', 'C', '西苑', '', 0, '001')");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                "('00000009001001', '00000009', '001', '001001'), ('00000009001002', '00000009', '001', '001002')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs, fds_ywdbm) values "
                "('001001001', '001001', '1', 'A座', '1', 0, '001'), ('001001002', '001001', '2', 'B座', '2', 0, '001'), "
                "('001002001', '001002', '1', 'C座', '1', 0, '001')");
    }

    // A stored plan; `building` empty for a public-fund plan.
    void addPlan(const QString &code, const QString &type, const QString &number, const QString &name, const QString &estate,
                 const QString &building, const QString &amount)
    {
        execute("insert into tb_zx_fcdzx (fds_jhbm, fds_lx, fds_jhdh, fds_jhmc, fds_xmbm, fds_dlbm, fds_wxxm, fdd_jhrq, fdn_jhje, "
                "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, '屋面', ?, ?, '00000001', ?)",
                {code, type, number, name, estate, building, QDateTime(QDate(2024, 5, 1), QTime(0, 0)), Decimal::parse(amount)->toVariant(),
                 code.left(3)});
    }
    void addExpenditure(const QString &code, const QString &plan, const QString &amount)
    {
        execute("insert into tb_zx_zcjl (fds_bm, fds_jhbm, fds_lx, fds_dlbm, fdd_syrq, fds_gcnr, fdn_zcje, fdn_bkje) "
                "select ?, fds_jhbm, fds_lx, fds_dlbm, ?, '防水', ?, 0 from tb_zx_fcdzx where fds_jhbm = ?",
                {code, QDateTime(QDate(2024, 6, 1), QTime(0, 0)), Decimal::parse(amount)->toVariant(), plan});
    }
    // A receipt for a room of the estate with one line under the fee item.
    void addReceipt(const QString &serial, const QString &estate, const QString &room, const QString &fee, const QString &amount)
    {
        execute("insert into tb_cw_skzd (fds_sklsh, fds_fcbm, fds_xmbm, fds_sjzt) values (?, ?, ?, '0')", {serial, room, estate});
        execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values (?, ?, ?, ?)",
                {serial + QStringLiteral("01"), serial, fee, Decimal::parse(amount)->toVariant()});
    }
    void addOpening(const QString &code, const QString &estate, const QString &building, const QString &amount)
    {
        execute("insert into tb_zx_qcye (fds_bm, fds_xmbm, fds_dlbm, fdn_qcje) values (?, ?, ?, ?)",
                {code, estate, building, Decimal::parse(amount)->toVariant()});
    }

    static QStringList allRights()
    {
        QStringList out;
        for (const char *r : {"01_05_01", "01_05_02", "01_05_03", "01_05_05"})
            out << QString::fromLatin1(r);
        return out;
    }

    // The sheet from the main menu, the operator logging in first when not yet logged in.
    w_gz_fcdzx *openSheet(const QStringList &rights = allRights())
    {
        if (!frame)
            frame = loginHolding(rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_房产大中修")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("01_05"));
        return dynamic_cast<w_gz_fcdzx *>(frame->activeSheet());
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }
    // A money column as stored, at its scale.
    QString money(const QString &sql, const QVariantList &params = {})
    {
        const auto d = Decimal::fromVariant(reader().selectValue(sql, params));
        return d ? d->toString(2) : QStringLiteral("null");
    }

    static ui::MenuItem *item(w_gz_fcdzx *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }
    // The menu items' enabled state and the edit mode, as "modify/del/save/checked" with 1 and 0.
    static QString items(w_gz_fcdzx *w)
    {
        QString out;
        for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            out += item(w, n)->enabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out + (item(w, "m_operation_modify")->checked() ? QLatin1String("/on") : QLatin1String("/off"));
    }
    static QString planShown(ui::DwControl *form) { return form->getItemString(1, QStringLiteral("fds_jhbm")); }

    // Closes the sheet; `unsaved`: it still holds changes, which are dropped.
    void closeSheet(w_gz_fcdzx *w, bool unsaved = false)
    {
        if (unsaved)
            responder.answer(2);
        w->close();
        processEvents();
    }

    void choose(ui::Window *w, const char *menuItem) { ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(menuItem))); }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
