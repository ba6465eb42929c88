#include "reclib/drawings/w_zl_drawxz.h"

#include "main/kit/save_question.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/transactions/numbering.h"
#include "reclib/drawings/drawing_store.h"
#include "reclib/drawings/read_file.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kSaved = QStringLiteral("确定");

} // namespace

w_zl_drawxz::w_zl_drawxz() : ui::Window(QStringLiteral("w_zl_drawxz"), ui::WindowType::Response)
{
    // A stored drawing closes the dialog with "确定", on which the list reads again.
    declareSave(this, {.store = [this] { return store(); },
                       .right = SaveRight::none("the buttons that open the drawings carry no right"),
                       .answer = kSaved});
    setTitle(QStringLiteral("图纸维护"));
    setSize(2600, 1500);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setPosition(20, 10, 1380, 1340);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_zl_tzlr"));
    dw_1->setPosition(40, 60, 1340, 580);
    dw_1->setFrameStyle(QFrame::NoFrame);
    sle_2 = new ui::SingleLineEdit(this, QStringLiteral("sle_2"));
    sle_2->setPosition(960, 166, 400, 68);
    sle_2->setReadOnly(true);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("选择图纸："));
    st_1->setPosition(60, 700, 260, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(340, 690, 920, 84);
    sle_1->setReadOnly(true);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("…"));
    cb_3->setPosition(1270, 690, 100, 84);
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
    // 关闭 hands back whether a picture was stored meanwhile; it is a plain close, asked over typing.
    cb_2->on(QStringLiteral("clicked"), [this] {
        m_byCloseButton = true;
        close();
        m_byCloseButton = false;
    });
    on(QStringLiteral("close"), [this] {
        if (m_byCloseButton)
            message().StringParm = is_wjm;
    });
}

bool w_zl_drawxz::adding() const
{
    return is_cs.s.value(4).left(3) == QStringLiteral("add");
}

void w_zl_drawxz::opened()
{
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    dw_1->setTransObject(&sqlca());
    dw_1->modify(QStringLiteral("fds_lxbm_t.text='%1'").arg(QString(is_cs.s.value(3)).replace(u'\'', QStringLiteral("~'"))));
    is_wjm = QString();
    if (adding()) {
        dw_1->insertRow(0);
        dw_1->setItem(1, QStringLiteral("fds_lxbm"), is_cs.s.value(1));
        dw_1->setItem(1, QStringLiteral("fds_tzlx"), is_cs.s.value(2));
        dw_1->setItem(1, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(1, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    } else {
        const QString code = is_cs.s.value(4);
        p_1->setPicture(sqlca().selectValue(QStringLiteral("select fdi_tznr from tb_zl_tzglb where fds_tzbm = ?"), {code})
                            .toByteArray());
        f_setwhere(dw_1, QStringLiteral("fds_tzbm = ?"), {code});
    }
    // The owner's name by the length of its code: a project's 6, a building's 9, else a room.
    const QString owner = is_cs.s.value(1);
    QString sql;
    if (owner.size() == 6)
        sql = QStringLiteral("select fds_xmmc from tb_zl_xmb where fds_xmbm = ?");
    else if (owner.size() == 9)
        sql = QStringLiteral("select fds_dlmc from tb_zl_dlb where fds_dlbm = ?");
    else
        sql = QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?");
    sle_2->setText(sqlca().selectValue(sql, {owner}).toString().trimmed());
}

void w_zl_drawxz::chooseFile()
{
    const QString path = choosePictureFile();
    if (path.isNull())
        return;
    p_1->setPicture(QByteArray());
    if (const auto shown = readWholeFile(path))
        p_1->setPicture(*shown);
    sle_1->setText(path);
    // Editing: the picture is stored at once, whole or not at all.
    if (!adding() && storePicture(QStringLiteral("tb_zl_tzglb"), dw_1->getItemString(1, QStringLiteral("fds_tzbm")), path))
        is_wjm = kSaved;
}

bool w_zl_drawxz::store()
{
    dw_1->acceptText();
    if (dw_1->modifiedCount() < 1)
        return false;
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const CodeSequence seq = prefixedSequence(QStringLiteral("tb_zl_tzglb"), QStringLiteral("fds_tzbm"), prefix, 4,
                                              QStringLiteral("今天的图纸编码已用完，不能再保存新的图纸！"));
    return saveDrawing(dw_1, QStringLiteral("tb_zl_tzglb"), seq, sle_1->text());
}

VQ_REGISTER_WINDOW(w_zl_drawxz);

} // namespace vq
