#pragma once
// What the project window hands the land, building-counts and developer windows it opens over
// itself: the code of its record and whether it is editing. They open for browsing while it is
// not editing, and while the operator lacks the project window's save right.

#include <QMetaType>
#include <QString>

namespace vq {

struct str_zl_detail {
    QString code;          // the project (land), the building (counts); empty for the developer register
    bool editing = false;  // the project window is editing
};

// The parameter the window was opened with (message().PowerObjectParm); any other parameter
// counts as one from a project window that is not editing.
str_zl_detail zl_detailParm();

// The project window's save right (数据存盘 under 01_01): the three windows store under it.
inline constexpr char kZlSaveRight[] = "01_01_02";

// The operator holds the project window's save right; the super user always does.
bool zl_maySave();

} // namespace vq

Q_DECLARE_METATYPE(vq::str_zl_detail)
