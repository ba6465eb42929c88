#pragma once
// "报表打印": the ancestor of the windows that show a document and print it through a print
// template. The template (is_bbmc, a code of tb_gy_tdmc) names its sample sheet in use, whose pages
// (tb_gy_tdyz, by page number) each name a display layout and a print layout, entries of a template
// library file (is_pbl). Choosing a page rebuilds dw_1 from the display layout and the hidden dw_2
// from what is printed: the display layout again with print type "0", else the print layout.
// "打印(&P)" prints dw_2 to the program's printer, or into the layout's print file when it names one.
//
// The controls' constructor scripts run when the window opens, before "open", in creation order:
// dw_2 hides itself, dw_1 sets the default library (gs_workpath and "vqsl_td.pbl"), ddlb_1 lists
// the pages and loads the first. A descendant gives its template code to this constructor; one
// that reads another library replaces ddlb_1's "constructor" with an empty script, sets is_pbl in
// its own open script and calls wf_create. The window writes nothing to the database.

#include "runtime/core/Decimal.h"
#include "runtime/ui/wroot_sheet.h"

#include <QVariantList>

namespace vq {
namespace ui {
class CommandButton;
class DropDownListBox;
class DwControl;
class StaticText;
} // namespace ui

class w_gy_print : public ui::wroot_sheet {
    Q_OBJECT
public:
    explicit w_gy_print(const QString &className = QStringLiteral("w_gy_print"), const QString &bbmc = QString());

    QString is_bbmc;   // template code
    QString is_pbl;    // the template library file
    QString is_dylx;   // print type, "0" or "1"
    QString is_yzmc;   // sample sheet in use

    ui::CommandButton *cb_3 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::StaticText *st_2 = nullptr;
    ui::CommandButton *cb_2 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::DropDownListBox *ddlb_1 = nullptr;

    // Shifts the columns and computed fields of dw_1: across with 1, down with 2.
    void wf_movexy(const Decimal &ad_delta, int ai_flag);
    // Copies into dw_1's current row the initial values of as_dw's columns tagged "1".
    int wf_setini(ui::DwControl *as_dw);
    // How often as_child occurs in as_parent, a match resuming on its own last character.
    static int wf_getnum(const QString &as_parent, const QString &as_child);
    // Another sample sheet of the template for this window: its pages listed, the first loaded.
    void wf_yzmc(const QString &as_yzmc);
    // The template row read, its pages listed, the first loaded.
    void wf_create();
    // Retrieves as_dw with as_where added to its SELECT (each "?" outside quotes binds the next
    // value), then puts its own SELECT back: the rows, or -1.
    long wf_setwhere(ui::DwControl *as_dw, const QString &as_where, const QVariantList &values = {});

    // The statement wf_setwhere retrieves with. Keywords are found without regard to case and the
    // text keeps its own; `*noFrom` tells a statement without a main FROM (null then). A null
    // result without it: the statement stays as it is.
    static QString wf_setwhere_sql(const QString &select, const QString &where, bool *noFrom = nullptr);
    // The default library: gs_workpath, a "\" unless it ends with one, "vqsl_td.pbl".
    static QString defaultLibrary();

protected:
    void beforeOpen() override;

private:
    void loadPage(int index);
    void changeWhere(const QString &as_where, const QVariantList &values);
    bool m_constructed = false;
};

} // namespace vq
