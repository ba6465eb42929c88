#pragma once
// "租赁定价": the rent of each room. The rooms of a range chosen through the range picker are listed
// with their areas; a unit price typed on a room gives its monthly rent over the area the rent basis
// names. The save stores price and rent of every changed room in one transaction, each rent worked
// out there again from the area the room has then.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class w_cz_zjdj : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_cz_zjdj();

    ui::CommandButton *cb_1;
    ui::DwControl *dw_1;

private:
    void chooseRooms();
    void priceTyped(int row, const QString &text);
    void save();
    bool m_saving = false;
};

} // namespace vq
