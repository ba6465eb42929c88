#pragma once
// A logged-in operator holding the fixed-asset module, on a database with a business point ("001")
// and the dictionary entries of the card's drop-downs; and the fixed-asset sheet opened from the
// main menu.

#include "rentlib/RefDataFixture.h"

#include "carelib/assets/w_gz_gdzc.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"

namespace vq::test {

class AssetsDb : public RefDataDb {
public:
    static ui::MenuItem *item(w_gz_gdzc *w, const char *name) { return w->im_work->find(QString::fromLatin1(name)); }
    static bool on(w_gz_gdzc *w, const char *name) { return item(w, name)->enabled(); }
    // 增加记录, 修改数据, 删除记录, 数据存盘 as the page's state leaves them, 1 for enabled.
    static QString menuState(w_gz_gdzc *w)
    {
        QString s;
        for (const char *n : {"m_operation_add", "m_operation_modify", "m_operation_del", "m_operation_save"})
            s += on(w, n) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

protected:
    void SetUp() override
    {
        RefDataDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values "
                "('044001', '044', '房屋', 0), ('044002', '044', '设备', 0), ('043001', '043', '购入', 0)");
    }

    // A stored card; `sold` and `scrapped` are dates or empty.
    void addAsset(const QString &code, const QString &cardNo, const QString &name, const QString &sold = QString(),
                  const QString &scrapped = QString())
    {
        auto date = [](const QString &d) {
            return d.isEmpty() ? QVariant() : QVariant(QDateTime(QDate::fromString(d, Qt::ISODate), QTime(0, 0)));
        };
        execute("insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zclb, fds_zcbh, fdn_dj, fdd_csrq, fdd_bfqlrq, "
                "fds_czybm, fds_ywdbm) values (?, ?, ?, '044001', ?, 1250.50, ?, ?, '00000001', ?)",
                {code, cardNo, name, QStringLiteral("BH") + code.right(3), date(sold), date(scrapped), code.left(3)});
    }

    w_gz_gdzc *openSheet(const QStringList &rights = allRights())
    {
        frame = loginHolding(rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_固定资产")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("06_12"));
        return dynamic_cast<w_gz_gdzc *>(frame->activeSheet());
    }

    // The sheet from the main menu, on page `index` of its tab.
    w_gz_gdzc *openOnPage(int index)
    {
        w_gz_gdzc *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        page(w, index);
        return w;
    }

    static QStringList allRights()
    {
        return {QStringLiteral("06_12_01"), QStringLiteral("06_12_02"), QStringLiteral("06_12_03"), QStringLiteral("06_12_05")};
    }

    // The card codes and card numbers of a DataWindow's rows, in row order.
    static QStringList rowsOf(ui::DwControl *dw)
    {
        QStringList out;
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->dataStore()->getItemString(r, QStringLiteral("fds_zcbm")).trimmed() + QLatin1Char('/')
                       + dw->dataStore()->getItemString(r, QStringLiteral("fds_zckh")).trimmed();
        return out;
    }

    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString().trimmed();
    }
    // A money column as stored, at its scale.
    QString money(const QString &sql, const QVariantList &params = {})
    {
        const auto d = Decimal::fromVariant(reader().selectValue(sql, params));
        return d ? d->toString(2) : QStringLiteral("null");
    }
    // Chooses page `index` of the sheet's tab as the operator does.
    static void page(w_gz_gdzc *w, int index)
    {
        w->tab_1->selectTab(index);
        processEvents();
    }
    void save(w_gz_gdzc *w)
    {
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
