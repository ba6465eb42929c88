#pragma once
// The menu of a sample-sheet design window: "&O.操作" with its design commands beside the base
// menu's 系统 and 帮助. Each command triggers its user event by name on the window carrying the
// menu, which does the work; a window without the event ignores it. The menu keeps one state of
// its own, the edit mode behind 编辑文本.

#include "main/kit/m_root.h"

namespace vq {

class m_yzdy : public m_root {
    Q_OBJECT
public:
    m_yzdy();

    bool beditable = false;
    ui::MenuItem *operations;
    ui::MenuItem *editText;
    ui::MenuItem *textAlign, *borders, *arrange;

private:
    void toggleEdit();
};

} // namespace vq
