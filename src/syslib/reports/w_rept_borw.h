#pragma once
// "报表浏览": the report browser. Opened by name with a gstru_cs: s[1] the layout flag ("T" or
// none keeps the field choice; anything else switches it off), s[2] the title fit, s[3] the
// report's DataWindow object, s[4] a condition added to its SELECT (empty or "***": none) whose
// "?" marks take the record's `values` in order, s[5] the report's name, s[6] its six-digit code
// in the report catalogue, s[7] the header line for the report's t_bz, s[8] a filter and s[9]
// "F" switching the condition query off (both read only when s holds more than eight texts).
// The report is titled from the catalogue (rept_title), retrieved, given the catalogue's page set-up
// and shown read-only; its menu m_print previews and prints it through the print options dialog,
// to a printer or a PDF file. A window of its own, beside the frame; Escape closes it. While it reads
// or prints, "n/N" shows its progress and it takes no other command and does not close.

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

    // The title prefix for a report code: "\r\n" for "000017" and for none, "\r\n\n\n" otherwise.
    static QString titlePrefix(const QString &code);

private:
    void opened();
    void ue_dyyl();
    void printThroughOptions(const QString &bbbm);
    void reading(const std::function<void()> &retrieve);
    bool busy() const;
    QString s(int i) const { return ijg_cs.s.value(i); }
    bool has(int i) const { return i <= ijg_cs.s.size() && !ijg_cs.s.value(i).isNull(); }

    QMenuBar *m_bar = nullptr;
    QToolBar *m_toolBar = nullptr;
    ui::WorkProgress *m_progress = nullptr;   // while the report is read
    int m_total = -1;                         // rows its SELECT gives, counted as it starts
};

} // namespace vq
