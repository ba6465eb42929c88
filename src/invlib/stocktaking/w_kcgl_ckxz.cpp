#include "invlib/stocktaking/w_kcgl_ckxz.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_kcgl_ckxz::w_kcgl_ckxz() : ui::wroot_sheet(QStringLiteral("w_kcgl_ckxz"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("盘点库房选择"));
    setSize(1300, 520);
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    pb_1 = new uo_cmd_pic(this, QStringLiteral("pb_1"), QStringLiteral("确定(&O)"), QStringLiteral(".\\bmp\\cmd\\ok.gif"));
    pb_1->setPosition(560, 330, 300, 110);
    pb_2 = new uo_cmd_pic(this, QStringLiteral("pb_2"), QStringLiteral("关闭(&C)"), QStringLiteral(".\\bmp\\cmd\\exit.gif"));
    pb_2->setPosition(900, 330, 300, 110);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("仓库："));
    st_1->setPosition(80, 136, 200, 64);
    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(290, 124, 900, 88);

    ddlb_1->on(QStringLiteral("selectionchanged"), [this] { selectionChanged(); });
    pb_1->on(QStringLiteral("clicked"), [this] {
        if (is_fds_ckbm.isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("盘点仓库必须选择！"));
            return;
        }
        closeWithReturn(is_fds_ckbm);
    });
    pb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    // Closed by its frame: nothing chosen.
    on(QStringLiteral("close"), [] {
        if (message().StringParm.isNull())
            message().StringParm = QString();
    });
    replace(QStringLiteral("open"), [this] {
        message().StringParm = QString();
        f_center(this);
    });
    fill();
}

void w_kcgl_ckxz::fill()
{
    {
        auto c = sqlca().open(QStringLiteral("select fds_ckbm, fds_ckmc from tb_zl_ckb where fdb_scbs = 0 "
                                             "and fds_ckbm in (select fds_ckbm from tb_kcgl_kcb) order by fds_ckbh"));
        while (c && c->fetch() == 0) {
            m_codes << c->value(0).toString().trimmed();
            ddlb_1->addItem(c->value(1).toString().trimmed());
        }
    }
    if (m_codes.isEmpty())
        return;
    if (m_codes.size() == 1) {
        ddlb_1->setEnabled(false);
        ddlb_1->selectItem(1);
    } else {
        ddlb_1->selectItem(0);
    }
    selectionChanged();
}

void w_kcgl_ckxz::selectionChanged()
{
    const int index = ddlb_1->selectedIndex();
    const QString text = ddlb_1->text();
    if (index < 1 || index > m_codes.size() || text.isEmpty())
        return;
    is_fds_ckmc = text;
    is_fds_ckbm = m_codes.at(index - 1);
}

VQ_REGISTER_WINDOW(w_kcgl_ckxz);

} // namespace vq
