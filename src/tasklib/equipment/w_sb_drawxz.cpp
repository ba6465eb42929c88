#include "tasklib/equipment/w_sb_drawxz.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/drawings/drawing_store.h"
#include "reclib/drawings/read_file.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/WindowHooks.h"
#include "tasklib/equipment/close_question.h"

namespace vq {

namespace {

const QString kSaved = QStringLiteral("确定");
const QString kTable = QStringLiteral("tb_sb_sbtzb");

} // namespace

w_sb_drawxz::w_sb_drawxz() : ui::Window(QStringLiteral("w_sb_drawxz"), ui::WindowType::Response)
{
    // A new drawing is the list's adding, a changed one its change: the register's 增加记录 and 修改数据.
    // The close asks over typed fields; its Yes hands back what 保存 does.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::openerAddOrChange([this] { return is_st == QLatin1String("A"); }),
                       .answer = kSaved});
    setTitle(QStringLiteral("图纸维护"));
    setSize(2600, 1500);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(20, 10, 1380, 1340);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_sb_tznr"));
    dw_1->setPosition(40, 60, 1340, 520);
    dw_1->setFrameStyle(QFrame::NoFrame);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("选择图纸："));
    st_1->setPosition(60, 640, 260, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(340, 630, 920, 84);
    sle_1->setReadOnly(true);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("…"));
    cb_3->setPosition(1270, 630, 100, 84);
    p_1 = new ui::Picture(this, QStringLiteral("p_1"));
    p_1->setPosition(1420, 30, 1140, 1320);
    p_1->setOriginalSize(false);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_1->setPosition(1800, 1380, 320, 92);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2200, 1380, 320, 92);
    cb_2->setCancelButton(true);

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("resize"), [this] { f_center(this); });
    cb_3->on(QStringLiteral("clicked"), [this] { chooseFile(); });
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    // A plain close, asked over typed fields; it hands back is_wjm unless a Yes stores.
    cb_2->on(QStringLiteral("clicked"), [this] {
        ui::handBackOnClose(this, is_wjm);
        close();
    });
}

void w_sb_drawxz::opened()
{
    is_bm = message().StringParm;
    is_st = is_bm.size() > 6 ? QStringLiteral("M") : QStringLiteral("A");
    dw_1->setTransObject(&sqlca());
    if (is_st == QLatin1String("A")) {
        dw_1->insertRow(0);
        dw_1->setItem(1, QStringLiteral("fds_sbbm"), is_bm);
        dw_1->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_1->setRow(1);
    } else {
        p_1->setPicture(sqlca().selectValue(QStringLiteral("select fdi_tznr from tb_sb_sbtzb where fds_tzbm = ?"), {is_bm})
                            .toByteArray());
        f_setwhere(dw_1, QStringLiteral("fds_tzbm = ?"), {is_bm});
    }
}

void w_sb_drawxz::chooseFile()
{
    const QString path = choosePictureFile();
    if (path.isNull())
        return;
    // The changed drawing's picture is stored at once: its right is read first.
    if (is_st == QLatin1String("M") && !saveRightHeld(this))
        return;
    p_1->setPicture(QByteArray());
    if (const auto shown = readWholeFile(path))
        p_1->setPicture(*shown);
    sle_1->setText(path);
    if (is_st == QLatin1String("M") && storePicture(kTable, is_bm, path))
        is_wjm = kSaved;
}

bool w_sb_drawxz::save()
{
    dw_1->acceptText();
    if (dw_1->modifiedCount() < 1)
        return false;
    for (const char *c : {"fdn_xh", "fds_tzmc"})
        if (f_check_null(dw_1, QString::fromLatin1(c), 0) == -1)
            return false;
    const QString equipment = is_st == QLatin1String("A") ? is_bm : is_bm.left(6);
    const CodeSequence seq = prefixedSequence(kTable, QStringLiteral("fds_tzbm"), equipment, 2,
                                              QStringLiteral("该设备的图纸编码已用完，不能再增加图纸！"));
    return saveDrawing(dw_1, kTable, seq, sle_1->text());
}

VQ_REGISTER_WINDOW(w_sb_drawxz);

} // namespace vq
