#pragma once
// Verification after a base was read: the verifier a product gives its persisted base, and the
// report a server sends back naming the article numbers of one table.
#include "database/base/DeclarationClassesBase.h"
#include "database/XiClientServeur.h"
#include "serialisation/Resultat.h"
#include "serialisation/options/OptionsVerification.h"
#include <QList>

// The end-of-read verifier of a base; a product's checks derive from it.
class TVerificateurBase : public TObject
{
    VW_CLASS(TVerificateurBase, TObject)
public:
    virtual int32_t NombreControles() = 0;
    virtual RefPtr<IResultat> Verifier(IOptionsVerification* AOptions) = 0;
};

// Article numbers of one client-server table, received from a server (never built here).
class TRapportVerificationListeNumeros : public TRapportVerification
{
    VW_OBJET_SERIALISABLE(TRapportVerificationListeNumeros, TRapportVerification)
public:
    using inherited::inherited;

    // Keeps the numbers whose article still exists, ascending, once each.
    void Completer() override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    QList<uint32_t> Numeros;
    TXiClientServeur_* Table = nullptr;   // not owned
};

// Verification options of the end of a read: 0x24, plus 1 while Ctrl is held.
uint8_t OptionsVerificationFinLecture();
// Runs the verifier when it holds a check; its result goes under AErreur.
void VerifierFinLecture(TVerificateurBase* AVerificateur, RefPtr<IErreur>& AErreur);
