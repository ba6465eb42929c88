// The sheet kit reaches the frame beside it in the same folder: refused, the frame is the program's.
#include "main/m_root.h"
#include "main/w_frame.h"
