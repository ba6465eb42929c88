#pragma once
// A receipt window (w_cw_sksj, w_cw_sksj1) through the rule every declared save meets, reached by
// the desk's "收款(&S)..." over 100.00 typed on one receivable of an empty receipt table: the
// receipt number typed, under the desk's collection right; a Yes stores one receipt of 100.00 on
// one line.

#include "support/DeclaredSaves.h"
#include "support/UiHarness.h"

#include "finlib/desk/w_cw_skgl.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"

namespace vq::test {

inline DeclaredSaveCase receiptCollected(Responder &responder, w_cw_skgl *desk, const QString &cls, Transaction &reader)
{
    return {.reach =
                [&responder, desk, cls](const std::function<void(ui::Window *)> &inside) {
                    responder.onWindow(cls, inside);
                    ASSERT_TRUE(click(desk, QStringLiteral("cb_3")));
                    processEvents();
                },
            .type = [](ui::Window *d) { setField(control<ui::DwControl>(d, QStringLiteral("dw_2")), QStringLiteral("fds_sjh"), QStringLiteral("8888")); },
            .stored =
                [&reader] {
                    QVariantList v;
                    EXPECT_EQ(reader.selectInto(QStringLiteral("select count(*), coalesce(sum(fdn_ssje), 0), (select count(*) from tb_cw_skmx) "
                                                               "from tb_cw_skzd"),
                                                {}, v),
                              0);
                    return v.value(0).toString() + QLatin1Char('|') + Decimal::fromVariant(v.value(1)).value_or(Decimal(-1)).toString(2)
                           + QLatin1Char('|') + v.value(2).toString();
                },
            .before = QStringLiteral("0|0.00|0"),
            .after = QStringLiteral("1|100.00|1"),
            .closeButton = QStringLiteral("cb_2"),
            .saveRight = QStringLiteral("02_07_11")};
}

} // namespace vq::test
