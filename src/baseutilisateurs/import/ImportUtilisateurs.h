#pragma once
// The import of the user base's users from a text file, the clipboard or a directory: each line
// names a person (name, first name, title, login, password, e-mail, phones, families) and may
// carry the person's external identifiers (CAS, ADFS, SAML, LDAP). A line's user is found by
// those identifiers or by login and name, created when missing, then updated through the users
// service; the report counts what was created and modified. A dry run only checks and explains.
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/import/ChampsImportMotDePasseFamilles.h"
#include "baseutilisateurs/import/ChampsImportTelephone.h"
#include "baseutilisateurs/import/ImportAvecRapport.h"
#include "baseutilisateurs/import/ViewImportExport.h"

// The data server the console currently administers.
struct IInfosServeurDonneesEnCours : virtual IInterface
{
    VW_INTERFACE(IInfosServeurDonneesEnCours, "{6A0E93D2-4C17-4B85-9E3A-D1F27B48C605}")
    // 0 when none is known.
    virtual uint32_t GetNumeroServeurDonneesEnCours() = 0;
};

// The administrator who runs an import, as the console's current session knows him: the base's
// session object answers it (the sessions implement it over the session's identity and rights).
struct ISessionAdministrateurImport : virtual IInterface
{
    VW_INTERFACE(ISessionAdministrateurImport, "{B3D85E1C-2A74-4F09-8C61-5E0A97D3F248}")
    virtual bool EstSuperAdministrateur() = 0;
    // 0 when the session's user is not in the base.
    virtual uint32_t GetNumeroUtilisateur() = 0;
    // The per-target right to set another user's password.
    virtual bool PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur) = 0;
};

// The steps of a user's update that can fail on their own.
VW_ENUM(TypeEtapeMiseAJourUtilisateur, uint8_t, emuIdentite, emuMotDePasse, emuDroitMotDePasse, emuCAS, emuADFS, emuSAML,
        emuLDAP, emuEmail, emuTelephones, emuFamilles);
using TypeEtapesMiseAJourUtilisateur = EnumSet<TypeEtapeMiseAJourUtilisateur>;

class TImportUtilisateurs : public TImportAvecRapport
{
    VW_CLASS(TImportUtilisateurs, TImportAvecRapport)
public:
    using inherited::inherited;

    void SurCreation() override;
    void DeclarerChamps() override;
    void InitialiserImport(TCorrespondanceImport* ACorrespondance) override;
    bool ValiderTuple(int32_t ANumeroTuple, TCorrespondanceImport* ACorrespondance, const TypeHandlerImportExport& AHandler) override;
    void ValiderEtTransfererImport(const TypeHandlerImportExport& AHandler, TCorrespondanceImport* ACorrespondance) override;
    void FinaliserImport() override;
    // Whether the administrator may import passwords: the password column is offered only then.
    virtual bool AvecChampMotDePasse();

    // The fields the table view offers; "Famille" only with the right to manage families.
    static TListeViewImportExportChamps ConstruireListeViewChamps(bool ADroitGererFamille);

    // The user's number, 0 when none; creates nothing during a dry run.
    uint32_t ChercherOuCreerUtilisateur(const QString& ANom, const QString& ALogin, bool& AEstCree);
    // False when the user cannot be read.
    bool MettreAJourUtilisateur(uint32_t ANumeroUtilisateur, bool& AModifie, TypeEtapesMiseAJourUtilisateur& AEchecs);
    void VerifierIdentificationUtilisateur(int32_t ANumeroTuple, TCorrespondanceImport* ACorrespondance,
                                           const TypeHandlerImportExport& AHandler);

    TBaseXiUTI* BaseUTI() const { return FBaseUTI; }
    void SetIndicateurSMSDefaut(const QString& AValeur) { FIndicateurSMSDefaut = AValeur; }
    bool DroitAffecterFamille() const { return FDroitAffecterFamille; }
    void SetDroitAffecterFamille(bool AValeur) { FDroitAffecterFamille = AValeur; }
    // Lines of the last real run whose password was not written: refused by the policy, or
    // refused because the administrator may not set that user's password.
    int32_t NbMotsDePasseRefuses() const { return FNbMotsDePasseRefuses; }
    int32_t NbMotsDePasseNonAutorises() const { return FNbMotsDePasseNonAutorises; }

    TChampImportString* ChampCAS() const { return FIdCAS; }
    TChampImportString* ChampNom() const { return FNom; }
    TChampImportString* ChampLogin() const { return FIdCnx; }
    TChampImportMotDePasseMD* ChampMotDePasse() const { return FPwd; }

private:
    // The administrator's session, nil when neither the import's services nor the base give one.
    RefPtr<ISessionAdministrateurImport> SessionAdministrateur() const;
    uint32_t NumeroServeurDonneesEnCours() const;
    // The users service, asked of the base once per run (each request re-applies the protection
    // of its sensitive operations, a search by name of each); outside a run, at each call.
    RefPtr<IServiceUtilisateur> ServiceUtilisateur();
    static bool Renseigne(TChampImportExport* AChamp) { return AChamp && AChamp->ValeurEstRenseignee(); }
    bool Couvert(TCorrespondanceImport* ACorrespondance, const TChampImportExport* AChamp) const
    {
        return ACorrespondance && AChamp && ACorrespondance->ConcerneChamp(AChamp);
    }
    // One external identifier's step; false when it failed.
    bool MettreAJourIdentifiant(uint32_t ANumeroUtilisateur, TypeSrcIdentifiant ASource, TChampImportString* AActuel,
                                TChampImportString* ANouveau, bool& AModifie);
    void SignalerMotDePasse(int32_t ANumeroTuple, const TypeHandlerImportExport& AHandler, const QString& AMessage);

    TBaseXiUTI* FBaseUTI = nullptr;
    RefPtr<IServiceUtilisateur> FServiceUtilisateur;
    bool FEnCours = false;
    QString FIndicateurSMSDefaut;
    bool FSimulationEnErreur = false;
    bool FDroitAffecterFamille = false;
    int32_t FNbMotsDePasseRefuses = 0;
    int32_t FNbMotsDePasseNonAutorises = 0;
    // what the current line's update could not write of the password, for its handler message
    QString FRefusMotDePasseLigne;
    // What the last search learnt, so that the update of the same line does not ask again: the
    // external identifier it found no holder of, and the login it scrambled for a creation.
    struct TRechercheLigne
    {
        TypeSrcIdentifiant Source = TypeSrcIdentifiant::SI_LDap;
        QString IdentifiantSansTitulaire;
        uint32_t Cree = 0;
        QString LoginEnClair;
        TypeLoginChiffre Login;
    } FRecherche;
    // The user was created from this line's login and still holds its bytes: no need to
    // unscramble the stored login to compare it.
    bool CreeAvecCeLogin(uint32_t ANumeroUtilisateur, const TypeLoginChiffre& AStocke) const
    {
        return FRecherche.Cree == ANumeroUtilisateur && !FRecherche.Login.FValeurChiffree.isEmpty() &&
               FIdCnx->Val() == FRecherche.LoginEnClair && AStocke.FValeurChiffree == FRecherche.Login.FValeurChiffree;
    }

    // Sub-fields of the composites are owned by them.
    TChampImportString* FIdentLDAP = nullptr;
    TChampImportString* FIdCnx = nullptr;
    TChampImportString* FCiv = nullptr;
    TChampImportString* FNom = nullptr;
    TChampImportString* FPreNom = nullptr;
    TChampImportMotDePasseMD* FPwd = nullptr;
    TChampImportString* FEmail = nullptr;
    TChampImportTelephone* FFixe = nullptr;
    TChampImportTelephonePortable* FPort = nullptr;
    TChampImportString* FIdCAS = nullptr;
    TChampImportString* FNewCAS = nullptr;
    TChampImportString* FIdADFS = nullptr;
    TChampImportString* FNewADFS = nullptr;
    TChampImportString* FIdSAML = nullptr;
    TChampImportString* FNewSAML = nullptr;
    TChampImportFamillesUTI* FFam = nullptr;
};
