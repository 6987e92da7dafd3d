/*
 * Keeps two name tables, one of objects and one of interfaces, and looks a name up locally before
 * asking the parent. The Get methods go through the TryGet ones and turn a miss into an exception.
 * The setters touch this context alone, so a child can hide a parent's entry without changing it.
 */
#include "serialisation/ContexteSerialisation.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SElementIntrouvable, "Élément introuvable");

TContexteSerialisation::TContexteSerialisation(IContexteSerialisation* AParent)
    : inherited(true), FParent(AParent)
{
}

TObject* TContexteSerialisation::GetObjet(const QString& ANom)
{
    TObject* o = nullptr;
    // The look-up is virtual, so names that a descendant answers are found here too.
    if (!TryGetObjet(ANom, o)) throw Exception(LoadResString(SElementIntrouvable));
    return o;
}

void TContexteSerialisation::SetObjet(const QString& ANom, TObject* AObjet)
{
    if (AObjet) FObjets.insert(ANom, AObjet);
    else FObjets.remove(ANom);
}

RefPtr<IInterface> TContexteSerialisation::GetInterfaceParNom(const QString& ANom)
{
    RefPtr<IInterface> i;
    if (!TryGetInterfaceParNom(ANom, i)) throw Exception(LoadResString(SElementIntrouvable));
    return i;
}

void TContexteSerialisation::SetInterfaceParNom(const QString& ANom, IInterface* AInterface)
{
    if (AInterface) FInterfaces.insert(ANom, RefPtr<IInterface>(AInterface));
    else FInterfaces.remove(ANom);
}

// On a miss without a parent, AObjet is left as it was, unlike in the interface version: only the
// result tells.
bool TContexteSerialisation::TryGetObjet(const QString& ANom, TObject*& AObjet)
{
    if (auto it = FObjets.constFind(ANom); it != FObjets.constEnd()) {
        AObjet = *it;
        return true;
    }
    return FParent && FParent->TryGetObjet(ANom, AObjet);
}

bool TContexteSerialisation::TryGetInterfaceParNom(const QString& ANom, RefPtr<IInterface>& AInterface)
{
    AInterface = nullptr;
    if (auto it = FInterfaces.constFind(ANom); it != FInterfaces.constEnd()) {
        AInterface = *it;
        return true;
    }
    return FParent && FParent->TryGetInterfaceParNom(ANom, AInterface);
}

TContexteSerialisationMemorisationJeton::TContexteSerialisationMemorisationJeton(IInterface* AJeton)
    : TContexteSerialisation(nullptr)
{
    // A null AJeton takes the removal branch, so the name stays unknown and GetInterfaceParNom
    // raises.
    SetInterfaceParNom(QStringLiteral("MemorisationJetonLogin"), AJeton);
}
