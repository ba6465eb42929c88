#pragma once
// "缴款通知单查询": the payment notices of one billing month, narrowed to a project, a building, a
// property type, a customer name and a room number. "确定(&O)" hands its choice back in the message
// object as a str_notice_query; any other close hands back nothing, which the opener takes as a
// cancel. The choice travels as values, never as SQL text: noticeCondition binds every one of them.

#include "fun/conditions/conditions.h"

#include <QMetaType>
#include <QString>

namespace vq {

struct str_notice_query {
    QString project;    // fds_xmbm; empty: any
    QString building;   // fds_dlbm
    QString typeName;   // fds_lxmc of the chosen property type (the view carries the name)
    QString name;       // contained in the customer's name, the operator's "%" and "_" kept
    QString room;       // contained in the room number
    QString month;      // "yyyymm", always present
};

// The condition over v_cw_jkqd and its order: building, then unit, floor and room number each
// compared as text padded with zeros to ten characters (unit 2 before 10), then room and account,
// so that a display and a print retrieval give one order; the condition alone without `withOrder`.
BoundCondition noticeCondition(const str_notice_query &q, bool withOrder = true);

} // namespace vq

Q_DECLARE_METATYPE(vq::str_notice_query)
