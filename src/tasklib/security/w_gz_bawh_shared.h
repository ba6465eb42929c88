#pragma once
// What the security sheet's pages share: small reads of values and drop-downs, and the save's
// numbering prefixes, the rota lines a roster is written under. Only the sheet's own files and
// its tests include this.

#include "fun/transactions/parent_tie.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace dw {
class DataStore;
}
namespace ui {
class DwControl;
}

namespace bawh {

extern const QString kUsedUp;

void say(const QString &text);
bool isNewRow(dw::DataStore *ds, int row);
// A number as read from the database or a DataWindow, whatever its kind; 0 when none.
long long whole(const QVariant &v);
bool blank(const QVariant &v);
bool noDate(const QDateTime &d);
// The failure of a save: the database's own reason when it gave one.
QString failure(const QString &text);
// Every drop-down of a form read once: a form that starts on an inserted row, never retrieved,
// would otherwise offer empty lists.
void readDropDowns(ui::DwControl *dw);
// Reads a drop-down again: with `where` added for this one retrieval, or as it stands. The rows
// read, or -1.
int reload(ui::DwControl *dw, const char *column, const QString &where = QString(), const QVariantList &values = {});
// A saved header in place of the list's current row, which stays current.
void replaceListRow(ui::DwControl *list, dw::DataStore *from, int row);
// The business point and the server's date "yyyymmdd"; null when the server's date cannot be read.
QString todayPrefix();
// Rota lines (tb_ba_bapbb) by code, the rows a roster is written under: the roster generation holds
// them, a save dropping them and the rota delete lock them (fun/transactions/parent_tie.h).
ParentRow rotaLines(const QStringList &pbbm);
// The roster rows of those lines; -1 when the count cannot be read.
long long rosterOf(const QStringList &pbbm);

} // namespace bawh
} // namespace vq
