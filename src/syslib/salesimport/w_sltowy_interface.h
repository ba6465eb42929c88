#pragma once
// The import from a property-sales database: the operator names the sales database, presses
// Start, and its projects, buildings, rooms, developers, property types and, when asked, its
// buyers (customers, owners' move-ins and empty start readings) are converted and then saved in
// one transaction on sqlca. The conversions only read; the Start button's save writes.

#include "runtime/ui/Window.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vq {
class Transaction;
namespace dw {
class DataStore;
}
namespace ui {
class CheckBox;
class CommandButton;
class DwControl;
class SingleLineEdit;
class StaticText;
class Tab;
} // namespace ui

class w_sltowy_interface : public ui::Window {
    Q_OBJECT
public:
    w_sltowy_interface();
    ~w_sltowy_interface() override;

    // The toolkit the conversions share.
    // `numbersAsText`: the sales columns of numbers are read as the texts they hold, so that a value
    // that is no number is refused by the copy rather than read as null.
    int wf_create(const QString &as_syntax, dw::DataStore &ads_1, Transaction &atrans_1, bool numbersAsText = false);
    static void wf_getzhzd(QStringList &as_col, const dw::DataStore &ads_wy, QStringList &as_coltype, const dw::DataStore &ads_1);
    void wf_power_set();

    // The conversions, in the order the run calls them; 1 or -1 (after a message).
    int wf_xm();
    int wf_dl();
    int wf_fc();
    int wf_kfs();
    int wf_wylx();
    int wf_kh();
    // The start readings of one imported move-in, numbered on from `ai_bh` codes of this run.
    int wf_cb(const QString &as_khbm, const QString &as_fcbm, dw::DataStore &ads_1, int ai_bh);

    Transaction &salesTransaction() { return *itrans_sl; }
    bool changed() const { return ib_changed; }

private:
    void run();
    // The save step: true when everything was committed.
    bool save();
    void cleanUp();
    // Connects itrans_sl from the fields and the [SalesDatabase] section of zoma.ini; 0 or -1.
    int connectSales(const QString &server, const QString &database);
    void closeSales();
    // The kind's SELECT over the sales database, retrieved, and the same SELECT's empty target
    // buffer compiled against sqlca; 1 or -1 after wf_create's message.
    int sourceAndTarget(const QString &query, const QString &table, dw::DataStore &source, dw::DataStore &target);
    // Reads `ds`; a read that fails stops the run (nothing is stored) with the table named.
    static int readAll(dw::DataStore &ds, const QString &table);
    // A failed read of `table` told with its reason: the run stops, nothing stored; -1.
    static int refuseRead(const QString &table, const QString &reason);
    // A value of the sales table that its column here cannot hold stops the run, row and column named.
    static int refuseValue(const QString &table, const QString &why);
    ui::DwControl *pageControl(QWidget *parent, const char *name, const char *dataObject);
    // Copies the target buffer's rows onto a result page as new rows.
    static void fillPage(ui::DwControl *page, dw::DataStore &target);
    // Tells that a code outgrew its column; the run ends.
    static int tooMany();
    void shake(int row);

    std::unique_ptr<Transaction> itrans_sl;
    bool ib_changed = false;

    ui::SingleLineEdit *sle_server = nullptr;
    ui::SingleLineEdit *sle_db = nullptr;
    ui::SingleLineEdit *sle_sa = nullptr;
    ui::SingleLineEdit *sle_mm = nullptr;
    ui::CheckBox *cbx_1 = nullptr;
    ui::StaticText *st_5 = nullptr;
    ui::CommandButton *cb_1 = nullptr;
    ui::CommandButton *cb_3 = nullptr;
    ui::Tab *tab_1 = nullptr;
    ui::Tab *tab_2 = nullptr;
    ui::DwControl *dw_1 = nullptr;
    ui::DwControl *dw_2 = nullptr;
    ui::DwControl *dw_3 = nullptr;
    ui::DwControl *dw_4 = nullptr;
    ui::DwControl *dw_5 = nullptr;
    ui::DwControl *dw_6 = nullptr;
    ui::DwControl *dw_7 = nullptr;
    ui::DwControl *dw_8 = nullptr;
    ui::DwControl *dw_9 = nullptr;
    ui::DwControl *dw_10 = nullptr;

    // Property types of this system marked deleted whose codes sales types take again: revived by
    // the save, in the property types' step.
    struct Revival {
        QString code, name;
        QVariant fdgm;
    };
    std::vector<Revival> m_revivals;
    // Start-reading codes drawn for this run, and the metered fee items they go to.
    QStringList m_cbCodes;
    QStringList m_meterItems;
};

} // namespace vq
