#include "reclib/roomfees/fee_rows.h"

#include "fun/globals.h"
#include "fun/amounts/uo_cwcal.h"
#include "fun/conditions/conditions.h"
#include "fun/transactions/parent_tie.h"
#include "runtime/db/Transaction.h"

#include <QScopeGuard>

namespace vq {

namespace {

bool counted(Transaction &trans, const QString &sql, const QVariantList &values)
{
    const QVariant n = trans.selectValue(sql, values);
    return trans.SQLCode == 0 && Decimal::fromVariant(n).value_or(Decimal(0)) > Decimal(0);
}

} // namespace

bool standardOfItem(Transaction &trans, const QString &standard, const QString &item)
{
    return counted(trans,
                   QStringLiteral("select count(*) from tb_zl_fybzb where fds_fybzbm = ? and fds_ejfybm = ? and fdb_scbs = 0"),
                   {standard.trimmed(), item.trimmed()});
}

bool currentPayer(Transaction &trans, const QString &account, const QString &room)
{
    return counted(trans,
                   QStringLiteral("select count(*) from v_zl_khzhb where fds_zhbm = ? and trim(fds_fcbm) = trim(?) and fdb_lskh = 0 "
                                  "and fdb_scbs = 0"),
                   {account.trimmed(), room.trimmed()});
}

bool hold_fee_parents(Transaction &trans, const QStringList &items, const QStringList &rooms, QString &gone)
{
    gone.clear();
    const Parent item = holdEach(trans, QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm"), items);
    if (item == Parent::Gone)
        gone = QStringLiteral("该收费项目已被其他操作员删除（或修改），不能保存！");
    if (item != Parent::Live)
        return false;
    const Parent room = holdEach(trans, QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"), rooms);
    if (room == Parent::Gone)
        gone = QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！");
    return room == Parent::Live;
}

bool write_fee_rows(Transaction &trans, const QVector<fee_row> &rows, QString &gone)
{
    QStringList items, rooms;
    for (const fee_row &r : rows) {
        items << r.item;
        rooms << r.room;
    }
    if (!hold_fee_parents(trans, items, rooms, gone))
        return false;
    // The key is the room and the item; a standing row (or one another workstation wrote
    // meanwhile) takes the new standard and amount, and the payer when one is given.
    for (const fee_row &r : rows)
        if (trans.execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                                         "values (?, ?, ?, ?, ?, ?) on conflict (fds_fcbm, fds_ejfybm) do update set "
                                         "fds_fybzbm = excluded.fds_fybzbm, fdn_je = excluded.fdn_je, fds_zhbm = case "
                                         "when excluded.fds_zhbm = '' then tb_zl_fcfyb.fds_zhbm else excluded.fds_zhbm end"),
                          {r.room + r.item, r.room, r.item, r.standard, r.amount.toVariant(), r.payer})
            != 0)
            return false;
    return true;
}

fee_row_pricer::fee_row_pricer() : m_cal(uo_cwcal::create()) {}

fee_row_pricer::~fee_row_pricer() = default;

std::optional<Decimal> fee_row_pricer::amount(const QString &standard, const QString &item, const QString &payer,
                                              const QString &room)
{
    auto known = m_periodic.constFind(item);
    if (known == m_periodic.constEnd()) {
        const QVariant type = sqlca().selectValue(QStringLiteral("select fds_fylx from tb_zl_ejfyb where fds_ejfybm = ?"), {item});
        if (sqlca().SQLCode == -1)
            return std::nullopt;
        known = m_periodic.insert(item, type.toString().trimmed() == QStringLiteral("周期类"));
    }
    if (!*known)
        return Decimal(0);
    // Only the rent depends on the payer: any other item's charge text is its standard's, for every room.
    QString charge;
    const bool rent = item.trimmed() == QLatin1String(uo_cwcal::kRentItem);
    const auto cached = m_charges.constFind(standard + QLatin1Char('/') + item);
    if (rent || cached == m_charges.constEnd()) {
        charge = m_cal->wf_getgs(standard, item, payer, room);
        if (!rent)
            m_charges.insert(standard + QLatin1Char('/') + item, charge);
    } else {
        charge = *cached;
        m_cal->is_fybm = item;
    }
    const Decimal amount = m_cal->wf_cal(charge, QString(), Decimal(1), room + QLatin1String("&&1"));
    if (m_cal->ib_failed)
        return std::nullopt;
    return amount;
}

void fee_row_pricer::beginRun(const QStringList &rooms)
{
    m_cal->beginRun();
    const BoundCondition inRooms = oneOf(sqlca().dbms(), QStringLiteral("fds_fcbm"), rooms);
    m_cal->runRooms(inRooms.sql, inRooms.values);
}

void fee_row_pricer::endRun()
{
    m_cal->endRun();
}

std::optional<QVector<fee_row>> price_fee_setting(Transaction &trans, const fee_setting &setting, int &undetermined, bool &told)
{
    undetermined = 0;
    told = false;
    // Each room's current payers of the kind, then the standing rows of the rooms left without
    // one, read for all the rooms at once.
    QHash<QString, QStringList> payersOf;
    if (!setting.payerKind.isEmpty()) {
        // The payer view's current payers of the kind (a live tie to the room, the kind the least of
        // the customer's live ties' kinds there, or of all its ties when none of those has one, a
        // live account), read over these rooms' live ties alone: the view works the kind out again
        // for every tie it lists, and grouping all the rooms' ties first copies them all. A live
        // registration of the kind counts unless a live tie of the customer there has a lesser
        // kind (a lease's is "1"); one without a kind when no live tie there has one and the least
        // of all its ties' kinds is it; a live lease when the kind is "1" and no live registration
        // there has a lesser one. The rooms as marks, a few hundred to a statement, so that each
        // read reaches the ties' room indexes, which a list bound as one value does not.
        constexpr qsizetype kRoomsPerRead = 500;
        for (qsizetype from = 0; from < setting.rooms.size(); from += kRoomsPerRead) {
            const QStringList part = setting.rooms.mid(from, kRoomsPerRead);
            QVariantList values(part.cbegin(), part.cend());
            values << setting.payerKind << setting.payerKind;
            values.append(QVariantList(part.cbegin(), part.cend()));
            values << setting.payerKind;
            const QString marks = QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            auto c = trans.open(
                QStringLiteral(
                    "select r.fds_fcbm, z.fds_zhbm from tb_zl_rzdjb r"
                    " join tb_zl_khzhb z on z.fds_khbm = r.fds_khbm and z.fdb_scbs = 0"
                    " where r.fds_fcbm in (%1) and r.fdb_scbs = 0"
                    " and ((r.fds_rzlx = ?"
                    "   and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = r.fds_khbm and o.fds_fcbm = r.fds_fcbm"
                    "    and o.fdb_scbs = 0 and o.fds_rzlx < r.fds_rzlx)"
                    "   and not (r.fds_rzlx > '1' and exists (select 1 from tb_zl_zljlb o where o.fds_khbm = r.fds_khbm"
                    "    and o.fds_fcbm = r.fds_fcbm and o.fdb_scbs = 0)))"
                    "  or (r.fds_rzlx is null"
                    "   and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = r.fds_khbm and o.fds_fcbm = r.fds_fcbm"
                    "    and o.fdb_scbs = 0 and o.fds_rzlx is not null)"
                    "   and not exists (select 1 from tb_zl_zljlb o where o.fds_khbm = r.fds_khbm and o.fds_fcbm = r.fds_fcbm"
                    "    and o.fdb_scbs = 0)"
                    "   and (select min(x.kind) from (select o.fds_rzlx as kind from tb_zl_rzdjb o where o.fds_khbm = r.fds_khbm"
                    "    and o.fds_fcbm = r.fds_fcbm union all select '1' from tb_zl_zljlb o where o.fds_khbm = r.fds_khbm"
                    "    and o.fds_fcbm = r.fds_fcbm) x) = ?))"
                    " union"
                    " select l.fds_fcbm, z.fds_zhbm from tb_zl_zljlb l"
                    " join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm and z.fdb_scbs = 0"
                    " where l.fds_fcbm in (%1) and l.fdb_scbs = 0 and '1' = ?"
                    " and not exists (select 1 from tb_zl_rzdjb o where o.fds_khbm = l.fds_khbm and o.fds_fcbm = l.fds_fcbm"
                    "  and o.fdb_scbs = 0 and o.fds_rzlx < '1')")
                    .arg(marks),
                values);
            while (c->fetch() == 0)
                payersOf[c->value(0).toString().trimmed()] << c->value(1).toString().trimmed();
            if (trans.SQLCode == -1)
                return std::nullopt;
        }
    }
    QHash<QString, QString> payerOf;
    QStringList unpaid;
    for (const QString &room : setting.rooms) {
        if (setting.payerKind.isEmpty()) {
            unpaid << room;
            continue;
        }
        const QStringList payers = payersOf.value(room.trimmed());
        if (payers.size() == 1) {
            payerOf.insert(room, payers.first());
        } else {
            ++undetermined;
            unpaid << room;
        }
    }
    QHash<QString, QHash<QString, QString>> standingOf;   // room -> item -> its standing row's payer
    if (!unpaid.isEmpty()) {
        const BoundCondition inRooms = oneOf(trans.dbms(), QStringLiteral("fds_fcbm"), unpaid);
        auto c = trans.open(QStringLiteral("select fds_fcbm, fds_ejfybm, fds_zhbm from tb_zl_fcfyb where %1").arg(inRooms.sql),
                            inRooms.values);
        while (c->fetch() == 0)
            standingOf[c->value(0).toString().trimmed()].insert(c->value(1).toString().trimmed(), c->value(2).toString().trimmed());
        if (trans.SQLCode == -1)
            return std::nullopt;
    }
    QVector<fee_row> rows;
    rows.reserve(setting.rooms.size() * setting.items.size());
    fee_row_pricer pricer;
    pricer.beginRun(setting.rooms);
    auto ended = qScopeGuard([&pricer] { pricer.endRun(); });
    for (const QString &room : setting.rooms) {
        const QString payer = payerOf.value(room);
        const QHash<QString, QString> standing = payer.isEmpty() ? standingOf.value(room.trimmed()) : QHash<QString, QString>();
        for (const auto &[item, standard] : setting.items) {
            const std::optional<Decimal> amount = pricer.amount(standard, item, payer.isEmpty() ? standing.value(item) : payer, room);
            if (!amount) {
                told = true;
                return std::nullopt;
            }
            rows.append({room, item, standard, payer, *amount});
        }
    }
    return rows;
}

} // namespace vq
