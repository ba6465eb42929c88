// The buyers: a customer, an owner's move-in and empty start readings per room bought.
#include "syslib/salesimport/import_rows.h"
#include "syslib/salesimport/w_sltowy_interface.h"

#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/record_codes.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

using namespace salesimport;

namespace {

const QString kBuyers = QStringLiteral(
    "select v_tb_xs_xsdjb.fds_fcbm, tb_xs_khb.fds_khbm, tb_xs_khb.fds_khmc, "
    "case when tb_xs_khb.fdb_khxb = 0 then '男' when tb_xs_khb.fdb_khxb = 1 then '女' else '' end as fds_khxb, "
    "tb_xs_khb.fds_zjbm, tb_xs_khb.fds_zjbh, tb_kh_khzlb.fdd_csrq, tb_kh_khzlb.fds_xlbm as fds_whcd, tb_kh_khzlb.fds_gzdw, "
    "tb_xs_khb.fds_lxdh, tb_xs_khb.fds_sjhm as fds_djhm, tb_zl_fczlb.fds_dlbm "
    "from tb_kh_khzlb inner join tb_xs_khb on tb_kh_khzlb.fds_khbm = tb_xs_khb.fds_khbm "
    "inner join v_tb_xs_xsdjb on v_tb_xs_xsdjb.fds_khbm = tb_xs_khb.fds_khbm "
    "inner join tb_zl_fczlb on v_tb_xs_xsdjb.fds_fcbm = tb_zl_fczlb.fds_fcbm "
    "where tb_xs_khb.fdb_scbs = 0 and v_tb_xs_xsdjb.fds_xszt <> '1'");

long countOf(const QString &sql, const QVariantList &args)
{
    return sqlca().selectValue(sql, args).toLongLong();
}

// Codes the numbering of fun hands out for this run; false after the message when it cannot.
bool draw(const CodeSequence &seq, int count, QStringList &codes)
{
    codes.clear();
    if (count == 0)
        return true;
    CodesUsedUp usedUp;
    codes = next_codes(sqlca(), seq, count, usedUp);
    if (codes.size() == count)
        return true;
    ui::messageBox(gs_ts, usedUp ? QStringLiteral("导入编号超出范围，导入中止！")
                                 : QStringLiteral("导入管理区域资料时出错... \r\n") + sqlca().SQLErrText);
    return false;
}

// The columns of a start reading, looked up once for all readings of a run.
struct ReadingColumns {
    int cbbm, fcbm, khbm, ejfybm, cbbs;
    Stamp stamp;
    explicit ReadingColumns(const dw::DataStore &ds)
        : cbbm(ds.columnNumber(QStringLiteral("fds_cbbm"))), fcbm(ds.columnNumber(QStringLiteral("fds_fcbm"))),
          khbm(ds.columnNumber(QStringLiteral("fds_khbm"))), ejfybm(ds.columnNumber(QStringLiteral("fds_ejfybm"))),
          cbbs(ds.columnNumber(QStringLiteral("fdb_cbbs"))), stamp(ds)
    {
    }
};

// One empty start reading per metered item, numbered on from `bh` of `codes`; the next number.
int appendReadings(dw::DataStore &ds, const ReadingColumns &c, const QStringList &items, const QStringList &codes,
                   const QString &khbm, const QString &fcbm, int bh)
{
    for (const QString &item : items) {
        if (bh >= codes.size())
            break;
        const int row = ds.insertRow(0);
        ds.setItem(row, c.cbbm, codes[bh++]);
        ds.setItem(row, c.fcbm, fcbm);
        ds.setItem(row, c.khbm, khbm);
        ds.setItem(row, c.ejfybm, item);
        ds.setItem(row, c.cbbs, 0);
        c.stamp(ds, row);
    }
    return bh;
}

} // namespace

int w_sltowy_interface::wf_kh()
{
    dw::DataStore source;
    if (wf_create(kBuyers, source, *itrans_sl, true) == -1)
        return -1;
    if (readAll(source, QStringLiteral("tb_xs_khb")) == -1)
        return -1;
    // The rows go straight onto their pages, whose layouts are the buffers' ones.
    dw::DataStore &customers = *dw_9->dataStore();
    dw::DataStore &registrations = *dw_7->dataStore();
    dw::DataStore &readings = *dw_10->dataStore();
    QStringList cols, types;
    wf_getzhzd(cols, customers, types, source);
    const std::vector<Column> plan = columnPlan(cols, types, source, customers);

    // The rooms each buyer row moves into: those converted now or held here, without a live registration.
    PairIndex stored(*dw_1->dataStore(), "fds_sjmc", "fds_zjm", "fds_bz");
    QSet<QString> converted;
    dw::DataStore *rooms = dw_5->dataStore();
    for (int r = 1; r <= rooms->rowCount(); ++r)
        converted.insert(text::trim(rooms->getItemString(r, QStringLiteral("fds_fcbm"))));
    struct Buyer {
        int row;
        QString room;
    };
    std::vector<Buyer> buyers;
    const int sourceBuilding = source.columnNumber(QStringLiteral("fds_dlbm"));
    const int sourceRoom = source.columnNumber(QStringLiteral("fds_fcbm"));
    const int sourceCustomer = source.columnNumber(QStringLiteral("fds_khbm"));
    const QString dl = QStringLiteral("dl");
    for (int r = 1; r <= source.rowCount(); ++r) {
        shake(r);
        const QString building = text::trim(source.getItemString(r, sourceBuilding));
        const QString now = stored.newCode(building, dl);
        const QString room = (now.isNull() ? building : now) + lastChars(text::trim(source.getItemString(r, sourceRoom)), 3);
        if (countOf(QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) and fdb_scbs = 0"), {room}) > 0)
            continue;
        if (!converted.contains(room) && countOf(QStringLiteral("select count(*) from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {room}) == 0)
            continue;
        buyers.push_back({r, room});
    }

    // Customer codes follow this system's numbering once the business point has live registrations;
    // before that, the sales numbering carries over and a buyer of several rooms is one customer.
    const bool lb_kh = countOf(QStringLiteral("select count(*) from tb_zl_rzdjb where fdb_scbs = 0 and fds_ywdbm = ?"), {gs_ywdbm}) > 0;
    QStringList customerCodes, registrationCodes;
    if (lb_kh && !draw(khbm_sequence(), int(buyers.size()), customerCodes))
        return -1;
    if (!draw(dated_sequence(sqlca(), QStringLiteral("tb_zl_rzdjb"), QStringLiteral("fds_djbh")), int(buyers.size()), registrationCodes))
        return -1;
    m_meterItems.clear();
    auto items = sqlca().open(QStringLiteral("select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ? order by fds_ejfybm"),
                              {QStringLiteral("走表类")});
    while (items->fetch() == 0)
        m_meterItems << text::trim(items->value(0).toString());
    items.reset();
    if (!draw(dated_sequence(sqlca(), QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm")),
              int(buyers.size()) * int(m_meterItems.size()), m_cbCodes))
        return -1;

    for (ui::DwControl *page : {dw_9, dw_7, dw_10}) {
        page->setTransObject(&sqlca());
        page->reset();
    }
    const QDateTime today = f_getsysdate();
    const int customerCode = customers.columnNumber(QStringLiteral("fds_khbm"));
    const Stamp stampCustomer(customers);
    struct {
        int fcbm, djbh, rzrq, jdr, khbm;
    } const reg = {registrations.columnNumber(QStringLiteral("fds_fcbm")), registrations.columnNumber(QStringLiteral("fds_djbh")),
                   registrations.columnNumber(QStringLiteral("fdd_rzrq")), registrations.columnNumber(QStringLiteral("fds_jdr")),
                   registrations.columnNumber(QStringLiteral("fds_khbm"))};
    const Stamp stampRegistration(registrations);
    // The readings' page is dw_10's own store, its transaction set above: what wf_cb readies before its first reading.
    const ReadingColumns readingColumns(readings);
    QHash<QString, QString> madeFor;   // sales customer code -> customer code, on a first import
    int li_bh = 0;
    for (size_t i = 0; i < buyers.size(); ++i) {
        const Buyer &b = buyers[i];
        const QString salesCode = text::trim(source.getItemString(b.row, sourceCustomer));
        QString code;
        if (lb_kh)
            code = customerCodes[int(i)];
        else
            code = madeFor.value(salesCode);
        if (code.isEmpty() || lb_kh) {
            if (code.isEmpty())
                code = QStringLiteral("KH") + gs_ywdbm + lastChars(salesCode, 5);
            madeFor.insert(salesCode, code);
            QString refused;
            const int row = copyRow(source, b.row, customers, plan, [&](const Column &c, QString &value, int) {
                if (c.name == u"fds_khbm")
                    value = code;
                return true;
            }, &refused);
            if (row < 0)
                return refuseValue(QStringLiteral("tb_xs_khb"), refused);
            customers.setItem(row, customerCode, code);
            stampCustomer(customers, row);
        }
        const int row = registrations.insertRow(0);
        registrations.setItem(row, reg.fcbm, b.room);
        registrations.setItem(row, reg.djbh, registrationCodes[int(i)]);
        registrations.setItem(row, reg.rzrq, today);
        registrations.setItem(row, reg.jdr, gs_czyxm);
        registrations.setItem(row, reg.khbm, code);
        stampRegistration(registrations, row);
        li_bh = appendReadings(readings, readingColumns, m_meterItems, m_cbCodes, code, b.room, li_bh);
    }
    for (dw::DataStore *page : {&customers, &registrations, &readings})
        page->acceptText();
    return 1;
}

int w_sltowy_interface::wf_cb(const QString &as_khbm, const QString &as_fcbm, dw::DataStore &ads_1, int ai_bh)
{
    int li_bh = ai_bh;
    if (li_bh == 0) {
        if (ads_1.dataObject() != dw_10->dataObject())
            ads_1.setDataObject(dw_10->dataObject());
        ads_1.setTransObject(&sqlca());
    }
    return appendReadings(ads_1, ReadingColumns(ads_1), m_meterItems, m_cbCodes, as_khbm, as_fcbm, li_bh);
}

} // namespace vq
