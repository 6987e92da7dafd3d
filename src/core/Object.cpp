/*
 * Provides the root class information, whose null parent ends every ancestry walk, and a
 * destruction that first asks the object, which may refuse and so stay alive.
 */
#include "core/Object.h"

TObject::~TObject() = default;

TClass TObject::StaticClass()
{
    static const TClassInfo info{"TObject", nullptr, nullptr};
    return &info;
}

bool TObject::ClasseHeriteDe(TClass AClasse, TClass AAncetre)
{
    for (TClass c = AClasse; c; c = c->Parent)
        if (c == AAncetre) return true;
    return false;
}

bool TObject::InheritsFrom(TClass AClasse) const
{
    return ClasseHeriteDe(ClassType(), AClasse);
}

void FreeObject(TObject* AObj)
{
    if (!AObj) return;
    if (!AObj->BeforeDestruction()) return;
    delete AObj;
}
