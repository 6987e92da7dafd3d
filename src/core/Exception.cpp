/*
 * Stores each message as QString and as UTF-8 bytes, updated together, so that what() returns a
 * ready pointer without converting.
 */
#include "core/Exception.h"

Exception::Exception(const QString& AMessage) : FMessage(AMessage), FUtf8(AMessage.toUtf8()) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& AMessage)
{
    FMessage = AMessage;
    FUtf8 = AMessage.toUtf8();
}

QString TexteException(const std::exception& E)
{
    if (auto* e = dynamic_cast<const Exception*>(&E)) return e->Message();
    return QString::fromUtf8(E.what());
}
