#pragma once
// The session's global variables, shared by every library. They live until the program ends;
// strings without an initial value start empty, numbers at 0.

#include <QString>

namespace vq {

extern QString sinifile;     // full path of "zoma.ini"
extern QString sappname;     // the application's title, also a message-box title
extern QString gs_czybm;     // code of the logged-in operator
extern QString gs_czybh;     // login number of the logged-in operator
extern QString gs_czyxm;     // name of the logged-in operator
extern QString gs_ts;        // title of the system's message boxes
extern QString gs_workpath;  // the program folder, with a trailing separator
extern QString gs_sqxm;      // SQL list of the projects the operator may see
extern QString gs_ywdbm;     // business point code
extern QString gs_ywdmc;     // business point name
extern QString gs_mk_id;     // module id of the last main-menu item chosen ("02_07")
extern QString gs_trigger;   // flag of the project and batch room windows
extern long gl_backcolor;    // background colour read by DataWindow expressions
extern QString gs_csyf;      // a month "yyyymm"
extern QString gs_tdfile;    // the template library file, appended to gs_workpath
extern QString gs_sqck;      // SQL list of the warehouses in use

} // namespace vq
