// The chart's pointer: a click selects the cell under it (a room cell shows yellow), a right click
// on a room cell offers the cell popup; the popup and the chart menu open the room and lease
// viewers and the drawings of the room, its project or its building.

#include "rentlib/chart/w_xs_twzx.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

#include <QCursor>

namespace vq {

namespace {

const QString kWhite = QStringLiteral("16777215");

// A viewer this program does not have yet says so instead of failing.
void openWith(const QString &window, const QVariant &parm, ui::Window *parent)
{
    if (!ui::isWindowRegistered(window)) {
        ui::messageBox(gs_ts, QStringLiteral("该功能暂未提供！"), ui::Icon::Information);
        return;
    }
    ui::openWindow(window, parm, parent);
}

} // namespace

QString w_xs_twzx::selectAtPointer()
{
    const QString at = dw_1->getObjectAtPointer().trimmed();
    const qsizetype tab = at.indexOf(u'\t');
    if (!is_col.isEmpty())
        dw_1->setObjectProperty(is_col, QStringLiteral("background.color"), kWhite);
    if (tab < 0) {
        is_col.clear();
        return QString();
    }
    is_col = at.left(tab);
    const QString code = roomOf(is_col);
    if (code.isNull())
        return QString();
    dw_1->setObjectProperty(is_col, QStringLiteral("edit.focusrectangle"), QStringLiteral("1"));
    dw_1->setObjectProperty(is_col, QStringLiteral("background.color"), QStringLiteral("65535"));
    return code;
}

QString w_xs_twzx::roomOf(const QString &cell) const
{
    if (cell.isEmpty())
        return QString();
    const QString text = dw_1->describe(cell + QStringLiteral("_t.text"));
    const qsizetype q = text.indexOf(u'[');
    return q < 0 ? QString() : text.left(q);
}

void w_xs_twzx::rightClick()
{
    if (dw_1->getRow() < 1)
        return;
    const QString code = selectAtPointer();
    if (code.isNull())
        return;
    std::unique_ptr<ui::Menu> popup(ui::createMenu(QStringLiteral("m_xs_twzx")));
    message().StringParm = QString();
    popup->popup(QCursor::pos(), popup->item(QStringLiteral("m_1")));
    const QString v = message().StringParm;
    if (v == QLatin1String("1"))
        openWith(QStringLiteral("w_twzx_fcxx"), code, this);
    else if (v == QLatin1String("2"))
        leaseCheck(code);
    else
        drawings(v, code);
}

void w_xs_twzx::ue_ck()
{
    const QString v = message().StringParm;
    if (v.isEmpty())
        return;
    if (v == QLatin1String("1")) {
        trigger(QStringLiteral("ue_action_query"));
        return;
    }
    const QString code = roomOf(is_col);
    if (code.isNull())
        return;
    if (v == QLatin1String("2"))
        openWith(QStringLiteral("w_twzx_fcxx"), code, this);
    else if (v == QLatin1String("3"))
        leaseCheck(code);
}

void w_xs_twzx::ue_tz()
{
    const QString code = roomOf(is_col);
    if (code.isNull())
        return;
    drawings(message().StringParm, code);
}

void w_xs_twzx::leaseCheck(const QString &code)
{
    QVariantList row;
    if (sqlca().selectInto(QStringLiteral("select fds_fczt from tb_zl_fczlb where fds_fcbm = ?"), {code}, row) != 0 || row.isEmpty())
        return;
    if (row[0].isNull() || row[0].toString() == QLatin1String("3"))
        openWith(QStringLiteral("w_twzx_zlxx"), code, this);
}

void w_xs_twzx::drawings(const QString &v, const QString &code)
{
    gstru_cs cs;
    if (v == QLatin1String("5")) {
        cs.s[1] = code;
        cs.s[2] = QStringLiteral("房间图纸");
        cs.s[3] = QStringLiteral("房间号");
    } else if (v == QLatin1String("6") || v == QLatin1String("7")) {
        const bool project = v == QLatin1String("6");
        const QString owner = sqlca().selectValue(project ? QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ? and fdb_scbs = 0")
                                                          : QStringLiteral("select fds_dlbm from tb_zl_fczlb where fds_fcbm = ? and fdb_scbs = 0"),
                                                  {code}).toString().trimmed();
        cs.s[1] = owner;
        cs.s[2] = project ? QStringLiteral("项目图纸") : QStringLiteral("大楼图纸");
        cs.s[3] = project ? QStringLiteral("项目名称") : QStringLiteral("大楼名称");
    } else {
        return;
    }
    openWith(QStringLiteral("w_zl_drawgl"), QVariant::fromValue(cs), this);
}

} // namespace vq
