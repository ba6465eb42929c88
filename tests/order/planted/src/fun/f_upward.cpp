// The global functions reach the sheet menu by include: refused, fun stands below the sheet kit.
#include "fun/f_round.h"
#include "main/m_work.h"
