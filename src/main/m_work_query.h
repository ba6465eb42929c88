#pragma once
// The menu of query sheets: the whole main menu, every module item working as on the frame, and
// the operation drop-down m_o whose items trigger the query, print and record-movement events on
// the window that carries the menu; its return item closes the frame's active sheet.

#include "main/m_frame.h"

namespace vq {

class m_work_query : public m_frame {
    Q_OBJECT
public:
    m_work_query();

    ui::MenuItem *m_o;
};

} // namespace vq
