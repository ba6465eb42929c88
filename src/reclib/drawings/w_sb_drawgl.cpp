#include "reclib/drawings/w_sb_drawgl.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "reclib/common/window_provided.h"
#include "reclib/drawings/uo_tz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_sb_drawgl::w_sb_drawgl() : ui::Window(QStringLiteral("w_sb_drawgl"), ui::WindowType::Response)
{
    declareQueryInput(this, "the names typed look drawings up; their records are kept by the drawing dialog");
    setTitle(QStringLiteral("图纸维护"));
    setSize(3300, 1900);

    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("图纸名称："));
    st_2->setPosition(30, 40, 260, 64);
    sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
    sle_2->setPosition(290, 28, 760, 84);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_sb_sbtpl"));
    dw_1->setPosition(30, 140, 1400, 1680);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(1460, 28, 1800, 1640);
    st_1->setFrameShape(QFrame::Box);
    p_1 = new ui::Picture(this, QStringLiteral("p_1"));
    p_1->setPosition(1460, 28, 1800, 1640);
    const QString texts[] = {QStringLiteral("新增(&N)"), QStringLiteral("修改(&E)"), QStringLiteral("删除(&D)"),
                             QStringLiteral("关闭(&C)")};
    ui::CommandButton **buttons[] = {&cb_1, &cb_6, &cb_2, &cb_3};
    const char *names[] = {"cb_1", "cb_6", "cb_2", "cb_3"};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new ui::CommandButton(this, QString::fromLatin1(names[i]), texts[i]);
        (*buttons[i])->setPosition(1900 + i * 340, 1710, 300, 92);
    }
    cb_3->setCancelButton(true);

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_6->on(QStringLiteral("clicked"), [this] { edit(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_3->on(QStringLiteral("clicked"), [this] { closeWithReturn(QVariant()); });
    sle_2->on(QStringLiteral("modified"), [this] { search(); });
    ui::markSearchField(sle_2);
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { preview(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (const int row = a.value(2).toInt(); row > 0)
            dw_1->setRow(row);
    });
}

void w_sb_drawgl::opened()
{
    const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    is_sbbm = cs.s.value(3);
    if (cs.s.value(4) == QStringLiteral("R")) {
        cb_1->setEnabled(false);
        cb_2->setEnabled(false);
        cb_6->setEnabled(false);
    }
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    list();
    if (dw_1->rowCount() >= 1)
        preview(std::max(1, dw_1->getRow()));
}

// The equipment and the typed name are bound, never spliced into the statement.
void w_sb_drawgl::list(const QString &name)
{
    if (name.isEmpty())
        f_setwhere(dw_1, QStringLiteral("fds_sbbm = ?"), {is_sbbm});
    else
        f_setwhere(dw_1, QStringLiteral("fds_sbbm = ? and fds_tzmc like ?"),
                   {is_sbbm, QLatin1Char('%') + name + QLatin1Char('%')});
}

void w_sb_drawgl::search()
{
    const int before = dw_1->getRow();
    list(sle_2->text().trimmed());
    if (dw_1->getRow() == before)
        preview(before);
}

void w_sb_drawgl::preview(int row)
{
    if (row <= 0 || row > dw_1->rowCount())
        return;
    const QString code = dw_1->getItemString(row, QStringLiteral("fds_tzbm"));
    const QVariant stored = sqlca().selectValue(QStringLiteral("select fdi_tznr from tb_sb_sbtzb where fds_tzbm = ?"), {code});
    if (!p_1->setPicture(stored.toByteArray()))
        p_1->setPixmap(QPixmap());
    p_1->move(st_1->pos() + uo_tz::placement(st_1->size(), p_1->size()));
}

void w_sb_drawgl::add()
{
    if (!windowProvided(QStringLiteral("w_sb_drawxz")))
        return;
    ui::openWindow(QStringLiteral("w_sb_drawxz"), is_sbbm, this);
    if (message().StringParm != QStringLiteral("确定"))
        return;
    list();
    if (dw_1->rowCount() == 1)
        preview(1);
}

void w_sb_drawgl::edit()
{
    const int row = dw_1->getRow();
    if (row <= 0 || row > dw_1->rowCount() || !windowProvided(QStringLiteral("w_sb_drawxz")))
        return;
    ui::openWindow(QStringLiteral("w_sb_drawxz"), dw_1->getItemString(row, QStringLiteral("fds_tzbm")), this);
    if (message().StringParm == QStringLiteral("确定"))
        preview(row);
}

void w_sb_drawgl::remove()
{
    const int row = dw_1->getRow();
    if (row <= 0 || row > dw_1->rowCount())
        return;
    const int rows = dw_1->rowCount();
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    const QString code = dw_1->getItemString(row, QStringLiteral("fds_tzbm"));
    if (sqlca().execute(QStringLiteral("delete from tb_sb_sbtzb where fds_tzbm = ?"), {code}) == -1) {
        sqlca().rollback();
        ui::messageBox(gs_ts, QStringLiteral("删除数据失败...!"));
        return;
    }
    sqlca().commit();
    dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
    if (rows == 1) {
        p_1->resize(0, 0);
    } else if (row < rows) {
        preview(row);
    } else {
        preview(dw_1->rowCount());
    }
}

VQ_REGISTER_WINDOW(w_sb_drawgl);

} // namespace vq
