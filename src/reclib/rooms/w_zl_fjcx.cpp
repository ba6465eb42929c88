#include "reclib/rooms/w_zl_fjcx.h"

#include "fun/conditions/f_setwhere.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/SyntaxFromSql.h"

namespace vq {

w_zl_fjcx::w_zl_fjcx() : ui::wroot_sheet(QStringLiteral("w_zl_fjcx"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("房产定价查询"));
    setSize(2100, 1200);
    setFixedSize(size());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);

    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_fjcx"));
    dw_1->setPosition(30, 30, 2040, 1000);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setTransObject(&sqlca());
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setVisible(false);

    QFont bold = font();
    bold.setBold(true);
    struct Button { ui::CommandButton **button; const char *name; QString text; };
    const Button buttons[] = {{&cb_2, "cb_2", QStringLiteral("|<")}, {&cb_3, "cb_3", QStringLiteral("<")},
                              {&cb_4, "cb_4", QStringLiteral(">")}, {&cb_5, "cb_5", QStringLiteral(">|")}};
    int x = 30;
    for (const Button &b : buttons) {
        *b.button = new ui::CommandButton(this, QString::fromLatin1(b.name), b.text);
        (*b.button)->setPosition(x, 1070, 200, 88);
        (*b.button)->setFont(bold);
        x += 220;
    }
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(1770, 1070, 300, 88);
    cb_1->setCancelButton(true);

    // The window's own open, not the sheet ancestor's.
    replace(QStringLiteral("open"), [this] { open(); });
    dw_2->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        showRecord(a.value(0).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row > 0 && dw_1->rowCount() > 0) {
            dw_1->selectRow(0, false);
            dw_1->selectRow(row, true);
        }
        return 0;
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0) {
            dw_1->setRow(row);
            dw_1->selectRow(0, false);
            dw_1->selectRow(row, true);
        }
        return 0;
    });
    cb_2->on(QStringLiteral("clicked"), [this] { step(1); });
    cb_3->on(QStringLiteral("clicked"), [this] { step(std::max(1, dw_2->getRow() - 1)); });
    cb_4->on(QStringLiteral("clicked"), [this] { step(std::min(dw_2->rowCount(), dw_2->getRow() + 1)); });
    cb_5->on(QStringLiteral("clicked"), [this] { step(dw_2->rowCount()); });
    cb_1->on(QStringLiteral("clicked"), [this] { close(); });
}

void w_zl_fjcx::open()
{
    is_fcbm = message().StringParm;
    // Failures leave both lists empty, without a message.
    const QString select = QStringLiteral("select distinct fds_djbh from tb_zl_jgjlb where fdb_sxbs = 1 order by fds_djbh");
    const QString syntax = dw::syntaxFromSql(sqlca(), select, QStringLiteral("style(type=grid)"));
    if (!syntax.isEmpty() && dw_2->create(syntax) == 1) {
        dw_2->setTransObject(&sqlca());
        f_setwhere(dw_2, QStringLiteral("fds_fcbm = ?"), {is_fcbm});
        if (dw_2->rowCount() > 0)
            showRecord(dw_2->getRow());
    }
    step(dw_2->rowCount());
}

void w_zl_fjcx::showRecord(int row)
{
    if (row < 1 || dw_2->rowCount() < 1)
        return;
    f_setwhere(dw_1, QStringLiteral("fds_djbh = ? and fds_fcbm = ?"),
               {dw_2->getItemString(row, QStringLiteral("fds_djbh")), is_fcbm});
    dw_1->setReadOnly(true);
}

void w_zl_fjcx::step(int row)
{
    const int last = dw_2->rowCount();
    if (row >= 1 && row != dw_2->getRow())
        dw_2->setRow(row);
    const bool several = last >= 2;
    const int at = dw_2->getRow();
    cb_2->setEnabled(several && at > 1);
    cb_3->setEnabled(several && at > 1);
    cb_4->setEnabled(several && at < last);
    cb_5->setEnabled(several && at < last);
}

VQ_REGISTER_WINDOW(w_zl_fjcx);

} // namespace vq
