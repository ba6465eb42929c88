#include "runtime/core/Message.h"

namespace vq {

MessageObject &message()
{
    static MessageObject m;
    return m;
}

ErrorObject &error()
{
    static ErrorObject e;
    return e;
}

} // namespace vq
