#include "reclib/drawings/w_zl_drawgl.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "reclib/drawings/uo_tz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>

namespace vq {

w_zl_drawgl::w_zl_drawgl() : ui::Window(QStringLiteral("w_zl_drawgl"), ui::WindowType::Response)
{
    declareQueryInput(this, "the names typed look drawings up; their records are kept by the drawing dialog");
    setTitle(QStringLiteral("图纸维护"));
    setSize(3000, 1900);

    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("图纸名称："));
    st_2->setPosition(30, 40, 260, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(290, 28, 620, 84);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_tzll"));
    dw_1->setPosition(30, 140, 880, 1680);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(940, 28, 2020, 1640);
    const QString texts[] = {QStringLiteral("刷新(&R)"), QStringLiteral("新增(&N)"), QStringLiteral("修改(&E)"),
                             QStringLiteral("删除(&D)"), QStringLiteral("关闭(&C)")};
    ui::CommandButton **buttons[] = {&cb_4, &cb_1, &cb_6, &cb_2, &cb_3};
    const char *names[] = {"cb_4", "cb_1", "cb_6", "cb_2", "cb_3"};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new ui::CommandButton(this, QString::fromLatin1(names[i]), texts[i]);
        (*buttons[i])->setPosition(1250 + i * 340, 1710, 300, 92);
    }
    cb_3->setCancelButton(true);

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    cb_4->on(QStringLiteral("clicked"), [this] { refresh(); });
    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_6->on(QStringLiteral("clicked"), [this] { edit(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_3->on(QStringLiteral("clicked"), [this] { closeWithReturn(QVariant()); });
    sle_1->on(QStringLiteral("modified"), [this] { search(); });
    ui::markSearchField(sle_1);
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { preview(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (const int row = a.value(2).toInt(); row > 0)
            dw_1->setRow(row);
    });
}

void w_zl_drawgl::opened()
{
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    is_lxbm = is_cs.s.value(1);
    dw_1->setTransObject(&sqlca());
    dw_1->setReadOnly(true);
    refresh();
}

// Every condition binds its values: the owner, the kind and the search text never become SQL.
void w_zl_drawgl::refresh()
{
    f_setwhere(dw_1, QStringLiteral("fds_lxbm = ? and fds_tzlx = ?"), {is_lxbm, is_cs.s.value(2)});
    if (dw_1->rowCount() >= 1)
        preview(1);
}

void w_zl_drawgl::search()
{
    const QString text = sle_1->text().trimmed();
    // The search keeps the window's kind: the chart's cached layouts are not this list's to edit.
    if (text.isEmpty())
        f_setwhere(dw_1, QStringLiteral("fds_lxbm = ? and fds_tzlx = ?"), {is_lxbm, is_cs.s.value(2)});
    else
        f_setwhere(dw_1, QStringLiteral("fds_lxbm = ? and fds_tzlx = ? and fds_tzmc like ?"),
                   {is_lxbm, is_cs.s.value(2), QLatin1Char('%') + text + QLatin1Char('%')});
    if (dw_1->rowCount() >= 1)
        preview(1);
    else
        closePreview();
}

void w_zl_drawgl::preview(int row)
{
    if (row <= 0 || row > dw_1->rowCount())
        return;
    if (dw_1->getRow() != row)
        dw_1->setRow(row);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString code = dw_1->getItemString(row, QStringLiteral("fds_tzbm"));
    const QVariant stored = sqlca().selectValue(QStringLiteral("select fdi_tznr from tb_zl_tzglb where fds_tzbm = ?"), {code});
    closePreview();
    gs_blob parm;
    parm.lb1 = stored.toByteArray();
    auto *page = new uo_tz(tab_1, parm);
    tab_1->openTab(page, 1);
    iuo_tz = page;
    QApplication::restoreOverrideCursor();
}

void w_zl_drawgl::closePreview()
{
    if (iuo_tz) {
        tab_1->closeTab(iuo_tz);
        delete iuo_tz.data();
    }
}

void w_zl_drawgl::add()
{
    is_cs.s[4] = QStringLiteral("add");
    ui::openWindow(QStringLiteral("w_zl_drawxz"), QVariant::fromValue(is_cs), this);
    if (message().StringParm != QStringLiteral("确定"))
        return;
    f_setwhere(dw_1, QStringLiteral("fds_lxbm = ? and fds_tzlx = ?"), {is_lxbm, is_cs.s.value(2)});
    if (dw_1->rowCount() >= 1)
        preview(dw_1->rowCount() == 1 ? 1 : std::max(1, dw_1->getRow()));
}

void w_zl_drawgl::edit()
{
    const int row = dw_1->getRow();
    if (row <= 0 || row > dw_1->rowCount())
        return;
    is_cs.s[4] = dw_1->getItemString(row, QStringLiteral("fds_tzbm"));
    ui::openWindow(QStringLiteral("w_zl_drawxz"), QVariant::fromValue(is_cs), this);
    if (message().StringParm == QStringLiteral("确定"))
        preview(dw_1->getRow());
}

void w_zl_drawgl::remove()
{
    const int r = dw_1->getRow();
    if (r <= 0 || r > dw_1->rowCount())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return;
    const QString code = dw_1->getItemString(r, QStringLiteral("fds_tzbm"));
    if (sqlca().execute(QStringLiteral("update tb_zl_tzglb set fdb_scbs = 1 where fds_tzbm = ?"), {code}) != 0) {
        sqlca().rollback();
        ui::messageBox(gs_ts, QStringLiteral("删除数据失败...!"));
        return;
    }
    sqlca().commit();
    dw_1->dataStore()->rowsDiscard(r, r, dw::Buffer::Primary);
    if (r > 1) {
        if (r <= dw_1->rowCount())
            dw_1->reselectRow(r);
    } else {
        closePreview();
    }
    if (dw_1->getRow() >= 1 && r > 1)
        preview(dw_1->getRow());
    ui::beep();
}

VQ_REGISTER_WINDOW(w_zl_drawgl);

} // namespace vq
