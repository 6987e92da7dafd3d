// Changing users from the users list: the cells edited in place and the creation line, the
// deletion of the chosen users and the actions on them. Every change is one call to the user
// base's services; the rows are read again from the base after it, so that they show what the
// server holds, and every failure the server reports is told to the operator.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/users/ChoixGeographieBU.h"
#include "console/users/ChoixRubriquesFamillesBU.h"
#include "console/users/ChoixUtilisateur.h"
#include "console/users/ContenusFamillesBU.h"
#include "console/users/FicheSaisieTelephone.h"
#include "console/users/FicheSaisirMotDePasse.h"
#include "console/users/FicheTexteSkin.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Comparaisons.h"
#include "database/XiClientServeur.h"
#include "database/base/ResultatsBase.h"
#include "servers/MiseEnServiceServeur.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include "sessions/types/Telephone.h"

#include <QPointer>
#include <QScopeGuard>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

// Turns each action on the users list into checks, a service call and a fresh read of the rows. A
// cell edit enters through SaisirArticle, which raises FEditionEnCours and writes the entry into
// the row's working record; ValiderSaisieCellule then sends that column's change and lowers the
// flag. A new row is sent by CreerArticle instead, and TraiterException words the failures of
// both. Bulk actions first reduce the chosen rows to users they may touch, then call the service,
// count failures and refresh. Row indexes, display article numbers and user numbers are three
// separate keys; ArticlesDeLignes makes the first conversion.
VW_RESOURCESTRING(SEUImpossibleModifierLogin, "Impossible de modifier l'identifiant de connexion \"%s\" !");
VW_RESOURCESTRING(SEUImpossibleModifierNom, "Impossible de modifier le nom de l'utilisateur \"%s\" !");
VW_RESOURCESTRING(SEUImpossibleModifierPrenom, "Impossible de modifier le prénom de l'utilisateur \"%s\" !");
VW_RESOURCESTRING(SEUImpossibleModifierCivilite, "Impossible de modifier la civilité de l'utilisateur \"%s\" !");
// The 2 in this text repeats the length test written as a literal in SaisirCellule, so the two
// have to change together.
VW_RESOURCESTRING(SEULoginTropCourt, "Le login doit avoir 2 caractères minimum");
VW_RESOURCESTRING(SEUIdentifiantExistant, "Identifiant déjà existant");
VW_RESOURCESTRING(SEUCreationImpossible, "Création impossible !");
VW_RESOURCESTRING(SEUModificationImpossible, "Modification impossible !");
VW_RESOURCESTRING(SEUNomDifferentMdp, "Le nouveau nom doit être différent du mot de passe");
VW_RESOURCESTRING(SEUNomObligatoire, "La saisie du nom est obligatoire");
VW_RESOURCESTRING(SEUSuperviseurToujoursSuper, "Le superviseur est toujours superadministrateur !");
VW_RESOURCESTRING(SEUSeulSuperAdmin,
                  "Seul un superadministrateur peut permettre à un utilisateur de devenir \"Administrateur de planning\".");
VW_RESOURCESTRING(SEUSupprimerSesDroits,
                  "Attention, vous avez demandé de vous supprimer les droits de superadministrateur. Seul un autre "
                  "superadministrateur pourra vous restituer ces droits. Etes vous certain de vouloir modifier votre statut ?");
VW_RESOURCESTRING(SEUDroitsInsuffisants, "Vos droits sont insuffisants.");
VW_RESOURCESTRING(SEUUtilisateurNonModifie, "L'utilisateur n'a pas pu être modifié.");
// EnregistrerCellule puts this text in place of whatever error the service raises when a name or
// first name is changed. On creation it is shown only for an EOperationImpossibleCS; other
// failures there show their own text.
VW_RESOURCESTRING(SEUNomPrenomExistant, "Il existe déjà un utilisateur avec ce nom et ce prénom.");
VW_RESOURCESTRING(SEUIdentifiantAffecte, "L'identifiant est déjà affecté à un autre utilisateur.");
VW_RESOURCESTRING(SEUControleurDesactive, "Le controleur est désactivé");
// deletion
VW_RESOURCESTRING(SEUCesUtilisateursNonSupprimables, "Ces utilisateurs sélectionnés ne peuvent pas être supprimés :");
// The short forms are the items of a list when several rows are chosen, while the long forms
// further down stand alone when one row is chosen. Supprimer indexes both sets by its Refus enum,
// so a new reason needs a text in each, at the same position.
VW_RESOURCESTRING(SEUCourtSuperviseur, "l'utilisateur Superviseur");
VW_RESOURCESTRING(SEUCourtConnecte, "l'utilisateur connecté");
VW_RESOURCESTRING(SEUCourtAffecte, "les utilisateurs affectés à un profil d'utilisation pour au moins un planning");
VW_RESOURCESTRING(SEUCourtDroits, "vos droits sont insuffisants pour supprimer les superadministrateurs");
VW_RESOURCESTRING(SEULongSuperviseur, "Il est impossible de supprimer l'utilisateur Superviseur !");
VW_RESOURCESTRING(SEULongConnecte, "Il est impossible de supprimer l'utilisateur connecté !");
VW_RESOURCESTRING(SEULongAffecte, "L'utilisateur est affecté à un profil d'utilisation pour au moins un planning !");
VW_RESOURCESTRING(SEULongDroits, "Vos droits sont insuffisants pour supprimer un superadministrateur !");
VW_RESOURCESTRING(SEUVraimentSupprimer, "Voulez-vous vraiment supprimer la sélection ?");
VW_RESOURCESTRING(SEUCertainsNonSupprimables, "Certains utilisateurs ne peuvent pas être supprimés :");
VW_RESOURCESTRING(SEUSuppressionPartielle, "Suppression partielle !");
VW_RESOURCESTRING(SEUSuppressionImpossible, "Suppression impossible !");
// Failures come first, then the number of users sent for deletion: 2 users left out of 5 sent
// reads 2/5. Users refused before the call are in neither figure.
VW_RESOURCESTRING(SEUNonSupprimes, "%d/%d utilisateurs n'ont pas pu être supprimés");
// actions on the chosen rows
VW_RESOURCESTRING(SEUNonModifies, "%d/%d utilisateurs n'ont pas pu être modifiés");
VW_RESOURCESTRING(SEUAffecter, "Affecter...");
VW_RESOURCESTRING(SEUCodePostal, "Code postal");
VW_RESOURCESTRING(SEUIndicatifFixe, "Indicatif de téléphone fixe");
VW_RESOURCESTRING(SEUIndicatifPortable, "Indicatif de téléphone portable");
VW_RESOURCESTRING(SEUIndicatifsRemplaces, "%d indicatifs absents ou incohérents ont été remplacés");
VW_RESOURCESTRING(SEUStatutImpossible, "Impossible de modifier le statut des utilisateurs sélectionnés");
VW_RESOURCESTRING(SEUVraimentModifierStatut, "Voulez vous vraiment modifier le statut de la sélection ?");
VW_RESOURCESTRING(SEUConfirmerGeneration,
                  "Confirmez-vous la génération de nouveaux mots de passe pour les éléments sélectionnés (%d)?");
VW_RESOURCESTRING(SEUPubliposter, "Il vous est possible de Publiposter les mots de passe.");
VW_RESOURCESTRING(SEUVraimentForcer, "Voulez vous vraiment forcer le changement du mot de passe de la sélection ?");
VW_RESOURCESTRING(SEUPinMultiselection, "La génération d'un nouveau code PIN n'est pas disponible en multisélection.");
VW_RESOURCESTRING(SEUEffacerCAS, "Voulez-vous vraiment effacer les identifiants CAS de la sélection ?");
VW_RESOURCESTRING(SEUEffacerSaml, "Voulez-vous vraiment effacer les identifiants Saml de la sélection ?");
VW_RESOURCESTRING(SEUEffacerWsFed, "Voulez-vous vraiment effacer les identifiants Ws-Federation de la sélection ?");
VW_RESOURCESTRING(SEUCertainsNonModifies, "Certains utilisateurs n'ont pas pu pas être modifiés.");
VW_RESOURCESTRING(SEUModificationPartielle, "Modification partielle !");

using Col = TypeColonneUtilisateurs;
using NA = TypeNiveauAffUtilisateur;
using FU = TypeFonctionUtilisateur;

namespace {

// From this index on, every column is a family column, whatever its exact number. Index 24 still
// goes through IndiceVersColonneUtilisateurs, while 25, 26 and so on all become
// ColUtilisateurFamille. SaisirCellule and EnregistrerCellule make the same test and must stay in
// step.
constexpr int32_t ColonneFamillesDebut = 25;
// Shared by the cell editor and the dialog for a selection, so that a password accepted by one is
// not too long for the other.
constexpr int32_t LongueurMaxMotDePasse = 32;

bool EstCol(int32_t ACol, Col AColonne)
{
    return ACol == Ordinal(AColonne);
}

// An edit given up before anything was sent, whose message was already shown.
class EEditionAbandonnee : public Exception
{
public:
    using Exception::Exception;
};

// The text typed in place over a cell, trimmed; False when the entry was cancelled.
bool SaisirTexte(TListeSelec* AListe, int32_t ACol, int32_t ALigne, int32_t AMax, QString& ATexte)
{
    // Without a list or its ListeChoix there is no grid to type in, and the caller sees the same
    // result as a cancelled entry.
    if (!AListe || !AListe->ListeChoix) return false;
    TVelloriaListe* grille = AListe->ListeChoix->Liste();
    TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
    // The grid edits a copy, so a cancelled entry leaves the caller's text exactly as it was
    // passed in.
    QString texte = ATexte;
    // The caller's column and row are positions in the content; the grid wants positions in the
    // displayed list, hence the two conversions. Passing the content indexes directly could open
    // the editor over another cell.
    if (!grille->SaisirDansCellule(AListe->ColonneContenuEnColonneListe(ACol), AListe->LigneContenuEnLigneListe(ALigne), AMax, true,
                                   false, &ValiderParEntreeOuTab, fin, texte))
        return false;
    // Trimming happens before any caller tests the text, so an entry made of blanks alone counts
    // as empty. A login typed as " a " becomes "a", one character, and fails the two-character
    // test.
    ATexte = SansBlancsAuxBoutsBU(texte);
    return true;
}

// Gives an empty text for an empty value, a null provider or a value that fails to decrypt. No
// exception of the std family leaves it, so one unreadable field cannot stop an edit or a
// comparison, but callers cannot tell the three cases from a blank field.
QString EnClair(const TypeChaineChiffree& AValeur, IFournisseurChiffreurs* AFournisseur)
{
    if (AValeur.FValeurChiffree.isEmpty() || !AFournisseur) return {};
    try {
        return AValeur.EnClair(AFournisseur);
    } catch (const std::exception&) {
        return {};
    }
}

// The same contract for the separate type that holds sensitive values, so that callers write the
// same call for both.
QString EnClair(const TypeChaineChiffreeSensible& AValeur, IFournisseurChiffreurs* AFournisseur)
{
    if (AValeur.FValeurChiffree.isEmpty() || !AFournisseur) return {};
    try {
        return AValeur.EnClair(AFournisseur);
    } catch (const std::exception&) {
        return {};
    }
}

QString TelIndicatif(const TypeTelephoneChiffre& ATel, IFournisseurChiffreurs* AFournisseur)
{
    return EnClair(ATel.FIndicatif, AFournisseur);
}

QString TelNumero(const TypeTelephoneChiffre& ATel, IFournisseurChiffreurs* AFournisseur)
{
    return EnClair(ATel.FNumero, AFournisseur);
}

// The name used in messages to the operator. A user without a name is designated by the login held
// in the row.
QString Identite(const TypeAffUtilisateur& AContenu, const TypeUtilisateur& AUtilisateur)
{
    return AUtilisateur.Nom.isEmpty() ? AContenu.LoginUtilisateur : AUtilisateur.Nom;
}

// How many of ANombre users an array service reports in error, and its reason when it gives one.
int32_t EchecsDeResultat(const RefPtr<IResultat>& AResultat, int32_t ANombre, QString& ARaison)
{
    // A call that gives no result object is counted as having no failure; only a reported error or
    // an exception counts.
    if (!AResultat) return 0;
    // A result that knows its own error count is believed first. Its reason is its own message or,
    // when that is empty, the first non-empty message among its sub-results. ARaison is filled
    // only when it arrives empty, so over several calls the first reason found is the one kept.
    if (const auto tableau = Interroger<IResultatOperationTableau>(AResultat)) {
        const int32_t n = tableau->GetNbErreurs();
        if (n > 0 && ARaison.isEmpty()) {
            ARaison = AResultat->GetMessage();
            if (ARaison.isEmpty())
                for (const RefPtr<IResultat>& s : AResultat->GetSousResultats())
                    if (s && !s->GetMessage().isEmpty()) {
                        ARaison = s->GetMessage();
                        break;
                    }
        }
        // The count is capped, so a message can never announce more failures than there were users
        // in the call.
        return std::min(n, ANombre);
    }
    // From here on the result has no error count of its own, and only its error state and its
    // sub-results can be used.
    if (!AResultat->EstErreur()) return 0;
    const IResultats sous = AResultat->GetSousResultats();
    if (ARaison.isEmpty()) ARaison = sous.isEmpty() || !sous.first() ? AResultat->GetMessage() : sous.first()->GetMessage();
    // An error with sub-results counts one failure for each of them, and an error without any
    // counts for everybody. For 5 users, 2 sub-results give 2 failures, while a bare error gives
    // 5.
    const int32_t n = sous.isEmpty() ? ANombre : int32_t(sous.size());
    return std::min(n, ANombre);
}

QString AvecRaison(const QString& ATexte, const QString& ARaison)
{
    // The reason goes on its own line under the text; without a reason the text stays alone, with
    // no trailing line break.
    return ARaison.isEmpty() ? ATexte : ATexte + QStringLiteral("\r\n") + ARaison;
}

} // namespace

// ---------------------------------------------------------------- common

bool TContenuAffUtilisateur::EstClientSansControleur()
{
    // The conditions run from left to right, so VerifierControleurActif is called only in a client
    // application. In the other kinds of application, or without application information, the
    // answer is false and the operation goes on.
    return FInformationApplication && FInformationApplication->GetGenre() == TypeGenreApplicationVelloria::GAV_Client &&
           !VerifierControleurActif();
}

QList<uint32_t> TContenuAffUtilisateur::ArticlesDeLignes(const TypeLignesSelec& ALignes)
{
    // The result keeps the order of the rows and holds each article once. Rows that convert to no
    // existing article are dropped here, which is why the callers read ValeursDe on these numbers
    // without testing them again.
    QList<uint32_t> r;
    for (const int32_t l : ALignes) {
        uint32_t n = 0;
        if (LigneEnNumero(l, n) && GetXiAff()->ArticleExiste(n) && !r.contains(n)) r << n;
    }
    return r;
}

QList<uint32_t> TContenuAffUtilisateur::UtilisateursDistincts(const TypeLignesSelec& ALignes)
{
    // One user may have several rows when the list is grouped by heading, so the numbers are
    // reduced to one per user before an array call. Heading rows and rows with user number 0 are
    // left out. Three rows for users 12, 12 and 15 give 12, 15.
    QList<uint32_t> r;
    for (const uint32_t n : ArticlesDeLignes(ALignes)) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        if (c->FNiveauAff == NA::NA_Utilisateur && c->NumeroUtilisateur != 0 && !r.contains(c->NumeroUtilisateur))
            r << c->NumeroUtilisateur;
    }
    return r;
}

void TContenuAffUtilisateur::RelireLignes(const TypeLignesSelec& ALignes, const std::function<void(TypeAffUtilisateur&)>& AApres)
{
    // Each row is copied, filled again from the base, then written back with ModifierArticle. Rows
    // that are not users, and rows whose user has left the base, are left untouched. AApres runs
    // after the base's values are in place, so what it writes is what the row keeps.
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    for (const uint32_t n : ArticlesDeLignes(ALignes)) {
        TypeAffUtilisateur c = GetXiAff()->GetContenu(n);
        if (c.FNiveauAff != NA::NA_Utilisateur || !base->XiUtilisateur()->ArticleExiste(c.NumeroUtilisateur)) continue;
        TTableAffUtilisateur::MAJUtilisateur(c, base);
        // These texts and this order were worked out from the former values. They are emptied with
        // each new read, otherwise the row could go on showing or sorting by the old name, place
        // or status.
        c.StrNomPrenom.clear();
        c.StrVille.clear();
        c.StrRegion.clear();
        c.StrPays.clear();
        c.StrMotDePasseVisu.clear();
        c.OrdreFctUtilisateur = 0;
        if (AApres) AApres(c);
        GetXiAff()->ModifierArticle(n, c);
    }
}

void TContenuAffUtilisateur::Rafraichir(TListeSelec* AListe)
{
    // When a handler is set it takes over the whole refresh, and the local rebuild is skipped.
    // Without one, the table is configured again with the settings it already has, then visibility
    // and sorting are redone before the list is redrawn; that order matters, as the list shows the
    // table's rows.
    if (FSurChangementFamilles) FSurChangementFamilles();
    else if (AListe) {
        Table()->Configurer(Table()->FAffichageParCumul, Table()->FNumFamilleCumul, Table()->FNumFamilleCourante);
        Table()->MajVisibilitesEtTri();
        AListe->Actualiser(true);
    }
}

QString TContenuAffUtilisateur::IndicatifParDefaut()
{
    // Without application information the country is taken to be France. Italy and England have
    // their own prefix, and every other country falls through to 33.
    const TypePaysDistribution pays =
        FInformationApplication ? FInformationApplication->GetPaysDistribution() : TypePaysDistribution::FRANCE;
    if (pays == TypePaysDistribution::ITALIE) return QStringLiteral("39");
    if (pays == TypePaysDistribution::ANGLETERRE) return QStringLiteral("44");
    return QStringLiteral("33");
}

// ---------------------------------------------------------------- editing in place

void TContenuAffUtilisateur::InitialiserNouvelArticle(TypeAffUtilisateur& AContenu)
{
    inherited::InitialiserNouvelArticle(AContenu);
    // A new row has to be a user row from the start: ApresModificationArticle and the bulk actions
    // ignore rows of any other level.
    AContenu.FNiveauAff = NA::NA_Utilisateur;
}

bool TContenuAffUtilisateur::SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                                           TypeAffUtilisateur& AContenu)
{
    // A heading row has no user behind it, so no cell of it can be edited. A creation is let
    // through without that test.
    if (AMode != TypeModeEditionSelec::cEditSelecNouveau && AContenu.FNiveauAff != NA::NA_Utilisateur) return false;
    // The flag is raised before the editor opens, because editors and dialogs may let other events
    // run meanwhile. The deferred refresh of SaisirCelluleFamille tests it and gives up while an
    // edit is open.
    FEditionEnCours = true;
    bool change = false;
    // Only an entry that changed nothing lowers the flag here, and it does so even when
    // SaisirCellule throws. After a real change the flag stays up until ValiderSaisieCellule,
    // CreerArticle, Creer or TraiterException lowers it, which covers the time between the entry
    // and its saving.
    const auto fin = qScopeGuard([this, &change] {
        if (!change) FEditionEnCours = false;
    });
    change = SaisirCellule(AListe, AMode, AColonne, ALigne, AContenu);
    return change;
}

bool TContenuAffUtilisateur::SaisirCellule(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                                           TypeAffUtilisateur& AContenu)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return false;
    const bool creation = AMode == TypeModeEditionSelec::cEditSelecNouveau;
    // on the supervisor's row, an operator who is not a super-administrator gets no editor
    const bool gardeSuperviseur = !creation && AContenu.EstSuperviseur && !OperateurEstSuperAdministrateur();
    // Answers true, after telling the operator, when the row is the supervisor's. It stops a
    // super-administrator as well, unlike gardeSuperviseur, which silently stops only the other
    // operators. In a creation it always answers false, since the new row is not the supervisor.
    const auto refusSuperviseur = [&](const TResourceString& ATexte) {
        if (creation || !AContenu.EstSuperviseur) return false;
        MessageInformationSansTitre(Format(LoadResString(ATexte), {Identite(AContenu, Table()->UtilisateurDe(AContenu))}));
        return true;
    };
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    IFournisseurChiffreurs* chiffreurs = utilisateurs->GetFournisseurChiffreurs();
    // Entries go into this working record, reached by reference, and not into the base.
    // EnregistrerCellule finds them again through UtilisateurDe, so a case that returns true must
    // have written its value here or in AContenu.
    TypeUtilisateur& u = Table()->UtilisateurAModifier(AContenu);
    TypeSecretAuthentification& secret = u.SecretAuthentification;
    QString texte;

    switch (AColonne < ColonneFamillesDebut ? IndiceVersColonneUtilisateurs(AColonne) : Col::ColUtilisateurFamille) {
    case Col::ColUtilisateurDesactive:
        if (creation) return false;
        // The cell works as a switch with no editor: the connection ban is inverted, then copied
        // into AContenu, because the saving step reads EstDesactive from the row and not from the
        // record.
        TXiUtilisateur::SetConnexionInterdite(u, !TXiUtilisateur::EstConnexionInterdite(u));
        AContenu.EstDesactive = TXiUtilisateur::EstConnexionInterdite(u);
        return true;

    case Col::ColUtilisateurIdentifiantConnexion: {
        if (refusSuperviseur(SEUImpossibleModifierLogin)) return false;
        texte = creation ? QString() : AContenu.LoginUtilisateur;
        // An empty login is treated like a cancelled entry and gives no message. One single
        // character does get a message, from the length test that follows.
        if (!SaisirTexte(AListe, AColonne, ALigne, 128, texte) || texte.isEmpty()) return false;
        // the length first, for a new user as for an existing one
        if (texte.size() < 2) {
            MessageInformation(LoadResString(SEULoginTropCourt), LoadResString(SEUCreationImpossible));
            return false;
        }
        const TypeLoginChiffre login = TypeLoginChiffre::Create(texte);
        if (!creation) {
            QString message;
            if (!secret.ControlerNouveauLogin(login, message, false)) {
                MessageInformationSansTitre(message);
                return false;
            }
        }
        // 0 means that nobody holds this login. For an existing user, finding their own number is
        // accepted, so retyping the same login is not a duplicate; in a creation any holder is a
        // conflict. User 12 typing a login held by 15 is refused, one held by 12 goes on.
        const uint32_t autre = utilisateurs->TrouverParLogin(login);
        if (autre != 0 && (creation || autre != AContenu.NumeroUtilisateur)) {
            MessageInformation(LoadResString(SEUIdentifiantExistant),
                               LoadResString(creation ? SEUCreationImpossible : SEUModificationImpossible));
            return false;
        }
        // The login is kept twice: encrypted in the record, where the service call takes it, and
        // in clear in the row, where it is displayed and compared.
        secret.Login = login;
        AContenu.LoginUtilisateur = texte;
        return true;
    }

    case Col::ColUtilisateurNom: {
        if (refusSuperviseur(SEUImpossibleModifierNom)) return false;
        texte = u.Nom;
        if (!SaisirTexte(AListe, AColonne, ALigne, 100, texte)) return false;
        if (texte.isEmpty()) {
            MessageInformationSansTitre(LoadResString(SEUNomObligatoire));
            return false;
        }
        // While a user still has an initial password, the name must not equal it.
        // VerifierMotDePasse does the comparison, so the stored password is not needed in clear
        // here. A personalised password is not tested.
        if (!creation && secret.EstUnMotDePasseInitial() && secret.VerifierMotDePasse(TypeMotDePasseChiffre::Create(texte))) {
            MessageInformationSansTitre(LoadResString(SEUNomDifferentMdp));
            return false;
        }
        u.Nom = texte;
        // The row's combined name is emptied because it was built from the former name; the first
        // name and civility cases do the same.
        AContenu.StrNomPrenom.clear();
        return true;
    }

    case Col::ColUtilisateurPrenom:
        if (refusSuperviseur(SEUImpossibleModifierPrenom)) return false;
        texte = u.Prenom;
        if (!SaisirTexte(AListe, AColonne, ALigne, 100, texte)) return false;
        u.Prenom = texte;
        AContenu.StrNomPrenom.clear();
        return true;

    case Col::ColUtilisateurCivilite:
        if (creation || refusSuperviseur(SEUImpossibleModifierCivilite)) return false;
        texte = u.Civilite;
        if (!SaisirTexte(AListe, AColonne, ALigne, 30, texte)) return false;
        u.Civilite = texte;
        AContenu.StrNomPrenom.clear();
        return true;

    case Col::ColUtilisateurStatut: {
        if (creation) return false;
        if (AContenu.EstSuperviseur) {
            MessageInformationSansTitre(LoadResString(SEUSuperviseurToujoursSuper));
            return false;
        }
        if (!OperateurEstSuperAdministrateur()) {
            MessageInformationSansTitre(LoadResString(SEUSeulSuperAdmin));
            return false;
        }
        // The dialog opens on the highest status held. A super-administrator also carries
        // FU_AdminBasePotentiel, so the super flag has to be tested first, or that user would be
        // shown with the lower status.
        const bool etaitSuper = u.FonctionsUtilisateur.Contient(FU::FU_SuperAdministrateur);
        FU statut = etaitSuper                                               ? FU::FU_SuperAdministrateur
                    : u.FonctionsUtilisateur.Contient(FU::FU_AdminBasePotentiel) ? FU::FU_AdminBasePotentiel
                                                                             : FU::FU_UtilisateurBase;
        if (!ChoisirStatutUtilisateur(statut)) return false;
        TQuiUTI* operateur = Operateur();
        // Only an operator taking away their own super-administrator status is asked to confirm,
        // since they could not give it back to themselves afterwards. Any answer other than yes
        // leaves the record untouched.
        if (etaitSuper && statut != FU::FU_SuperAdministrateur && operateur &&
            uint32_t(operateur->GetNumeroUtilisateur()) == AContenu.NumeroUtilisateur &&
            MessageConfirmation(LoadResString(SEUSupprimerSesDroits), QString()) != mrYes)
            return false;
        // The two flags move together to keep one rule: a super-administrator holds both, a
        // potential administrator only the second, an ordinary user neither. Going from
        // super-administrator to potential administrator therefore removes one flag and keeps the
        // other.
        if (statut == FU::FU_SuperAdministrateur) {
            u.FonctionsUtilisateur.Inclure(FU::FU_SuperAdministrateur);
            u.FonctionsUtilisateur.Inclure(FU::FU_AdminBasePotentiel);
        } else if (statut == FU::FU_AdminBasePotentiel) {
            u.FonctionsUtilisateur.Exclure(FU::FU_SuperAdministrateur);
            u.FonctionsUtilisateur.Inclure(FU::FU_AdminBasePotentiel);
        } else {
            u.FonctionsUtilisateur.Exclure(FU::FU_SuperAdministrateur);
            u.FonctionsUtilisateur.Exclure(FU::FU_AdminBasePotentiel);
        }
        AContenu.OrdreFctUtilisateur = 0;
        return true;
    }

    case Col::ColUtilisateurMotDePasse: {
        if (creation) return false;
        // With no PeutGererMotDePasse function set, nobody may edit the password: a missing rule
        // is taken as a refusal.
        if (!(PeutGererMotDePasse && PeutGererMotDePasse(AContenu))) {
            MessageInformationSansTitre(LoadResString(SEUDroitsInsuffisants));
            return false;
        }
        texte = secret.StrMotDePasseEdition(true);
        if (!SaisirTexte(AListe, AColonne, ALigne, LongueurMaxMotDePasse, texte)) return false;
        // The editor may start on the mask instead of a password. Finding the mask still there
        // means that nothing was typed, and storing it would turn the mask itself into the
        // password.
        if (texte == QStringView(MotDePasseMasque)) return false;
        TParametresSaisieMotsDePasse* p = base->ParametresSaisieMotsDePasse();
        // The user's name and login are passed as texts the password is checked against. Without
        // parameters the minimum length is 0 and the options are at their defaults, so the checks
        // still run on those values.
        if (!TUtilitaireMotDePasseFrame::VerifContraintesMessageVW(p ? p->GetTailleMinMotDePasse() : 0,
                                                                   p ? p->GetOptionsGenerationMotDePasse() : TypeOptionsGenerationMotDePasse{},
                                                                   texte, {u.Nom, AContenu.LoginUtilisateur}, false, false))
            return false;
        // The password is kept in two places: MotDePasseSaisi is what EnregistrerCellule sends,
        // while the working record is set as an initial password until the row is read back.
        // Whether the server stores it as initial or personalised is decided at saving.
        AContenu.MotDePasseSaisi = TypeMotDePasseChiffre::Create(texte);
        secret.AffecterMotDePasseInitial(AContenu.MotDePasseSaisi);
        AContenu.StrMotDePasseVisu.clear();
        return true;
    }

    case Col::ColUtilisateurEmail:
        if (creation || gardeSuperviseur) return false;
        texte = EnClair(u.Email, chiffreurs);
        if (!SaisirTexte(AListe, AColonne, ALigne, 100, texte)) return false;
        u.Email = utilisateurs->ChiffrerChaineSensible(texte);
        return true;

    case Col::ColUtilisateurIndicatifTelFixe:
    case Col::ColUtilisateurTelFixe:
    case Col::ColUtilisateurIndicatifTelPortable:
    case Col::ColUtilisateurTelPortable: {
        if (creation || gardeSuperviseur) return false;
        // Either of the two columns of a phone leads to the same editor, so a click on the prefix
        // also lets the number be changed. The column only selects the fixed or the mobile phone.
        const bool fixe = EstCol(AColonne, Col::ColUtilisateurIndicatifTelFixe) || EstCol(AColonne, Col::ColUtilisateurTelFixe);
        // the phone editor: the prefix and the number of that phone together
        TypeTelephoneChiffre& tel = fixe ? u.TelephoneFixe : u.TelephonePortable;
        QString indicatif = TelIndicatif(tel, chiffreurs);
        QString numero = TelNumero(tel, chiffreurs);
        if (!SaisirTelephone(TitreLongColonneUtilisateurs(fixe ? Col::ColUtilisateurTelFixe : Col::ColUtilisateurTelPortable),
                             fixe ? TypeGenreTelephone::TGTFixe : TypeGenreTelephone::TGTMobile, indicatif, numero))
            return false;
        // The texts are cut before the comparison and not after it. An entry whose extra
        // characters are the only difference is therefore seen as unchanged, and nothing is sent.
        indicatif = indicatif.left(4);
        numero = numero.left(20);
        if (indicatif == TelIndicatif(tel, chiffreurs) && numero == TelNumero(tel, chiffreurs)) return false;
        // Both parts are written even when only one changed; the saving step compares each with
        // the base and sends what differs.
        tel.SetIndicatif(indicatif, chiffreurs);
        tel.SetNumero(numero, chiffreurs);
        return true;
    }

    case Col::ColUtilisateurIdentCAS:
    case Col::ColUtilisateurIdentWsFed:
    case Col::ColUtilisateurIdentSaml: {
        if (creation || gardeSuperviseur) return false;
        // These identifiers belong to the row and not to the user record, as the base keeps them
        // in a table of their own. EnregistrerIdentifiantSource receives the typed text from this
        // same field.
        QString& champ = EstCol(AColonne, Col::ColUtilisateurIdentCAS)     ? AContenu.IdentifiantCas
                         : EstCol(AColonne, Col::ColUtilisateurIdentWsFed) ? AContenu.IdentifiantWsFed
                                                                           : AContenu.IdentifiantSaml;
        texte = champ;
        if (!SaisirTexte(AListe, AColonne, ALigne, 80, texte)) return false;
        champ = texte;
        ++ALigne;
        return true;
    }

    case Col::ColUtilisateurAdresse1:
    case Col::ColUtilisateurAdresse2:
    case Col::ColUtilisateurAdresse3:
    case Col::ColUtilisateurAdresse4:
    case Col::ColUtilisateurCodePostal: {
        if (creation || gardeSuperviseur) return false;
        TypeChaineChiffree& champ = EstCol(AColonne, Col::ColUtilisateurAdresse1)   ? u.Adresse1
                                    : EstCol(AColonne, Col::ColUtilisateurAdresse2) ? u.Adresse2
                                    : EstCol(AColonne, Col::ColUtilisateurAdresse3) ? u.Adresse3
                                    : EstCol(AColonne, Col::ColUtilisateurAdresse4) ? u.Adresse4
                                                                                    : u.CodePostal;
        // The text in clear is kept for the comparison, so that confirming without a change
        // neither encrypts again nor calls the service. All five fields share the same limit and
        // the same path.
        const QString avant = EnClair(champ, chiffreurs);
        texte = avant;
        if (!SaisirTexte(AListe, AColonne, ALigne, 60, texte) || texte == avant) return false;
        champ = utilisateurs->ChiffrerChaine(texte);
        return true;
    }

    case Col::ColUtilisateurVille:
    case Col::ColUtilisateurRegion:
    case Col::ColUtilisateurPays: {
        if (creation || gardeSuperviseur) return false;
        const bool ville = EstCol(AColonne, Col::ColUtilisateurVille), region = EstCol(AColonne, Col::ColUtilisateurRegion);
        uint32_t& numero = ville ? u.NumeroVille : region ? u.NumeroRegion : u.NumeroPays;
        // The chooser works on a copy, so giving up leaves the record's number intact. Choosing
        // the same place again also ends the edit without a call to the service.
        uint32_t choix = numero;
        const bool ok = ville ? ChoisirVilleBU(base, choix) : region ? ChoisirRegionBU(base, choix) : ChoisirPaysBU(base, choix);
        if (!ok || choix == numero) return false;
        numero = choix;
        (ville ? AContenu.StrVille : region ? AContenu.StrRegion : AContenu.StrPays).clear();
        return true;
    }

    case Col::ColUtilisateurFamille:
        if (creation) return false;
        return SaisirCelluleFamille(AListe, AColonne, AContenu);

    default: return false;
    }
}

bool TContenuAffUtilisateur::SaisirCelluleFamille(TListeSelec* AListe, int32_t AColonne, TypeAffUtilisateur& AContenu)
{
    const uint32_t famille = Table()->FamilleDeColonne(AColonne);
    // The number is copied into a local because the one-element span points to it while the dialog
    // is open.
    const uint32_t utilisateur = AContenu.NumeroUtilisateur;
    // the dialog saves its own changes; nothing is left for the row's save, and the list is read
    // again once the edit is over (rebuilt now, its rows would leave the editor's row behind)
    ChoisirRubriquesFamillesBU(FGestionBaseUtilisateurs.Get(), std::span<const uint32_t>(&utilisateur, 1),
                               TypeGenreFamilleBU::GFBU_Utilisateur, famille, true);
    const QPointer<TListeSelec> liste(AListe);
    // The zero timer runs once control is back in the event loop, after SaisirArticle has lowered
    // the flag. With the list as its context, the call is dropped if the list is destroyed first;
    // without a list, the application object serves as context. If another edit has begun by then,
    // the refresh is skipped.
    QTimer::singleShot(0, AListe ? static_cast<QObject*>(AListe) : QCoreApplication::instance(), [this, liste] {
        if (FEditionEnCours) return;
        if (FSurChangementFamilles) FSurChangementFamilles();
        else if (liste) Rafraichir(liste);
    });
    // False is returned whatever the dialog did. It makes SaisirArticle lower the flag at once and
    // keeps the row from being saved a second time.
    return false;
}

void TContenuAffUtilisateur::ValiderSaisieCellule(uint32_t, const TypeAffUtilisateur& AContenu, int32_t AColonne)
{
    // every way out ends the edit, a failure as well: the list rebuilds again at its refreshes
    const auto fin = qScopeGuard([this] { FEditionEnCours = false; });
    // The test is made again at saving because the controller may have gone since the editor
    // opened. This exception type is the one TraiterException swallows without a second message.
    if (EstClientSansControleur()) throw EEditionAbandonnee(LoadResString(SEUControleurDesactive));
    EnregistrerCellule(AContenu, AColonne);
}

void TContenuAffUtilisateur::EnregistrerCellule(const TypeAffUtilisateur& AContenu, int32_t AColonne)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) throw Exception(LoadResString(SEUUtilisateurNonModifie));
    const RefPtr<IServiceUtilisateur> service = base->ServiceUtilisateur();
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    IFournisseurChiffreurs* chiffreurs = utilisateurs->GetFournisseurChiffreurs();
    const uint32_t n = AContenu.NumeroUtilisateur;
    // a copy: the service's calls below may change the base's record that a row reads in place
    const TypeUtilisateur u = Table()->UtilisateurDe(AContenu);
    // Runs one call and replaces any standard exception with the given text, so the operator reads
    // that text and not the server's. The cases without this wrapper let the service's own error
    // through.
    const auto avecMessage = [](const TResourceString& AMessage, const std::function<void()>& AAppel) {
        try {
            AAppel();
        } catch (const std::exception&) {
            throw Exception(LoadResString(AMessage));
        }
    };
    // The array services report a refusal in their result instead of throwing. Here it becomes an
    // exception, so that one cell fails in the same way whichever kind of service saves it. The
    // count is 1 because a single user is sent.
    const auto verifierTableau = [](const RefPtr<IResultat>& AResultat) {
        QString raison;
        if (EchecsDeResultat(AResultat, 1, raison) > 0)
            throw Exception(raison.isEmpty() ? LoadResString(SEUUtilisateurNonModifie) : raison);
    };
    // Returns a report that is empty when the prefix was acceptable, and gives the prefix to send
    // through AIndicatif. The prefix is judged together with the mobile number, with the country's
    // default as replacement.
    const auto corrigerPortable = [&](QString& AIndicatif) {
        QString rapport;
        const TypeTelephone t = TypeTelephone::CorrigerIndicatifPortable(
            TypeTelephone::Create(TelIndicatif(u.TelephonePortable, chiffreurs), TelNumero(u.TelephonePortable, chiffreurs)),
            IndicatifParDefaut(), rapport);
        AIndicatif = t.GetIndicatif();
        return rapport;
    };

    // Same column conversion as in SaisirCellule. A family column ends in the default case, since
    // its dialog has already saved everything.
    switch (AColonne < ColonneFamillesDebut ? IndiceVersColonneUtilisateurs(AColonne) : Col::ColUtilisateurFamille) {
    case Col::ColUtilisateurDesactive: service->GererDesactivation(n, AContenu.EstDesactive); break;
    case Col::ColUtilisateurIdentifiantConnexion: service->ModifierLogin(n, u.SecretAuthentification.Login); break;
    case Col::ColUtilisateurNom: avecMessage(SEUNomPrenomExistant, [&] { service->ModifierNom(n, u.Nom); }); break;
    case Col::ColUtilisateurPrenom: avecMessage(SEUNomPrenomExistant, [&] { service->ModifierPrenom(n, u.Prenom); }); break;
    case Col::ColUtilisateurCivilite: service->ModifierCivilite(n, u.Civilite); break;
    case Col::ColUtilisateurStatut: service->ModifierFonctions(n, u.FonctionsUtilisateur); break;
    case Col::ColUtilisateurMotDePasse: {
        TQuiUTI* operateur = Operateur();
        // Operators changing their own password choose a personalised one. A password given to
        // somebody else is stored as initial, the state that ColUtilisateurNom later tests when
        // that user is renamed.
        if (operateur && uint32_t(operateur->GetNumeroUtilisateur()) == n)
            service->AffecterMotDePassePersonnalise(n, AContenu.MotDePasseSaisi, FNumeroServeurDonneesDuModifiant);
        else service->AffecterMotDePasseInitial(n, AContenu.MotDePasseSaisi, FNumeroServeurDonneesDuModifiant);
        break;
    }
    case Col::ColUtilisateurEmail: service->ModifierEmail(n, u.Email); break;
    // the phone editor changes the prefix and the number together: each one changed is sent
    case Col::ColUtilisateurIndicatifTelFixe:
    case Col::ColUtilisateurTelFixe: {
        // The base still holds the former values, because the entry went only into the working
        // record. Comparing in clear avoids sending a part that was not touched: a new number with
        // the same prefix makes one call.
        TypeUtilisateur stocke{};
        utilisateurs->TryGetArticle(n, stocke);
        const QString indicatif = TelIndicatif(u.TelephoneFixe, chiffreurs);
        const QString numero = TelNumero(u.TelephoneFixe, chiffreurs);
        if (indicatif != TelIndicatif(stocke.TelephoneFixe, chiffreurs)) service->ModifierIndicatifTelephoneFixe(n, indicatif);
        if (numero != TelNumero(stocke.TelephoneFixe, chiffreurs)) service->ModifierNumeroTelephoneFixe(n, numero);
        break;
    }
    case Col::ColUtilisateurIndicatifTelPortable:
    case Col::ColUtilisateurTelPortable:
        avecMessage(SEUUtilisateurNonModifie, [&] {
            TypeUtilisateur stocke{};
            utilisateurs->TryGetArticle(n, stocke);
            QString indicatif;
            const QString rapport = corrigerPortable(indicatif);
            // A report forces the call even if the corrected prefix equals the stored one. Without
            // a report the prefix is sent only when it differs. The report is shown after the
            // call, so a refused prefix does not first announce a correction.
            if (!rapport.isEmpty() || indicatif != TelIndicatif(stocke.TelephonePortable, chiffreurs))
                service->ModifierIndicatifTelephonePortable(n, indicatif);
            if (!rapport.isEmpty()) MessageInformationSansTitre(rapport);
            const QString numero = TelNumero(u.TelephonePortable, chiffreurs);
            if (numero != TelNumero(stocke.TelephonePortable, chiffreurs)) service->ModifierNumeroTelephonePortable(n, numero);
        });
        break;
    case Col::ColUtilisateurIdentCAS: EnregistrerIdentifiantSource(AContenu, TypeSrcIdentifiant::SI_Cas, AContenu.IdentifiantCas); break;
    case Col::ColUtilisateurIdentWsFed:
        EnregistrerIdentifiantSource(AContenu, TypeSrcIdentifiant::SI_WsFed, AContenu.IdentifiantWsFed);
        break;
    case Col::ColUtilisateurIdentSaml:
        EnregistrerIdentifiantSource(AContenu, TypeSrcIdentifiant::SI_Saml, AContenu.IdentifiantSaml);
        break;
    case Col::ColUtilisateurAdresse1: service->ModifierAdresse1(n, u.Adresse1); break;
    case Col::ColUtilisateurAdresse2: service->ModifierAdresse2(n, u.Adresse2); break;
    case Col::ColUtilisateurAdresse3: service->ModifierAdresse3(n, u.Adresse3); break;
    case Col::ColUtilisateurAdresse4: service->ModifierAdresse4(n, u.Adresse4); break;
    case Col::ColUtilisateurCodePostal:
        verifierTableau(service->ModifierTableauCodePostal(QList<uint32_t>{n}, u.CodePostal, TypeOptionOperationTableau::OOT_ContinuerSiErreur));
        break;
    case Col::ColUtilisateurVille:
        verifierTableau(service->ModifierTableauVille(QList<uint32_t>{n}, u.NumeroVille, TypeOptionOperationTableau::OOT_ContinuerSiErreur));
        break;
    case Col::ColUtilisateurRegion:
        verifierTableau(service->ModifierTableauRegion(QList<uint32_t>{n}, u.NumeroRegion, TypeOptionOperationTableau::OOT_ContinuerSiErreur));
        break;
    case Col::ColUtilisateurPays:
        verifierTableau(service->ModifierTableauPays(QList<uint32_t>{n}, u.NumeroPays, TypeOptionOperationTableau::OOT_ContinuerSiErreur));
        break;
    default: break;
    }
}

void TContenuAffUtilisateur::EnregistrerIdentifiantSource(const TypeAffUtilisateur& AContenu, TypeSrcIdentifiant ASource,
                                                          const QString& ATexte)
{
    TBaseXiUTI* base = Table()->Base();
    TXiIdSourceIdentifiant* ids = base->XiIdSourceIdentifiant();
    const uint32_t n = AContenu.NumeroUtilisateur;
    if (!ATexte.isEmpty()) {
        // 0 means that the identifier is free. One held by somebody else is refused before
        // anything is deleted, so the user's present identifier survives that refusal.
        const uint32_t titulaire = ids->NumeroUtilisateurDeIdentifiant(ASource, TypeLoginChiffre::Create(ATexte));
        if (titulaire != 0 && titulaire != n) throw Exception(LoadResString(SEUIdentifiantAffecte));
        // already this user's (identifiers compare without regard to case): nothing to change
        if (titulaire == n) return;
    }
    // the former identifier, given back when the new one is refused so that the user keeps one
    TypeLoginChiffre ancien;
    bool avecAncien = false;
    const uint32_t existant = ids->TrouverParUtilisateurEtSource(n, ASource);
    if (existant != 0) {
        // The value is copied before the deletion, since the pointer given by ValeursDe refers to
        // a record that is about to go.
        ancien = static_cast<const TypeIdSourceIdentifiant*>(ids->ValeursDe(existant))->Identifiant;
        avecAncien = true;
    }
    // Always ends by throwing the first failure again, whether or not the former identifier could
    // be put back. The code after a call to it is therefore not reached. The new exception carries
    // the text only, not the original type.
    const auto retablir = [&](const std::exception& AEchec) {
        if (avecAncien) {
            try {
                if (ASource == TypeSrcIdentifiant::SI_Cas) base->ServiceUtilisateur()->ModifierIdentifiantCAS(n, ancien.EnClair());
                else base->Service<IServiceIdSourceIdentifiant>()->Modifier(n, ASource, ancien);
            } catch (const std::exception&) {
                // the failure below is what the operator must hear of
            }
        }
        throw Exception(TexteException(AEchec));
    };
    // CAS identifiers have their own calls on the user service, the other sources go through
    // IServiceIdSourceIdentifiant. Both paths keep the same order: remove the old one, stop there
    // if the text is empty, otherwise write the new one and restore the old on failure.
    if (ASource == TypeSrcIdentifiant::SI_Cas) {
        const RefPtr<IServiceUtilisateur> service = base->ServiceUtilisateur();
        service->EffacerIdentifiantCASTableau(QList<uint32_t>{n});
        if (ATexte.isEmpty()) return;
        try {
            service->ModifierIdentifiantCAS(n, ATexte);
        } catch (const std::exception& E) {
            retablir(E);
        }
        return;
    }
    const RefPtr<IServiceIdSourceIdentifiant> service = base->Service<IServiceIdSourceIdentifiant>();
    // For these sources the removal takes the number of the stored record, not the user's, and is
    // skipped when there is none. If the removal itself throws, nothing has been lost and there is
    // nothing to restore.
    if (existant != 0) service->Supprimer(existant);
    if (ATexte.isEmpty()) return;
    try {
        service->Modifier(n, ASource, TypeLoginChiffre::Create(ATexte));
    } catch (const std::exception& E) {
        retablir(E);
    }
}

void TContenuAffUtilisateur::CreerArticle(const TypeAffUtilisateur& AContenu, uint32_t& ANumero)
{
    const auto fin = qScopeGuard([this] { FEditionEnCours = false; });
    // The number stays 0 on every way out that creates nothing, so the caller never sees a number
    // left from before.
    ANumero = 0;
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    // The controller is tested without going through EstClientSansControleur, and the failure has
    // its own exception type. TraiterException recognises that type and shows the message itself.
    if (FInformationApplication && FInformationApplication->GetGenre() == TypeGenreApplicationVelloria::GAV_Client &&
        !ControleurActif())
        throw EControleurDeconnecte(LoadResString(SEUControleurDesactive));
    uint32_t cree = 0;
    const TypeUtilisateur& nouveau = Table()->UtilisateurDe(AContenu);
    base->ServiceUtilisateur()->Creer(QString(), nouveau.Nom, nouveau.Prenom, nouveau.SecretAuthentification.Login,
                                      TypeFonctionsUtilisateur{FU::FU_UtilisateurBase}, cree);
    // A service that returns without giving a number has created nobody, so no row is added.
    if (cree == 0) return;
    TTableAffUtilisateur* table = Table();
    ANumero = table->AjouterArticleUtilisateurNumero(cree, 0);
    // In grouped display the row has just been added under heading 0. That heading is recorded as
    // open in the table's list, and its own row, if there is one, is marked open too, so that the
    // new user is not hidden under a closed heading.
    if (table->FAffichageParCumul) {
        table->FRubriquesDeployees.Add(0u);
        if (const uint32_t rubrique = table->NumeroArticleDeRubriqueNumero(0)) {
            TypeAffUtilisateur r = GetXiAff()->GetContenu(rubrique);
            r.FDeployee = true;
            GetXiAff()->ModifierArticle(rubrique, r);
        }
    }
}

bool TContenuAffUtilisateur::Creer(TListeSelec* AListe, int32_t AEtatCreation)
{
    // The flag is lowered once the inherited step is over, even if it throws, but only for the
    // abort and OK states. Any other state means that the creation line is still being filled in,
    // and the flag has to stay up.
    const auto fin = qScopeGuard([this, AEtatCreation] {
        const auto etat = TypeEtatValidation(AEtatCreation);
        if (etat == TypeEtatValidation::cValidationAbort || etat == TypeEtatValidation::cValidationOk) FEditionEnCours = false;
    });
    return inherited::Creer(AListe, AEtatCreation);
}

bool TContenuAffUtilisateur::TraiterException(int32_t AMode, const std::exception& AException)
{
    // A failure ends the edit whatever its kind, so the flag is lowered before any message box
    // opens.
    FEditionEnCours = false;
    // Tested first, because the general branches would show a second message for an edit the
    // operator has already been told about.
    if (dynamic_cast<const EEditionAbandonnee*>(&AException)) return true;
    if (AMode == int32_t(TypeModeEditionSelec::cEditSelecNouveau)) {
        if (dynamic_cast<const EControleurDeconnecte*>(&AException))
            MessageInformation(LoadResString(SEUControleurDesactive), LoadResString(SEUModificationImpossible));
        // the duplicate's text only when the server refused the user as such; its reason otherwise
        else if (dynamic_cast<const EOperationImpossibleCS*>(&AException))
            MessageInformation(LoadResString(SEUNomPrenomExistant), LoadResString(SEUCreationImpossible));
        else MessageInformation(TexteException(AException), LoadResString(SEUCreationImpossible));
        return true;
    }
    MessageInformation(TexteException(AException), LoadResString(SEUModificationImpossible));
    return true;
}

void TContenuAffUtilisateur::ApresModificationArticle(uint32_t ANumero, const TypeAffUtilisateur& AContenu)
{
    // The inherited step goes first, then the row is read back over it. If the server adapted or
    // refused part of the change, the row ends on the base's value and not on the typed one.
    inherited::ApresModificationArticle(ANumero, AContenu);
    // the row shows what the base holds once the server answered
    TBaseXiUTI* base = Table()->Base();
    if (!base || AContenu.FNiveauAff != NA::NA_Utilisateur || !GetXiAff()->ArticleExiste(ANumero) ||
        !base->XiUtilisateur()->ArticleExiste(AContenu.NumeroUtilisateur))
        return;
    TypeAffUtilisateur c = GetXiAff()->GetContenu(ANumero);
    TTableAffUtilisateur::MAJUtilisateur(c, base);
    c.StrNomPrenom.clear();
    c.StrVille.clear();
    c.StrRegion.clear();
    c.StrPays.clear();
    c.StrMotDePasseVisu.clear();
    c.OrdreFctUtilisateur = 0;
    // The typed password is needed only until it is sent; it is emptied here so that the row does
    // not keep it.
    c.MotDePasseSaisi = {};
    GetXiAff()->ModifierArticle(ANumero, c);
}

// ---------------------------------------------------------------- deleting

bool TContenuAffUtilisateur::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    QList<uint32_t> articles = ArticlesDeLignes(ALignes);
    if (articles.isEmpty()) return false;
    // Sorting puts the highest article number last, and that row alone provides the text for
    // AMessage. If it is a heading, the deletion is not authorised, even when user rows are chosen
    // with it.
    std::sort(articles.begin(), articles.end());
    const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(articles.last()));
    if (c->FNiveauAff != NA::NA_Utilisateur) return false;
    const QString& nom = Table()->UtilisateurDe(*c).Nom;
    // The full name is used when the user has a name, the login otherwise. StrNomPrenom may have
    // been emptied by an earlier read of the row, so the next line falls back on the plain name.
    // An empty result refuses the deletion.
    AMessage = nom.isEmpty() ? c->LoginUtilisateur : c->StrNomPrenom;
    if (AMessage.isEmpty()) AMessage = nom.isEmpty() ? c->LoginUtilisateur : nom;
    return !AMessage.isEmpty();
}

bool TContenuAffUtilisateur::Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    if (EstClientSansControleur()) return false;
    TBaseXiUTI* base = Table()->Base();
    if (!base) return false;
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    TQuiUTI* operateur = Operateur();
    const uint32_t numeroOperateur = operateur ? uint32_t(operateur->GetNumeroUtilisateur()) : 0;
    // With no known operator this is false, so the two stricter refusals below apply.
    const bool super = operateur && operateur->EstSuperAdministrateur();
    enum Refus { Superviseur, Connecte, Affecte, Droits, NbRefus };
    bool refus[NbRefus] = {};
    QList<uint32_t> supprimables;
    // Each user gets the first reason that fits, in this order: supervisor, connected user,
    // assigned to a profile, super-administrator. The last two do not stop a super-administrator.
    // The array notes only that a reason occurred, so ten assigned users still give one line of
    // text.
    for (const uint32_t u : UtilisateursDistincts(ALignes)) {
        if (!utilisateurs->ArticleExiste(u)) continue;
        if (utilisateurs->EstSPR(u)) refus[Superviseur] = true;
        else if (operateur && u == numeroOperateur) refus[Connecte] = true;
        else if (!super && base->XiAffectationUtilisateur()->EstAffecte(u)) refus[Affecte] = true;
        else if (!super && utilisateurs->EstSuperAdministrateurDeNumero(u)) refus[Droits] = true;
        else supprimables << u;
    }
    const TResourceString courts[NbRefus] = {SEUCourtSuperviseur, SEUCourtConnecte, SEUCourtAffecte, SEUCourtDroits};
    const TResourceString longs[NbRefus] = {SEULongSuperviseur, SEULongConnecte, SEULongAffecte, SEULongDroits};
    const bool avecRefus = std::any_of(std::begin(refus), std::end(refus), [](bool b) { return b; });
    QString texteRefus;
    if (avecRefus) {
        // The heading is needed only when nobody can be deleted; otherwise the confirmation
        // question supplies its own introduction.
        if (supprimables.isEmpty()) texteRefus = LoadResString(SEUCesUtilisateursNonSupprimables) + QStringLiteral("\r\n");
        for (int32_t k = 0; k < NbRefus; ++k) {
            if (!refus[k]) continue;
            // A single row can have only one reason, so its long text replaces everything gathered
            // before, heading included. With several rows, each reason adds one item to the list.
            if (ALignes.size() == 1) texteRefus = LoadResString(longs[k]);
            else texteRefus += QStringLiteral(" - ") + LoadResString(courts[k]) + QStringLiteral("\r\n");
        }
    }
    if (supprimables.isEmpty()) {
        if (avecRefus) MessageInformation(texteRefus, LoadResString(SEUSuppressionImpossible));
        return false;
    }
    // With refusals, the question lists them before the operator agrees to a partial deletion.
    // Choosing the supervisor and one ordinary user shows the supervisor's line, and a yes sends
    // only the other user.
    const int32_t reponse =
        avecRefus ? MessageConfirmation(LoadResString(SEUVraimentSupprimer) + QStringLiteral("\r\n") + LoadResString(SEUCertainsNonSupprimables) +
                                            QStringLiteral("\r\n") + texteRefus,
                                        LoadResString(SEUSuppressionPartielle))
                  : MessageConfirmation(LoadResString(SEUVraimentSupprimer), QString());
    if (reponse == mrYes) {
        std::sort(supprimables.begin(), supprimables.end());
        int32_t echecs = 0;
        QString raison;
        try {
            echecs = EchecsDeResultat(base->ServiceUtilisateur()->SupprimerTableau(supprimables),
                                      int32_t(supprimables.size()), raison);
        } catch (const std::exception& E) {
            // When the call throws, everyone is first counted as a failure, since nothing says how
            // far it went.
            echecs = int32_t(supprimables.size());
            raison = TexteException(E);
        }
        // the base read back: a user still there was not deleted, whatever the answer said
        const int32_t restants = int32_t(std::count_if(supprimables.begin(), supprimables.end(),
                                                       [utilisateurs](uint32_t u) { return utilisateurs->ArticleExiste(u); }));
        // The larger figure is kept, not the sum, because both counts describe the same users. If
        // the service reports 0 failures and 2 of 5 users are still in the base, the message says
        // 2/5.
        echecs = std::max(echecs, restants);
        if (echecs > 0)
            MessageInformationSansTitre(
                AvecRaison(Format(LoadResString(SEUNonSupprimes), {echecs, int32_t(supprimables.size())}), raison));
    }
    // the chosen rows of the users that left the base; a heading goes with its last row
    QList<uint32_t> articles = ArticlesDeLignes(ALignes);
    // Rows go from the highest article number down, and each number is tested again in the loop,
    // as removing one row may have taken others with it.
    std::sort(articles.begin(), articles.end(), std::greater<>());
    for (const uint32_t a : articles) {
        if (!GetXiAff()->ArticleExiste(a)) continue;
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(a));
        // The base decides, not the answer to the question: a row is removed only if its user no
        // longer exists. After a no, or for a user the server kept, the row stays.
        if (c->FNiveauAff == NA::NA_Utilisateur && !utilisateurs->ArticleExiste(c->NumeroUtilisateur))
            Table()->SupprimerArticleUtilisateur(a);
    }
    if (AListe) Table()->MajVisibilitesEtTri();
    return reponse == mrYes;
}

// ---------------------------------------------------------------- actions on the chosen rows

struct TContenuAffUtilisateur::TypeRecueil
{
    QList<uint32_t> Utilisateurs;   // distinct, in the order of the rows
    QList<uint32_t> Articles;       // the accepted rows
    uint32_t DernierArticle = 0;    // the last accepted row, in display-number order
    // Starts with the rows refused on sight, then receives the failures of the service calls.
    int32_t Echecs = 0;
    // Every user row examined, refused ones included. It is the total shown by SignalerEchecs, so
    // it must not be reduced to the accepted rows.
    int32_t NbLignes = 0;
};

TContenuAffUtilisateur::TypeRecueil TContenuAffUtilisateur::Recueillir(TListeSelec* AListe, bool AGarderLignes)
{
    TypeRecueil r;
    if (!AListe) return r;
    const bool super = OperateurEstSuperAdministrateur();
    // On a non super-administrator's screen, the supervisor's rows count as examined and as failed
    // but are never sent. With 3 rows, one of them the supervisor's, NbLignes is 3 and Echecs is 1
    // before any call. Headings count for nothing.
    for (const uint32_t n : ArticlesDeLignes(AListe->GetLignesChoisies())) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        if (c->FNiveauAff != NA::NA_Utilisateur || c->NumeroUtilisateur == 0) continue;
        ++r.NbLignes;
        if (c->EstSuperviseur && !super) {
            ++r.Echecs;
            continue;
        }
        if (AGarderLignes) r.Articles << n;
        if (!r.Utilisateurs.contains(c->NumeroUtilisateur)) r.Utilisateurs << c->NumeroUtilisateur;
        // Article numbers start above 0, so 0 can mean that no row was accepted. The callers use
        // this row's value to fill in their dialog.
        r.DernierArticle = std::max(r.DernierArticle, n);
    }
    return r;
}

namespace {

void SignalerEchecs(int32_t AEchecs, int32_t ANombre, const QString& ARaison = {})
{
    if (AEchecs > 0) MessageInformationSansTitre(AvecRaison(Format(LoadResString(SEUNonModifies), {AEchecs, ANombre}), ARaison));
}

// The array call's failures added to the refused rows; an exception makes every user a failure.
template <typename F>
void AppelTableau(int32_t& AEchecs, QString& ARaison, int32_t ANombre, F&& AAppel)
{
    try {
        // The failures are added to what AEchecs already holds, so callers that compare with a
        // read of the base pass a separate counter set to 0.
        AEchecs += EchecsDeResultat(AAppel(), ANombre, ARaison);
    } catch (const std::exception& E) {
        AEchecs += ANombre;
        ARaison = TexteException(E);
    }
}

// The base read back after an array call: the users whose value is not the one sent were not
// changed, whatever the answer said. AEchecsAppel: the failures the call itself counted.
template <typename F>
void CompterNonModifies(int32_t& AEchecs, int32_t AEchecsAppel, TXiUtilisateur* AUtilisateurs, const QList<uint32_t>& ANumeros,
                        F&& AApplique)
{
    int32_t n = 0;
    for (const uint32_t u : ANumeros) {
        TypeUtilisateur v{};
        // A user who can no longer be read counts as not changed, like one whose value differs
        // from the one sent.
        if (!AUtilisateurs->TryGetArticle(u, v) || !AApplique(v)) ++n;
    }
    // The two counts overlap, so the larger one is added and not both. A call that reports 1
    // failure while the base shows 2 unchanged users adds 2.
    AEchecs += std::max(AEchecsAppel, n);
}

} // namespace

void TContenuAffUtilisateur::AffecterCodePostal(TListeSelec* AListe)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    // The rows themselves are not needed, as one array call handles the distinct users. The dialog
    // opens even when every row was refused; in that case nothing is sent and only the refusals
    // are reported.
    TypeRecueil r = Recueillir(AListe, false);
    QString texte;
    if (r.DernierArticle)
        texte = EnClair(Table()->UtilisateurDe(*static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(r.DernierArticle))).CodePostal,
                        base->XiUtilisateur()->GetFournisseurChiffreurs());
    if (!SaisirTexteSkin(LoadResString(SEUAffecter), 8, LoadResString(SEUCodePostal), true, texte, true)) return;
    QString raison;
    if (!r.Utilisateurs.isEmpty()) {
        int32_t echecsAppel = 0;
        AppelTableau(echecsAppel, raison, int32_t(r.Utilisateurs.size()), [&] {
            return base->ServiceUtilisateur()->ModifierTableauCodePostal(r.Utilisateurs, base->XiUtilisateur()->ChiffrerChaine(texte),
                                                                         TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        });
        IFournisseurChiffreurs* f = base->XiUtilisateur()->GetFournisseurChiffreurs();
        // The comparison is made in clear, because two encryptions of the same text need not be
        // equal.
        CompterNonModifies(r.Echecs, echecsAppel, base->XiUtilisateur(), r.Utilisateurs,
                           [&](const TypeUtilisateur& U) { return EnClair(U.CodePostal, f) == texte; });
    }
    SignalerEchecs(r.Echecs, r.NbLignes, raison);
    Rafraichir(AListe);
}

namespace {

// What differs between the three places given to a selection: the user's field, its chooser and its array call.
struct TypeLieuSelection
{
    uint32_t TypeUtilisateur::*Champ;
    bool (*Choisir)(TBaseXiUTI*, uint32_t&);
    RefPtr<IResultat> (IServiceUtilisateur::*Modifier)(const TTableauNumeros&, uint32_t, TypeOptionOperationTableau);
};

// AffecterLieu indexes this table with the value of its TypeLieu argument, so the entries must
// follow the order of that enumeration. A misplaced entry would write, for instance, a country's
// number into the town.
const TypeLieuSelection LieuxSelection[] = {
    {&TypeUtilisateur::NumeroVille, &ChoisirVilleBU, &IServiceUtilisateur::ModifierTableauVille},
    {&TypeUtilisateur::NumeroRegion, &ChoisirRegionBU, &IServiceUtilisateur::ModifierTableauRegion},
    {&TypeUtilisateur::NumeroPays, &ChoisirPaysBU, &IServiceUtilisateur::ModifierTableauPays},
};

} // namespace

void TContenuAffUtilisateur::AffecterLieu(TListeSelec* AListe, TypeLieu ALieu)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    const TypeLieuSelection& l = LieuxSelection[size_t(ALieu)];
    TypeRecueil r = Recueillir(AListe, false);
    // The chooser opens on the place of the last accepted row, or on 0 when there is none. Each
    // user is then given the same number.
    uint32_t numero =
        r.DernierArticle ? Table()->UtilisateurDe(*static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(r.DernierArticle))).*l.Champ : 0;
    if (!l.Choisir(base, numero)) return;
    QString raison;
    if (!r.Utilisateurs.isEmpty()) {
        int32_t echecsAppel = 0;
        AppelTableau(echecsAppel, raison, int32_t(r.Utilisateurs.size()), [&] {
            // The service method is called through the pointer held in the table entry, so the
            // town, the region and the country share the error handling around it.
            return (base->ServiceUtilisateur().Get()->*l.Modifier)(r.Utilisateurs, numero, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        });
        CompterNonModifies(r.Echecs, echecsAppel, base->XiUtilisateur(), r.Utilisateurs,
                           [&](const TypeUtilisateur& U) { return U.*l.Champ == numero; });
    }
    SignalerEchecs(r.Echecs, r.NbLignes, raison);
    Rafraichir(AListe);
}

void TContenuAffUtilisateur::AffecterFamilles(TListeSelec* AListe, uint32_t ANumeroFamille)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    TypeRecueil r = Recueillir(AListe, false);
    if (!r.Utilisateurs.isEmpty()) {
        // The chooser takes a contiguous range of numbers, hence the copy of the list into a
        // vector.
        const std::vector<uint32_t> elements(r.Utilisateurs.begin(), r.Utilisateurs.end());
        ChoisirRubriquesFamillesBU(FGestionBaseUtilisateurs.Get(), elements, TypeGenreFamilleBU::GFBU_Utilisateur, ANumeroFamille,
                                   ANumeroFamille == 0);
    }
    SignalerEchecs(r.Echecs, r.NbLignes);
    TTableAffUtilisateur* table = Table();
    if (table->FAffichageParCumul)
        for (const uint32_t u : r.Utilisateurs) {
            // In grouped display each treated user must end up under an open heading. Among the
            // headings the user now has, the first by name without regard to case is opened: with
            // "Zone" and "atelier", it is "atelier". A user without any leaves premiere at 0, and
            // heading 0 is opened.
            const std::vector<uint32_t> rubriques =
                base->XiRelationFamilleBU()->GetSousFamillesDeLElement(table->FNumFamilleCumul, u, TypeGenreFamilleBU::GFBU_Utilisateur);
            uint32_t premiere = 0;
            QString nomPremiere;
            for (const uint32_t h : rubriques) {
                const QString nom = base->RequetesVisuFamilleBU()->NomSousFamille(h);
                int32_t c = 0;
                if (premiere == 0 || (ComparerChainesSansCasse(nom, nomPremiere, c) && c < 0)) {
                    premiere = h;
                    nomPremiere = nom;
                }
            }
            table->FRubriquesDeployees.Add(premiere);
        }
    Rafraichir(AListe);
    if (AListe && table->FAffichageParCumul) {
        QList<uint32_t> numeros;
        // The rows are looked up after the refresh, because rebuilding the table may give them new
        // article numbers. A user present under several headings gets all of those rows selected
        // again.
        for (const uint32_t u : r.Utilisateurs) numeros << table->NumerosArticlesDUtilisateurNumero(u);
        if (!numeros.isEmpty()) ChoisirNumeros(AListe, numeros);
    }
}

void TContenuAffUtilisateur::AffecterIndicatifTelFixe(TListeSelec* AListe)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    // The rows are kept this time, as the prefix is sent by one call per row and a failure is
    // counted per row, the same unit as NbLignes.
    TypeRecueil r = Recueillir(AListe, true);
    IFournisseurChiffreurs* chiffreurs = base->XiUtilisateur()->GetFournisseurChiffreurs();
    QString texte;
    if (r.DernierArticle)
        texte = TelIndicatif(Table()->UtilisateurDe(*static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(r.DernierArticle))).TelephoneFixe,
                             chiffreurs);
    if (!SaisirTexteSkin(LoadResString(SEUAffecter), 4, LoadResString(SEUIndicatifFixe), true, texte, true)) return;
    for (const uint32_t a : r.Articles) {
        const uint32_t u = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(a))->NumeroUtilisateur;
        // Each call is caught separately, so one refusal does not keep the following users from
        // being changed.
        try {
            base->ServiceUtilisateur()->ModifierIndicatifTelephoneFixe(u, texte);
        } catch (const std::exception&) {
            ++r.Echecs;
        }
    }
    SignalerEchecs(r.Echecs, r.NbLignes);
    Rafraichir(AListe);
}

void TContenuAffUtilisateur::AffecterIndicatifTelPortable(TListeSelec* AListe)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    TypeRecueil r = Recueillir(AListe, true);
    IFournisseurChiffreurs* chiffreurs = base->XiUtilisateur()->GetFournisseurChiffreurs();
    QString texte;
    if (r.DernierArticle)
        texte = TelIndicatif(
            Table()->UtilisateurDe(*static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(r.DernierArticle))).TelephonePortable,
            chiffreurs);
    if (!SaisirTexteSkin(LoadResString(SEUAffecter), 4, LoadResString(SEUIndicatifPortable), true, texte, true)) return;
    int32_t remplaces = 0;
    const QString parDefaut = IndicatifParDefaut();
    for (const uint32_t a : r.Articles) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(a));
        const uint32_t u = c->NumeroUtilisateur;
        QString rapport;
        // The typed prefix is checked against each user's own number, so one entry may suit some
        // users and be replaced for others. The corrected prefix is what is sent, and each
        // replacement is counted for the message shown after the loop.
        const TypeTelephone t = TypeTelephone::CorrigerIndicatifPortable(
            TypeTelephone::Create(texte, TelNumero(Table()->UtilisateurDe(*c).TelephonePortable, chiffreurs)), parDefaut, rapport);
        if (!rapport.isEmpty()) ++remplaces;
        try {
            base->ServiceUtilisateur()->ModifierIndicatifTelephonePortable(u, t.GetIndicatif());
        } catch (const std::exception&) {
            ++r.Echecs;
        }
    }
    if (remplaces > 0) MessageInformationSansTitre(Format(LoadResString(SEUIndicatifsRemplaces), {remplaces}));
    SignalerEchecs(r.Echecs, r.NbLignes);
    Rafraichir(AListe);
}

bool TContenuAffUtilisateur::ModifierStatutSelection(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return false;
    if (!OperateurEstSuperAdministrateur()) {
        MessageInformationSansTitre(LoadResString(SEUSeulSuperAdmin));
        return false;
    }
    // The supervisor is not filtered out here; refusals are left to the service and come back as
    // failures.
    QList<uint32_t> utilisateurs = UtilisateursDistincts(ALignes);
    if (utilisateurs.isEmpty()) {
        MessageInformation(LoadResString(SEUStatutImpossible), LoadResString(SEUModificationImpossible));
        return false;
    }
    FU statut = FU::FU_UtilisateurBase;
    if (!ChoisirStatutUtilisateur(statut)) return false;
    TQuiUTI* operateur = Operateur();
    const bool soiMeme = operateur && utilisateurs.contains(uint32_t(operateur->GetNumeroUtilisateur()));
    // If the operator is among the chosen users and the new status is lower than
    // super-administrator, the warning about losing one's own rights replaces the ordinary
    // question.
    const QString question =
        LoadResString(soiMeme && statut != FU::FU_SuperAdministrateur ? SEUSupprimerSesDroits : SEUVraimentModifierStatut);
    if (MessageConfirmation(question, QString()) != mrYes) return false;
    const int32_t nombre = int32_t(utilisateurs.size());
    int32_t echecs = 0;
    // a plain error names no user: its count is reported (the larger of the two calls'), the users
    // stay for the second call; it was taken as a success
    int32_t echecsSansNumeros = 0;
    QString raison;
    const RefPtr<IServiceUtilisateur> service = base->ServiceUtilisateur();
    // Takes the users in error out of the list, so that the second call does not touch somebody
    // the first one refused. removeAll also makes a number listed twice, or refused by both calls,
    // count only once.
    const auto retirerEnErreur = [&](const RefPtr<IResultat>& AResultat) {
        const auto tableau = Interroger<IResultatOperationTableau>(AResultat);
        if (!tableau) {
            if (AResultat && AResultat->EstErreur())
                echecsSansNumeros = std::max(echecsSansNumeros, EchecsDeResultat(AResultat, nombre, raison));
            return;
        }
        for (const uint32_t e : tableau->GetNumerosEnErreur())
            if (utilisateurs.removeAll(e) > 0) ++echecs;
        if (raison.isEmpty() && tableau->GetNbErreurs() > 0) EchecsDeResultat(AResultat, nombre, raison);
    };
    try {
        // Two flags make up the status, so up to two calls are needed. An ordinary user sends
        // false then false, a potential administrator true then false, and a super-administrator
        // makes only the second call, with true.
        if (statut != FU::FU_SuperAdministrateur)
            retirerEnErreur(service->ModifierTableauAdminPotentiel(utilisateurs, statut != FU::FU_UtilisateurBase));
        if (!utilisateurs.isEmpty())
            retirerEnErreur(service->ModifierTableauSuperAdministrateur(utilisateurs, statut == FU::FU_SuperAdministrateur));
    } catch (const EErreurModificationImpossible&) {
        // the users the server refused keep their status, read again below
    }
    // Named and unnamed failures may concern the same users, so their sum is limited to the number
    // of users. With 3 users, 2 named failures and a bare error for all 3 still read 3/3.
    SignalerEchecs(std::min(echecs + echecsSansNumeros, nombre), nombre, raison);
    RelireLignes(ALignes);
    return true;
}

QList<uint32_t> TContenuAffUtilisateur::UtilisateursAvecDroitMotDePasse(const TypeLignesSelec& ALignes)
{
    QList<uint32_t> r;
    for (const uint32_t n : ArticlesDeLignes(ALignes)) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        if (c->FNiveauAff != NA::NA_Utilisateur || c->NumeroUtilisateur == 0 || r.contains(c->NumeroUtilisateur)) continue;
        // The right is asked row by row, and a missing PeutGererMotDePasse accepts nobody. Chosen
        // users without the right are left out silently; callers complain only when no one
        // remains.
        if (PeutGererMotDePasse && PeutGererMotDePasse(*c)) r << c->NumeroUtilisateur;
    }
    return r;
}

bool TContenuAffUtilisateur::UneLigneAvecMotDePasseEditable(const TypeLignesSelec& ALignes)
{
    return !UtilisateursAvecDroitMotDePasse(ALignes).isEmpty();
}

bool TContenuAffUtilisateur::GenererMotsDePasse(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return false;
    // The confirmation and the failure count both use this filtered list, so the number shown is
    // that of the passwords really requested and not of the chosen rows.
    const QList<uint32_t> utilisateurs = UtilisateursAvecDroitMotDePasse(ALignes);
    if (utilisateurs.isEmpty()) {
        MessageInformation(LoadResString(SEUModificationImpossible), LoadResString(SEUDroitsInsuffisants));
        return false;
    }
    const QString question = Format(LoadResString(SEUConfirmerGeneration), {int32_t(utilisateurs.size())}) +
                             QStringLiteral("\r\n\r\n") + LoadResString(SEUPubliposter);
    if (MessageConfirmation(question, QString()) != mrYes) return false;
    int32_t echecs = 0;
    QString raison;
    AppelTableau(echecs, raison, int32_t(utilisateurs.size()), [&] {
        return base->ServiceUtilisateur()->GenererAutomatiquementMotDePasseTableau(utilisateurs,
                                                                                    FNumeroServeurDonneesDuModifiant);
    });
    SignalerEchecs(echecs, int32_t(utilisateurs.size()), raison);
    // The rows are read again even after failures, since some of the users may have been given
    // their new password.
    RelireLignes(ALignes);
    return false;
}

bool TContenuAffUtilisateur::AffecterMotDePasseSelection(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return false;
    const QList<uint32_t> utilisateurs = UtilisateursAvecDroitMotDePasse(ALignes);
    if (utilisateurs.isEmpty()) {
        MessageInformation(LoadResString(SEUModificationImpossible), LoadResString(SEUDroitsInsuffisants));
        return false;
    }
    // One password goes to all the users, so the login and name of every chosen user row are
    // handed to the dialog as forbidden texts. Testing only the first user's could let through a
    // password equal to another one's name.
    QStringList interdites;
    for (const uint32_t n : ArticlesDeLignes(ALignes)) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        if (c->FNiveauAff != NA::NA_Utilisateur) continue;
        interdites << c->LoginUtilisateur << Table()->UtilisateurDe(*c).Nom;
    }
    TParametresSaisieMotsDePasse* p = base->ParametresSaisieMotsDePasse();
    // the dialog keeps itself open until the rules accept the entry
    QString texte;
    {
        // The dialog is owned by this block, so it is destroyed before the service is called, and
        // only the accepted text outlives it.
        std::unique_ptr<TFicheSaisirMotDePasse> fiche(CreerFiche<TFicheSaisirMotDePasse>(nullptr));
        fiche->Initialiser(p ? p->GetOptionsGenerationMotDePasse() : TypeOptionsGenerationMotDePasse{},
                           p ? p->GetTailleMinMotDePasse() : 0, LongueurMaxMotDePasse, interdites, FInformationApplication.Get());
        if (fiche->exec() != mrOk) return false;
        texte = fiche->GetMotDePasse();
    }
    int32_t echecs = 0;
    QString raison;
    AppelTableau(echecs, raison, int32_t(utilisateurs.size()), [&] {
        return base->ServiceUtilisateur()->AffecterMotDePasseInitialTableau(utilisateurs, TypeMotDePasseChiffre::Create(texte),
                                                                             FNumeroServeurDonneesDuModifiant);
    });
    SignalerEchecs(echecs, int32_t(utilisateurs.size()), raison);
    RelireLignes(ALignes);
    return false;
}

bool TContenuAffUtilisateur::PeutForcerChangementMotDePasse(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TQuiUTI* operateur = Operateur();
    if (!operateur) return false;
    const uint32_t moi = uint32_t(operateur->GetNumeroUtilisateur());
    for (const uint32_t n : ArticlesDeLignes(ALignes)) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        // True as soon as one chosen row is of somebody other than the operator whose password is
        // personalised and not empty. An initial password gives nothing to force.
        const TypeSecretAuthentification& s = Table()->UtilisateurDe(*c).SecretAuthentification;
        if (c->FNiveauAff == NA::NA_Utilisateur && c->NumeroUtilisateur != moi && s.EstUnMotDePassePersonnalise() &&
            s.EstUnMotDePasseNonVide())
            return true;
    }
    return false;
}

bool TContenuAffUtilisateur::ForcerChangementMotDePasse(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base || EstClientSansControleur()) return false;
    QList<uint32_t> utilisateurs;
    for (const uint32_t n : ArticlesDeLignes(ALignes)) {
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        const TypeSecretAuthentification& s = Table()->UtilisateurDe(*c).SecretAuthentification;
        // Keeps the users with a personalised, non-empty password that the operator may manage,
        // each one once. The right is tested last, after the cheaper tests on the record.
        if (c->FNiveauAff == NA::NA_Utilisateur && !utilisateurs.contains(c->NumeroUtilisateur) && s.EstUnMotDePassePersonnalise() &&
            s.EstUnMotDePasseNonVide() && PeutGererMotDePasse && PeutGererMotDePasse(*c))
            utilisateurs << c->NumeroUtilisateur;
    }
    if (utilisateurs.isEmpty()) {
        MessageInformationSansTitre(LoadResString(SEUDroitsInsuffisants));
        return false;
    }
    if (MessageConfirmation(LoadResString(SEUVraimentForcer), QString()) != mrYes) return false;
    QString raison;
    const int32_t echecs = EchecsDeResultat(
        base->ServiceUtilisateur()->ForcerChangementMotPasseTableau(utilisateurs, FNumeroServeurDonneesDuModifiant),
        int32_t(utilisateurs.size()), raison);
    SignalerEchecs(echecs, int32_t(utilisateurs.size()), raison);
    // The callback runs only for rows that were really read again, so the method answers true when
    // at least one displayed row was refreshed, not according to the number of failures.
    bool relue = false;
    RelireLignes(ALignes, [&relue](TypeAffUtilisateur&) { relue = true; });
    return relue;
}

bool TContenuAffUtilisateur::GenererCodePIN(TListeSelec*, const TypeLignesSelec& ALignes)
{
    // The count is that of the chosen rows, so two rows of the same user under different headings
    // are refused as well.
    if (ALignes.size() > 1) {
        MessageInformationSansTitre(LoadResString(SEUPinMultiselection));
        return false;
    }
    const QList<uint32_t> utilisateurs = UtilisateursDistincts(ALignes);
    RefPtr<IReinitialisationCodePIN> pin;
    // The PIN code service is an extension that may not be registered. In that case, or when the
    // chosen row is a heading, the method ends without a message.
    if (utilisateurs.isEmpty() || !TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(pin) || !pin) return false;
    if (!pin->ReinitialiserCodePIN(FGestionBaseUtilisateurs.Get(), FInformationApplication.Get(), utilisateurs.first())) return false;
    RelireLignes(ALignes);
    return true;
}

bool TContenuAffUtilisateur::EffacerIdentifiants(TListeSelec*, const TypeLignesSelec& ALignes, TypeSrcIdentifiant ASource)
{
    TBaseXiUTI* base = Table()->Base();
    if (!base) return false;
    const TResourceString question =
        ASource == TypeSrcIdentifiant::SI_Cas ? SEUEffacerCAS : ASource == TypeSrcIdentifiant::SI_Saml ? SEUEffacerSaml : SEUEffacerWsFed;
    // The question comes before the users are gathered, so it is asked even if the selection holds
    // only headings; a yes then sends nothing.
    if (MessageConfirmation(LoadResString(question), QString()) != mrYes) return false;
    const QList<uint32_t> utilisateurs = UtilisateursDistincts(ALignes);
    if (!utilisateurs.isEmpty()) {
        int32_t echecs = 0;
        QString raison;
        try {
            // The CAS call is judged only by whether it throws, while the other sources return a
            // result whose failures can be counted. Either way the message says that some users
            // were not changed, without a figure.
            if (ASource == TypeSrcIdentifiant::SI_Cas) base->ServiceUtilisateur()->EffacerIdentifiantCASTableau(utilisateurs);
            else
                echecs = EchecsDeResultat(base->Service<IServiceIdSourceIdentifiant>()->SupprimerIDSourceIdentifiantDesUtilisateurs(
                                              utilisateurs, ASource, TypeOptionOperationTableau::OOT_ContinuerSiErreur),
                                          int32_t(utilisateurs.size()), raison);
        } catch (const std::exception&) {
            echecs = int32_t(utilisateurs.size());
        }
        if (echecs > 0) MessageInformation(LoadResString(SEUCertainsNonModifies), LoadResString(SEUModificationPartielle));
    }
    RelireLignes(ALignes, [ASource](TypeAffUtilisateur& AContenu) {
        (ASource == TypeSrcIdentifiant::SI_Cas    ? AContenu.IdentifiantCas
         : ASource == TypeSrcIdentifiant::SI_Saml ? AContenu.IdentifiantSaml
                                                  : AContenu.IdentifiantWsFed)
            .clear();
    });
    return true;
}

bool TContenuAffUtilisateur::EffacerIdentifiantsCAS(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    return EffacerIdentifiants(AListe, ALignes, TypeSrcIdentifiant::SI_Cas);
}

bool TContenuAffUtilisateur::EffacerIdentifiantsSaml(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    return EffacerIdentifiants(AListe, ALignes, TypeSrcIdentifiant::SI_Saml);
}

bool TContenuAffUtilisateur::EffacerIdentifiantsWsFed(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    return EffacerIdentifiants(AListe, ALignes, TypeSrcIdentifiant::SI_WsFed);
}
