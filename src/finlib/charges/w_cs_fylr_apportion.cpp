// The apportionment run of the fee-entry sheet ("分摊计算(&O)"): the month's master meters of the
// project into ids_gt with the same-level shares, the public meters' shares, each master's share
// of what it recorded beyond its rooms, written into the reading grid for the operator to save.
// Everything is read before the grid is touched, in a few statements whatever the project's size;
// the arithmetic is in meter_shares.cpp. A refusal leaves the grid as it was.
#include "finlib/charges/w_cs_fylr.h"

#include "finlib/meters/meter_shares.h"
#include "finlib/charges/uo_fsyf.h"
#include "fun/amounts/f_round.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "syslib/operators/uo_xmxz.h"

#include <QScopeGuard>

namespace vq {

namespace {

using finlib::MeterKind;

std::optional<Decimal> item(const dw::DataStore &ds, int row, int column)
{
    return ds.isItemNull(row, column) ? std::nullopt : std::optional<Decimal>(ds.getItemNumber(row, column));
}

std::optional<Decimal> item(const dw::DataStore &ds, int row, const QString &column)
{
    return item(ds, row, ds.columnNumber(column));
}

int whole(const dw::DataStore &ds, int row, const QString &column)
{
    return ds.isItemNull(row, column) ? 0 : int(ds.getItemNumber(row, column).toLongLong());
}

// A number of a cursor row at the column's scale (SQLite gives REALs back).
std::optional<Decimal> number(const QVariant &v, int scale)
{
    const std::optional<Decimal> d = v.isNull() ? std::nullopt : Decimal::fromVariant(v);
    return d ? std::optional<Decimal>(d->round(scale)) : std::nullopt;
}

QString shortText(const QString &name)
{
    return QStringLiteral("总表‘") + name + QStringLiteral("’本月用量不能小于分表用量和!");
}

// The month's reading rows of the project with, for each, its fee item's name and its room's master
// meters and areas (a master the register holds with its mode), and what the row is charged by:
// its standard (the first of the room's fee rows for the item, as a single row's lookup takes it)
// and its fee item's rounding rule.
const char *const kReadings =
    "select c.fds_cbbm, c.fds_fcbm, e.fds_ejfymc, c.fdn_syds, c.fdn_byds, c.fdn_bb, f.fds_qtys1, f.fds_qtys2, f.fds_qtys3, "
    "z1.fds_zbbm, z1.fdn_xjft, z2.fds_zbbm, z2.fdn_xjft, z3.fds_zbbm, z3.fdn_xjft, f.fdn_jzmj, f.fdn_tnmj, "
    "b.fds_fybzbm, b.fdn_shl, b.fdn_qfje, b.fdb_sffs, e.fds_ejfybm, e.fdn_qz "
    "from tb_cw_cbjlb c left join tb_zl_ejfyb e on trim(e.fds_ejfybm) = trim(c.fds_ejfybm) "
    "left join tb_zl_fczlb f on trim(f.fds_fcbm) = trim(c.fds_fcbm) "
    "left join tb_zl_fybzb b on b.fds_fybzbm = (select a.fds_fybzbm from tb_zl_fcfyb a "
    "where a.fds_ejfybm = c.fds_ejfybm and a.fds_fcbm = c.fds_fcbm limit 1) "
    "left join tb_cw_zbdyb z1 on z1.fds_zbbm = f.fds_qtys1 "
    "left join tb_cw_zbdyb z2 on z2.fds_zbbm = f.fds_qtys2 "
    "left join tb_cw_zbdyb z3 on z3.fds_zbbm = f.fds_qtys3 "
    "where left(c.fds_fcbm, 6) = ? and c.fds_yf = ?";

} // namespace

int w_cs_fylr::wf_zbgt(const QString &as_xmbm, const QString &as_yf)
{
    m_shares.reset();
    ids_gt = std::make_unique<dw::DataStore>(QStringLiteral("d_cw_zbftjs"));
    ids_gt->setTransObject(&sqlca());
    const int rows = ids_gt->retrieve(as_xmbm, as_yf);
    if (rows <= 0) {
        ui::messageBox(gs_ts, QStringLiteral("请抄总表!"));
        return -99999;
    }
    const dw::DataStore &ds = *ids_gt;
    std::vector<finlib::MasterMeter> meters;
    meters.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        finlib::MasterMeter m;
        m.code = ds.getItemString(r, QStringLiteral("fds_zbbm")).trimmed();
        m.name = ds.getItemString(r, QStringLiteral("fds_zbmc")).trimmed();
        m.type = ds.getItemString(r, QStringLiteral("fds_zblx")).trimmed();
        m.parent = ds.getItemString(r, QStringLiteral("fds_sjbm")).trimmed();
        m.level = whole(ds, r, QStringLiteral("fdn_js"));
        m.use = whole(ds, r, QStringLiteral("fdn_yblx"));
        m.sameLevel = whole(ds, r, QStringLiteral("fdn_tjft"));
        m.mode = whole(ds, r, QStringLiteral("fdn_xjft"));
        m.usage = item(ds, r, QStringLiteral("byyl"));
        m.levelTotal = item(ds, r, QStringLiteral("tjzl")).value_or(Decimal(0));
        meters.push_back(std::move(m));
    }
    const int parent = finlib::raiseSameLevel(meters);
    if (parent >= 0) {
        ui::messageBox(gs_ts, shortText(meters[parent].name));
        return -99997;
    }
    for (int r = 1; r <= rows; ++r) {
        const finlib::MasterMeter &m = meters[r - 1];
        ids_gt->setItem(r, QStringLiteral("byyl"), m.usage ? m.usage->toVariant() : QVariant());
        ids_gt->setItem(r, QStringLiteral("bjgt"), m.bjgt.toVariant());
    }
    m_shares = std::make_unique<finlib::MeterShares>(std::move(meters));
    return 1;
}

void w_cs_fylr::wf_getsj(const QString &as_sj, QStringList &as_tj) const
{
    if (m_shares)
        finlib::meterDescendants(m_shares->meters(), as_sj.trimmed(), as_tj);
}

int w_cs_fylr::wf_pubgt(const QString &zblx)
{
    if (!m_shares)
        return 0;
    for (int p : m_shares->publicMeters(zblx)) {
        const QString parent = m_shares->meters()[p].parent;
        if (parent.isEmpty()) {
            m_shares->sharePublicMeter(p, std::nullopt);
            continue;
        }
        QStringList under;
        wf_getsj(parent, under);
        m_shares->sharePublicMeter(p, under);
    }
    return 0;
}

bool w_cs_fylr::readShares(const QString &as_xmbm, const QString &as_yf)
{
    auto c = sqlca().open(QString::fromLatin1(kReadings), {as_xmbm, as_yf});
    QList<finlib::RoomReading> readings;
    // As many as the grid holds: the tables are filled without growing row by row.
    readings.reserve(dw_1->rowCount());
    m_charges.reserve(dw_1->rowCount());
    int rc = 0;
    while ((rc = c->fetch()) == 0) {
        finlib::RoomReading r;
        r.code = c->value(0).toString().trimmed();
        r.room = c->value(1).toString().trimmed();
        const QString fee = c->value(2).toString();
        r.kind = finlib::meterKindOfFee(fee);
        r.ofKind = fee.contains(finlib::meterKindWord(r.kind));
        const std::optional<Decimal> previous = number(c->value(3), 2), current = number(c->value(4), 2);
        if (previous && current)
            r.usage = *current - *previous;
        // A row without a ratio reads 1, as the grid reckons it.
        r.ratio = number(c->value(5), 1).value_or(Decimal(1));
        const int k = int(r.kind);
        r.master = c->value(6 + k).toString().trimmed();
        if (!c->value(9 + 2 * k).isNull())
            r.masterMode = c->value(10 + 2 * k).isNull() ? 0 : c->value(10 + 2 * k).toInt();
        r.grossArea = number(c->value(15), 3);
        r.innerArea = number(c->value(16), 3);
        Charge charge;
        charge.found = !c->value(17).isNull();
        if (charge.found) {
            charge.loss = Decimal::fromVariant(c->value(18)).value_or(Decimal(0));
            charge.price = Decimal::fromVariant(c->value(19)).value_or(Decimal(0));
            charge.mode = Decimal::fromVariant(c->value(20));
        }
        charge.places = f_qz_places(!c->value(21).isNull(), c->value(22));
        m_charges.insert(r.code, charge);
        readings << r;
    }
    if (rc < 0)
        return false;
    m_shares->setReadings(readings);
    return true;
}

bool w_cs_fylr::firstOfRoom(const QString &as_cbbm) const
{
    return !m_apportioned.contains(m_shares->roomKey(as_cbbm));
}

Decimal w_cs_fylr::wf_gt(const QString &as_cbbm) const
{
    return m_shares->perHousehold(as_cbbm, firstOfRoom(as_cbbm));
}

Decimal w_cs_fylr::wf_gtjs(const QString &as_cbbm) const
{
    return m_shares->byQuantity(as_cbbm, firstOfRoom(as_cbbm));
}

Decimal w_cs_fylr::wf_mjgt(const QString &as_cbbm, int gtlx) const
{
    return m_shares->byArea(as_cbbm, gtlx == 1, firstOfRoom(as_cbbm));
}

bool w_cs_fylr::apportion()
{
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->modifiedCount() != 0) {
        ui::messageBox(gs_ts, QStringLiteral("请先保存数据!"));
        return false;
    }
    if (ui::messageBox(gs_ts, QStringLiteral(" 计算分摊之前应将该项目所有总、分表数据录入,\t\t\t\r\n你现在要计算分摊吗?"), ui::Icon::Question,
                       ui::Buttons::YesNo)
        != 1)
        return false;
    const QString project = uo_1->is_fds_xmbm.trimmed();
    const QString rq = uo_2->is_rq.trimmed();
    const QString month = rq.left(4) + rq.right(2);
    m_busy = true;
    auto done = qScopeGuard([this] {
        ids_gt.reset();
        m_shares.reset();
        m_apportioned.clear();
        m_charges.clear();
        m_busy = false;
    });
    if (wf_zbgt(project, month) < 1)
        return true;
    if (!readShares(project, month)) {
        ui::messageBox(gs_ts, QStringLiteral("分摊计算失败!"));
        return true;
    }
    for (MeterKind kind : {MeterKind::Water, MeterKind::Power, MeterKind::Gas})
        wf_pubgt(finlib::meterTypeCode(kind));
    if (const int master = m_shares->shortMaster(); master >= 0) {
        ui::messageBox(gs_ts, shortText(m_shares->meters()[master].name));
        return true;
    }
    for (int r = 1; r <= ids_gt->rowCount(); ++r)
        ids_gt->setItem(r, QStringLiteral("gtl"), m_shares->meters()[r - 1].gtl.round(2).toVariant());

    f_setwhere(dw_1, QStringLiteral("left(fds_fcbm,6) = ? and fds_yf = ?"), {project, month});
    dw_1->setRedraw(false);
    auto redraw = qScopeGuard([this] { dw_1->setRedraw(true); });
    // The columns by number, found once for the whole grid.
    const int yf = ds->columnNumber(QStringLiteral("fds_yf")), byyl = ds->columnNumber(QStringLiteral("fdn_byyl")),
              cbbm = ds->columnNumber(QStringLiteral("fds_cbbm")), syds = ds->columnNumber(QStringLiteral("fdn_syds")),
              byds = ds->columnNumber(QStringLiteral("fdn_byds")), gtl = ds->columnNumber(QStringLiteral("fdn_gtl")),
              js = ds->columnNumber(QStringLiteral("js")), sxbs = ds->columnNumber(QStringLiteral("fdb_sxbs")),
              yfje = ds->columnNumber(QStringLiteral("yfje"));
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->getItemString(r, yf).trimmed() != month || ds->isItemNull(r, byyl))
            continue;
        const Decimal own = ds->getItemNumber(r, byyl);
        const QString code = ds->getItemString(r, cbbm).trimmed();
        // A row without consumption gets 0; a negative one is left alone.
        std::optional<Decimal> share = own;
        if (own > Decimal(0)) {
            cb_9->setTag(code);
            share.reset();
            // A room without a master meter of the kind keeps what it has; one whose master the
            // register does not know, or whose master's mode is none of 1 to 4, is given 0, so no
            // share of an earlier run stays billed.
            if (m_shares->namesMaster(code)) {
                switch (m_shares->modeOf(code).value_or(0)) {
                case 1: share = wf_gtjs(code); break;
                case 2: share = wf_gt(code); break;
                case 3: share = wf_mjgt(code, 1); break;
                case 4: share = wf_mjgt(code, 0); break;
                default: share = Decimal(0); break;
                }
            }
            m_apportioned.insert(m_shares->roomKey(code));
        }
        if (share && !share->isNegative()) {
            const auto charge = m_charges.constFind(code);
            const std::optional<Decimal> previous = item(*ds, r, syds), current = item(*ds, r, byds);
            // The grid was read just now with what each reading's receivable has been paid: no
            // read of its own for each effective row.
            std::optional<Decimal> settled;
            if (!ds->isItemNull(r, sxbs) && ds->getItemNumber(r, sxbs) == Decimal(1))
                if (const std::optional<Decimal> paid = item(*ds, r, yfje); paid && *paid > Decimal(0))
                    settled = paid;
            const int rc = ue_jejs(r, previous, current, share, charge == m_charges.constEnd() ? readingCharge(r) : *charge, settled);
            // A paid row keeps its share with its amount.
            if (rc != -3)
                ds->setItem(r, gtl, share->toVariant());
        }
        if (!ds->isItemNull(r, byyl) && ds->getItemNumber(r, byyl) > Decimal(0))
            ds->setItem(r, js, 1);
    }
    dw_1->acceptText();
    if (ds->modifiedCount() != 0)
        cb_5->setEnabled(true);
    ui::beep();
    dw_1->setRedraw(true);
    redraw.dismiss();
    m_leftPaid.tell();
    return true;
}

} // namespace vq
