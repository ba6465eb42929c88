// The sheet kit reaches the frame: refused, the frame is the program's, above every library.
#include "main/kit/m_root.h"
#include "main/frame/w_frame.h"
