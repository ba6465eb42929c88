// A business library on the kit, the functions and the runtime: allowed.
#include "fun/globals.h"
#include "main/kit/m_work.h"
#include "runtime/ui/Window.h"
