#pragma once
// A document page of the materials sheet: the list of documents on the left, the header of one
// document above its lines on the right, line buttons and a confirm button between them. Receipts
// and returns to supplier are such pages; what tells them apart is in DocumentRules and in the
// line handling each page brings.
//
// A document is saved with its lines in one transaction that draws the document's key and the new
// lines' codes and checks the number; the change flags clear only at the commit, so a refused or
// failed save keeps everything for the next try. A confirmed document is final: the save and the
// delete read the stored confirmation inside their transaction and refuse it.

#include "runtime/core/Decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

namespace dw {
class DataStore;
}
namespace ui {
class CommandButton;
class DwControl;
}
class uo_datawindow;
class w_wl_wlgl;
struct gstru_cs;

struct DocumentRules {
    QString listObject, headerObject, linesObject;
    QString headerTable, linesTable;
    QString key, number, date;  // the header's key, number and date columns
    QString kind;               // the letter of the key and of the kind column
    QString kindColumn = QStringLiteral("fds_rclx");
    QString numberPrefix;       // two letters ahead of the server's year and month
    QString listCondition;      // what the refresh lists; empty for every row of the list's object
    QString noLines, noNumber, duplicateNumber, confirmFailed;
    QString noQuantity;         // the lines' quantity test, a find expression
    QString namesColumn;        // the header column that lists the lines' materials; empty for none
    bool confirmKeptOnEditOff = false;  // switching editing off leaves the confirm button as it was
    bool headerTotals = true;           // the header holds the lines' quantity and amount
    bool proposesNumber = true;         // a new document starts with a number and today's date
    bool stateAccepts = true;           // the state check accepts the pending edit before it counts
};

class DocumentPage {
public:
    DocumentPage(w_wl_wlgl *sheet, uo_datawindow *header, ui::DwControl *lines, ui::DwControl *list,
                 QList<ui::CommandButton *> lineButtons, ui::CommandButton *confirmButton, DocumentRules rules);
    virtual ~DocumentPage();

    // The prefix, the server's year and month and the next three digits of the month's numbers.
    QString proposeNumber() const;

protected:
    // A cell of a line was changed to `data`: 1 refuses the value, 2 keeps what the handler set.
    virtual int lineChanged(int row, const QString &column, const QString &data) = 0;

    // A refusal of the save inside its transaction, once the key is drawn: its text, empty to go on.
    virtual QString refusedInSave() { return QString(); }
    // Inside the confirm's transaction of the stored document `key`: false stops it, with the
    // refusal's text in `refusal` (left empty when a read failed).
    virtual bool confirmAllowed(const QString &key, QString &refusal) { (void)key; (void)refusal; return true; }
    // The document and its lines have been shown.
    virtual void shown() {}
    // A new document has been started.
    virtual void started() {}
    // The confirm button.
    virtual void confirm();

    // The material picker opened with `parm`: its answer, nothing when it was cancelled.
    std::optional<gstru_cs> pickMaterial(const gstru_cs &parm) const;
    // The picked material's key, name, size (规格), model and unit on line `row`.
    void setMaterial(int row, const gstru_cs &picked);
    // The catalogue's list the lines show material numbers through read again when it lacks one of theirs.
    void materialsKnown();
    // A new last line, current and in focus: its row.
    int appendLine();
    // The picker opened in `mode` for a material on a new last line (`addLine`) or on the current
    // one; nothing when there is no current line or it was cancelled. The line's row is current.
    std::optional<gstru_cs> pickOntoLine(const QString &mode, bool addLine);
    // Enter on the page's 新增(&N) acts as its click.
    static void clickOnEnter(ui::CommandButton *add);

    // The line's amount from its quantity and price, then the header's totals (and materials).
    void recompute(int row);
    void deleteLine();
    QString shownKey() const;
    // The list's row `row` shown, editing dropped.
    void chooseRow(int row);
    // The document `key` read again as stored.
    void load(const QString &key);
    void ue_zt();
    void refuse(const QString &text, ui::DwControl *where, int row, const QString &column);
    void buttonsOn(bool on, bool confirm);
    // A page whose stored documents are final, brought to the front again: neither modify nor
    // delete, save while a document never stored has changes.
    void finalState();
    // The start of a save on a page whose documents are final once stored: the pending edits taken,
    // then the header's row, or 0 when there is nothing to save or it was refused (told, outcome 3).
    int finalSaveRow(const QString &noLines);
    // A document stored for the first time from header row `row`: appended to the list and shown
    // from there as stored, final.
    void storedFinal(int row);

    // The sheet menu's commands and the header's retrieve; a page whose document is made otherwise
    // brings its own.
    virtual void ue_ztjc();
    virtual void startNew();
    virtual void editing(bool on);
    virtual void save();
    virtual void remove();
    virtual void headerLoaded(int rows);

    w_wl_wlgl *m_sheet;
    uo_datawindow *m_header;
    ui::DwControl *m_lines;
    ui::DwControl *m_list;
    bool m_saving = false;  // a refused write is told by the save, not by the control

    // Typed changes of the header or the lines, the edits under way taken first.
    bool hasChanges();

private:
    void refresh();
    // The list's row about to change: 1 keeps the row (Cancel, or a Yes whose save did not happen).
    int leaveRow();
    void query();
    // The stored confirmation, read in the transaction that changes the document: 1 confirmed,
    // 0 open or gone, -1 when the read failed.
    int storedConfirmation(const QString &key) const;

    QList<ui::CommandButton *> m_lineButtons;
    ui::CommandButton *m_confirm;
    bool m_leaving = false;  // the row change's question stands or its save runs
    DocumentRules m_rules;
};

// A typed number; an empty or unreadable one counts as 0.
Decimal typedNumber(QString text);
// A stored number; an empty one counts as 0.
Decimal numberOr0(const dw::DataStore *ds, int row, const QString &column);
Decimal numberOr0(const dw::DataStore *ds, int row, int column);

} // namespace vq
