// The label chooser ("标签选择"): the fields of the caller's layout by their labels, the hidden ones
// on the left to choose from, the shown ones on the right to see. Opened with the caller's
// DataWindow control, which it only reads; answers the chosen hidden field's name, or "no".
#include "fun/forms/f_center.h"
#include "fun/forms/field_labels.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>

namespace vq {

class w_xt_bqxz : public ui::Window {
    Q_OBJECT
public:
    w_xt_bqxz() : ui::Window(QStringLiteral("w_xt_bqxz"), ui::WindowType::Response)
    {
        setTitle(QStringLiteral("标签选择"));
        setSize(2318, 1764);
        setFixedSize(size());
        setFont(QFont(QStringLiteral("宋体"), 9));
        const QColor darkBlue(0, 0, 128);

        tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
        tab_1->setPosition(55, 48, 2194, 1440);
        tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
        tabpage_1->setText(QStringLiteral("选择字段"));
        tabpage_1->setPowerTipText(QStringLiteral("确定显示或打印的字段"));
        tab_1->openTab(tabpage_1);
        // Where the page starts in the window, for the controls placed on it.
        const QPoint page = tab_1->pos() + QPoint(2, tab_1->tabBar()->sizeHint().height());
        auto onPage = [&page](QWidget *w, int x, int y, int width, int height) {
            w->setGeometry(ui::units::toPixels(x, y, width, height).translated(-page));
        };

        auto *st_1 = new ui::StaticText(tabpage_1, QStringLiteral("st_1"), QStringLiteral("可选字段："));
        onPage(st_1, 128, 224, 500, 60);
        setTextColor(st_1, darkBlue);
        dw_2 = new ui::DwControl(tabpage_1);
        dw_2->setObjectName(QStringLiteral("dw_2"));
        onPage(dw_2, 1221, 296, 969, 1144);
        dw_2->setDataObject(QStringLiteral("d_bqxz"));
        dw_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dw_2->setFrameStyle(QFrame::Panel | QFrame::Sunken);

        dw_1 = new ui::DwControl(this);
        dw_1->setObjectName(QStringLiteral("dw_1"));
        dw_1->setPosition(128, 296, 969, 1144);
        dw_1->setDataObject(QStringLiteral("d_bqxz"));
        dw_1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto *st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("已选字段："));
        st_2->setPosition(1221, 224, 500, 60);
        setTextColor(st_2, darkBlue);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
        cb_1->setPosition(1417, 1544, 402, 84);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("取消(&C)"));
        cb_2->setPosition(1819, 1544, 402, 84);
        cb_2->setCancelButton(true);
        setTabOrder(dw_1, cb_1);
        setTabOrder(cb_1, tab_1);
        setTabOrder(tab_1, cb_2);

        dw_1->on(QStringLiteral("constructor"), [this] { dw_1->setTransObject(&sqlca()); });
        dw_2->on(QStringLiteral("constructor"), [this] {
            dw_2->setTransObject(&sqlca());
            dw_2->modify(QStringLiteral("DataWindow.Color='12632256'"));
        });
        dw_1->trigger(QStringLiteral("constructor"));
        dw_2->trigger(QStringLiteral("constructor"));

        on(QStringLiteral("open"), [this] { open(); });
        dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
            dw_1->selectRow(0, false);
            dw_1->selectRow(a.value(0).toInt(), true);
        });
        cb_1->on(QStringLiteral("clicked"), [this] {
            const int row = dw_1->getRow();
            if (row < 1) {
                ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("请选择标签名称！"));
                return;
            }
            closeWithReturn(dw_1->getItemString(row, QStringLiteral("fds_zdmc")));
        });
        cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QStringLiteral("no")); });
    }

private:
    static void setTextColor(QWidget *w, const QColor &color)
    {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, color);
        w->setPalette(p);
    }

    void open()
    {
        f_center(this);
        QPointer<ui::DwControl> caller = message().PowerObjectParm.value<ui::DwControl *>();
        if (!caller) {
            // Nothing to choose from: the dialog answers as Cancel does.
            closeWithReturn(QStringLiteral("no"));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (const QString &name : layoutObjects(caller)) {
            const QString type = lowerLatin(caller->describe(name + QStringLiteral(".Type")));
            if (type != u"column" && type != u"compute")
                continue;
            const QString dataType = lowerLatin(caller->describe(name + QStringLiteral(".colType"))).section(u'(', 0, 0);
            const bool text = type == u"column" && (dataType == u"char" || dataType == u"varchar");
            QString label = caller->describe(name + (text ? QStringLiteral(".Initial") : QStringLiteral(".tag")));
            label = lowerLatin(label);
            if (unusableLabel(label))
                continue;
            ui::DwControl *list = caller->describe(name + QStringLiteral(".Visible")) == u"1" ? dw_2 : dw_1;
            const int row = list->insertRow(0);
            list->setItem(row, QStringLiteral("fds_zdmc"), name);
            list->setItem(row, QStringLiteral("fds_bqmc"), withoutTrailingColon(label));
        }
        QApplication::restoreOverrideCursor();
    }

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::DwControl *dw_1;
    ui::DwControl *dw_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;
};

VQ_REGISTER_WINDOW(w_xt_bqxz);

} // namespace vq

#include "w_xt_bqxz.moc"
