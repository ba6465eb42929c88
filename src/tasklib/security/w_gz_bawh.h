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
#include <vector>

namespace vq {

class uo_datawindow;
namespace dw {
class DataStore;
}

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

    bool holdsTypedWork() const override;

private:
    void buildGuardPage();
    void buildRotaPage();
    void buildOtherPages();
    void pageSetup(int newindex);
    void subPageSetup(int newindex);
    // The switch of page 1's radio buttons: the kind's list and form shown, its form current.
    void chooseKind(ui::RadioButton *rb);
    // A list's row change: asked over `form`'s (and its `lines`') changes first, then `show` reads
    // the row's record into `form`.
    void listHandlers(uo_datawindow *list, ui::DwControl *form, ui::DwControl *lines, const std::function<void(int row)> &show);
    // Before another record shows: pending changes of `form` (and its `lines`) asked about; false
    // when the operator stays (Cancel, or a Yes whose save did not happen).
    bool leaveRecord(ui::DwControl *form, ui::DwControl *lines);
    // Typing marks the save, a refused value answers `itemError`, a save's own failures are told by
    // the save, and a retrieval leaves `dw` read-only with the menu in line with its rows.
    void editHandlers(ui::DwControl *dw, int itemError);
    // The query window over `result`, its columns taken from `columns`.
    void openQuery(ui::DwControl *result, ui::DwControl *columns);

    // A value a save needs, told by `text` when blank (a date: none, or not after 1900).
    struct Required {
        const char *column;
        const char *text;
        bool date = false;
    };
    // The first of `required` blank in `row` of `form` stops the save there; false then.
    bool checkRequired(uo_datawindow *form, int row, const std::vector<Required> &required);

    // A form of page 1 to 7 with its list: new, save, delete, refresh and query over one table.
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
        std::function<QString(int row)> prefix;    // the new code's prefix, read in the save's transaction; null: none
        int width = 3;                             // the digits numbered after it
        std::function<bool()> mayStart;            // false when no new record can start; it has said why
        std::function<void(int row)> started;      // after the new record's row is in
        std::vector<Required> required;            // checked in turn before `checks`
        std::function<bool(int row)> checks;       // the form's own checks; false once one has said why
        std::function<void(bool isNew)> saved;     // after the list has the saved row
        std::function<void()> removed;             // after a delete has taken the form's row
    };
    // The form's table, key, list and cursor's place in a new record.
    static RecordForm &describe(RecordForm &f, uo_datawindow *form, uo_datawindow *list, const char *table, const char *key,
                                const char *firstColumn);
    void recordHandlers(RecordForm &f);
    void newRecord(RecordForm &f);
    // 数据刷新: asked over the form first, then the list read again.
    void refreshRecords(RecordForm &f);
    // The form with one blank read-only row, as when its list holds none.
    void blankRecord(RecordForm &f);
    void saveRecord(RecordForm &f);
    void deleteRecord(RecordForm &f);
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

    // A grid page (the shifts, the roster): every row checked in turn, the new rows numbered
    // together in the save's transaction, and the current row deleted.
    struct GridPage {
        uo_datawindow *grid = nullptr;
        QString table;
        QString key;                                     // the row code, drawn for new rows
        int width = 0;
        std::function<QString()> prefix;                 // null when there is none to number under
        std::function<bool(int row)> checks;             // false once one has stopped the save at its row
        std::function<void(int row)> stamp;              // a new row's own values besides the operator's
        std::function<int(const QString &code)> inUse;   // 1 when the row may not go, -1 when it cannot be told
        QString inUseText;
        std::function<void()> saved;
    };
    static GridPage &describe(GridPage &g, uo_datawindow *grid, const char *table, const char *key, int width);
    void gridHandlers(GridPage &g);
    void saveGrid(GridPage &g);
    void deleteGrid(GridPage &g);
    // Stops a grid's save at `row` and `column` (none: the row alone) with `text`; answers false.
    bool stopAt(ui::DwControl *grid, int row, const QString &text, const QString &column);
    // Codes for `rows` of `ds` in `column`, drawn from `seq` inside the caller's transaction; false
    // when not all could be drawn.
    static bool numberRows(dw::DataStore *ds, const QList<int> &rows, const QString &column, const CodeSequence &seq,
                           CodesUsedUp &usedUp);

    void shiftForm();
    void shiftPosts();
    void rotaForm();
    void newRota();
    // Replaces the lines by the post's shifts; false when the post has none.
    bool choosePost(const QString &post);
    void lineGuards(bool inService);
    void saveRota();
    void deleteRota();
    void generateRoster();
    void rosterPage();

    ui::MenuItem *item(const char *name) const;
    void enable(const char *name, bool on);
    // Edit mode on or off through the modify item's own handler, as the operator would.
    void setModify(bool on);
    // Typing or a changed value switches the save item on.
    void savesOnEdit(ui::DwControl *dw);
    // Runs `save` as one whole save; a failure is told (`failed`, or the used-up sequence) and
    // leaves the save outcome 3, a commit beeps and leaves 0. True when committed. A failure while
    // `leftToCaller` is set is neither told nor answered: the caller asks its question and goes on.
    bool storeRetrying(const std::function<bool()> &save, CodesUsedUp &usedUp, const QString &failed,
                       const bool *leftToCaller = nullptr);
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
    GridPage m_shifts;
    GridPage m_roster;
};

} // namespace vq
