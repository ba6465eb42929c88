#pragma once
// The fee catalogue as the operator reaches it: an operator holding the fee item module logs in
// (business point "001"); the database carries the initial categories, fee items and standards.

#include "rentlib/RefDataFixture.h"

#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"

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
    // Water charged by rule text on `standard`: above 5 units 3 a unit, else 10, so a usage above 0
    // is charged what the rule gives and never 0. Another rule may name what no charge resolves.
    void waterByRule(const QString &standard, const QString &rule = QStringLiteral("如果 水用量 > 5 金额 = 水用量 * 3 | 如果 水用量 <= 5 金额 = 10"))
    {
        execute(QStringLiteral("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = ? where fds_fybzbm = ?"), {rule, standard});
    }

    ui::Frame *frame = nullptr;
};

} // namespace vq::test
