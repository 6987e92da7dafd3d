#pragma once
// The base of the trace displayers: a text shown under a key, optionally only when that key's
// text changed since the last time, with the previous text handed to the display for a
// comparison; the display can be suspended.
#include "core/Interface.h"
#include "core/ObjetInterfacable.h"

#include <QHash>
#include <QString>
#include <cstdint>

struct IResultat;

struct IAfficheurTrace : virtual IInterface
{
    VW_INTERFACE(IAfficheurTrace, "{AEF44BCD-AD98-4D93-847E-286E926C3E11}")
    // AMode 0 only records the text; the displayer says what the other modes do.
    virtual void Afficher(const QString& AEntete, const QString& ATexte, const QString& ACle, bool ASeulementSiModifie,
                          uint8_t AMode) = 0;
    virtual void AfficherResultat(const QString& AEntete, IResultat* AResultat, const QString& ACle,
                                  bool ASeulementSiModifie, uint8_t AMode) = 0;
    virtual void Oublier(const QString& ACle) = 0;
    virtual void Suspendre() = 0;
    virtual void Reprendre() = 0;
};

class TAfficheurTrace : public TAvecInterfaces<TObjetInterfacable, IAfficheurTrace>
{
    VW_CLASS(TAfficheurTrace, TObjetInterfacable)
public:
    TAfficheurTrace();

    void Afficher(const QString& AEntete, const QString& ATexte, const QString& ACle, bool ASeulementSiModifie,
                  uint8_t AMode) override;
    void AfficherResultat(const QString& AEntete, IResultat* AResultat, const QString& ACle, bool ASeulementSiModifie,
                          uint8_t AMode) override;
    void Oublier(const QString& ACle) override { FTextes.remove(ACle); }
    void Suspendre() override { ++FSuspension; }
    void Reprendre() override { --FSuspension; }

protected:
    // AAncienTexte: the key's previous text when only changes were asked for, else empty.
    virtual void Montrer(const QString& AEntete, const QString& ATexte, const QString& AAncienTexte, uint8_t AMode) = 0;

private:
    QHash<QString, QString> FTextes;
    int32_t FSuspension = 0;
};
