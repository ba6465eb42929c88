#pragma once
// "报表浏览": the report browser. Opened by name with a gstru_cs: s[1] the layout flag ("T" or
// none keeps the field choice; anything else switches it off), s[2] the title fit ("T" or none fits),
// s[3] the report's DataWindow object, s[4] a condition added to its SELECT (empty or "***": none)
// whose "?" marks take the record's `values` in order, s[5] the report's name, s[6] its six-digit
// code in the report catalogue, s[7] the header line for the report's t_bz, s[8] a filter and s[9]
// "F" switching the condition query off (both read only when s holds more than eight texts).
// The report is titled from the catalogue (rept_title), laid out as last saved, retrieved, given the
// catalogue's page set-up and shown read-only; its menu m_print queries, chooses fields, saves the
// layout, renames, exports, previews and prints it. A window of its own, beside the frame; Escape
// closes it. While it reads or prints, "n/N" shows its progress and it takes no other command and
// does not close.
//
// The opener's scope holds for the window's life: every later retrieval (refresh, the query dialog)
// keeps the condition, its values and the code's arguments.

#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <functional>

class QMenuBar;
class QToolBar;

namespace vq {

namespace ui {
class DwControl;
class StaticText;
class WorkProgress;
class pfc_dwsrv;
class pfc_sort;
} // namespace ui

class m_print;

class w_rept_borw : public ui::Window {
    Q_OBJECT
public:
    w_rept_borw();

    gstru_cs ijg_cs;
    ui::DwControl *dw_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    m_print *im_print = nullptr;
    ui::pfc_dwsrv *inv_dw = nullptr;
    ui::pfc_sort *ipfc_sort = nullptr;

    // The title prefix for a report code: "\r\n" for "000017" and for none, "\r\n\n\n" otherwise.
    static QString titlePrefix(const QString &code);

    // Applies the stored column layout of a report code to `dw`; stored names that are not the
    // layout's are skipped and told once.
    void wf_zd(ui::DwControl *dw, const QString &code);
    // Fits the title of the cross-tab reports it knows over their data; nothing for other codes.
    void wf_width();
    // One aggregate over the rows the report covers: `as_select` over the report's own FROM and
    // WHERE, with the opener's condition and its values; 0 when the database gives none, -1 when the
    // report's SELECT has no FROM (after a message).
    int wf_getjcnum(ui::DwControl *dw, const QString &as_select);
    // The statement wf_getjcnum runs, or a null text when the SELECT has no FROM.
    static QString countStatement(const QString &select, const QString &as_select, const QString &condition);

private:
    void opened();
    void ue_dyyl();
    void ue_query();
    void ue_zdxz();
    void ue_save();
    void ue_title();
    void ue_dc();
    void ue_dcdbf();
    void titleWidth();
    // A retrieval in the opener's scope.
    void retrieveInScope();
    void printThroughOptions(const QString &bbbm);
    void reading(const std::function<void()> &retrieve);
    bool busy() const;
    // The condition of the opener, or a null text.
    QString condition() const;
    // The number in a Describe answer; 0 for one that is not a number.
    long number(const QString &what) const;
    QString s(int i) const { return ijg_cs.s.value(i); }
    bool has(int i) const { return i <= ijg_cs.s.size() && !ijg_cs.s.value(i).isNull(); }

    QMenuBar *m_bar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QVariantList m_args;                      // the retrieval arguments of the report's code
    QString m_ownSelect;                      // the report's own SELECT, without the opener's condition
    bool m_inQuery = false;                   // the query dialog is open on a report read by arguments
    bool m_queryRetrieved = false;            // and has asked for its rows again
};

} // namespace vq
