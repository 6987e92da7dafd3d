#include "sessions/sessions/SessionUtilisateur.h"
#include "baseutilisateurs/AffectationUtilisateur.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/IdSourceIdentifiant.h"
#include "baseutilisateurs/ServeurDonnees.h"
#include "baseutilisateurs/Utilisateur.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SSessionInvalide, "Session invalide");
VW_RESOURCESTRING(SPasPretEncore, "Pas prêt encore ?");
VW_RESOURCESTRING(STestNonPertinent, "Test non pertinent");
VW_RESOURCESTRING(SAucunSecretUtilisateurAbsent, "Utilisateur absent de la base : aucun mot de passe à vérifier.");

// --- TQuiUTI ---

TQuiUTI::TQuiUTI(IGestionBaseUtilisateurs* AGestionBase, int32_t AIdent) : FGestionBase(AGestionBase), FIdent(AIdent) {}

TBaseXiUTI* TQuiUTI::Base() const
{
    return FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
}

int32_t TQuiUTI::GetNumeroUtilisateur()
{
    TBaseXiUTI* base = Base();
    if (!base) return 0;
    if (FNumeroUtilisateur == 0 || FBaseDuNumero != base) {
        FNumeroUtilisateur = base->XiUtilisateur()->NumeroDeIdent(uint32_t(FIdent));
        FBaseDuNumero = base;
    }
    return int32_t(FNumeroUtilisateur);
}

void TQuiUTI::Reinitialiser()
{
    FBaseDuNumero = nullptr;
    FNumeroUtilisateur = 0;
}

QString TQuiUTI::GetIdentite(uint8_t)
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    return base ? base->XiUtilisateur()->GetIdentite(n, 5) : QString();
}

TypeLoginChiffre TQuiUTI::GetLogin()
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    return base ? base->XiUtilisateur()->GetLogin(n) : TypeLoginChiffre::Create(QString());
}

TypeMotDePasseChiffre TQuiUTI::GetSecretMotDePasse()
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    if (!base || n == 0 || !base->XiUtilisateur()->ArticleExiste(n)) throw Exception(LoadResString(SAucunSecretUtilisateurAbsent));
    return base->XiUtilisateur()->GetEmpreinteMotDePasse(n);
}

QString TQuiUTI::GetEmail()
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    return base ? base->XiUtilisateur()->GetEmail(n) : QString();
}

bool TQuiUTI::EstSuperAdministrateur()
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    return base && n != 0 && base->XiUtilisateur()->EstSuperAdministrateurDeNumero(n);
}

bool TQuiUTI::EstAdminBasePotentiel()
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    return base && n != 0 && base->XiUtilisateur()->EstAdminBasePotentiel(n);
}

bool TQuiUTI::EstAdministrateurServeurDonnees(uint32_t ANumeroServeurDonnees)
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    return base && n != 0 && base->XiAffectationUtilisateur()->EstAdministrateurServeurDonnees(n, ANumeroServeurDonnees);
}

bool TQuiUTI::EstAdministrateurServeurDonneesCourant()
{
    TBaseXiUTI* base = Base();
    if (!base) return false;
    if (!base->XiServeurDonnees()->DesigneServeurDonneesPropre()) throw Exception(LoadResString(STestNonPertinent));
    return EstAdministrateurServeurDonnees(base->XiServeurDonnees()->GetNumeroServeurDonneesPropre());
}

QString TQuiUTI::GetIdentifiantExterne()
{
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    TBaseXiUTI* base = Base();
    if (!base || n == 0) return {};
    TXiIdSourceIdentifiant* ids = base->XiIdSourceIdentifiant();
    const uint32_t entree = ids->TrouverParUtilisateurEtSource(n, TypeSrcIdentifiant(1));
    TypeIdSourceIdentifiant v;
    if (entree == 0 || !ids->TryGetArticle(entree, v)) return {};
    return v.Identifiant.EnClair();
}

// --- TQuiUTIBaseProduit ---

void TQuiUTIBaseProduit::Reinitialiser()
{
    inherited::Reinitialiser();
    FNumeroServeurDonneesBase = 0;
}

bool TQuiUTIBaseProduit::EstAdministrateurServeurDonneesBase()
{
    TBaseXiUTI* base = Base();
    if (!base) return false;
    if (FNumeroServeurDonneesBase == 0 && FFournisseur) FNumeroServeurDonneesBase = FFournisseur->GetNumeroServeurDonneesBase();
    const uint32_t n = uint32_t(GetNumeroUtilisateur());
    return n != 0 && base->XiAffectationUtilisateur()->EstAdministrateurServeurDonnees(n, FNumeroServeurDonneesBase);
}

// --- TSessionUtilisateur ---

TSessionUtilisateur::TSessionUtilisateur(TypeGenreSession AGenre, const TGUID& AIdSession,
                                         const QList<RefPtr<IInterface>>& AObjetsAssocies, const TGUID& AIdInterlocuteur,
                                         TQui* AQui, const TypeInfosConnexionSession& AInfosConnexion,
                                         const QList<RefPtr<IRemplisseurSessionUtilisateur>>& ARemplisseurs)
    : inherited(true), FGenre(AGenre), FIdSession(AIdSession), FObjetsAssocies(AObjetsAssocies),
      FIdInterlocuteur(AIdInterlocuteur), FExtensions(NewObject<TDictionnaireExtensions>()),
      FExtensionsTemporaires(NewObject<TDictionnaireExtensions>()), FQui(AQui), FInfosConnexion(AInfosConnexion)
{
    // Fillers may hold the session while it is being made: no release destroys it before
    // construction ends.
    for (const RefPtr<IRemplisseurSessionUtilisateur>& r : ARemplisseurs) {
        if (!r->Concerne(this)) continue;
        if (r->EstPret()) r->Remplir(this);
        else FRemplisseursDifferes.append(r);
    }
    FHeureCreation = MaintenantLocal();
}

TSessionUtilisateur::~TSessionUtilisateur()
{
    FExtensionsTemporaires->Vider();
    FExtensionsTemporaires.reset();
    FExtensions->Vider();
    FExtensions.reset();
    FQui.reset();
}

void TSessionUtilisateur::Verifier() const
{
    if (FInvalide) throw Exception(LoadResString(SSessionInvalide));
}

void TSessionUtilisateur::ReinitialiserQui()
{
    if (FQui) FQui->Reinitialiser();
}

void TSessionUtilisateur::CompleterRemplissage()
{
    for (const RefPtr<IRemplisseurSessionUtilisateur>& r : QList(FRemplisseursDifferes)) {
        if (!r->EstPret()) throw Exception(LoadResString(SPasPretEncore));
        r->Remplir(this);
    }
    FRemplisseursDifferes.clear();
}

TypeGenreSession TSessionUtilisateur::GetGenre()
{
    Verifier();
    return FGenre;
}

TGUID TSessionUtilisateur::GetIdSession()
{
    Verifier();
    return FIdSession;
}

TGUID TSessionUtilisateur::GetIdInterlocuteur()
{
    Verifier();
    return FIdInterlocuteur;
}

void TSessionUtilisateur::SetIdInterlocuteur(const TGUID& AIdInterlocuteur)
{
    Verifier();
    FIdInterlocuteur = AIdInterlocuteur;
}

TDateTime TSessionUtilisateur::GetHeureCreation()
{
    Verifier();
    return FHeureCreation;
}

void TSessionUtilisateur::AjouterExtension(const TGUID& AGuid, IInterface* AExtension)
{
    Verifier();
    FExtensions->AjouterExtension(AGuid, AExtension);
}

void TSessionUtilisateur::AjouterExtensionTemporaire(const TGUID& AGuid, IInterface* AExtension)
{
    Verifier();
    FExtensionsTemporaires->AjouterExtension(AGuid, AExtension);
}

void TSessionUtilisateur::SupprimerExtensionTemporaire(const TGUID& AGuid)
{
    Verifier();
    FExtensionsTemporaires->SupprimerExtension(AGuid);
}

TDictionnaireExtensions* TSessionUtilisateur::GetExtensions()
{
    Verifier();
    return FExtensions.get();
}

TDictionnaireExtensions* TSessionUtilisateur::GetExtensionsTemporaires()
{
    Verifier();
    return FExtensionsTemporaires.get();
}

void TSessionUtilisateur::ViderExtensionsTemporaires()
{
    if (!FExtensionsTemporaires->EstVide()) FExtensionsTemporaires->Vider();
}

TypeInfosConnexionSession TSessionUtilisateur::GetInfosConnexion()
{
    Verifier();
    return FInfosConnexion;
}

QList<RefPtr<IInterface>> TSessionUtilisateur::GetObjetsAssocies()
{
    Verifier();
    return FObjetsAssocies;
}

RefPtr<ISessionUtilisateur> TSessionUtilisateur::DepilerSession()
{
    if (FPile.isEmpty()) return {};
    return FPile.takeLast();
}

void TSessionUtilisateur::EmpilerSession(ISessionUtilisateur* ASession)
{
    FPile.append(RefPtr<ISessionUtilisateur>(ASession));
}

bool TSessionUtilisateur::ConnaitExtension(const TGUID& AGuid)
{
    Verifier();
    return FExtensionsTemporaires->Connait(AGuid) || FExtensions->Connait(AGuid);
}

bool TSessionUtilisateur::TryGetExtension(const TGUID& AGuid, void** AExtension)
{
    Verifier();
    return FExtensionsTemporaires->TryGetNonType(AGuid, AExtension) || FExtensions->TryGetNonType(AGuid, AExtension);
}

RefPtr<IAccesseurSessionCourante> CreerGestionSessionCourante()
{
    return RefPtr<IAccesseurSessionCourante>(NewObject<TGestionSessionCourante>());
}
