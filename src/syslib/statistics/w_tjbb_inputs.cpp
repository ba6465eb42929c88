// Which inputs each report takes: the reset and the rows of ue_cs, and the rows of the untick.
#include "syslib/statistics/w_tjbb.h"

#include "fun/globals.h"
#include "main/kit/uo_comctl_datetime.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

enum Input : unsigned {
    Uo1 = 1, Uo2 = 2, Em1 = 4, Em2 = 8,
    Xm = 16, Wy = 32, Dl = 64,
    Dates = Uo1 | Uo2, Months = Em1 | Em2, Scope = Xm | Wy | Dl,
};

struct InputsRow {
    QStringList codes;
    bool checked, enabled;
    unsigned on;
};

const QList<InputsRow> &inputRows()
{
    static const QList<InputsRow> rows = {
        {{"000002", "000003", "000004", "000005", "000006", "000007", "000008", "000010", "000011", "000013", "000016",
          "000018", "000019", "000020", "000021", "000022", "000023", "000026", "000056", "000058", "000059", "000064",
          "000083", "000084", "000092", "000094", "000095", "000096", "000106", "000117", "000118"},
         true, true, 0},
        {{"000001", "000028", "000029", "000030", "000032", "000033", "000034", "000035", "000036", "000037", "000038",
          "000039", "000040", "000041", "000042", "000053", "000066", "000069", "000071", "000073", "000086"},
         true, false, 0},
        {{"000014", "000024", "000067", "000068", "000101"}, false, false, Dates | Scope},
        {{"000025"}, false, false, Dates | Xm | Wy},
        {{"000060", "000061", "000062", "000063", "000088", "000119"}, false, false, Dates | Xm},
        {{"000043", "000044", "000045", "000046", "000047", "000048", "000049", "000050", "000051", "000052", "000055",
          "000057", "000065", "000070", "000072", "000074", "000075", "000076", "000077", "000078", "000079", "000089",
          "000090", "000091", "000097"},
         false, false, Dates},
        {{"000103", "000141"}, false, false, Uo1},
        {{"000009", "000015", "000027", "000080", "000082", "000085", "000100"}, false, false, Months | Scope},
        {{"000031"}, false, false, Months | Xm | Dl},
        {{"000087", "000102"}, false, false, Months | Xm},
        {{"000054"}, false, false, Months},
        {{"000081"}, false, false, Em1 | Scope},
    };
    return rows;
}

// The untick: the reports that offer a part of the data, and what that part takes.
struct UntickRow {
    QStringList codes;
    unsigned on;
};

const QList<UntickRow> &untickRows()
{
    static const QList<UntickRow> rows = {
        {{"000003", "000004", "000005", "000006", "000007", "000008", "000010", "000011", "000013", "000016", "000021",
          "000022", "000023", "000026", "000083", "000084", "000092", "000096", "000106"},
         Scope},
        {{"000002", "000020", "000056", "000058", "000059", "000064"}, Xm},
        {{"000018", "000019", "000117", "000118"}, Months | Scope},
        {{"000094", "000095"}, Dates | Scope},
    };
    return rows;
}

const char *const kScopeColumns[] = {"fds_xmbm", "fds_wylx", "fds_dlbm"};
const unsigned kScopeBits[] = {Xm, Wy, Dl};

} // namespace

// Period inputs first, then the scope columns' colour, then their tab order, as the rows give them.
static void switchOn(w_tjbb *w, unsigned on)
{
    const std::pair<unsigned, QWidget *> periods[] = {{Uo1, w->uo_1}, {Uo2, w->uo_2}, {Em1, w->em_1}, {Em2, w->em_2}};
    for (const auto &[bit, input] : periods)
        if (on & bit)
            input->setEnabled(true);
    for (int i = 0; i < 3; ++i)
        if (on & kScopeBits[i])
            w->dw_1->modify(QStringLiteral("%1.Background.Color='16777215'").arg(QLatin1String(kScopeColumns[i])));
    for (int i = 0; i < 3; ++i)
        if (on & kScopeBits[i])
            w->dw_1->setTabOrder(QString::fromLatin1(kScopeColumns[i]), 10 * (i + 1));
}

void w_tjbb::ue_cs()
{
    for (QWidget *input : std::initializer_list<QWidget *>{uo_1, uo_2, em_1, em_2})
        input->setEnabled(false);
    const char *const all[] = {"fds_xmbm", "fds_wylx", "fds_dlbm", "fds_hx"};
    for (const char *c : all)
        dw_1->modify(QStringLiteral("%1.Background.Color='%2'").arg(QLatin1String(c)).arg(gl_backcolor));
    for (const char *c : all)
        dw_1->setTabOrder(QString::fromLatin1(c), 0);
    // Nothing is retrieved: each run ends the two lists with one more empty entry.
    for (const char *c : {"fds_xmbm", "fds_wylx"}) {
        dw::DataStore *list = nullptr;
        if (dw_1->dataStore()->getChild(QString::fromLatin1(c), list) == 1 && list) {
            list->setTransObject(&sqlca());
            list->insertRow(0);
        }
    }
    if (is_bbbm.isEmpty())
        return;
    for (const InputsRow &row : inputRows()) {
        if (!row.codes.contains(is_bbbm))
            continue;
        cbx_1->setChecked(row.checked);
        cbx_1->setEnabled(row.enabled);
        switchOn(this, row.on);
        return;
    }
}

void w_tjbb::cbx_1_unticked()
{
    if (is_bbbm.isNull())
        return;
    if (is_bbbm.isEmpty()) {
        for (const char *c : kScopeColumns)
            dw_1->setTabOrder(QString::fromLatin1(c), 0);
        return;
    }
    for (const UntickRow &row : untickRows()) {
        if (!row.codes.contains(is_bbbm))
            continue;
        switchOn(this, row.on);
        // The date rows take no month.
        if ((row.on & Dates) == Dates) {
            em_1->setEnabled(false);
            em_2->setEnabled(false);
        }
        return;
    }
}

} // namespace vq
