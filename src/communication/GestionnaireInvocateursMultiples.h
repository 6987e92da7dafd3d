#pragma once
// A cache of multicast invokers, one per subscriber type, so that every part of the program that
// asks for the same type shares one invoker. The application's belongs to its global events.
#include "communication/InvocateurMultiple.h"
#include <QHash>

class TGestionnaireInvocateursMultiples
{
public:
    explicit TGestionnaireInvocateursMultiples(TypeGestionExceptionInvocationMultiple AGestionException);
    virtual ~TGestionnaireInvocateursMultiples();
    TGestionnaireInvocateursMultiples(const TGestionnaireInvocateursMultiples&) = delete;
    TGestionnaireInvocateursMultiples& operator=(const TGestionnaireInvocateursMultiples&) = delete;

    TypeGestionExceptionInvocationMultiple GestionException() const { return FGestionException; }

    // The invoker of a subscriber type, made once in the manager's mode with its own queue; two
    // types of one interface (its GUID) share one. Nil, cached too, for a type that has none.
    RefPtr<IInterface> GetInvocateur(const TInfoTypeAbonne* ATypeInfo);
    // The invoker of a described interface, cached by its GUID.
    RefPtr<IInterface> GetInvocateurPourInfoService(IInfoServiceInvocable* AInfo);

    template <typename T>
    RefPtr<IInvocateurMultiple<T>> GetInvocateur()
    {
        return TInvocateurMultiple::Typer<T>(GetInvocateur(InfoTypeAbonne<T>()));
    }

private:
    TypeGestionExceptionInvocationMultiple FGestionException;
    QHash<const TInfoTypeAbonne*, RefPtr<IInterface>> FDictParTypeInfo;
    QHash<TGUID, RefPtr<IInterface>> FDictParGuid;
};
