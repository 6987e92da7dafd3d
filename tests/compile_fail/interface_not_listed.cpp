// TExemple derives from IExemple without listing it in TAvecInterfaces: QueryInterface would answer nil.
#include "core/ObjetInterfacable.h"

struct IExemple : virtual IInterface
{
    VW_INTERFACE(IExemple, "{8A1C0E44-5E2B-4C35-9D7B-0E4C2A1F3B61}")
    virtual int32_t Valeur() = 0;
};

class TExemple : public TObjetInterfacable, public virtual IExemple
{
    VW_CLASS(TExemple, TObjetInterfacable)
public:
    TExemple() : inherited(true) {}
    int32_t Valeur() override { return 42; }
};

int main()
{
    RefPtr<IExemple> e = Interroger<IExemple>(NewObject<TExemple>());
    return e ? 0 : 1;
}
