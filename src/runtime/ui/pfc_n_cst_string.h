#pragma once
// The string service.

#include <QString>

namespace vq::ui {

class pfc_n_cst_string {
public:
    // The text before the first `separator`, removed from `source` together with the separator;
    // without a separator the whole rest, leaving `source` empty.
    static QString of_gettoken(QString &source, const QString &separator);
};

} // namespace vq::ui
