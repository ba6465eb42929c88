#include "reclib/drawings/w_zl_tzwh.h"

#include "fun/globals.h"
#include "reclib/drawings/read_file.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwPrint.h"

#include <QApplication>

namespace vq {

namespace {

// The table, key and picture column of each kind: the program's own names, never outside input.
struct PictureHome {
    const char *table, *key, *column;
};

const PictureHome *homeOf(long kind)
{
    static const PictureHome homes[] = {{"tb_zl_xmb", "fds_xmbm", "fdi_xmtz"},
                                        {"tb_zl_dlb", "fds_dlbm", "fdi_dltz"},
                                        {"tb_zl_hxb", "fds_hxbm", "fdi_hxtz"}};
    return kind >= 1 && kind <= 3 ? &homes[kind - 1] : nullptr;
}

struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

w_zl_tzwh::w_zl_tzwh() : ui::wroot_sheet(QStringLiteral("w_zl_tzwh"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("图纸"));
    setSize(3109, 1960);
    setFixedSize(size());

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(46, 32, 3008, 1588);
    st_1->setAutoFillBackground(true);
    st_1->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray;"));
    p_1 = new ui::Picture(this, QStringLiteral("p_1"));
    p_1->setOriginalSize(false);
    p_1->setPosition(183, 104, 2747, 1448);
    cbx_1 = new ui::CheckBox(this, QStringLiteral("cbx_1"), QStringLiteral("原始尺寸"));
    cbx_1->setPosition(60, 1700, 400, 80);
    const struct {
        ui::CommandButton **button;
        const char *name;
        QString text;
    } buttons[] = {{&cb_2, "cb_2", QStringLiteral("打开文件(&O)")}, {&cb_3, "cb_3", QStringLiteral("保存(&S)")},
                   {&cb_4, "cb_4", QStringLiteral("放大(&Z)")}, {&cb_5, "cb_5", QStringLiteral("打印(&P)")},
                   {&cb_1, "cb_1", QStringLiteral("关闭(&C)")}};
    int x = 820;
    for (const auto &b : buttons) {
        *b.button = new ui::CommandButton(this, QString::fromLatin1(b.name), b.text);
        (*b.button)->setPosition(x, 1690, 400, 100);
        x += 450;
    }
    cb_4->setEnabled(false);
    cb_1->setCancelButton(true);

    on(QStringLiteral("open"), [this] { opened(); });
    cbx_1->on(QStringLiteral("clicked"), [this] { actualSize(cbx_1->isChecked()); });
    cb_2->on(QStringLiteral("clicked"), [this] { openFile(); });
    cb_3->on(QStringLiteral("clicked"), [this] { save(); });
    cb_5->on(QStringLiteral("clicked"), [this] { print(); });
    cb_1->on(QStringLiteral("clicked"), [this] { closeWithReturn(QVariant()); });
}

void w_zl_tzwh::opened()
{
    WaitPointer wait;
    const gstru_cs cs = message().PowerObjectParm.value<gstru_cs>();
    il_bs = static_cast<long>(cs.d.value(1));
    is_id = cs.s.value(1);
    if (il_bs == 1)
        setTitle(QStringLiteral("项目图纸维护"));
    else if (il_bs == 2)
        setTitle(QStringLiteral("大楼图纸维护"));
    else if (il_bs == 3)
        setTitle(QStringLiteral("户型图纸维护"));
    if (cs.d.size() > 1 && static_cast<long>(cs.d.value(2)) != 0) {
        cb_2->setEnabled(false);
        cb_3->setEnabled(false);
    }
    wf_xstz();
}

// House types too: a stored picture is shown whatever the kind.
void w_zl_tzwh::wf_xstz()
{
    const PictureHome *home = homeOf(il_bs);
    if (!home)
        return;
    const QVariant stored = sqlca().selectValue(QStringLiteral("select %1 from %2 where %3 = ?")
                                                    .arg(QLatin1String(home->column), QLatin1String(home->table),
                                                         QLatin1String(home->key)),
                                                {is_id});
    if (stored.isNull())
        return;
    if (p_1->setPicture(stored.toByteArray()))
        m_shown = stored.toByteArray();
}

void w_zl_tzwh::openFile()
{
    ui::FileRequest req;
    req.title = QStringLiteral("打开文件");
    req.defaultExtension = QStringLiteral("BMP");
    req.filter = QStringLiteral("位图文件(*.bmp),*.bmp,GIF动画文件,*.gif,") + QStringLiteral("JPG/JPEG格式文件,*.jpg,RLE格式文件,*.rle,") +
                 QStringLiteral("WMF格式文件,*.wmf");
    if (ui::dialogs().fileOpen(req) != 1)
        return;
    // A file that does not read as a picture is refused here: stored, no one could see it.
    const auto bytes = readWholeFile(req.path);
    if (!bytes || !p_1->setPicture(*bytes)) {
        ui::messageBox(gs_ts, QStringLiteral("文件") + req.path + QStringLiteral("不是可以显示的图片（BMP、GIF、JPEG、RLE或WMF），没有打开！"));
        return;
    }
    m_shown = *bytes;
    is_wjm = req.path;
}

void w_zl_tzwh::actualSize(bool on)
{
    p_1->setUpdatesEnabled(false);
    p_1->setOriginalSize(on);
    if (on)
        p_1->setPosition(46, 32, 1, 1);
    else
        p_1->setPosition(183, 104, 2747, 1448);
    if (on && !p_1->pixmap().isNull())
        p_1->resize(p_1->pixmap().size());
    p_1->setUpdatesEnabled(true);
    p_1->update();
    st_1->update();
    update();
}

// The loaded file, or without one the picture shown.
void w_zl_tzwh::print()
{
    ui::DwPrintJob job(title());
    if (!job.isOpen()) {
        ui::beep();
        ui::messageBox(sappname, QStringLiteral("不能进行打印作业!"), ui::Icon::StopSign);
        return;
    }
    QByteArray bytes = m_shown;
    if (!is_wjm.isEmpty())
        bytes = readWholeFile(is_wjm).value_or(m_shown);
    job.printPicture(bytes, 50, 100);
    job.close();
}

void w_zl_tzwh::save()
{
    if (is_wjm.isEmpty())
        return;
    const PictureHome *home = homeOf(il_bs);
    if (!home)
        return;
    std::optional<QByteArray> bytes;
    {
        WaitPointer wait;
        bytes = readWholeFile(is_wjm);
    }
    // A file that cannot be read whole stores nothing: the stored picture stays.
    if (!bytes) {
        ui::beep();
        ui::messageBox(sappname, QStringLiteral("文件") + is_wjm + QStringLiteral("不能完整读出，保存失败!"));
        return;
    }
    Transaction &t = sqlca();
    int rc;
    {
        WaitPointer wait;
        rc = t.execute(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                           .arg(QLatin1String(home->table), QLatin1String(home->column), QLatin1String(home->key)),
                       {*bytes, is_id});
    }
    // A write that finds no row stored nothing: it is no success.
    if (rc != 0 || t.SQLNRows < 1) {
        t.rollback();
        ui::beep();
        ui::messageBox(sappname, QStringLiteral("保存失败!"));
        return;
    }
    t.commit();
    ui::messageBox(sappname, QStringLiteral("保存成功!"));
}

VQ_REGISTER_WINDOW(w_zl_tzwh);

} // namespace vq
