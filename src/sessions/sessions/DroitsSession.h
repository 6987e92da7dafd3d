#pragma once
// What a connected user may do: small rights objects hung on the user's session as extensions,
// each under its rights interface's GUID. They answer from the session's identity and from the
// user base as it is at each question (nothing is cached). A test that lacks its data (no base
// loaded, a missing record or extension) answers False.
#include "sessions/sessions/SessionUtilisateur.h"
#include <QStringList>

struct IDroitAdministrationServeur : virtual IInterface
{
    VW_INTERFACE(IDroitAdministrationServeur, "{25E3ADB4-351E-461F-A611-ECC3B2520674}")
    // The server's e-mail page shows its archiving groups.
    virtual bool AccesArchivageEmails() = 0;
    // Required before the console stops the server.
    virtual bool PeutArreterServeur() = 0;
};

// Holding it is the right to administer the users of the user base.
struct IDroitAdministrationUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IDroitAdministrationUtilisateurs, "{05186F99-023E-4DD9-9810-74E544722F51}")
};

struct IDroitsApi : virtual IInterface
{
    VW_INTERFACE(IDroitsApi, "{5DEE2F79-03CD-4B51-BFAC-3381C44B4A5C}")
    // Sorted, without duplicates.
    virtual QStringList GetDroits() = 0;
};

struct IDroitGestionServeur : virtual IInterface
{
    VW_INTERFACE(IDroitGestionServeur, "{5703DEC5-7F40-49E4-A69D-1D51D2933776}")
    virtual bool EstAdminBasePotentiel() = 0;
    virtual bool EstAdministrateurServeur(uint32_t ANumeroServeurDonnees) = 0;
    virtual bool PeutAffecterGroupe(uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe) = 0;
    virtual bool EstAdministrateurServeurBis(uint32_t ANumeroServeurDonnees) = 0;
    virtual bool EstAdministrateurServeurSecondaire(uint32_t ANumeroServeurSecondaire) = 0;
};

struct IDroitGestionSecuriteUTI : virtual IInterface
{
    VW_INTERFACE(IDroitGestionSecuriteUTI, "{C1E4043C-15CC-4E09-AEE4-AC0EC6D9633C}")
    virtual bool EstUtilisateurConnecte(uint32_t ANumeroUtilisateur) = 0;
    virtual bool EstAdminBasePotentiel() = 0;
    virtual bool PeutGererSecuriteDe(uint32_t ANumeroUtilisateur) = 0;
    virtual bool PeutModifierSecuriteUtilisateur(uint32_t ANumeroUtilisateur, uint32_t AGenreModification) = 0;
    // AGenreModification: a kind of change, or for the users list's password cells the
    // modifier's data server; handed on to IGestionnaireDroitModifMdPUtilisateur.
    virtual bool PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur, uint32_t AGenreModification) = 0;
    virtual bool EstSuperAdministrateur() = 0;
};

struct IDroitsAdministrationMetier : virtual IInterface
{
    VW_INTERFACE(IDroitsAdministrationMetier, "{C90C7ADC-436D-4B0C-B726-9BF0AE5FF4D4}")
    // An unknown code raises "Droit non géré (%x)".
    virtual bool DroitAccorde(uint32_t ACode) = 0;
};

struct IDroitHebergement : virtual IInterface
{
    VW_INTERFACE(IDroitHebergement, "{951B6418-A962-4C93-9981-A8329BE84D7D}")
    virtual bool AccesHebergementAutorise() = 0;
};

// Kept in the user base's extension dictionary by the code that decides which security changes
// a user may make to others.
struct IGestionnaireDroitModifMdPUtilisateur : virtual IInterface
{
    VW_INTERFACE(IGestionnaireDroitModifMdPUtilisateur, "{9A41C7E3-2D58-4F06-B1E9-73C0D5A28F14}")
    virtual bool PeutModifier(uint32_t ANumeroUtilisateur, uint32_t AGenreModification) = 0;
};

class TDroit : public TObjetInterfacable
{
    VW_CLASS(TDroit, TObjetInterfacable)
public:
    TDroit() : inherited(true) {}
};

class TDroitAdministrationServeur : public TAvecInterfaces<TObjetInterfacable, IDroitAdministrationServeur>
{
    VW_CLASS(TDroitAdministrationServeur, TObjetInterfacable)
public:
    TDroitAdministrationServeur(bool AAccesArchivageEmails, bool APeutArreterServeur)
        : inherited(true), FAccesArchivageEmails(AAccesArchivageEmails), FPeutArreterServeur(APeutArreterServeur) {}
    bool AccesArchivageEmails() override { return FAccesArchivageEmails; }
    bool PeutArreterServeur() override { return FPeutArreterServeur; }

private:
    const bool FAccesArchivageEmails;
    const bool FPeutArreterServeur;
};

class TDroitAdministrationServeurSuperAdministrateur : public TDroitAdministrationServeur
{
    VW_CLASS(TDroitAdministrationServeurSuperAdministrateur, TDroitAdministrationServeur)
public:
    TDroitAdministrationServeurSuperAdministrateur() : inherited(true, true) {}
};

class TDroitAdministrationUtilisateurs : public TAvecInterfaces<TDroit, IDroitAdministrationUtilisateurs>
{
    VW_CLASS(TDroitAdministrationUtilisateurs, TDroit)
};

class TDroitsApi : public TAvecInterfaces<TDroit, IDroitsApi>
{
    VW_CLASS(TDroitsApi, TDroit)
public:
    explicit TDroitsApi(const QStringList& ADroits);
    QStringList GetDroits() override { return FDroits; }

private:
    QStringList FDroits;
};

RefPtr<IDroitsApi> CreerDroitsApi(const QStringList& ADroits);

// What the rights below share: the user-base manager and the session's identity (owned by the
// session, which frees its extensions first).
class TDroitSurBaseUTI : public TDroit
{
    VW_CLASS(TDroitSurBaseUTI, TDroit)
public:
    TDroitSurBaseUTI(IGestionBaseUtilisateurs* AGestionBase, TQuiUTI* AQui) : FGestionBase(AGestionBase), FQui(AQui) {}

protected:
    // Nil when no base is loaded.
    TBaseXiUTI* Base() const { return FGestionBase ? FGestionBase->GetBaseXi() : nullptr; }
    // The connected user's article number when the base is loaded and holds it; 0 otherwise.
    uint32_t UtilisateurConnecte() const;
    bool ConnecteA(TypeFonctionUtilisateur AFonction) const;
    bool EstAdministrateurServeurDonnees(uint32_t ANumeroServeurDonnees) const;

    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    TQuiUTI* FQui;
};

class TDroitGestionServeurAdministratifMD : public TAvecInterfaces<TDroitSurBaseUTI, IDroitGestionServeur>
{
    VW_CLASS(TDroitGestionServeurAdministratifMD, TDroitSurBaseUTI)
public:
    using inherited::inherited;
    bool EstAdminBasePotentiel() override;
    bool EstAdministrateurServeur(uint32_t ANumeroServeurDonnees) override;
    // A missing group answers False.
    bool PeutAffecterGroupe(uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe) override;
    bool EstAdministrateurServeurBis(uint32_t ANumeroServeurDonnees) override;
    bool EstAdministrateurServeurSecondaire(uint32_t ANumeroServeurSecondaire) override;
};

class TDroitGestionSecuriteUTIAdministratif : public TAvecInterfaces<TDroitSurBaseUTI, IDroitGestionSecuriteUTI>
{
    VW_CLASS(TDroitGestionSecuriteUTIAdministratif, TDroitSurBaseUTI)
public:
    using inherited::inherited;
    bool EstUtilisateurConnecte(uint32_t ANumeroUtilisateur) override;
    bool PeutGererSecuriteDe(uint32_t ANumeroUtilisateur) override;
    bool EstSuperAdministrateur() override;
};

class TDroitGestionSecuriteUTIAdministratifMD : public TDroitGestionSecuriteUTIAdministratif
{
    VW_CLASS(TDroitGestionSecuriteUTIAdministratifMD, TDroitGestionSecuriteUTIAdministratif)
public:
    using inherited::inherited;
    bool EstAdminBasePotentiel() override;
    bool PeutModifierSecuriteUtilisateur(uint32_t ANumeroUtilisateur, uint32_t AGenreModification) override;
    bool PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur, uint32_t AGenreModification) override;

private:
    bool PeutModifier(uint32_t ANumeroUtilisateur, uint32_t AGenreModification);
};

class TDroitsAdministrationMetierAdministratif : public TAvecInterfaces<TDroitSurBaseUTI, IDroitsAdministrationMetier>
{
    VW_CLASS(TDroitsAdministrationMetierAdministratif, TDroitSurBaseUTI)
public:
    using inherited::inherited;
    bool DroitAccorde(uint32_t ACode) override;
    // Raises "Droit non géré (%x)" for a code it does not know.
    virtual int32_t GenreDroitMetier(uint32_t ACode);
};

class TDroitsAdministrationMetierAdministratifMD : public TDroitsAdministrationMetierAdministratif
{
    VW_CLASS(TDroitsAdministrationMetierAdministratifMD, TDroitsAdministrationMetierAdministratif)
public:
    using inherited::inherited;
    int32_t GenreDroitMetier(uint32_t ACode) override;
};

class TDroitHebergementAdministratif : public TAvecInterfaces<TDroitSurBaseUTI, IDroitHebergement>
{
    VW_CLASS(TDroitHebergementAdministratif, TDroitSurBaseUTI)
public:
    TDroitHebergementAdministratif(IGestionBaseUtilisateurs* AGestionBase, TQuiUTI* AQui, uint8_t AGenre)
        : inherited(AGestionBase, AQui), FGenre(AGenre) {}
    bool AccesHebergementAutorise() override;

private:
    uint8_t FGenre;
};
