#pragma once
// The editor of one template page, a tab page of "套打位置调整": the canvas dw_1 with the page's
// print layout, whose columns and computed fields the operator selects, drags, nudges, moves by a
// typed step, levels, aligns, re-fonts and hides, and the commands that save the page back where
// its template keeps it or print it once as a test.
//
// Objects of the layout are held by name. Whenever the canvas gets a new layout the selection,
// the current object and the menu's target are forgotten: they named objects of the old one.

#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace vq {

namespace dw {
class DataStore;
}
class m_td;

class uo_tdset : public ui::UserObject {
public:
    explicit uo_tdset(QWidget *parent);
    ~uo_tdset() override;

    // The marking of a selected or right-clicked field, and the unmarked state.
    static constexpr long kMarking = 11827400;   // red 200, green 120, blue 180
    static inline const QString kTransparent = QStringLiteral("536870912");

    QString is_pbl;
    QString is_tdbm;
    QString is_yzmc;
    QString io_dwo;           // the current object ("" none)
    QStringList io_dwos;      // the selection, in the order selected (ii_i is its size)
    int ii_i() const { return int(io_dwos.size()); }
    std::unique_ptr<m_td> im_dx;
    long il_bgys = -1;
    long il_bgmd = 0;
    bool ib_cl = false;
    QStringList is_col;

    // Makes the layout's columns and computed fields movable and resizable; refills is_col.
    void uf_setini(ui::DwControl *as_dw);
    // The editing commands follow ib_cl.
    void uf_zt();
    // Sample values for the receipt pages.
    void uf_tdfz();
    // The page of this editor's template and sample sheet from the template library file:
    // 1, or -1 when the library, the page, its export or the creation fails.
    int uf_importdwp(ui::DwControl *as_dw);
    int uf_importdw(ui::DwControl *as_dw);
    int uf_importds(dw::DataStore *as_dw);
    // The values of row 1 become the columns' initial values.
    int wf_ini(ui::DwControl *as_dw);
    // Puts a layout into the canvas, forgetting the editing state of the old one: 1 or -1.
    int loadLayout(const QString &syntax);

    ui::CommandButton *cb_10, *cb_6, *cb_7, *cb_5, *cb_xm, *cb_3, *cb_2, *cb_1, *cb_4;
    ui::CheckBox *cbx_2;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::RadioButton *rb_2, *rb_1;
    ui::CommandButton *cb_9, *cb_8;
    ui::DwControl *dw_4;
    ui::DwControl *dw_1;
    ui::EditMask *em_1;
    ui::GroupBox *gb_1;
    ui::SingleLineEdit *sle_path, *sle_bz, *sle_dw;
    ui::StaticText *st_1;

private:
    void forgetEditing();
    int loadByName(const std::function<int(const QString &syntax)> &create);
    void mark(const QString &object, const QString &color, int mode);
    // Canvas.
    void clicked(const QString &dwo);
    int ue_key(int key);
    void rbuttondown(int row, const QString &dwo);
    QString type(const QString &object) const;
    long number(const QString &object, const QString &property) const;
    // Commands.
    void save();
    void testPrint();
    std::optional<double> step() const;
    void moveVertically();
    void moveHorizontally();
    void level();
    void helpOn(ui::CommandButton *button, const QString &text);
    void chooseFont();
    void openChooser();
    void setAllShown(int shown);
    void applyChooser();
    void closeChooser();
    QList<QWidget *> chooserLocks() const;
    void pageHeight();
    void importPage();
    void fourthPage();
};

} // namespace vq
