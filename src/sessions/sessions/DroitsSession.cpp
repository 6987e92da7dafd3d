/*
 * Answers rights questions by joining the session's identity, FQui, with the records of the loaded
 * user base. Checks on functions and assignments start from UtilisateurConnecte, which gives the
 * user's article number or 0, and 0 leads to a refusal. The business rights go another way: a code
 * is first mapped to a kind, then the kind is put to the identity object. Since the base is
 * fetched again at each question, the same rights object can change its answer when the base is
 * unloaded or edited.
 */
#include "sessions/sessions/DroitsSession.h"
#include "baseutilisateurs/AffectationUtilisateur.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GroupeUtilisateurs.h"
#include "baseutilisateurs/ServeurDonnees.h"
#include "baseutilisateurs/Utilisateur.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SDroitNonGere, "Droit non géré (%x)");

// Both steps compare with case, so "Lire" and "lire" stay two rights; {"ecrire", "lire", "ecrire"}
// becomes {"ecrire", "lire"}.
TDroitsApi::TDroitsApi(const QStringList& ADroits) : FDroits(ADroits)
{
    FDroits.sort();
    FDroits.removeDuplicates();
}

RefPtr<IDroitsApi> CreerDroitsApi(const QStringList& ADroits)
{
    return RefPtr<IDroitsApi>(NewObject<TDroitsApi>(ADroits));
}

// --- TDroitSurBaseUTI ---

uint32_t TDroitSurBaseUTI::UtilisateurConnecte() const
{
    TBaseXiUTI* base = Base();
    if (!base || !FQui) return 0;
    const uint32_t n = uint32_t(FQui->GetNumeroUtilisateur());
    // The identity may carry a number whose record is not in the base; such a user counts as not
    // connected.
    return n != 0 && base->XiUtilisateur()->ArticleExiste(n) ? n : 0;
}

bool TDroitSurBaseUTI::ConnecteA(TypeFonctionUtilisateur AFonction) const
{
    const uint32_t n = UtilisateurConnecte();
    // A non-zero n implies that Base() is not null, so the n test must stay first.
    return n != 0 && Base()->XiUtilisateur()->GetFonctions(n).Contient(AFonction);
}

bool TDroitSurBaseUTI::EstAdministrateurServeurDonnees(uint32_t ANumeroServeurDonnees) const
{
    const uint32_t n = UtilisateurConnecte();
    if (n == 0) return false;
    // A super-administrator passes for whatever server number is given, with no assignment needed
    // and no check that the server exists.
    if (ConnecteA(TypeFonctionUtilisateur::FU_SuperAdministrateur)) return true;
    return Base()->XiAffectationUtilisateur()->EstAdministrateurServeurDonnees(n, ANumeroServeurDonnees);
}

// --- TDroitGestionServeurAdministratifMD ---

bool TDroitGestionServeurAdministratifMD::EstAdminBasePotentiel()
{
    return ConnecteA(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
}

bool TDroitGestionServeurAdministratifMD::EstAdministrateurServeur(uint32_t ANumeroServeurDonnees)
{
    return EstAdministrateurServeurDonnees(ANumeroServeurDonnees);
}

bool TDroitGestionServeurAdministratifMD::PeutAffecterGroupe(uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe)
{
    if (!EstAdministrateurServeurDonnees(ANumeroServeurDonnees)) return false;
    TXiGroupeUtilisateurs* groupes = Base()->XiGroupeUtilisateurs();
    // This comes before the super-administrator test, so even he cannot assign group 0 or a group
    // without a record.
    if (ANumeroGroupe == 0 || !groupes->ArticleExiste(ANumeroGroupe)) return false;
    if (!groupes->EstGroupeAdministrateur(ANumeroGroupe)) return true;
    if (ConnecteA(TypeFonctionUtilisateur::FU_SuperAdministrateur)) return true;
    // An administrator who is not a super-administrator gives only his own administrator group.
    return Base()->XiAffectationUtilisateur()->GetNumeroGroupe(UtilisateurConnecte(), ANumeroServeurDonnees) == ANumeroGroupe;
}

bool TDroitGestionServeurAdministratifMD::EstAdministrateurServeurBis(uint32_t ANumeroServeurDonnees)
{
    return EstAdministrateurServeurDonnees(ANumeroServeurDonnees);
}

bool TDroitGestionServeurAdministratifMD::EstAdministrateurServeurSecondaire(uint32_t ANumeroServeurSecondaire)
{
    TBaseXiUTI* base = Base();
    if (!base) return false;
    TypeServeurSecondaire s;
    // s is filled by TryGetArticle, so the lookup must stay on the left of &&. The right on a
    // secondary server is the right on the data server it belongs to.
    return base->XiServeurSecondaire()->TryGetArticle(ANumeroServeurSecondaire, s) &&
           EstAdministrateurServeurDonnees(s.NumeroServeurDonnees);
}

// --- TDroitGestionSecuriteUTIAdministratif ---

bool TDroitGestionSecuriteUTIAdministratif::EstUtilisateurConnecte(uint32_t ANumeroUtilisateur)
{
    // Number 0 is excluded so that an identity without a user number does not match a caller's 0.
    return FQui && ANumeroUtilisateur != 0 && ANumeroUtilisateur == uint32_t(FQui->GetNumeroUtilisateur());
}

bool TDroitGestionSecuriteUTIAdministratif::PeutGererSecuriteDe(uint32_t ANumeroUtilisateur)
{
    return EstUtilisateurConnecte(ANumeroUtilisateur) || EstAdminBasePotentiel();
}

bool TDroitGestionSecuriteUTIAdministratif::EstSuperAdministrateur()
{
    return ConnecteA(TypeFonctionUtilisateur::FU_SuperAdministrateur);
}

bool TDroitGestionSecuriteUTIAdministratifMD::EstAdminBasePotentiel()
{
    return ConnecteA(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
}

bool TDroitGestionSecuriteUTIAdministratifMD::PeutModifier(uint32_t ANumeroUtilisateur, uint32_t AGenreModification)
{
    const uint32_t connecte = UtilisateurConnecte();
    if (connecte == 0) return false;
    // Decided before the extension and the target are looked at: a super-administrator is accepted
    // without a manager, and also for another super-administrator.
    if (ConnecteA(TypeFonctionUtilisateur::FU_SuperAdministrateur)) return true;
    TBaseXiUTI* base = Base();
    RefPtr<IGestionnaireDroitModifMdPUtilisateur> gestionnaire;
    if (!base->Extensions() || !base->Extensions()->TryGet(gestionnaire)) return false;
    // The manager receives the number of the user who makes the change, not the target's; the
    // target is judged by the lines below.
    if (!gestionnaire->PeutModifier(connecte, AGenreModification)) return false;
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    if (ANumeroUtilisateur == 0 || !utilisateurs->ArticleExiste(ANumeroUtilisateur)) return false;
    return !utilisateurs->EstSuperAdministrateurDeNumero(ANumeroUtilisateur);
}

bool TDroitGestionSecuriteUTIAdministratifMD::PeutModifierSecuriteUtilisateur(uint32_t ANumeroUtilisateur,
                                                                             uint32_t AGenreModification)
{
    return PeutModifier(ANumeroUtilisateur, AGenreModification);
}

bool TDroitGestionSecuriteUTIAdministratifMD::PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur,
                                                                               uint32_t AGenreModification)
{
    return PeutModifier(ANumeroUtilisateur, AGenreModification);
}

// --- business rights ---

bool TDroitsAdministrationMetierAdministratif::DroitAccorde(uint32_t ACode)
{
    // Worked out before the null tests, so an unknown code raises even when no base is loaded.
    const int32_t genre = GenreDroitMetier(ACode);
    if (!FQui || !Base()) return false;
    // Null when the identity is of another class; kinds 1 and 2 are then refused, and kind 0 can
    // still be granted.
    auto* produit = dynamic_cast<TQuiUTIBaseProduit*>(FQui);
    switch (genre) {
    case 0: return FQui->EstSuperAdministrateur();
    case 1: return produit && produit->EstAdministrateurServeurDonneesBase();
    case 2:
        // a base without a data server of its own cannot grant it
        return produit && Base()->XiServeurDonnees()->DesigneServeurDonneesPropre() &&
               produit->EstAdministrateurServeurDonneesCourant();
    default: return false;
    }
}

int32_t TDroitsAdministrationMetierAdministratif::GenreDroitMetier(uint32_t ACode)
{
    switch (ACode) {
    case 0x1000001: return 1;
    case 0x1000002:
    case 0x1000003: return 0;
    case 0x1FFFFFE: return 2;
    case 0x1FFFFFF: return 1;
    default: throw Exception(Format(LoadResString(SDroitNonGere), {ACode}));
    }
}

int32_t TDroitsAdministrationMetierAdministratifMD::GenreDroitMetier(uint32_t ACode)
{
    // Must precede the range test, which also contains 0x2000006 and would give it kind 1. The
    // neighbours 0x2000000 and 0x200000A fall through to the inherited method, which raises.
    if (ACode == 0x2000006) return 0;
    if (ACode >= 0x2000001 && ACode <= 0x2000009) return 1;
    return inherited::GenreDroitMetier(ACode);
}

// --- hosting ---

bool TDroitHebergementAdministratif::AccesHebergementAutorise()
{
    const uint32_t n = UtilisateurConnecte();
    if (n == 0) return false;
    TBaseXiUTI* base = Base();
    // Kind 0 reads a flag in the user's own record. Kind 1 asks the assignments directly, not
    // through EstAdministrateurServeurDonnees, so FU_SuperAdministrateur is not tested here.
    switch (FGenre) {
    case 0: return base->XiUtilisateur()->Valeurs(n).AutorisationAccesConsoleHebergement;
    case 1:
        return base->XiServeurDonnees()->DesigneServeurDonneesPropre() &&
               base->XiAffectationUtilisateur()->EstAdministrateurServeurDonnees(
                   n, base->XiServeurDonnees()->GetNumeroServeurDonneesPropre());
    default: return false;
    }
}
