#pragma once
// One master-file page of the materials sheet: a read-only list of the live rows on the left and a
// form for one row on the right. The suppliers and the materials are kept the same way and differ
// only in the names below.
//
// A new row's key (business point and a zero-padded sequence, deleted rows counted) and the check
// that no other row has its number are made in the save's transaction; the form's change flags
// clear only at the commit, so a refused or failed save keeps everything for the next try.

#include <QString>

namespace vq {

namespace ui {
class DwControl;
class pfc_sort;
}
class uo_datawindow;
class w_wl_wlgl;

struct MasterFileRules {
    QString table;
    QString key;            // the code the save draws
    QString number;         // typed by the operator, unique over the whole table
    QString name;
    int width = 0;          // digits of the sequence after the business point code
    QString nameMissing;
    QString numberMissing;
    QString duplicate;
    QString usedUp;
    // The column of the form's dictionary button (its tag names the category); empty when it has none.
    QString dictionaryColumn;
    bool sortOnHeading = false;
};

class MasterFilePage {
public:
    MasterFilePage(w_wl_wlgl *sheet, uo_datawindow *form, ui::DwControl *list, MasterFileRules rules);
    ~MasterFilePage();

private:
    void check();
    void loaded(int rows);
    void startNew();
    void save();
    void remove();
    void refresh();
    void query();
    void chooseRow(int row);
    // The list's row about to change: 1 keeps the row (Cancel, or a Yes whose save did not happen).
    int leaveRow();
    void refuse(const QString &text, const QString &column);

    w_wl_wlgl *m_sheet;
    uo_datawindow *m_form;
    ui::DwControl *m_list;
    MasterFileRules m_rules;
    ui::pfc_sort *m_sort = nullptr;
    bool m_saving = false;
    bool m_leaving = false;  // the row change's question stands or its save runs
};

} // namespace vq
