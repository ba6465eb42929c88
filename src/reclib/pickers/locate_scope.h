#pragma once
// The fixed conditions of a register's locate query: the query dialog filters the retrieved rows
// with them, so they are written in the expression language, not as SQL.

#include "runtime/ui/str_result_column.h"

namespace vq {

// Keeps the query to live rows whose fds_xmbm is a project granted to the operator (tb_gy_xmsqb,
// read now); with no grant nothing is found.
void keepToGrantedProjects(ui::str_result_column &parm, const QString &czybm);

} // namespace vq
