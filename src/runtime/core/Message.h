#pragma once
// The message object through which window parameters and results travel,
// and the error object that a run-time error fills before the system error window reads it.

#include <QString>
#include <QVariant>

namespace vq {

struct MessageObject {
    QString StringParm;
    double DoubleParm = 0;
    QVariant PowerObjectParm;   // a DataStore*, a structure or a window, as the opener passed it
    QVariant ReturnValue;       // what a response window closed with, or an event's answer
    void clear() { *this = MessageObject(); }
};

struct ErrorObject {
    int Number = 0;
    QString Text;
    QString WindowMenu;
    QString Object;
    QString ObjectEvent;
    int Line = 0;
    void clear() { *this = ErrorObject(); }
};

MessageObject &message();
ErrorObject &error();

} // namespace vq
