#pragma once
// "套打样张": one sample sheet of a print template, its pages listed and shown one at a time, the
// display layout filled with demonstration data and the print layout kept hidden beside it.

#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

#include <QStringList>

namespace vq::ui {
class CheckBox;
class CommandButton;
class DropDownListBox;
class DwControl;
class EditMask;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
class Tab;
} // namespace vq::ui

namespace vq {

class w_tdyzxz : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_tdyzxz();

    QString is_bbmc;   // display layout of the page on show
    QString is_pbl;    // the template library file
    QString io_dwo;        // the object clicked last ("datawindow": the page itself)
    QStringList io_dwos;   // the selection, in the order selected
    gstru_cs is_cs;
    int ii_i = 0;          // how many are selected

    // The selected and the unselected background.
    static constexpr long kSelected = 15793151;   // red 255, green 251, blue 240
    static inline const QString kTransparent = QStringLiteral("536870912");

    ui::CommandButton *cb_10 = nullptr, *cb_mb = nullptr, *cb_9 = nullptr, *cb_8 = nullptr;
    ui::CheckBox *cbx_1 = nullptr;
    ui::CommandButton *cb_7 = nullptr;
    ui::StaticText *st_2 = nullptr;
    ui::RadioButton *rb_2 = nullptr, *rb_1 = nullptr;
    ui::CommandButton *cb_2 = nullptr, *cb_1 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::GroupBox *gb_2 = nullptr;
    ui::DropDownListBox *ddlb_1 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::CommandButton *cb_6 = nullptr, *cb_5 = nullptr;
    ui::EditMask *em_1 = nullptr;
    ui::StaticText *st_1 = nullptr;
    ui::CommandButton *cb_4 = nullptr, *cb_3 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::SingleLineEdit *sle_1 = nullptr;
    ui::StaticText *st_3 = nullptr;

    void wf_tdfz();
    // Moves every column and computed field of the page by `delta`: across for 1, down for 2.
    void wf_movexy(const Decimal &delta, int flag);

private:
    void clicked(const QString &dwo);
    int ue_key(int key);
    void mark(const QString &object, bool selected);
    void clearSelection();
    void moveByStep(int flag);
    void chooseFont();
    void saveLayout();
    void importPage();
    void saveInitialValues();
    void printSetup();
    void noteChanged();
    void emptyPage();
    void fillPages();
    void loadPage(int index);
    void opened();
    void showStored();
    void store(const QString &column, int value);
};

} // namespace vq
