// The report field chooser ("报表-----字段选择"): which fields of a report are shown, ticked in a
// list of the report layout's columns and computed fields. OK applies the ticks to the caller's
// control and keeps them per report code in tb_gy_zdxz; recorded fields keep their stored rows and
// come first. Opened with a gstru_cs: s[1] the page caption's prefix, s[2] the report code,
// dw[1] the report's control. Answers "ok" after a save, "no" on Cancel.
#include "fun/forms/f_center.h"

#include "main/kit/save_question.h"
#include "fun/globals.h"
#include "fun/forms/layout_names.h"
#include "fun/forms/field_labels.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>

namespace vq {

namespace {

long wholeNumber(const QString &text)
{
    return long(Decimal::parse(text.trimmed()).value_or(Decimal(0)).toLongLong());
}

} // namespace

class w_zdchoose : public ui::Window {
    Q_OBJECT
public:
    w_zdchoose() : ui::Window(QStringLiteral("w_zdchoose"), ui::WindowType::Response)
    {
        declarePicker(this, "the fields ticked are handed back to the opener");
        setTitle(QStringLiteral("报表-----字段选择"));
        setSize(1710, 1656);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));

        tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
        tab_1->setPosition(41, 32, 1600, 1352);
        tab_1->setUsesScrollButtons(false);
        tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
        tabpage_1->setText(QStringLiteral("选择字段"));
        tabpage_1->setPictureName(QStringLiteral("CreateRuntime!"));
        tabpage_1->setPowerTipText(QStringLiteral("确定显示或打印的字段"));
        tab_1->openTab(tabpage_1);

        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(101, 188, 1467, 1140);
        dw_1->setDataObject(QStringLiteral("d_print_zdxz"));
        dw_1->raise();
        rb_1 = new ui::RadioButton(this, QStringLiteral("rb_1"), QStringLiteral("全选"));
        rb_1->setPosition(1056, 40, 261, 60);
        rb_2 = new ui::RadioButton(this, QStringLiteral("rb_2"), QStringLiteral("全清"));
        rb_2->setPosition(1353, 40, 261, 60);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(823, 1428, 402, 84);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
        cb_2->setPosition(1225, 1428, 402, 84);
        cb_2->setCancelButton(true);
        setTabOrder(dw_1, cb_1);
        setTabOrder(cb_1, tab_1);
        setTabOrder(tab_1, cb_2);

        dw_1->on(QStringLiteral("constructor"), [this] { dw_1->setTransObject(&sqlca()); });
        dw_1->trigger(QStringLiteral("constructor"));

        on(QStringLiteral("open"), [this] { open(); });
        dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
            const int row = a.value(2).toInt();
            if (row < 1 || a.value(3).toString() != u"fds_zdsm")
                return 0;
            const bool shown = !dw_1->isItemNull(row, QStringLiteral("fdb_xs"))
                               && dw_1->getItemNumber(row, QStringLiteral("fdb_xs")) == Decimal(1);
            dw_1->setItem(row, QStringLiteral("fdb_xs"), shown ? 0 : 1);
            return 0;
        });
        rb_1->on(QStringLiteral("clicked"), [this] { tickAll(1); });
        rb_2->on(QStringLiteral("clicked"), [this] { tickAll(0); });
        cb_1->on(QStringLiteral("clicked"), [this] { ok(); });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QStringLiteral("no")); });
    }

    gstru_cs istru_cs;

private:
    void open()
    {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        f_center(this);
        istru_cs = message().PowerObjectParm.value<gstru_cs>();
        ui::DwControl *report = istru_cs.dw.value(1);
        if (!report) {
            // Nothing to choose from: the dialog answers as Cancel does.
            closeWithReturn(QStringLiteral("no"));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString prefix = istru_cs.s.value(1);
        if (istru_cs.s.size() >= 1 && !prefix.isNull() && prefix != u"F") {
            const QString caption = wf_char(wf_char(prefix, QStringLiteral("\r")), QStringLiteral("\n"));
            tabpage_1->setText(caption + QStringLiteral("字段选择"));
        }
        const QString code = istru_cs.s.value(2);
        dw_1->retrieve({code});

        for (const QString &name : layoutObjects(report)) {
            const QString type = lowerLatin(report->describe(name + QStringLiteral(".Type")));
            if (type != u"column" && type != u"compute")
                continue;
            QString label = report->describe(name + QStringLiteral("_t.text"));
            if (label.isEmpty() || label == u"?" || label == u"!") {
                label = report->describe(name + QStringLiteral(".Initial"));
                if (label.isEmpty() || label == u"?" || label == u"!" || label == u"null")
                    label = report->describe(name + QStringLiteral(".tag"));
            }
            label = lowerLatin(label);
            if (unusableLabel(label))
                continue;
            if (recorded(name))
                continue;
            const int row = dw_1->insertRow(0);
            dw_1->setItem(row, QStringLiteral("fds_zdmc"), name);
            dw_1->setItem(row, QStringLiteral("fds_bbbm"), code.isNull() ? QVariant() : QVariant(code));
            dw_1->setItem(row, QStringLiteral("fdn_zdcd"), qlonglong(wholeNumber(report->describe(name + QStringLiteral(".Width")))));
            dw_1->setItem(row, QStringLiteral("fdb_xs"), report->describe(name + QStringLiteral(".Visible")) == u"1" ? 1 : 0);
            dw_1->setItem(row, QStringLiteral("fdn_zdpx"), qlonglong(wholeNumber(report->describe(name + QStringLiteral(".X")))));
            dw_1->setItem(row, QStringLiteral("fds_zdsm"), withoutTrailingColon(label));
        }
        QApplication::restoreOverrideCursor();
    }

    // Whether the report's stored rows, as they were read on opening, hold the field.
    bool recorded(const QString &name) const
    {
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            if (dw_1->getItemString(row, QStringLiteral("fds_zdmc")) == name)
                return true;
        return false;
    }

    void tickAll(int on)
    {
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            dw_1->setItem(row, QStringLiteral("fdb_xs"), on);
    }

    void ok()
    {
        dw_1->acceptText();
        ui::DwControl *report = istru_cs.dw.value(1);
        dw::DataStore *layout = report ? report->dataStore() : nullptr;
        QStringList skipped;
        for (int row = 1; layout && row <= dw_1->rowCount(); ++row) {
            const QString n = dw_1->getItemString(row, QStringLiteral("fds_zdmc"));
            // A stored name enters the Modify text only as a name of the report's layout.
            if (!isLayoutName(*layout, n)) {
                if (!skipped.contains(n))
                    skipped << n;
                continue;
            }
            const bool shown = dw_1->isItemNull(row, QStringLiteral("fdb_xs"))
                               || dw_1->getItemNumber(row, QStringLiteral("fdb_xs")) == Decimal(1);
            if (shown) {
                report->modify(n + QStringLiteral("_c.Visible = '1'"));
            } else {
                report->modify(n + QStringLiteral(".Width = 0"));
                report->modify(n + QStringLiteral("_c.Visible = '0'"));
            }
        }
        reportSkippedNames(skipped);
        if (dw_1->update() == 1) {
            sqlca().commit();
            ui::messageBox(gs_ts, QStringLiteral("保存成功！"));
            closeWithReturn(QStringLiteral("ok"));
        } else {
            sqlca().rollback();
        }
    }

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::DwControl *dw_1;
    ui::RadioButton *rb_1;
    ui::RadioButton *rb_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
};

VQ_REGISTER_WINDOW(w_zdchoose);

} // namespace vq

#include "w_zdchoose.moc"
