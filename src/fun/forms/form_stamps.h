#pragma once
// The values a save puts into row 1 of its forms, and what they held before, so that a save that
// fails leaves the operator's input as it was typed.

#include "runtime/ui/DwControl.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace vq {

class FormStamps {
public:
    void set(ui::DwControl *dw, const QString &column, const QVariant &value)
    {
        bool seen = false;
        for (const Stamp &s : m_stamps)
            seen = seen || (s.dw == dw && s.column == column);
        if (!seen)
            m_stamps.push_back({dw, column, dw->getItem(1, column)});
        dw->setItem(1, column, value);
    }
    void takeBack()
    {
        for (auto s = m_stamps.rbegin(); s != m_stamps.rend(); ++s)
            s->dw->setItem(1, s->column, s->before);
        m_stamps.clear();
    }

private:
    struct Stamp {
        ui::DwControl *dw;
        QString column;
        QVariant before;
    };
    std::vector<Stamp> m_stamps;
};

} // namespace vq
