#pragma once
// "缴款通知单设计": the payment-notice designer. It loads a notice layout ("d_cw_jktzd", the full
// notice, or "d_cw_jktzd_td", the overlay) from the template library file onto its canvas dw_1 with
// one sample row, lets the operator add, select, move, size, name and delete the layout's objects
// through the engine's Describe and Modify, and saves the layout back into the same entry. The
// window's members are the designer's shared state; its operations are spread over the files
// w_jktzd_*.cpp by concern (loading, saving, selection, names and tags, adding and deleting,
// attribute panel and fonts, canvas events).

#include "runtime/ui/Window.h"

#include <QStringList>

class QMenuBar;

namespace vq {

namespace ui {
class CheckBox;
class CommandButton;
class DropDownListBox;
class DwControl;
class EditMask;
class SingleLineEdit;
class StaticText;
} // namespace ui

class m_jktzd;

class w_jktzd : public ui::Window {
    Q_OBJECT
public:
    w_jktzd();

    // ---- controls
    ui::DwControl *dw_1 = nullptr;                  // the canvas
    ui::DropDownListBox *ddlb_1 = nullptr, *ddlb_2 = nullptr, *ddlb_3 = nullptr;   // face, size, style
    ui::StaticText *st_2 = nullptr;                 // "显示高度"
    ui::EditMask *em_dh = nullptr;                  // detail band height
    ui::StaticText *st_1 = nullptr;                 // "名称："
    ui::SingleLineEdit *sle_4 = nullptr;            // name or text of the current object
    ui::CommandButton *cb_2 = nullptr;              // "…": the formula editor
    ui::SingleLineEdit *sle_bds = nullptr, *sle_hhbds = nullptr;   // expression, display only
    ui::CheckBox *cbx_1 = nullptr;                  // "初始设置值", hidden
    ui::SingleLineEdit *sle_5 = nullptr;            // initial value
    ui::CommandButton *cb_1 = nullptr;              // catalogue fill, hidden
    ui::DwControl *dw_3 = nullptr;                  // d_cw_jktzd_zdxz, hidden
    ui::SingleLineEdit *sle_1 = nullptr;            // layout text of adding and deleting
    ui::SingleLineEdit *sle_2 = nullptr, *sle_3 = nullptr;         // pointer x, y
    m_jktzd *im_menu = nullptr;

    // ---- state (all empty when the window is created)
    QString is_pbl;          // the template library file
    QString is_dwoname;      // the entry the canvas is saved into
    QString is_syntax;       // the canvas's text at the last load, switch or save
    QString is_addobj;       // the kind the next click on empty canvas adds
    QStringList is_dwo;      // the objects the designer works on (never r_1)
    QStringList is_xzdwo;    // the selection
    QString is_zd;           // the current object
    QStringList is_sel;      // is_sel[n - 1]: the column with id n
    int ii_x = 0, ii_y = 0;  // last press point, layout coordinates
    int ii_hscrollpos = 0, ii_scrollpos = 0;
    bool ib_mousedw = false; // the selection band is armed
    bool ib_quit = false;    // the save runs on the way out

    // ---- loading (w_jktzd.cpp)
    int wf_create(const QString &as_dwo);
    void ue_add();

    // ---- saving (w_jktzd_save.cpp)
    // false when the library refused the text: the editing state is back and the changes kept.
    bool ue_save();
    // false when the save the operator asked for failed: the layout on the canvas stays.
    bool ue_opentd();
    bool ue_closetd();
    bool ue_rechoose();
    bool unsavedChanges() const;
    int closeQuery();        // 1 keeps the window open

    // ---- selection, design marks, object list, arrange (w_jktzd_select.cpp)
    void ue_xz();
    void ue_qc();
    void wf_boder(ui::DwControl *adw, int ai_bz);
    void wf_zd();
    void ue_dq();

    // ---- names, tags, expressions, sample row (w_jktzd_names.cpp)
    void wf_dwzd();
    void wf_delxz(const QString &as_zd, QStringList &as_sx);
    QString wf_getnum(const QString &as_lx);
    int wf_getnum(const QString &as_parent, const QString &as_child);
    QString wf_getcs(ui::DwControl *adw, const QString &as_col, const QString &as_cs);
    bool wf_setname(const QString &as_zd, const QString &as_setname, const QString &as_cs);
    void wf_resetvalue();
    void wf_zdjx(ui::DwControl *adw, const QString &as_zd);
    QString wf_getcol(const QString &as_zd);
    QString wf_bdsjx(const QString &as_bds);
    void ue_title();

    // ---- adding and deleting (w_jktzd_add.cpp)
    QString wf_add(const QString &as_lx, int ai_x, int ai_y);
    QString wf_add(int ai_x, int ai_y, const QString &as_zd);
    QString wf_changeid(const QString &as_syn, const QString &as_dx);
    QString wf_changeid();
    void ue_del();

    // ---- fonts, band height, preview and print, attribute panel (w_jktzd_panel.cpp)
    void ue_dyyl();
    void ue_dy();

    // ---- canvas events and ue_color (w_jktzd_canvas.cpp)
    bool ue_color(const QString &as_col, bool ab_zt);
    void ue_r1();

private:
    // Each file wires its own events and control handlers; the constructor calls them in turn.
    void wireLoading();
    void wireSaving();
    void wireSelection();
    void wireNames();
    void wireAdding();
    void wirePanel();
    void wireCanvas();

    void opening();

    QMenuBar *m_bar = nullptr;
};

} // namespace vq
