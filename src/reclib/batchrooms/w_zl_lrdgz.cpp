#include "reclib/batchrooms/w_zl_lrdgz.h"

#include "main/kit/save_question.h"

#include "fun/globals.h"
#include "reclib/common/entry_name.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

namespace {

const QString kSuiteTypes = QStringLiteral("001");

} // namespace

w_zl_lrdgz::w_zl_lrdgz() : ui::wroot_sheet(QStringLiteral("w_zl_lrdgz"), ui::WindowType::Response)
{
    declarePicker(this, "the rule typed is handed back to the opener");
    setMenuClassName(QString());
    setTitle(QStringLiteral("数据录入"));
    setSize(1500, 420);
    setFixedSize(size());
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);

    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(40, 40, 1000, 64);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(40, 150, 920, 84);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_hx_pllr"));
    dw_1->setPosition(40, 150, 920, 90);
    dw_1->setFrameStyle(QFrame::NoFrame);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("…"));
    cb_3->setPosition(970, 150, 90, 84);
    cb_3->setVisible(false);
    cb_2 = new ui::uo_cmdbtn(this, QStringLiteral("cb_2"), QStringLiteral("确定(&O)"));
    cb_2->setPosition(1130, 60, 320, 92);
    cb_2->setDefaultButton(true);
    cb_1 = new ui::uo_cmdbtn(this, QStringLiteral("cb_1"), QStringLiteral("关闭(&C)"));
    cb_1->setPosition(1130, 220, 320, 92);
    cb_1->setCancelButton(true);
    setTabOrder(sle_1, cb_2);

    // The suite types, and one blank entry when there is none to offer.
    dw_1->setTransObject(&sqlca());
    dw::DataStore *types = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_txmc"), types) == 1 && types) {
        types->setTransObject(&sqlca());
        if (types->retrieve({kSuiteTypes}) < 1) {
            types->reset();
            types->setItem(types->insertRow(0), QStringLiteral("fds_sjmc"), QString());
        }
    }

    on(QStringLiteral("open"), [this] { opened(); });
    cb_3->on(QStringLiteral("clicked"), [this] { dictionary(); });
    cb_2->on(QStringLiteral("clicked"), [this] { ok(); });
    cb_1->on(QStringLiteral("clicked"), [this] { closeWithReturn(QVariant(QMetaType::fromType<QString>())); });
}

void w_zl_lrdgz::opened()
{
    setIcon(QStringLiteral("bmp\\vq2.ico"));
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    sle_1->setText(is_cs.s.value(2));
    st_1->setText(QStringLiteral("请输入 ") + is_cs.s.value(1) + QStringLiteral(" 的值："));
    sle_1->setMaxLength(std::max(0, is_cs.s.value(3).trimmed().toInt()) > 0 ? is_cs.s.value(3).trimmed().toInt() : 32767);
    if (is_cs.s.value(1) == QStringLiteral("套型")) {
        cb_3->setVisible(true);
        sle_1->setVisible(false);
        dw_1->insertRow(0);
        dw_1->modify(QStringLiteral("fds_txmc.Visible=1 fds_hxbm.Visible=0"));
        dw_1->setFocus();
    } else {
        dw_1->setVisible(false);
        sle_1->setFocus();
    }
}

void w_zl_lrdgz::dictionary()
{
    dw::DataStore *types = nullptr;
    dw_1->dataStore()->getChild(QStringLiteral("fds_txmc"), types);
    if (types)
        types->setTransObject(&sqlca());
    gstru_cs parm;
    parm.s[1] = kSuiteTypes;
    parm.s[2] = QString();
    parm.s[3] = QStringLiteral("fds_txmc");
    parm.dw[1] = dw_1;
    parm.dwc[1] = types;
    ui::openWindow(QStringLiteral("w_zl_zdjswh"), QVariant::fromValue(parm), this);
    if (dw_1->rowCount() < 1)
        return;
    const QString value = dw_1->getItemString(1, QStringLiteral("fds_txmc"));
    // The editor hands back the entry's code; the list stores names.
    if (!isEntryCode(value))
        return;
    if (const QString name = entryNameOf(value); !name.isNull())
        dw_1->setItem(1, QStringLiteral("fds_txmc"), name.trimmed());
}

void w_zl_lrdgz::ok()
{
    if (!sle_1->isHidden()) {
        // Typed empty is the empty text, which the caller writes; only Close gives null.
        const QString typed = sle_1->text();
        closeWithReturn(typed.isNull() ? QStringLiteral("") : typed);
        return;
    }
    dw_1->acceptText();
    closeWithReturn(dw_1->rowCount() >= 1 && !dw_1->isItemNull(1, QStringLiteral("fds_txmc"))
                        ? QVariant(dw_1->getItemString(1, QStringLiteral("fds_txmc")))
                        : QVariant(QMetaType::fromType<QString>()));
}

VQ_REGISTER_WINDOW(w_zl_lrdgz);

} // namespace vq
