#pragma once
// The query sheets narrowed by a handler: the period and the warehouse above the grid, the handler
// and the type under it, and the caption "时间段：…至…   仓库：…   经办人：…". A document holds its
// handler's code, or the name a sheet typed, so a handler is looked for by both.

#include "stocklib/queries/woot_query.h"

namespace vq {

class CriteriaList;
struct QueryCondition;
class uo_ckxz;
class uo_comctl_datetime;

class HandlerQuery : public woot_query {
    Q_OBJECT
public:
    // `types`: the codes the sheet lists, in the order the all-item asks for them.
    HandlerQuery(const QString &className, const QStringList &types, int warehouseX, int warehouseY);

    uo_comctl_datetime *uo_1;
    uo_comctl_datetime *uo_2;
    uo_ckxz *uo_3;
    CriteriaList *ddlb_3;   // handler
    CriteriaList *ddlb_2;   // type

    QString wf_getbz() override;

protected:
    // The period, the type, the handler and the warehouse chosen.
    void addCriteria(QueryCondition &c) const;

private:
    const QStringList m_types;
};

} // namespace vq
