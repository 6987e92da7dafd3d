#include "core/containers/VWFactoryGUID.h"
#include "core/Guid.h"

QString TVWFactoryGUID::CreateGUID()
{
    return TGUID::Creer().ToString();
}
