// The shared dictionary-entry editor "字典维护": a caller opens it with a gstru_cs on one pick list
// (s[1] the type code, s[2] an entry to show as current, s[3] the caller's column, dw[1] the caller's
// DataWindow). The operator searches, adds, saves and deletes entries, and picks one: its code goes
// into the caller's current row and is the close value. After its own saves and deletes the
// caller's drop-down of that column is read again.
#include "fun/forms/f_center.h"
#include "fun/transactions/numbering.h"
#include "fun/forms/f_check_required.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "reclib/common/save_numbered.h"
#include "syslib/dictionary/w_zdwh.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <QPalette>

namespace vq {

class w_zl_zdjswh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zl_zdjswh() : ui::wroot_sheet(QStringLiteral("w_zl_zdjswh"), ui::WindowType::Response)
    {
        setMenuClassName(QString());
        setTitle(QStringLiteral("字典维护"));
        setSize(1989, 1396);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));

        tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
        tab_1->setPosition(46, 16, 1861, 1052);
        tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
        tabpage_1->setText(QStringLiteral("none"));
        tabpage_1->setPictureName(QStringLiteral("Custom081!"));
        tab_1->openTab(tabpage_1);
        // The list lies over the page, the search row in the tab strip beside the page's tab.
        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(105, 168, 1728, 848);
        dw_1->setDataObject(QStringLiteral("d_xtzdwh1"));
        dw_1->setTransObject(&sqlca());
        dw_1->setEnterMovesAsTab(true);
        ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
        ddlb_1->setPosition(539, 24, 279, 84);
        ddlb_1->setItems({QStringLiteral("名称"), QStringLiteral("助记码")});
        auto *st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("="));
        st_2->setPosition(827, 40, 46, 48);
        sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
        sle_1->setPosition(873, 24, 690, 84);
        cb_6 = new ui::CommandButton(this, QStringLiteral("cb_6"), QStringLiteral("查找(&F)"));
        cb_6->setPosition(1573, 24, 334, 84);
        cb_6->setDefaultButton(true);
        cb_1 = button("cb_1", "新增(&A)", 50);
        cb_2 = button("cb_2", "删除(&D)", 421);
        cb_3 = button("cb_3", "保存(&S)", 791);
        cb_5 = button("cb_5", "确定(&O)", 1161);
        cb_4 = button("cb_4", "关闭(&C)", 1531);
        cb_4->setCancelButton(true);
        st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("删除数据成功...!"));
        st_1->setPosition(425, 1212, 453, 48);
        QPalette red = st_1->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        st_1->setPalette(red);
        st_1->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{dw_1, ddlb_1, st_2, sle_1, cb_6})
            w->raise();
        setTabOrder(dw_1, ddlb_1);
        setTabOrder(ddlb_1, sle_1);
        setTabOrder(sle_1, cb_6);
        setTabOrder(cb_6, cb_1);
        setTabOrder(cb_1, cb_2);
        setTabOrder(cb_2, cb_3);
        setTabOrder(cb_3, cb_5);
        setTabOrder(cb_5, cb_4);

        replace(QStringLiteral("open"), [this] { opening(); });
        on(QStringLiteral("timer"), [this] {
            st_1->hide();
            timer(0);
        });

        dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { preselect(a.value(0).toInt()); });
        dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
            if (a.value(2).toInt() >= 1 && cb_5->isEnabled())
                cb_5->trigger(QStringLiteral("clicked"));
        });
        dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
        dw_1->on(QStringLiteral("editchanged"), [this] { cb_3->setEnabled(true); });
        dw_1->on(QStringLiteral("getfocus"), [this] { makeDefault(cb_5->isEnabled() ? cb_5 : cb_3); });
        // The save says only whether it failed.
        dw_1->on(QStringLiteral("dberror"), [] { return 1; });
        sle_1->on(QStringLiteral("getfocus"), [this] { makeDefault(cb_6); });

        cb_6->on(QStringLiteral("clicked"), [this] { search(); });
        cb_5->on(QStringLiteral("clicked"), [this] { pick(); });
        cb_4->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString(QLatin1String(""))); });
        cb_1->on(QStringLiteral("clicked"), [this] { add(); });
        cb_3->on(QStringLiteral("clicked"), [this] { save(); });
        cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
        // The question over typed entries at the close or a search saves through the list's own save.
        on(QStringLiteral("ue_action_save"), [this] { save(); });
        declareSave(this, {.right = SaveRight::none("no right guards the entries; a caller whose form is read-only "
                                                    "opens the editor for looking only")});
        typedWorkOptOut(cb_2, "删除 asks its own question and takes the current row away: the drop the operator asks for");
    }

private:
    ui::CommandButton *button(const char *name, const char *caption, int x)
    {
        auto *b = new ui::CommandButton(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        b->setPosition(x, 1116, 370, 84);
        return b;
    }

    void makeDefault(ui::CommandButton *b)
    {
        for (ui::CommandButton *other : {cb_6, cb_1, cb_2, cb_3, cb_5, cb_4})
            other->setDefaultButton(other == b);
    }

    QString typeCode() const { return is_cs.s.value(1); }
    ui::DwControl *caller() const { return is_cs.dw.value(1).data(); }

    void opening()
    {
        f_center(this);
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        // Opened without the caller's record it has nothing to show.
        if (!message().PowerObjectParm.canConvert<gstru_cs>()) {
            closeWithReturn(QString(QLatin1String("")));
            return;
        }
        is_cs = message().PowerObjectParm.value<gstru_cs>();
        const QString name = sqlca().selectValue(QStringLiteral("select fds_mc from tb_gy_xtzdb where fds_bm = ?"), {typeCode()})
                                 .toString()
                                 .trimmed();
        tabpage_1->setText(name);
        tabpage_1->setPowerTipText(QStringLiteral("维护") + name);
        tab_1->refreshPage(tabpage_1);
        retrieveAll();
        const QString type = typeCode();
        if (type == QLatin1String("058") || type == QLatin1String("041")) {
            // Keeping the list only: nothing is picked.
            cb_5->setEnabled(false);
        } else if (caller() && caller()->readOnly()) {
            for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_5})
                b->setEnabled(false);
            dw_1->setReadOnly(true);
        }
        ddlb_1->selectItem(1);
        dw_1->setFocus();
        makeDefault(cb_5->isEnabled() ? cb_5 : cb_3);
    }

    int retrieveAll() { return f_setwhere(dw_1, QStringLiteral("fds_bm = ?"), {typeCode()}); }

    void preselect(int rows)
    {
        const QString code = is_cs.s.value(2);
        if (rows < 1 || code.isEmpty())
            return;
        for (int r = 1; r <= dw_1->rowCount(); ++r) {
            if (dw_1->getItemString(r, QStringLiteral("fds_zdbm")) == code) {
                dw_1->scrollToRow(r);
                dw_1->setRow(r);
                return;
            }
        }
    }

    // The typed text is bound as it is: the operator's own % and _ keep their meaning in the match.
    void search()
    {
        QString text = sle_1->text();
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (text.isEmpty()) {
            retrieveAll();
        } else {
            const QString column = ddlb_1->text() == QStringLiteral("名称") ? QStringLiteral("fds_sjmc") : QStringLiteral("fds_zjm");
            f_setwhere(dw_1, QStringLiteral("fds_bm = ? and ") + column + QStringLiteral(" like ?"),
                       {typeCode(), QLatin1Char('%') + text + QLatin1Char('%')});
        }
        if (dw_1->rowCount() == 0)
            sle_1->setFocus();
        else
            dw_1->setFocus();
    }

    bool unsaved() const
    {
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (dw_1->getItemStatus(r, QString()) != dw::ItemStatus::NotModified)
                return true;
        return dw_1->modifiedCount() != 0;
    }

    void refuse(const QString &text)
    {
        ui::beep();
        ui::messageBox(gs_ts, text, ui::Icon::StopSign);
    }

    void pick()
    {
        // An edit still in its cell counts as unsaved too.
        dw_1->acceptText();
        if (unsaved()) {
            refuse(QStringLiteral("在返回之前，请保存输入或修改的数据！"));
            return;
        }
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        const QString code = dw_1->getItemString(row, QStringLiteral("fds_zdbm"));
        if (code.isEmpty()) {
            refuse(QStringLiteral("请先选择你要的数据!"));
            return;
        }
        ui::DwControl *dw = caller();
        const QString column = is_cs.s.value(3);
        if (dw && !column.isEmpty() && dw->getRow() > 0)
            dw->setItem(dw->getRow(), column, code);
        closeWithReturn(code);
    }

    void add()
    {
        w_zdwh::addEntry(dw_1, typeCode(), QString());
    }

    // Every row has a name; no name and no given mnemonic stands in two rows of the list.
    bool wf_check_repeat()
    {
        const QString caption = tabpage_1->text();
        const int rows = dw_1->rowCount();
        auto count = [&](const QString &column, const QString &value) {
            int n = 0;
            for (int r = 1; r <= rows; ++r)
                if (!dw_1->isItemNull(r, column) && dw_1->getItemString(r, column) == value)
                    ++n;
            return n;
        };
        for (int r = 1; r <= rows; ++r) {
            const QString name = dw_1->getItemString(r, QStringLiteral("fds_sjmc"));
            if (name.isEmpty()) {
                refuse(QStringLiteral("请输入") + caption + QStringLiteral("名称！"));
                return false;
            }
            if (count(QStringLiteral("fds_sjmc"), name) >= 2) {
                refuse(QStringLiteral("输入的") + caption + QStringLiteral("名称不能重复！"));
                return false;
            }
            const QString mnemonic = dw_1->getItemString(r, QStringLiteral("fds_zjm"));
            if (!mnemonic.isEmpty() && count(QStringLiteral("fds_zjm"), mnemonic) >= 2) {
                refuse(QStringLiteral("输入的") + caption + QStringLiteral("助记码不能重复！"));
                return false;
            }
        }
        return true;
    }

    // The soft delete of one code: 3 for an initial entry (nothing changed), 1 marked and
    // committed, 0 failed and rolled back.
    int wf_fds_zdbm_del(const QString &as_fds_zdbm)
    {
        Transaction &t = sqlca();
        const QVariant initial =
            t.selectValue(QStringLiteral("select count(*) from tb_gy_xtzdwh where fds_zdbm = ? and fdb_csbs = 1"), {as_fds_zdbm});
        if (t.SQLCode == 0 && initial.toLongLong() > 0)
            return 3;
        // A retried save: a record being written under the entry meanwhile meets its tie.
        return saveRetrying(t, [&] {
                   return t.execute(QStringLiteral("update tb_gy_xtzdwh set fdb_scbs = 1 where fds_zdbm = ? and fdb_csbs = 0"), {as_fds_zdbm})
                          == 0;
               }) == 0
                   ? 1
                   : 0;
    }

    void save()
    {
        dw_1->acceptText();
        if (dw_1->modifiedCount() == 0)
            return;
        const bool complete = f_check_required(dw_1);
        if (!wf_check_repeat())
            return;
        if (complete) {
            // Codes under the type code over every row, deleted ones included; a type without any
            // starts at 002, as the entries window numbers it.
            const CodeSequence seq = prefixedSequence(QStringLiteral("tb_gy_xtzdwh"), QStringLiteral("fds_zdbm"), typeCode(), 3,
                                                      QStringLiteral("编码序号已超过3位，不能再生成新的编码！"));
            if (save_numbered(dw_1, QStringLiteral("fds_zdbm"), seq, 2) != 0) {
                ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
                return;
            }
            ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
        }
        refreshCaller();
    }

    // The caller's drop-down of its column, read again; null when the column has none.
    dw::DataStore *refreshCaller()
    {
        ui::DwControl *dw = caller();
        dw::DataStore *child = nullptr;
        if (!dw || dw->dataStore()->getChild(is_cs.s.value(3), child) != 1 || !child)
            return nullptr;
        child->setTransObject(&sqlca());
        // A drop-down of one type takes the type code; one over every type is narrowed to it.
        if (child->layout().arguments().empty())
            gf_setwhere(child, QStringLiteral("fds_bm = ?"), {typeCode()});
        else
            child->retrieve(typeCode());
        return child;
    }

    void remove()
    {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        if (dw_1->getItemNumber(row, QStringLiteral("fdb_csbs")) == Decimal(1)) {
            ui::messageBox(gs_ts, QStringLiteral("此数据是初始数据不能删除!"));
            return;
        }
        const dw::ItemStatus status = dw_1->getItemStatus(row, QString());
        const bool saved = status != dw::ItemStatus::New && status != dw::ItemStatus::NewModified;
        const QString ask = saved ? QStringLiteral("删除系统字典的数据可能影响其它数据的完整性\r\n你确实要删除吗?")
                                  : QStringLiteral("你确实要删除吗?");
        if (ui::messageBox(gs_ts, ask, ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
            return;
        if (saved) {
            // The mark is committed or rolled back at once: a later failing save must not undo it.
            const int done = wf_fds_zdbm_del(dw_1->getItemString(row, QStringLiteral("fds_zdbm")));
            if (done != 1) {
                ui::messageBox(gs_ts, done == 3 ? QStringLiteral("此数据是初始数据不能删除!") : QStringLiteral("删除数据失败...!"));
                return;
            }
        }
        st_1->show();
        timer(0.8);
        ui::beep();
        dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
        if (row <= dw_1->rowCount()) {
            const dw::ItemStatus next = dw_1->getItemStatus(row, QString());
            if (next != dw::ItemStatus::New && next != dw::ItemStatus::NewModified)
                dw_1->reselectRow(row);
        }
        if (dw::DataStore *child = refreshCaller(); child && child->rowCount() == 0)
            child->setItem(child->insertRow(0), QStringLiteral("fds_zdbm"), QString(QLatin1String("")));
        // The caller's value goes when its entry is no longer listed.
        ui::DwControl *dw = caller();
        const QString column = is_cs.s.value(3);
        if (dw && !column.isEmpty() && dw->getRow() > 0) {
            const QString value = dw->getItemString(dw->getRow(), column);
            bool listed = false;
            for (int r = 1; r <= dw_1->rowCount() && !listed; ++r)
                listed = dw_1->getItemString(r, QStringLiteral("fds_zdbm")) == value;
            if (!listed)
                dw->setItem(dw->getRow(), column, QString(QLatin1String("")));
        }
    }

    gstru_cs is_cs;
    ui::Tab *tab_1 = nullptr;
    ui::UserObject *tabpage_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::DropDownListBox *ddlb_1 = nullptr;
    ui::SingleLineEdit *sle_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_4 = nullptr;
    ui::CommandButton *cb_5 = nullptr;
    ui::CommandButton *cb_6 = nullptr;
};

VQ_REGISTER_WINDOW(w_zl_zdjswh);

} // namespace vq

#include "w_zl_zdjswh.moc"
