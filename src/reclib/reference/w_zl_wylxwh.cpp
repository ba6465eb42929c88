// The property types: a modal list of the live types with add, delete and save, each button shown
// only to an operator holding its right. Codes are given at save, inside the save's transaction; a
// type is only marked deleted, and not while a live room holds it.
#include "fun/transactions/numbering.h"

#include "main/kit/control_right.h"
#include "main/kit/save_question.h"
#include "fun/transactions/parent_tie.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/rights/f_power_set.h"
#include "fun/globals.h"
#include "main/kit/mainwindow.h"
#include "main/kit/save_right.h"
#include "main/kit/superuser.h"
#include "reclib/common/save_numbered.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <QVBoxLayout>

namespace vq {

class w_zl_wylxwh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zl_wylxwh() : ui::wroot_sheet(QStringLiteral("w_zl_wylxwh"), ui::WindowType::Response)
    {
        // The save reads its button's right itself; the close asks its own question.
        declareSave(this, {.store = storedWhenNothingPending(this, [this] { save(); }),
                           .right = SaveRight::id(QString::fromLatin1(kSaveRight))});
        setMenuClassName(QString());
        setTitle(QStringLiteral("物业类型维护"));
        setTag(QStringLiteral("物业类型"));
        setSize(1400, 1310);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));

        cb_4 = button("cb_4", "关闭(&C)", 3);
        cb_3 = button("cb_3", "保存(&S)", 2);
        cb_2 = button("cb_2", "删除(&D)", 1);
        cb_1 = button("cb_1", "增加(&A)", 0);
        tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
        tab_1->setPosition(30, 24, 1340, 1100);
        tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
        tabpage_1->setText(QStringLiteral("物业类型"));
        dw_1 = new ui::DwControl(tabpage_1);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setDataObject(QStringLiteral("d_zl_wylxwh"));
        auto *fill = new QVBoxLayout(tabpage_1);
        fill->setContentsMargins(4, 4, 4, 4);
        fill->addWidget(dw_1);
        tab_1->openTab(tabpage_1);
        cb_2->setEnabled(false);
        cb_3->setEnabled(false);
        setTabOrder(tab_1, cb_1);
        setTabOrder(cb_1, cb_2);
        setTabOrder(cb_2, cb_3);
        setTabOrder(cb_3, cb_4);

        // The window reads its list before it is first shown; the sheet ancestor's open is not wanted.
        replace(QStringLiteral("open"), [this] {
            setIcon(QStringLiteral("bmp\\vq2.ico"));
            if (mainwindow)
                mainwindow->post(QStringLiteral("ue_setbar"));
            trigger(QStringLiteral("ue_postopen"));
            setTitle(sappname + QLatin1Char('-') + QStringLiteral("物业类型维护"));
            tab_1->setFocus();
            if (gs_czybm != SuperUserCode)
                wf_power_set();
        });
        on(QStringLiteral("ue_postopen"), [this] {
            dw_1->setTransObject(&sqlca());
            dw_1->retrieve();
            cb_1->setFocus();
            f_center(this);
        });
        on(QStringLiteral("closequery"), [this] { return closeQuery(); });

        dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { deleteRule(a.value(0, -1).toInt()); });
        dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row != 0)
                dw_1->setRow(row);
        });
        dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
            const int row = a.value(0).toInt();
            if (row == 0)
                return;
            dw_1->setRow(row);
            deleteRule(-1);
        });
        dw_1->on(QStringLiteral("editchanged"), [this] { cb_3->setEnabled(true); });
        dw_1->on(QStringLiteral("itemchanged"), [this] {
            cb_3->setEnabled(true);
            return 0;
        });
        dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
        // The save says only whether it failed.
        dw_1->on(QStringLiteral("dberror"), [] { return 1; });

        cb_1->on(QStringLiteral("clicked"), [this] { add(); });
        cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
        cb_3->on(QStringLiteral("clicked"), [this] { save(); });
        cb_4->on(QStringLiteral("clicked"), [this] { close(); });
    }

    void wf_power_set()
    {
        bindRight(cb_1, QStringLiteral("04_02_08"));
        bindRight(cb_2, QStringLiteral("04_02_09"));
        bindRight(cb_3, QString::fromLatin1(kSaveRight));
    }

private:
    static constexpr char kSaveRight[] = "04_02_10";

    ui::CommandButton *button(const char *name, const char *caption, int place)
    {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(30 + place * 335, 1170, 330, 92);
        return b;
    }

    // An initial row can never be deleted; the button follows the current row. A count of 0 is
    // an empty list; -1 the rule asked again for a new current row.
    void deleteRule(int rows)
    {
        if (rows == 0 || dw_1->rowCount() == 0) {
            cb_2->setEnabled(false);
            return;
        }
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        cb_2->setEnabled(dw_1->getItemNumber(row, QStringLiteral("fdb_csbs")) != Decimal(1));
    }

    void add()
    {
        dw_1->acceptText();
        const int row = dw_1->insertRow(0);
        if (row < 1)
            return;
        dw_1->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_1->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(row, QStringLiteral("fdb_fdgm"), 1);
        dw_1->setItem(row, QStringLiteral("fdb_csbs"), 0);
        dw_1->setItem(row, QStringLiteral("fdb_scbs"), 0);
        dw_1->setFocus();
        dw_1->scrollToRow(row);
        dw_1->setRow(row);
        dw_1->setColumn(QStringLiteral("fds_lxmc"));
        cb_3->setEnabled(true);
    }

    bool isNew(int row) const
    {
        const dw::ItemStatus s = dw_1->getItemStatus(row, QString());
        return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
    }

    // The outcome travels in message().DoubleParm: 3 refused or failed, 0 saved.
    void save()
    {
        dw_1->acceptText();
        if (dw_1->modifiedCount() == 0)
            return;
        // The button's right, read now whoever asks for the save (the button, the close's question).
        if (!rightHeldAtWrite(QString::fromLatin1(kSaveRight))) {
            message().DoubleParm = 3;
            return;
        }
        if (!f_check_required(dw_1) || gf_check_mult(dw_1, QStringLiteral("fds_lxmc")) == -1) {
            message().DoubleParm = 3;
            return;
        }
        // Only this site's codes matter: the new ones begin with its business point.
        const CodeSequence seq = prefixedSequence(QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm"), gs_ywdbm, 3,
                                                  QStringLiteral("编码序号已超过3位，不能再生成新的编码！"));
        if (save_numbered(dw_1, QStringLiteral("fds_lxbm"), seq) != 0) {
            ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
            message().DoubleParm = 3;
            return;
        }
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));

        dw_1->setRedraw(false);
        const int current = dw_1->getRow();
        const QString code = current > 0 ? dw_1->getItemString(current, QStringLiteral("fds_lxbm")) : QString();
        dw_1->retrieve();
        // The code is found by value: the list's own expression language compares it.
        const int found = code.isEmpty() ? 0 : findCode(code);
        if (found > 0) {
            dw_1->scrollToRow(found);
            dw_1->setRow(found);
        }
        dw_1->setRedraw(true);
        cb_3->setEnabled(false);
        message().DoubleParm = 0;
    }

    int findCode(const QString &code) const
    {
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (dw_1->getItemString(r, QStringLiteral("fds_lxbm")) == code)
                return r;
        return 0;
    }

    // Live rooms holding the type; -1 when the count failed.
    static long roomsUsing(const QString &code)
    {
        Transaction &t = sqlca();
        const QVariant n = t.selectValue(QStringLiteral("select count(*) from tb_zl_fczlb where trim(fds_wylx) = trim(?) and fdb_scbs = 0"), {code});
        return t.SQLCode == 0 ? n.toLongLong() : -1;
    }

    void remove()
    {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        const QString ask = QStringLiteral("你确实要删除吗?");
        if (isNew(row)) {
            if (ui::messageBox(gs_ts, ask, ui::Icon::Question, ui::Buttons::YesNo) != 1)
                return;
        } else {
            const QString code = dw_1->getItemString(row, QStringLiteral("fds_lxbm"));
            long used = roomsUsing(code);
            if (used != 0) {
                ui::messageBox(gs_ts, used > 0 ? QStringLiteral("你不能删除该项,在相应库里有记录!") : QStringLiteral("删除失败...!"));
                return;
            }
            if (ui::messageBox(gs_ts, ask, ui::Icon::Question, ui::Buttons::YesNo) != 1)
                return;
            if (!rightHeldAtWrite(QStringLiteral("04_02_09")))
                return;
            // Counted again under the type's lock, with the mark: a room saved with the type
            // meanwhile (it holds the type) is counted or refused.
            Transaction &t = sqlca();
            const int done = saveRetrying(t, [&] {
                used = lockParent(t, ParentRow{QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm = ?"), {code}}) == Parent::Failed
                           ? -1
                           : roomsUsing(code);
                return used == 0 && t.execute(QStringLiteral("update tb_zl_wylxb set fdb_scbs = 1 where fds_lxbm = ?"), {code}) == 0;
            });
            if (done != 0) {
                ui::messageBox(gs_ts, used > 0 ? QStringLiteral("你不能删除该项,在相应库里有记录!") : QStringLiteral("删除失败...!"));
                return;
            }
        }
        dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
        if (row <= dw_1->rowCount() && !isNew(row))
            dw_1->reselectRow(row);
        deleteRule(dw_1->rowCount() == 0 ? 0 : -1);
        ui::beep();
        ui::messageBox(gs_ts, QStringLiteral("删除成功...!"));
    }

    int closeQuery()
    {
        dw_1->acceptText();
        if (dw_1->modifiedCount() == 0)
            return 0;
        if (cb_3->isHidden())
            return 0;
        switch (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变你要保存吗?是/否?"), ui::Icon::Question,
                               ui::Buttons::YesNoCancel)) {
        case 1:
            message().DoubleParm = 0;
            cb_3->trigger(QStringLiteral("clicked"));
            return message().DoubleParm == 3 ? 1 : 0;
        case 2:
            return 0;
        default:
            return 1;
        }
    }

    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_4 = nullptr;
};

VQ_REGISTER_WINDOW(w_zl_wylxwh);

} // namespace vq

#include "w_zl_wylxwh.moc"
