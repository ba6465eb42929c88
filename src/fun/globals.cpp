#include "fun/globals.h"

namespace vq {

QString sinifile;
QString sappname;
QString gs_czybm;
QString gs_czybh;
QString gs_czyxm;
QString gs_ts = QStringLiteral("提示信息");
QString gs_workpath;
QString gs_sqxm;
QString gs_ywdbm;
QString gs_ywdmc;
QString gs_mk_id;
QString gs_trigger = QStringLiteral("T");
long gl_backcolor = 0;
QString gs_csyf = QStringLiteral("000000");
QString gs_tdfile = QStringLiteral("\\vqwy_td.pbl");
QString gs_sqck;

} // namespace vq
