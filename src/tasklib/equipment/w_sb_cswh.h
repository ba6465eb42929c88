#pragma once
// The reading dialog: one running-parameter reading ("yxcs") or one patrol ("xcjl") of a piece of
// equipment, a one-row header with what the whole group shares and a grid with one row per running
// parameter or patrol item of the equipment's dictionary. Opened with a gstru_cs: s[1] the kind,
// s[2] the title, s[3] the equipment, s[4] "A" for a new group, else s[5] the group to change.
// A new group's row codes and number are drawn inside the save's transaction. Closes with "1" when
// a save succeeded.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

struct CodesUsedUp;
class Transaction;
class uo_datawindow;
class uo_dw_ins;

class w_sb_cswh : public ui::wroot_response {
    Q_OBJECT
public:
    w_sb_cswh();

    uo_dw_ins *dw_1;
    uo_datawindow *dw_2;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    QString is_cs;
    QString is_sbbm;

    // The highest row sequence in use for the equipment and the next group number, as "0007,000013",
    // read on `trans` inside the save's transaction; null when the read fails or the group numbers
    // are used up (`usedUp`).
    QString wf_get_bm(Transaction &trans, CodesUsedUp &usedUp);

private:
    bool readings() const { return is_cs == QLatin1String("yxcs"); }
    bool adding() const;
    void newHeader();
    void newRows();
    void loadGroup(const QString &group);
    void fillEquipment();
    int headerChanged(const QString &column, const QString &data);
    void save();
    bool mayClose();

    bool m_asked = false;
};

} // namespace vq
