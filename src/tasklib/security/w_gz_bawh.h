#pragma once
// "保安管理" (main menu, module "06_02"): one tabbed sheet for the security staff. Page 1 keeps the
// guard files, their work inspections and their training records (a list and a form each, chosen
// by radio buttons); page 2 the rotas, the shifts of each post and the roster; pages 3 to 7 the
// patrols, visitors, handovers, cases and events. Whichever page or pair is current names its
// form as idw_tab, and the sheet menu's record commands go to it by name; wf_kz brings the
// menu's modify, delete and save items and the form's read-only state in line with its rows.

#include "fun/transactions/numbering.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/wroot_sheet.h"

#include <functional>

namespace vq {

class uo_datawindow;

class w_gz_bawh : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_gz_bawh();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::UserObject *tabpage_2;
    ui::UserObject *tabpage_3;
    ui::UserObject *tabpage_4;
    ui::UserObject *tabpage_5;
    ui::UserObject *tabpage_6;
    ui::UserObject *tabpage_7;

    // Page 1: guard files, inspections, training.
    ui::RadioButton *rb_9;
    ui::RadioButton *rb_8;
    ui::RadioButton *rb_7;
    ui::GroupBox *gb_1;
    ui::StaticText *st_1;
    uo_datawindow *dw_2;   // guard list
    uo_datawindow *dw_4;   // training list
    uo_datawindow *dw_3;   // inspection list
    uo_datawindow *dw_1;   // guard form
    uo_datawindow *dw_jc;  // inspection form
    uo_datawindow *dw_kh;  // training form

    // Page 2: rotas, shifts, roster query.
    ui::RadioButton *rb_1;
    ui::RadioButton *rb_2;
    ui::RadioButton *rb_3;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_1;
    uo_datawindow *dw_11;
    ui::Tab *tab_2;
    ui::UserObject *tabpage_8;
    ui::UserObject *tabpage_9;
    ui::UserObject *tabpage_10;
    uo_datawindow *dw_12;
    uo_datawindow *dw_pb;
    uo_datawindow *dw_6;
    uo_datawindow *dw_bc;
    uo_datawindow *dw_cx;

    // Pages 3 to 7.
    uo_datawindow *dw_5;
    uo_datawindow *dw_xl;
    ui::StaticText *st_6;
    ui::CommandButton *cb_2;
    uo_datawindow *dw_xm;
    uo_datawindow *dw_lf;
    uo_datawindow *dw_7;
    uo_datawindow *dw_jb;
    uo_datawindow *dw_9;
    uo_datawindow *dw_aj;
    uo_datawindow *dw_8;
    uo_datawindow *dw_sj;
    uo_datawindow *dw_10;

    ui::DwControl *idw_tab = nullptr;

    // Menu items and read-only state in line with `adw`'s rows; answers its row count.
    int wf_kz(ui::DwControl *adw, const QString &ls_zj);

private:
    void buildGuardPage();
    void buildRotaPage();
    void buildOtherPages();
    void pageSetup(int newindex);
    void subPageSetup(int newindex);
    // The switch of page 1's radio buttons: the kind's list and form shown, its form current.
    void chooseKind(ui::RadioButton *rb);
    void listHandlers(uo_datawindow *list, uo_datawindow *form, const char *key, ui::DwControl *lines = nullptr);
    // Before another record shows: pending changes of `form` (and its `lines`) asked about; false
    // when the operator stays (Cancel, or a Yes whose save did not happen).
    bool leaveRecord(ui::DwControl *form, ui::DwControl *lines);

    // A form of page 1 with its list: new, save, delete, refresh and query over one table.
    struct RecordForm {
        uo_datawindow *form = nullptr;
        uo_datawindow *list = nullptr;
        QString key;
        QString table;
        int itemError = 3;            // what a refused typed value answers
        QString firstColumn;          // the cursor's place in a new record
        bool markLeft = false;        // a delete marks the row left (fdb_scbs 1) instead of removing it
        bool beepUnlisted = true;     // a delete of a row the list does not hold beeps too
        bool recordPage = false;      // pages 3 to 7: their page entry is the page's own, and an entered
                                      // field's text is selected so that typing replaces it
        bool selectsEntered = true;   // on a record page: the visitor form leaves an entered field's text as it is
        bool followsSaved = true;     // a new record saved becomes the list's current row, read back from there
        uo_datawindow *lines = nullptr;            // rows of the record in a control of their own (a patrol's checklist)
        std::function<bool()> mayStart;            // false when no new record can start; it has said why
        std::function<void(int row)> started;      // after the new record's row is in
        std::function<bool(int row)> checks;       // the form's own checks; false once one has said why
        std::function<CodeSequence(int row)> code; // the new row's code, drawn in the save's transaction
        std::function<void(bool isNew)> saved;     // after the list has the saved row
        std::function<void()> removed;             // after a delete has taken the form's row
    };
    void recordHandlers(RecordForm &f);
    void newRecord(RecordForm &f);
    void saveRecord(RecordForm &f);
    void deleteRecord(RecordForm &f);
    // Stops a save at `column` of `form` with `text`; answers false.
    bool refuse(uo_datawindow *form, const QString &text, const QString &column);
    void openDictionary(uo_datawindow *form, const QString &type, const QString &column, bool withChild);

    void guardForm();
    void inspectionForm();
    void trainingForm();
    void eventForm();
    void patrolPage();
    void savePatrol();
    void visitorForm();
    void visitedPerson(int row);
    // The room of the customer's live registration, and that room's project; empty when none.
    void visitedRoom(int row, const QString &customer);
    void visitsInRange();
    void handoverForm();
    void caseForm();

    void shiftForm();
    void rotaForm();
    void newRota();
    // Replaces the lines by the post's shifts; false when the post has none.
    bool choosePost(const QString &post);
    void lineGuards(bool inService);
    void saveRota();
    void deleteRota();
    void shiftPosts();
    void saveShifts();
    void deleteShift();
    void generateRoster();
    void rosterPage();
    void saveRoster();
    void deleteRoster();

    ui::MenuItem *item(const char *name) const;
    void enable(const char *name, bool on);
    // Edit mode on or off through the modify item's own handler, as the operator would.
    void setModify(bool on);
    // Typing or a changed value switches the save item on.
    void savesOnEdit(ui::DwControl *dw);
    // Runs `save` as one whole save; a failure is told (`failed`, or the used-up sequence) and
    // leaves the save outcome 3, a commit beeps and leaves 0. True when committed.
    bool storeRetrying(const std::function<bool()> &save, CodesUsedUp &usedUp, const QString &failed);
    // After a save: modify and delete on, save off, edit mode off, `dw` read-only.
    void showSaved(ui::DwControl *dw);

    bool m_saving = false;
    bool m_leaving = false;
    RecordForm m_guard;
    RecordForm m_inspection;
    RecordForm m_training;
    RecordForm m_event;
    RecordForm m_patrol;
    RecordForm m_visit;
    RecordForm m_handover;
    RecordForm m_case;
};

} // namespace vq
