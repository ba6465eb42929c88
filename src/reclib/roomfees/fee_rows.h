#pragma once
// What the fee rows of a room (tb_zl_fcfyb) are checked and priced by, for the charge-settings
// sheet and its room and item chooser alike.

#include "runtime/core/Decimal.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace vq {

class Transaction;
class uo_cwcal;

// One room's fee item as set on it: a row made, or the standing row's standard and amount changed.
struct fee_row {
    QString room;
    QString item;
    QString standard;
    QString payer;   // empty: a standing row keeps its payer, a new one has none
    Decimal amount;
};

// The fee items and the rooms fee rows are written under, live and held against their deletes (the
// fee item's delete takes its room fee rows with it), one statement each; false when one is gone
// (`gone` then holds the refusal) or the read failed.
bool hold_fee_parents(Transaction &trans, const QStringList &items, const QStringList &rooms, QString &gone);

// Writes the rows inside the caller's transaction, under their items and rooms held, one per room
// and item whatever another workstation wrote meanwhile (its row is then changed, never doubled);
// false when a parent is gone (`gone` as above) or a write failed.
bool write_fee_rows(Transaction &trans, const QVector<fee_row> &rows, QString &gone);

// The standard is live and one of the item's.
bool standardOfItem(Transaction &trans, const QString &standard, const QString &item);
// The account is a live current payer of the room (a live registration or lease ties it there).
bool currentPayer(Transaction &trans, const QString &account, const QString &room);

// The standing amount of a row: a periodic item's charge for the quantity 1 under its standard
// (the rent from the payer's lease), rounded by the item's rule; 0 for every other item.
class fee_row_pricer {
public:
    fee_row_pricer();
    ~fee_row_pricer();
    // nullopt when the charge cannot be computed (the calculator has told the operator).
    std::optional<Decimal> amount(const QString &standard, const QString &item, const QString &payer, const QString &room);
    // Prices the rooms as one run: their values are read at once, standards, fee types and
    // rounding rules once each; the amounts are those priced room by room.
    void beginRun(const QStringList &rooms);
    void endRun();

private:
    std::unique_ptr<uo_cwcal> m_cal;
    QHash<QString, bool> m_periodic;
    QHash<QString, QString> m_charges;   // "standard/item" -> its charge text
};

// Fee items set on rooms: each ticked item with its standard, and who pays ("0" the owner, "1" the
// tenant, empty no one).
struct fee_setting {
    QStringList rooms;
    QList<QPair<QString, QString>> items;   // item, standard
    QString payerKind;
};

// The rows the setting writes: per room the payer where it has exactly one current payer of the
// kind (`undetermined` counts the rooms where it has not), per item the standing amount priced for
// that payer (else the standing row's). Read before any write; nullopt when a read failed or a
// charge cannot be computed, `told` true when the operator has been told so already.
std::optional<QVector<fee_row>> price_fee_setting(Transaction &trans, const fee_setting &setting, int &undetermined, bool &told);

} // namespace vq
