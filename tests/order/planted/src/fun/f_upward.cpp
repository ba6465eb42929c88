// The global functions reach the sheet menu by include: refused, fun stands below the sheet kit.
#include "fun/amounts/f_round.h"
#include "main/kit/m_work.h"
