#include "invlib/inquiries/w_kcgl_rcklxz.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "stocklib/common/f_dwprint_new.h"
#include "stocklib/common/f_setdw.h"
#include "stocklib/common/uo_ckxz.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/settings/uo_cmd_help.h"

#include <QFrame>
#include <QRegularExpression>

namespace vq {

namespace {

const QString kReport = QStringLiteral("000111");
// The type the movements view gives a stock-taking difference, named here only.
const QString kStocktaking = QStringLiteral("PD");

// The picker's day at 00:00, as documents are dated; null stays null.
QVariant dayOf(uo_comctl_datetime *picker)
{
    const QDateTime shown = picker->iuodatetime.of_getdatetime();
    if (shown.isNull())
        return QVariant(QMetaType::fromType<QDateTime>());
    return QDateTime(shown.date(), QTime(0, 0));
}

QString dayText(uo_comctl_datetime *picker)
{
    return picker->iuodatetime.of_getdatetime().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_kcgl_rcklxz::w_kcgl_rcklxz() : inquiry_sheet(QStringLiteral("w_kcgl_rcklxz"), QStringLiteral("入出库流水帐"), true)
{
    setSize(3600, 1900);
    dw_1->setPosition(18, 290, 3550, 1580);
    dw_1->setDataObject(QStringLiteral("d_kcgl_rcklsz"));
    dw_1->setReadOnly(true);
    uo_1->setPosition(0, 0, 900, 152);
    pb_2->setPosition(2030, 150, 300, 110);
    st_3->setPosition(920, 40, 250, 60);
    sle_1->setPosition(1170, 28, 440, 84);
    pb_4->setPosition(3270, 20, 300, 110);
    pb_5->setPosition(3270, 150, 300, 110);
    pb_1->setPosition(2670, 150, 300, 110);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("时间段："));
    st_2->setPosition(20, 180, 200, 60);
    pb_3 = new uo_cmd_pic(this, QStringLiteral("pb_3"), QStringLiteral("单据(&M)"), QStringLiteral(".\\bmp\\cmd\\list.gif"));
    pb_3->setPosition(2350, 150, 300, 110);
    pb_6->setPosition(2950, 20, 300, 110);
    uo_2 = new uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->setPosition(220, 168, 540, 84);
    uo_3 = new uo_comctl_datetime(this, QStringLiteral("uo_3"));
    uo_3->setPosition(780, 168, 540, 84);
    ln_1 = new QFrame(this);
    ln_1->setObjectName(QStringLiteral("ln_1"));
    ln_1->setFrameShape(QFrame::HLine);
    ln_1->setGeometry(QRect(dw_1->x(), dw_1->y() - 4, dw_1->width(), 2));

    pb_2->replace(QStringLiteral("clicked"), [this] { query(); });
    pb_1->on(QStringLiteral("clicked"), [this] { print(); });
    pb_3->on(QStringLiteral("clicked"), [this] { openDocument(); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { return listClicked(a); });
    // Wherever the double-click lands, it opens the current line's document.
    dw_1->on(QStringLiteral("doubleclicked"), [this] { pb_3->trigger(QStringLiteral("clicked")); });
    on(QStringLiteral("open"), [this] {
        f_setdw(dw_1, kReport);
        f_dddwretrieve(dw_1, QStringLiteral("tb_zl_wlml_fds_cdbm"));
        readMovements();
    });
}

void w_kcgl_rcklxz::readMovements()
{
    // The line grid over every movement of stock, under the lines' own name: besides the document
    // lines, a transfer's receiving side and the differences of reviewed counts, so that the
    // balance runs through each of them to the stock.
    dw::DataStore *ds = dw_1->dataStore();
    QString sql = ds->getSQLSelect();
    static const QRegularExpression lines(QStringLiteral("\\bv_tb_kcgl_rckmx(\\s+where\\b)"));
    sql.replace(lines, QStringLiteral("v_tb_kcgl_rckls v_tb_kcgl_rckmx\\1"));
    ds->setSQLSelect(sql);
    dw::DataStore *types = nullptr;
    if (ds->getChild(QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx"), types) == 1 && types) {
        types->setTransObject(&sqlca());
        types->retrieve();
        const int row = types->insertRow(0);
        types->setItem(row, QStringLiteral("fds_lxbm"), kStocktaking);
        types->setItem(row, QStringLiteral("fds_lxmc"), QStringLiteral("盘点"));
    }
}

void w_kcgl_rcklxz::query()
{
    // A picker without a date lets the query run: it finds nothing.
    for (uo_comctl_datetime *picker : {uo_2, uo_3}) {
        const QDateTime shown = picker->iuodatetime.of_getdatetime();
        if (!shown.isNull() && !shown.date().isValid()) {
            ui::messageBox(gs_ts, QStringLiteral("时间段输入非法，请检查！"));
            return;
        }
    }
    wf_setwhere(sle_1->text().trimmed());
}

void w_kcgl_rcklxz::wf_setwhere(const QString &as_text)
{
    if (!warehouseChosen())
        return;
    // Both days included; a first day after the last finds nothing.
    const BoundCondition period{QStringLiteral("v_tb_kcgl_rckmx.fdd_rckrq >= ? and v_tb_kcgl_rckmx.fdd_rckrq <= ?"),
                                {dayOf(uo_2), dayOf(uo_3)}};
    retrieveWith(allOf({searchCondition(as_text, QStringLiteral("tb_zl_wlml.fds_wlmc"), QStringLiteral("tb_zl_wlml.fds_wlbh"),
                                        QStringLiteral("tb_zl_wlml.fds_zjm")),
                        period, warehouseCondition(QStringLiteral("v_tb_kcgl_rckmx.fds_ckbm"), uo_1->is_fds_ckbm)}));
}

void w_kcgl_rcklxz::print()
{
    if (dw_1->getRow() < 1)
        return;
    // The controls as they stand now, which may differ from the last query's.
    f_dwprint_new(dw_1, kReport,
                  QStringLiteral("仓库：") + uo_1->is_fds_ckmc + QStringLiteral("    时间段：") + dayText(uo_2) + QStringLiteral("至")
                      + dayText(uo_3));
}

void w_kcgl_rcklxz::openDocument()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    // A count is no stock document: it has no print-out here.
    if (dw_1->getItemString(row, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx")).trimmed() == kStocktaking)
        return;
    gstru_cs parm;
    parm.s[1] = dw_1->getItemString(row, QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx")).trimmed();
    parm.s[2] = dw_1->getItemString(row, QStringLiteral("v_tb_kcgl_rckmx_fds_rckdbm")).trimmed();
    ui::openSheet(QStringLiteral("w_rck_rckddy"), QVariant::fromValue(parm));
}

VQ_REGISTER_WINDOW(w_kcgl_rcklxz);

} // namespace vq
