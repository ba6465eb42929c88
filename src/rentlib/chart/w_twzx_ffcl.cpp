// "封房处理": the rooms of a range handed on by the range picker, leased ones left out, set to
// frozen, vacant or provisionally booked all at once or one by one, and saved. A save writes a
// room's state only where it still reads as it was listed, so a room another workstation changed
// meanwhile (leased it, for one) fails the save instead of being overwritten.

#include "fun/conditions/f_setwhere.h"
#include "fun/conditions/str_room_range.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

namespace {

class w_twzx_ffcl : public ui::wroot_sheet {
public:
    w_twzx_ffcl() : ui::wroot_sheet(QStringLiteral("w_twzx_ffcl"), ui::WindowType::Popup)
    {
        setMenuClassName(QString());
        // States chosen and closed over are asked about; Yes saves them as 保存 does.
        declareSave(this, {.store = [this] { return save(); },
                           .right = SaveRight::none("the chart menu's 封房处理 carries no right of its own")});
        setTitle(QStringLiteral("封房处理"));
        setSize(2683, 1600);
        setFixedSize(size());
        gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"));
        gb_1->setPosition(18, 8, 2630, 1320);
        dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
        dw_1->setPosition(37, 48, 2592, 1260);
        dw_1->setDataObject(QStringLiteral("d_zl_pllr_ffcl"));
        ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
        ddlb_1->setPosition(37, 1380, 500, 84);
        ddlb_1->setSorted(false);
        ddlb_1->setPlaceholderText(QStringLiteral("none"));
        ddlb_1->setItems({QStringLiteral("冻结"), QStringLiteral("空置"), QStringLiteral("临订")});
        ddlb_1->setCurrentIndex(-1);
        cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
        cb_1->setPosition(1900, 1370, 320, 100);
        cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
        cb_2->setPosition(2290, 1370, 320, 100);

        on(QStringLiteral("open"), [this] {
            if (!message().PowerObjectParm.canConvert<str_room_range>())
                return;
            const BoundCondition range = roomRangeCondition(message().PowerObjectParm.value<str_room_range>(), sqlca().dbms());
            f_setwhere(dw_1, QStringLiteral("fds_fczt <> '3' and ") + range.sql, range.values);
        });
        ddlb_1->on(QStringLiteral("selectionchanged"), [this] { chooseState(); });
        // The failed save is told once, by the window.
        dw_1->on(QStringLiteral("dberror"), [] { return 1; });
        cb_1->on(QStringLiteral("clicked"), [this] { save(); });
        cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    }

    ui::DwControl *dw_1;
    ui::GroupBox *gb_1;
    ui::DropDownListBox *ddlb_1;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    // A state chosen for all the rooms is the operator's work, though the list took it by script.
    bool holdsTypedWork() const override { return dw_1->dataStore()->modifiedCount() > 0; }

private:
    void chooseState()
    {
        const QString text = ddlb_1->text().trimmed();
        QString ls_zt;
        if (text == QStringLiteral("冻结"))
            ls_zt = QStringLiteral("1");
        else if (text == QStringLiteral("空置"))
            ls_zt = QStringLiteral("0");
        else if (text == QStringLiteral("临订"))
            ls_zt = QStringLiteral("2");
        else
            return;
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            dw_1->setItem(row, QStringLiteral("fds_fczt"), ls_zt);
    }

    bool save()
    {
        if (dw_1->acceptText() != 1)
            return false;
        // The rooms are a tie's dependants: the save is retried, as every write a tie holds.
        if (saveRetrying(sqlca(), [this] { return dw_1->update(true, false) == 1; }) == 0) {
            dw_1->dataStore()->resetUpdate();
            ui::beep();
            return true;
        }
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
        return false;
    }
};

} // namespace

VQ_REGISTER_WINDOW(w_twzx_ffcl);

} // namespace vq
