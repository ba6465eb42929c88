#pragma once
// The rooms the range picker hands its receivers: either room codes, or the rooms of one project
// (and property type) that match any of the condition rows. The receivers bind it through
// roomRangeCondition; no SQL text crosses.

#include "fun/conditions/conditions.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace vq {

struct str_room_range {
    struct Row {
        QString building;      // fds_dlbm; empty: any building of the project
        QStringList units;     // fds_dyhm values; empty: any unit, or none (noUnit)
        bool noUnit = false;   // only rooms without a unit number, empty and null alike
        QStringList floors;    // fds_fclc values; empty: any floor
        QStringList numbers;   // fds_fchm values; empty: any number
    };
    QStringList rooms;   // when given, these rooms and nothing else
    QString project;     // fds_xmbm
    QString wylx;        // fds_wylx; empty: every property type
    QList<Row> rows;     // none: every live room of the project (and type)
};

// "<column> in (select fds_fcbm from tb_zl_fczlb where ...)" with every value bound, for a
// statement on `dbms` over tb_zl_fczlb, v_tb_zl_fczlb or anything with a room code column. Each
// list of codes or values is bound as one value, however long (oneOf).
BoundCondition roomRangeCondition(const str_room_range &range, Dbms dbms, const QString &column = QStringLiteral("fds_fcbm"));

} // namespace vq

Q_DECLARE_METATYPE(vq::str_room_range)
