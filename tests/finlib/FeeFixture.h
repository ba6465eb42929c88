#pragma once
// The fee catalogue as the operator reaches it: an operator holding the fee item module logs in
// (business point "001"); the database carries the initial categories, fee items and standards.

#include "rentlib/RefDataFixture.h"

#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

#include <QDate>
#include <QDateTime>

namespace vq::test {

class FeeDb : public RefDataDb {
protected:
    ui::Frame *login(const QStringList &rights = {QStringLiteral("02_01_08"), QStringLiteral("02_01_09")})
    {
        frame = loginHolding(rights);
        return frame;
    }
    // The first row of the grid whose column holds the value; 0 when none does.
    static int rowOf(ui::DwControl *dw, const QString &column, const QString &value)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->dataStore()->getItemString(r, column) == value)
                return r;
        return 0;
    }
    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }
    // A negative receivable the desk lists: `amount` (below 0) owed back to the payer of `room` on
    // the deposit item in `month`, a refund of the month rather than a deposit return.
    void owedBack(const QString &ysbm, const QString &account, const QString &room, const QString &month,
                  const QString &amount = QStringLiteral("-500"))
    {
        execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_zy) "
                               "values (?, ?, ?, ?, '001003001', ?, ?, '退款')"),
                {ysbm, account, room, month, QVariant::fromValue(Decimal::fromString(amount)),
                 QDateTime(QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).addMonths(1).addDays(-1), QTime(0, 0))});
    }
    // Consecutive prepaid months: `months` live prepayment rows of `amount` each for the room,
    // account and fee item from `first` ("yyyymm") on, coded `prefix` followed by the month, so a
    // later month's code is the greater.
    void prepaidMonths(const QString &room, const QString &account, const QString &item, const QString &first, int months,
                       const QString &amount, const QString &prefix = QStringLiteral("LP00000000"))
    {
        QDate month = QDate::fromString(first + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        for (int i = 0; i < months; ++i, month = month.addMonths(1))
            execute(QStringLiteral("insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs) "
                                   "values (?, ?, ?, ?, ?, ?, 0)"),
                    {prefix + month.toString(QStringLiteral("yyyyMM")), room, account, item, month.toString(QStringLiteral("yyyyMM")),
                     QVariant::fromValue(Decimal::fromString(amount))});
    }
    // Water charged by rule text on `standard`: above 5 units 3 a unit, else 10, so a usage above 0
    // is charged what the rule gives and never 0. Another rule may name what no charge resolves.
    void waterByRule(const QString &standard, const QString &rule = QStringLiteral("如果 水用量 > 5 金额 = 水用量 * 3 | 如果 水用量 <= 5 金额 = 10"))
    {
        execute(QStringLiteral("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = ? where fds_fybzbm = ?"), {rule, standard});
    }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
