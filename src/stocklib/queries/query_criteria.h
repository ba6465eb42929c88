#pragma once
// What the stock query sheets share of their criteria: the lists that keep each item's code, so
// that a choice is bound by code and two equal names stay apart, and the terms of the condition,
// every value bound.

#include "fun/conditions/conditions.h"
#include "runtime/ui/Controls.h"

#include <QDate>

namespace vq::ui {
class DwControl;
class Window;
} // namespace vq::ui

namespace vq {

class uo_ckxz;
class woot_query;
class uo_comctl_datetime;

// A pick-only list in the order it was filled. One row fixes the list on it; two or more get the
// all-item after them, chosen; with none nothing is chosen and the list shows "none".
class CriteriaList : public ui::DropDownListBox {
public:
    CriteriaList(QWidget *parent, const QString &name, const QString &allItem);

    // The rows of `sql`: code, then the text shown (a text left empty shows the code).
    void fill(const QString &sql, const QVariantList &values = {});
    bool allChosen() const { return selectedIndex() > 0 && selectedIndex() > m_codes.size(); }
    bool noneChosen() const { return selectedIndex() < 1; }
    QString code() const { return allChosen() || noneChosen() ? QString() : m_codes.value(selectedIndex() - 1); }
    // What the list shows: "none" before a choice.
    QString shown() const { return noneChosen() ? QStringLiteral("none") : text(); }

    const QString allItem;

private:
    QStringList m_codes;
};

struct QueryCondition {
    QString sql;
    QVariantList values;
    // Joined to what stands by " and ".
    void add(const QString &term, const QVariantList &termValues = {});
    void add(const BoundCondition &term) { add(term.sql, term.values); }
};

// The day a picker shows.
QDate pickedDate(const uo_comctl_datetime *picker);
// "yyyy-mm-dd", as the captions show a day.
QString dayText(const QDate &day);
// Documents dated from one day to the other, both included: the days as datetimes at 00:00.
void addPeriod(QueryCondition &c, const QDate &from, const QDate &to);
// The item chosen by its code; nothing for the all-item; an empty or null code when nothing is chosen.
void addChosen(QueryCondition &c, const CriteriaList *list, const QString &column);
// An empty or null code.
QString noCode(const QString &column);
// The type chosen by its code; for the all-item every one of `types`.
void addTypes(QueryCondition &c, const CriteriaList *list, const QStringList &types);
// The handler chosen: a document holds the handler's code, or the name a sheet typed.
void addHandlerChosen(QueryCondition &c, const CriteriaList *list, const QString &column = QStringLiteral("fds_llr"));
// The warehouse chosen, or for all of them every warehouse in use (gs_sqck).
void addWarehouse(QueryCondition &c, const uo_ckxz *warehouse, const QString &column = QStringLiteral("fds_ckbm"));
// The part search: the text in capitals; a name when it is Chinese, a part number when it is a
// number, otherwise the mnemonic code (empty text: every part that has one). The column contains it.
BoundCondition partSearch(const QString &typed);

// The lists' rows: code and name.
extern const char *const kStaffList;       // the staff in use, by number
extern const char *const kSupplierList;    // the suppliers of approved documents, by code
extern const char *const kPurchaseTypes;   // types 02 and 03 in use
// The codes of the sales issue and the sales return.
QStringList salesTypes();

// The type drop-down of a list's column holding `types` only; nothing without one.
void narrowToTypes(ui::DwControl *list, const QString &column, const QStringList &types);
// The criteria both purchase queries offer: supplier, warehouse, buyer and the types 02 and 03.
struct PurchaseCriteria {
    CriteriaList *ddlb_5;   // supplier
    uo_ckxz *uo_3;
    CriteriaList *ddlb_3;   // buyer
    CriteriaList *ddlb_2;   // type
};
// Made and filled: the supplier on the top row from `supplierX`, the others in a row under the grid.
PurchaseCriteria purchaseCriteria(QWidget *sheet, int supplierX);
void addPurchaseCriteria(QueryCondition &c, const PurchaseCriteria &p);
// "供应商：… 时间段：…至… 仓库：… 采购员：…".
QString purchaseCaption(const PurchaseCriteria &p, const QDate &from, const QDate &to);
// The query, print, export and filter buttons in two rows at the top right, the query's captions
// "查找(&Q)" and "筛选(F)".
void findButtonsInTwoRows(woot_query *sheet);
// A label of the sheet at a place of its own.
ui::StaticText *label(QWidget *sheet, const char *name, const QString &text, int x, int y, int width);
// The period "时间段" at the left under the top row: the two pickers joined by a line.
void placePeriod(QWidget *sheet, uo_comctl_datetime *from, uo_comctl_datetime *to, const char *labelName = "st_6");
// The part search box "查找(F5)：" at the top left: a changed text left by Enter or the focus searches.
ui::SingleLineEdit *searchBox(woot_query *sheet);
// The print view of the document on a row of a document list (s[1] its type, s[2] its key), told as
// not provided until it is there; nothing off the rows.
void openDocumentPrint(ui::Window *from, ui::DwControl *list, int row);

} // namespace vq
