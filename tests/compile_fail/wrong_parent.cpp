// TEnfant derives from TParent but names its grand-parent: InheritsFrom(TParent) would answer false.
#include "core/ObjetInterfacable.h"

class TParent : public TObjetInterfacable
{
    VW_CLASS(TParent, TObjetInterfacable)
public:
    TParent() : inherited(true) {}
};

class TEnfant : public TParent
{
    VW_CLASS(TEnfant, TObjetInterfacable)
};

int main()
{
    RefPtr<TEnfant> e(NewObject<TEnfant>());
    return e->InheritsFrom(TParent::StaticClass()) ? 0 : 1;
}
