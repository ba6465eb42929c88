#include "invlib/inquiries/inquiry_sheet.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/text/f_stringreplace.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/pfc_sort.h"
#include "stocklib/common/f_export.h"
#include "stocklib/common/search_box_keys.h"
#include "stocklib/common/uo_ckxz.h"
#include "syslib/settings/uo_cmd_help.h"

namespace vq {

inquiry_sheet::inquiry_sheet(const QString &className, const QString &title, bool exportButton)
    : ui::wroot_sheet(className)
{
    setTitle(title);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("查找(&F)"), QStringLiteral(".\\bmp\\cmd\\find.gif"));
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setUpperCase(true);
    st_3 = new ui::StaticText(this, QStringLiteral("st_3"), QStringLiteral("查找(F5)："));
    pb_4 = new uo_cmd_help(this, QStringLiteral("pb_4"));
    pb_5 = new uo_cmd_pic(this, QStringLiteral("pb_5"), QStringLiteral("退出(&E)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("打印(&P)"), QStringLiteral(".\\bmp\\cmd\\print.gif"));
    pb_6 = exportButton ? new uo_cmd_pic(this, QStringLiteral("pb_6"), QStringLiteral("导出(&E)"), QStringLiteral(".\\bmp\\cmd\\export.gif"))
                        : nullptr;
    uo_1 = new uo_ckxz(this, [this](const QString &ckbm) {
        if (ue_editchanged)
            ue_editchanged(ckbm);
    });
    uo_1->setObjectName(QStringLiteral("uo_1"));
    ipfc_sort = new ui::pfc_sort(this);
    dw_1->setTransObject(&sqlca());
    // The help button is the rental ledger's and the auxiliary issue's alone.
    pb_4->setVisible(false);
    pb_4->setEnabled(false);

    sle_1->installEventFilter(this);
    sle_1->on(QStringLiteral("modified"), [this] { pb_2->click(); });
    ui::markSearchField(sle_1);
    pb_2->on(QStringLiteral("clicked"), [this] { wf_setwhere(sle_1->text().trimmed()); });
    pb_5->on(QStringLiteral("clicked"), [this] { close(); });
    if (pb_6)
        pb_6->on(QStringLiteral("clicked"), [this] {
            if (dw_1->getRow() >= 1)
                f_export(dw_1);
        });
}

bool inquiry_sheet::eventFilter(QObject *watched, QEvent *event)
{
    return searchBoxArrow(watched, event, sle_1, dw_1) || ui::wroot_sheet::eventFilter(watched, event);
}

BoundCondition inquiry_sheet::categoryCondition(const QString &column, const QString &level)
{
    // Level codes grow three characters a level: the category and every one below it.
    if (level.isEmpty() || level == QLatin1String("000"))
        return {};
    return {QStringLiteral("substr(%1, 1, %2) = ?").arg(column).arg(level.size()), {level}};
}

BoundCondition inquiry_sheet::searchCondition(const QString &text, const QString &nameColumn, const QString &numberColumn,
                                              const QString &mnemonicColumn)
{
    return containsPattern(searchColumn(text, nameColumn, numberColumn, mnemonicColumn), text);
}

QString inquiry_sheet::searchColumn(const QString &text, const QString &nameColumn, const QString &numberColumn,
                                    const QString &mnemonicColumn)
{
    if (f_ischinese(text))
        return nameColumn;
    return f_isnumber(text) ? numberColumn : mnemonicColumn;
}

BoundCondition inquiry_sheet::warehouseCondition(const QString &column, const QString &ckbm)
{
    // gs_sqck is the program's own list of the warehouses in use, never typed input.
    if (ckbm == QLatin1String(uo_ckxz::AllWarehouses))
        return {column + gs_sqck, {}};
    return {column + QStringLiteral(" = ?"), {ckbm}};
}

BoundCondition inquiry_sheet::allOf(std::initializer_list<BoundCondition> parts)
{
    BoundCondition out;
    for (const BoundCondition &p : parts) {
        if (p.sql.isEmpty())
            continue;
        out.sql += (out.sql.isEmpty() ? QString() : QStringLiteral(" and ")) + p.sql;
        out.values += p.values;
    }
    return out;
}

bool inquiry_sheet::warehouseChosen()
{
    if (!uo_1->is_fds_ckbm.isEmpty())
        return true;
    ui::messageBox(gs_ts, QStringLiteral("请先选择仓库！"));
    uo_1->setFocus();
    return false;
}

void inquiry_sheet::retrieveWith(const BoundCondition &where)
{
    f_setwhere(dw_1, where.sql, where.values);
}

int inquiry_sheet::listClicked(const QVariantList &args)
{
    const int row = args.value(2).toInt();
    ipfc_sort->pfc_clicked_sort(dw_1, args.value(0).toInt(), args.value(1).toInt(), row, args.value(3).toString());
    if (row < 1)
        return 0;
    dw_1->setRow(row);
    return 1;
}

} // namespace vq
