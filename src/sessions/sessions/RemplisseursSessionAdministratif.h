#pragma once
// The identity instantiators and session fillers that an administered-server model registers:
// the anonymous pair, for the built-in anonymous administrator of the administration server, and
// the administrative pair, for the users of the user base who administer the server (its MD
// variant adds the product's rights).
#include "sessions/sessions/DroitsSession.h"

// The anonymous administrator: only the program opens a session under it, never a peer.
inline constexpr int32_t IdentAdminServeurAnonyme = -2;
// No administrative identity has it.
inline constexpr int32_t IdentUtilisateurReserve = -1;

class TInstanciateurQuiAdminServeurAnonyme : public TAvecInterfaces<TObjetInterfacable, IInstanciateurQui>
{
    VW_CLASS(TInstanciateurQuiAdminServeurAnonyme, TObjetInterfacable)
public:
    TInstanciateurQuiAdminServeurAnonyme() : inherited(true) {}
    // Only for a session that the program opens for itself (AValeur answers
    // IOrigineSessionProgramme): an ident received from a peer never gets this identity.
    bool Accepte(TypeGenreSession AGenre, const TGUID& AIdSession, IInterface* AValeur, uint8_t AGenreUtilisateur,
                 int32_t AIdent) override;
    TQui* Instancier(TypeGenreSession AGenre, const TGUID& AIdSession, IInterface* AValeur, uint8_t AGenreUtilisateur,
                     int32_t AIdent) override;
};

class TRemplisseurSessionAdminServeurAnonyme : public TAvecInterfaces<TObjetInterfacable, IRemplisseurSessionUtilisateur>
{
    VW_CLASS(TRemplisseurSessionAdminServeurAnonyme, TObjetInterfacable)
public:
    TRemplisseurSessionAdminServeurAnonyme() : inherited(true) {}
    bool Concerne(ISessionUtilisateur* ASession) override;
    bool EstPret() override { return true; }
    void Remplir(ISessionUtilisateur* ASession) override;
};

class TInstanciateurQuiAdministratifASUTI : public TAvecInterfaces<TObjetInterfacable, IInstanciateurQui>
{
    VW_CLASS(TInstanciateurQuiAdministratifASUTI, TObjetInterfacable)
public:
    explicit TInstanciateurQuiAdministratifASUTI(IGestionBaseUtilisateurs* AGestionBase)
        : inherited(true), FGestionBase(AGestionBase) {}
    bool Accepte(TypeGenreSession AGenre, const TGUID& AIdSession, IInterface* AValeur, uint8_t AGenreUtilisateur,
                 int32_t AIdent) override;
    TQui* Instancier(TypeGenreSession AGenre, const TGUID& AIdSession, IInterface* AValeur, uint8_t AGenreUtilisateur,
                     int32_t AIdent) override;

private:
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
};

class TRemplisseurSessionAdministratifASUTI : public TAvecInterfaces<TObjetInterfacable, IRemplisseurSessionUtilisateur>
{
    VW_CLASS(TRemplisseurSessionAdministratifASUTI, TObjetInterfacable)
public:
    explicit TRemplisseurSessionAdministratifASUTI(IGestionBaseUtilisateurs* AGestionBase)
        : inherited(true), FGestionBase(AGestionBase) {}
    bool Concerne(ISessionUtilisateur* ASession) override;
    bool EstPret() override { return true; }
    void Remplir(ISessionUtilisateur* ASession) override;

protected:
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
};

class TRemplisseurSessionAdministratifASUTIMD : public TRemplisseurSessionAdministratifASUTI
{
    VW_CLASS(TRemplisseurSessionAdministratifASUTIMD, TRemplisseurSessionAdministratifASUTI)
public:
    using inherited::inherited;
    void Remplir(ISessionUtilisateur* ASession) override;
};

// The administered-server models' registration, in its order: the administrative instantiator,
// the MD filler, then (with AAvecAnonyme) the anonymous instantiator and filler.
void DeclarerInstanciateursSessionAdministratifs(IGestionSessionsUtilisateurs* ASessions,
                                                IGestionBaseUtilisateurs* AGestionBase, bool AAvecAnonyme);
