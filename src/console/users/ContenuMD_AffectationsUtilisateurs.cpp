/*
 * Shows the users assigned to each profile of one data server as a two-level list, and lets an
 * operator move, remove or add assignments. RemplirLignes writes a line per profile followed by
 * its users, and works out from the current session whether the operator may edit; until a fill
 * has granted that right, the edit handlers change nothing. Drops and deletions go from line ranks
 * to user numbers, then to the assignment service. A click on a profile opens the second content
 * class, a check list of candidates that sends its ticks and unticks to the same service.
 */
#include "console/users/ContenuMD_AffectationsUtilisateurs.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "database/base/ResultatsBase.h"
#include "servers/MiseEnServiceServeur.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ExceptionsAdministration.h"

#include <algorithm>

VW_RESOURCESTRING(SAUColLogin, "Identifiant de connexion");
VW_RESOURCESTRING(SAUColNom, "Nom");
VW_RESOURCESTRING(SAUColLoginCourt, "Id. de connexion");
VW_RESOURCESTRING(SAUAffectationImpossible, "Affectation impossible !");
VW_RESOURCESTRING(SAUAdministrateurPropreProfil,
                  "Un administrateur ne peut affecter d'autres administrateurs que dans son propre profil d'utilisation.");
VW_RESOURCESTRING(SAUDoitEtreAdministrateur,
                  "Un utilisateur doit être désigné comme administrateur (cf liste des utilisateurs) pour appartenir au profil "
                  "d'utilisation \"Administration\"");
VW_RESOURCESTRING(SAUPasDAdministrateur, "Pas d'administrateur disponible.");
VW_RESOURCESTRING(SAUPasDUtilisateur, "Pas d'utilisateur disponible.");
VW_RESOURCESTRING(SAUUtilisateurs, "Utilisateurs");
VW_RESOURCESTRING(SAUConfirmerRetrait, "Confirmez-vous le retrait des utilisateurs de leur profil ?");
VW_RESOURCESTRING(SAUDroitsInsuffisants, "Vos droits sont insuffisants.");
VW_RESOURCESTRING(SAUSuppressionImpossible, "Suppression impossible !");
// Starts in lower case because Supprimer puts a count in front of it: 2 failures out of 5 lines
// give "2/5 affectations n'ont pas pu être supprimées".
VW_RESOURCESTRING(SAUAffectationsNonSupprimees, "affectations n'ont pas pu être supprimées");
VW_RESOURCESTRING(SAUChangerDeProfil, "Changer de profil");

namespace {

// Shared by each GetIdentite call here, so that the tree, the deletion message and the chooser
// write a user's name in the same form.
constexpr uint8_t AUFormatIdentite = 5;
const QString AUCRLF = QStringLiteral("\r\n");
constexpr TypeCodeChar AUGlypheAjout = 0xF067;

using CAff = TypeCliquabilite;

// Nothing is kept between calls: the login is read and converted each time. That is why the tree's
// sort goes through FLoginsDuRemplissage instead of calling this for every line again.
QString AULoginEnClair(TBaseXiUTI* ABase, uint32_t AUtilisateur)
{
    return ABase->XiUtilisateur()->GetLogin(AUtilisateur).EnClair();
}

QString AUNomDe(TBaseXiUTI* ABase, uint32_t AUtilisateur)
{
    // read in place: a sort asks it of every line, a copy of the whole record costs more than the sort
    const TArticle<TypeUtilisateur>* a = ABase->XiUtilisateur()->GetArticleObjet(AUtilisateur, LectureXi::NilSiAbsent);
    // The record stays owned by the base; an absent one gives an empty sort text instead of an
    // exception in the middle of a sort.
    return a ? a->Valeurs().Nom : QString();
}

// The text of a failed call: the server's own, the rights text for a rights refusal.
QString AUTexteEchecRetrait(const std::exception& E)
{
    if (dynamic_cast<const ESANonAutorise*>(&E)) return LoadResString(SAUDroitsInsuffisants);
    const QString t = TexteException(E);
    // A failure that carries no text also gets the rights message, so the box never opens empty.
    return t.isEmpty() ? LoadResString(SAUDroitsInsuffisants) : t;
}

} // namespace

// The returned pointer belongs to the session, so the caller must keep AGarde alive for as long as
// it uses the result. Null covers no base, no session, a failed lookup and a session whose user is
// of another type. In that last case AGarde still holds the session.
TQuiUTI* QuiUTIDeLaBase(TBaseXiUTI* ABase, RefPtr<ISessionUtilisateur>& AGarde)
{
    // Cleared before the first return, so that a guard used twice can't keep the session of an
    // earlier call.
    AGarde = nullptr;
    if (!ABase) return nullptr;
    try {
        if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(ABase->FournisseurSession()))
            if (const auto accesseur = sessions->GetAccesseurSessionCourante()) AGarde = accesseur->GetSessionCourante();
    } catch (const std::exception&) {
        AGarde = nullptr;
    }
    return AGarde ? dynamic_cast<TQuiUTI*>(AGarde->GetQui()) : nullptr;
}

// Tests the session and not the user returned by QuiUTIDeLaBase, since the right is an extension
// of the session itself. A null result means that no right could be found, and the callers here
// treat it as a refusal.
RefPtr<IDroitGestionServeur> DroitGestionServeurDeLaBase(TBaseXiUTI* ABase)
{
    RefPtr<ISessionUtilisateur> session;
    QuiUTIDeLaBase(ABase, session);
    return session ? ExtensionSession<IDroitGestionServeur>(session.Get()) : RefPtr<IDroitGestionServeur>();
}

// ---------------------------------------------------------------- the tree

TContenuMD_AffectationsUtilisateurs::TContenuMD_AffectationsUtilisateurs(IGestionBaseUtilisateurs* AGestionBase)
    : FGestionBase(AGestionBase)
{
}

TContenuMD_AffectationsUtilisateurs::~TContenuMD_AffectationsUtilisateurs() = default;

TBaseXiUTI* TContenuMD_AffectationsUtilisateurs::Base() const
{
    return FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
}

// Gives 0 when no user can be identified. Supprimer and DeplacerLignes compare each line's user
// with this number, so that operators never remove or move their own assignment.
int32_t TContenuMD_AffectationsUtilisateurs::NumeroOperateur() const
{
    RefPtr<ISessionUtilisateur> garde;
    TQuiUTI* qui = QuiUTIDeLaBase(Base(), garde);
    return qui ? qui->GetNumeroUtilisateur() : 0;
}

QString TContenuMD_AffectationsUtilisateurs::GetTexteTri(const TypeContenuLigne& ALigne) const
{
    TBaseXiUTI* b = Base();
    if (!b) return {};
    // Profiles sort by their name whichever column is chosen; only the user lines follow
    // FColonneTri.
    if (ALigne.GenreLigne == GenreProfil) {
        TypeGroupeUtilisateurs g;
        return b->XiGroupeUtilisateurs()->TryGetArticle(ALigne.NumeroRef, g) ? g.Nom : QString();
    }
    if (FColonneTri == 1) return AUNomDe(b, ALigne.NumeroRef);
    // Each login is converted once per fill, on first request. After a fill sorted by name the
    // cache is empty, and going back to the login column fills it then. A login changed meanwhile
    // keeps its old sort text until the next RemplirLignes.
    auto it = FLoginsDuRemplissage.find(ALigne.NumeroRef);
    if (it == FLoginsDuRemplissage.end()) it = FLoginsDuRemplissage.insert(ALigne.NumeroRef, AULoginEnClair(b, ALigne.NumeroRef));
    return *it;
}

void TContenuMD_AffectationsUtilisateurs::RemplirLignes()
{
    // Rights and cached logins are dropped before the early return, so a tree left without server
    // or base can't go on with those of the previous fill.
    FAvecDroits = false;
    FLoginsDuRemplissage.clear();
    TBaseXiUTI* b = Base();
    if (FNumeroServeurDonnees == 0 || !b) return;
    RefPtr<ISessionUtilisateur> garde;
    // The guard is declared outside the test because it has to outlive qui. Without an identified
    // user FAvecDroits stays false and the tree is read-only.
    if (TQuiUTI* qui = QuiUTIDeLaBase(b, garde))
        FAvecDroits = qui->EstSuperAdministrateur() || qui->EstAdministrateurServeurDonnees(FNumeroServeurDonnees);
    TTableAffBalaise* t = GetTableAff();
    TXiUtilisateur* utilisateurs = b->XiUtilisateur();
    TXiAffectationUtilisateur* affectations = b->XiAffectationUtilisateur();
    // each line with its sort text (the rank of an ordinary line), as the sort will ask it
    TypeContenuLigne ligne;
    // Writes into the one shared line, and sets just the two fields that GetTexteTri reads. If
    // GetTexteTri comes to depend on another field, it must be set here too.
    const auto texteTri = [&](TypeGenreLigne AGenre, uint32_t ANumero) {
        ligne.GenreLigne = AGenre;
        ligne.NumeroRef = ANumero;
        return StringTri(2, GetTexteTri(ligne));
    };
    for (const uint32_t g : b->XiGroupeUtilisateurs()->GetNumerosArticles()) {
        // A profile gets its line even when it has no user, so it can still be clicked or dropped
        // on. The cCategorie flag is also what AutoriserDepot looks at to refuse a profile as the
        // dragged line.
        t->AjouterLigneAvecTri(GenreProfil, g, 0, 0, {CAff::cNonSelectionnable, CAff::cCategorie, CAff::cDeployee, CAff::cCumulableSiCheck},
                               texteTri(GenreProfil, g), TypeEtatCoche::cEtatDecoche, TypeSelectionLigne::cSelectionInitiale);
        for (const uint32_t u : affectations->GetUtilisateursDuGroupeSurServeur(g, FNumeroServeurDonnees)) {
            // These users get no line at all, so nothing in this tree can move or remove them.
            if (utilisateurs->EstSPR(u)) continue;
            t->AjouterLigneAvecTri(GenreUtilisateur, u, g, 1, {}, texteTri(GenreUtilisateur, u), TypeEtatCoche::cEtatDecoche,
                                   TypeSelectionLigne::cSelectionInitiale);
        }
    }
}

QString TContenuMD_AffectationsUtilisateurs::GetTexteChampLigne(uint32_t, const TypeContenuLigne& AContenu, int32_t ACol)
{
    TBaseXiUTI* b = Base();
    if (!b) return {};
    // The column is not looked at here: a profile answers with its name for column 1 as well.
    if (AContenu.GenreLigne == GenreProfil) {
        TypeGroupeUtilisateurs g;
        return b->XiGroupeUtilisateurs()->TryGetArticle(AContenu.NumeroRef, g) ? g.Nom : QString();
    }
    if (ACol == 0) return AULoginEnClair(b, AContenu.NumeroRef);
    return b->XiUtilisateur()->GetIdentite(AContenu.NumeroRef, AUFormatIdentite);
}

QString TContenuMD_AffectationsUtilisateurs::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    if (AColonne == 0) return LoadResString(SAUColLogin);
    if (AColonne == 1) return LoadResString(SAUColNom);
    return {};
}

void TContenuMD_AffectationsUtilisateurs::Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2)
{
    // each fill writes the texts of the current column with its lines (the table holds no
    // method, so the fill does not make them twice): only another column needs them again
    if (AColonne1 != FColonneTri) {
        // Must be set before MajStringsTri, because GetTexteTri picks the text from FColonneTri.
        // Going from column 0 to 1 rewrites the users' texts from logins to names; sorting on 1
        // again skips this block.
        FColonneTri = AColonne1;
        TTableAffBalaise* t = GetTableAff();
        t->SetMethodeTriParChaine([this](const TypeContenuLigne& ALigne, uint8_t&) { return GetTexteTri(ALigne); });
        try {
            MajStringsTri();
        } catch (...) {
            // The method is taken away on failure as on success. Left in place, it would make the
            // table compute again the texts that the next fill already supplies.
            t->SetMethodeTriParChaine({});
            throw;
        }
        t->SetMethodeTriParChaine({});
    }
    // Runs even when the first column is unchanged, since the second one may differ.
    inherited::Trier(AListe, AColonne1, AColonne2);
}

void TContenuMD_AffectationsUtilisateurs::GetCaractereCelluleArticle(TypeInfoChar& AInfoChar, TListeSelec* AListe, uint32_t ANumero,
                                                                     const TypeContenuLigne& AContenu, int32_t AColonne, int32_t ALigne,
                                                                     TypeOptionsAffichageImageCellule& AOptions)
{
    inherited::GetCaractereCelluleArticle(AInfoChar, AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    // User lines and the profile's first column keep what the base class has just set. The glyph
    // doesn't depend on FAvecDroits; SurMouseDownArticle is what ignores the click without rights.
    if (AContenu.GenreLigne != GenreProfil || AColonne != 1) return;
    // the lists' own "add" glyph after the profile's text: a click there opens its chooser
    AInfoChar = TypeInfoChar::CreateBasic(AUGlypheAjout, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    AOptions.HAlign = TAlignment::taRightJustify;
}

bool TContenuMD_AffectationsUtilisateurs::GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero,
                                                                            const TypeContenuLigne& AContenu, int32_t AColonne,
                                                                            int32_t ALigne, TypeOptionsAffichageCellule& AOptions)
{
    // Called first, so that the settings below override the base class's and not the reverse.
    inherited::GetOptionsAffichageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    if (AContenu.GenreLigne == GenreProfil) {
        AOptions.InfosCumul.DessinCumul = TypeDessinCumul::dcLigneCustom;
        AOptions.DecalageDroiteTexte = 3;
        // each column draws its own cell, so that the name column's "+" is drawn on the coloured band too
        AOptions.FusionLigneEntiere = false;
        // the group band's colours are the light ones: in the dark a profile takes the list's cells
        if (EstModeSombre()) AOptions.InfosCumul.AvecCouleurs = false;
    } else if (AColonne == 0) {
        AOptions.Indentation = 1;
    }
    return true;
}

bool TContenuMD_AffectationsUtilisateurs::EstSelectionnableArticle(TListeSelec*, uint32_t, const TypeContenuLigne& AContenu,
                                                                   const TRect&, TypeEtatCoche, TCanvas*)
{
    return AContenu.GenreLigne == GenreUtilisateur;
}

bool TContenuMD_AffectationsUtilisateurs::AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero,
                                                                    const TypeContenuLigne& AContenu, int32_t AColonne)
{
    // The base class is asked about user lines only; a profile is refused whatever it would
    // answer.
    return AContenu.GenreLigne == GenreUtilisateur && inherited::AutoriserSelectionArticle(AListe, ANumero, AContenu, AColonne);
}

// Returns false on every path, even after the chooser has been opened. The column is not used: a
// click anywhere on a profile line to the right of the expansion button opens the chooser, not
// just one on the "+".
bool TContenuMD_AffectationsUtilisateurs::SurMouseDownArticle(TListeSelec* AListe, uint32_t, TypeContenuLigne& AContenu, int32_t,
                                                              int32_t, Qt::KeyboardModifiers, QPoint APoint)
{
    if (AContenu.GenreLigne != GenreProfil || !FAvecDroits) return false;
    // a click on the expansion button only expands or collapses
    if (AListe && AListe->ListeChoix && AListe->ListeChoix->Liste()) {
        // The width asked for must describe the band that GetOptionsAffichageCelluleArticle draws,
        // hence the same dcLigneCustom. Only x is compared, so the first cell's left edge serves
        // for every line. With a left edge of 0 and an indent of 18, a click at 18 is left to the
        // button and one at 19 opens the chooser.
        const int32_t retrait = AListe->ListeChoix->Liste()->GetIndentCumul(
            TypeInfoCumul::CreateLevel(true, 1, 2, TypeDessinCumul::dcLigneCustom));
        const TRect cellule = AListe->ListeChoix->CellRect(0, 0);
        if (APoint.x() <= cellule.Left + retrait) return false;
    }
    OuvrirChoixProfil(AListe, AContenu.NumeroRef);
    return false;
}

void TContenuMD_AffectationsUtilisateurs::OuvrirChoixProfil(TListeSelec* AListe, uint32_t AGroupe)
{
    TBaseXiUTI* b = Base();
    if (!b || !FAvecDroits || FNumeroServeurDonnees == 0) return;
    // An administrators' profile needs more than FAvecDroits: the session must also hold the right
    // to assign to that very group on this server. The check comes before the chooser, so the
    // operator doesn't pick users for nothing.
    if (b->XiGroupeUtilisateurs()->EstGroupeAdministrateur(AGroupe)) {
        const RefPtr<IDroitGestionServeur> droit = DroitGestionServeurDeLaBase(b);
        if (!droit || !droit->PeutAffecterGroupe(FNumeroServeurDonnees, AGroupe)) {
            MessageInformation(LoadResString(SAUAdministrateurPropreProfil), LoadResString(SAUAffectationImpossible));
            return;
        }
    }
    ChoisirUtilisateursDuProfil(FGestionBase.Get(), FNumeroServeurDonnees, AGroupe);
    // Refreshed whatever the chooser returned, cancellation included.
    if (AListe) AListe->Actualiser(true);
}

// Returns false only when there are no rights or no base. A refused confirmation, an empty
// selection and a failed call all return true, the failure having been shown here.
bool TContenuMD_AffectationsUtilisateurs::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* b = Base();
    if (!FAvecDroits || !b) return false;
    const uint32_t operateur = uint32_t(NumeroOperateur());
    QList<uint32_t> affectations;
    int32_t nombre = 0;
    for (const int32_t l : ALignes) {
        TypeContenuLigne c;
        if (!TryGetContenuLigne(l, c) || c.GenreLigne != GenreUtilisateur || c.NumeroRef == operateur) continue;
        // Counted before the lookup, so a user whose assignment has disappeared still counts in
        // the total though nothing is sent for it. With 4 lines chosen, one of them the
        // operator's, the total is 3.
        ++nombre;
        if (const uint32_t a = b->XiAffectationUtilisateur()->TrouverAffectation(FNumeroServeurDonnees, c.NumeroRef)) affectations << a;
    }
    if (nombre == 0) return true;
    if (MessageConfirmation(LoadResString(SAUConfirmerRetrait), QString()) != mrYes) return true;
    try {
        // One refused removal doesn't stop the following ones, which is why failures are counted
        // afterwards instead of being caught as a single exception.
        const RefPtr<IResultat> r =
            b->ServiceAffectationUtilisateur()->SupprimerTableau(TTableauNumeros(affectations), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        int32_t echecs = 0;
        // The service may answer with a table result, which counts its own errors, or with a plain
        // one. A plain error with no sub-results still counts as 1, otherwise it would pass for a
        // success.
        if (const auto tableau = Interroger<IResultatOperationTableau>(r)) echecs = tableau->GetNbErreurs();
        else if (r && r->EstErreur()) echecs = std::max<int32_t>(1, r->GetNbSousResultats());
        // The count is capped by the number of lines: 5 sub-results for 3 lines read "3/3", never
        // "5/3".
        if (echecs > 0)
            MessageInformationAvecTitre(QStringLiteral("%1/%2 ").arg(std::min(echecs, nombre)).arg(nombre) +
                                            LoadResString(SAUAffectationsNonSupprimees),
                                        LoadResString(SAUSuppressionImpossible));
    } catch (const std::exception& E) {
        MessageInformation(AUTexteEchecRetrait(E), LoadResString(SAUSuppressionImpossible));
    }
    return true;
}

// Only prepares the list of names, one per line, and always returns true. Without rights the
// message stays empty, and it is Supprimer that refuses.
bool TContenuMD_AffectationsUtilisateurs::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    TBaseXiUTI* b = Base();
    if (!FAvecDroits || !b) return true;
    QStringList identites;
    for (const int32_t l : ALignes) {
        TypeContenuLigne c;
        if (TryGetContenuLigne(l, c) && c.GenreLigne == GenreUtilisateur)
            identites << b->XiUtilisateur()->GetIdentite(c.NumeroRef, AUFormatIdentite);
    }
    AMessage = identites.join(AUCRLF);
    return true;
}

bool TContenuMD_AffectationsUtilisateurs::AutoriserDebutGlisser(TListeSelec* AListe, int32_t, const TypeCoordListeSelec&)
{
    const bool recherche = AListe && AListe->ListeChoix && AListe->ListeChoix->RechercheVisible();
    return !recherche && FAvecDroits;
}

void TContenuMD_AffectationsUtilisateurs::SurInfosGlisser(TListeSelec*, TDragControlVelloria* AInfos, TDragState,
                                                          const TypeCoordListeSelec& AOrigine, const TypeCoordListeSelec& ADestination)
{
    if (!AInfos) return;
    TypeContenuLigne c;
    // No line lies under the pointer, for instance below the last one, so there is no profile to
    // aim at.
    if (!TryGetContenuLigne(ADestination.Rang, c)) {
        AInfos->SetAcceptDrag(false);
        return;
    }
    AInfos->SetLookDragAction(TDragAction::dlaChangerPosition);
    AInfos->Hint = LoadResString(SAUChangerDeProfil);
    // The mark follows the direction of the move: from rank 8 to rank 3 it is drawn on top, from 3
    // to 8 at the bottom. The same rank also gives the bottom.
    AInfos->OverlayLine = ADestination.Rang < AOrigine.Rang ? TDragControlVelloria::TDropLinePosition::dlpTop
                                                            : TDragControlVelloria::TDropLinePosition::dlpBottom;
}

// A user line stands for the profile it is listed under, a profile line for itself. 0 means that
// the rank has no line, and both callers test for it before using the number.
uint32_t TContenuMD_AffectationsUtilisateurs::ProfilCible(int32_t ARang)
{
    TypeContenuLigne c;
    if (!TryGetContenuLigne(ARang, c)) return 0;
    return c.GenreLigne == GenreUtilisateur ? c.ComplementRef : c.NumeroRef;
}

// Judges the dragged line alone, while the drop may carry a whole selection. DeplacerLignes
// therefore checks the rights again and asks RefusAffectation for each user.
bool TContenuMD_AffectationsUtilisateurs::AutoriserDepot(TListeSelec*, const TypeCoordListeSelec& AOrigine,
                                                         const TypeCoordListeSelec& ADestination, bool)
{
    TBaseXiUTI* b = Base();
    if (!FAvecDroits || !b) return false;
    TypeContenuLigne source;
    if (!TryGetContenuLigne(AOrigine.Rang, source) || source.Cliquabilite.Contient(CAff::cCategorie)) return false;
    const uint32_t profil = ProfilCible(ADestination.Rang);
    TXiGroupeUtilisateurs* groupes = b->XiGroupeUtilisateurs();
    // A target without a known profile is let through, but DeplacerLignes makes the same test and
    // then sends nothing.
    if (profil == 0 || !groupes->ArticleExiste(profil)) return true;
    TXiUtilisateur* utilisateurs = b->XiUtilisateur();
    // Ordinary profiles take everyone except super administrators; an administrators' profile
    // takes only users who can be administrators of the base.
    if (!groupes->EstGroupeAdministrateur(profil)) return !utilisateurs->EstSuperAdministrateurDeNumero(source.NumeroRef);
    if (!utilisateurs->EstAdminBasePotentiel(source.NumeroRef)) return false;
    RefPtr<ISessionUtilisateur> garde;
    TQuiUTI* qui = QuiUTIDeLaBase(b, garde);
    // An operator who isn't a super administrator may add administrators only to the profile they
    // hold on this server. An operator in administrators' profile 3 can drop on 3 but not on
    // another administrators' profile 5.
    if (qui && !qui->EstSuperAdministrateur())
        return b->XiAffectationUtilisateur()->GetNumeroGroupe(uint32_t(qui->GetNumeroUtilisateur()), FNumeroServeurDonnees) == profil;
    return true;
}

// An empty text means no objection. The base is used without a test, so the caller must have
// checked Base() first, as DeplacerLignes does. Only administrators' profiles are examined; for
// the others a refusal can come only from the service, as an exception. When both conditions fail,
// the message is the one about the user.
QString TContenuMD_AffectationsUtilisateurs::RefusAffectation(uint32_t AUtilisateur, uint32_t AGroupe)
{
    TBaseXiUTI* b = Base();
    if (!b->XiGroupeUtilisateurs()->EstGroupeAdministrateur(AGroupe)) return {};
    if (!b->XiUtilisateur()->EstAdminBasePotentiel(AUtilisateur)) return LoadResString(SAUDoitEtreAdministrateur);
    const RefPtr<IDroitGestionServeur> droit = DroitGestionServeurDeLaBase(b);
    if (!droit || !droit->PeutAffecterGroupe(FNumeroServeurDonnees, AGroupe)) return LoadResString(SAUAdministrateurPropreProfil);
    return {};
}

// Returns -1 when the move can't be tried at all: no rights, no base or a target rank out of
// range. Otherwise it returns the target's rank, even if every user was refused, so the result
// doesn't tell whether anything moved.
int32_t TContenuMD_AffectationsUtilisateurs::DeplacerLignes(TListeSelec* AListe, const TypeCoordListeSelec& ASource,
                                                            const TypeCoordListeSelec& ACible)
{
    TBaseXiUTI* b = Base();
    if (!FAvecDroits || !b || ACible.Rang < 0 || ACible.Rang >= GetNbLignes(AListe)) return -1;
    const uint32_t profil = ProfilCible(ACible.Rang);
    if (profil == 0 || !b->XiGroupeUtilisateurs()->ArticleExiste(profil)) return ACible.Rang;
    const uint32_t operateur = uint32_t(NumeroOperateur());
    TypeLignesSelec lignes = AListe ? AListe->GetLignesChoisies() : TypeLignesSelec{};
    // The dragged line joins the chosen ones when it isn't among them: dragging rank 9 while 4 and
    // 5 are chosen handles all three.
    if (!lignes.contains(ASource.Rang)) lignes << ASource.Rang;
    for (const int32_t l : lignes) {
        TypeContenuLigne c;
        if (!TryGetContenuLigne(l, c) || c.GenreLigne != GenreUtilisateur || c.NumeroRef == operateur) continue;
        // each user's own reason: an earlier user's refusal never leaks into a later message
        const QString refus = RefusAffectation(c.NumeroRef, profil);
        if (!refus.isEmpty()) {
            MessageInformation(refus, LoadResString(SAUAffectationImpossible));
            continue;
        }
        // The try is inside the loop, so one user's failure is shown and the next users are still
        // handled.
        try {
            uint32_t cree = 0;
            b->ServiceAffectationUtilisateur()->AffecterUtilisateurAuGroupe(FNumeroServeurDonnees, c.NumeroRef, profil, cree);
        } catch (const std::exception& E) {
            MessageInformation(TexteException(E), LoadResString(SAUAffectationImpossible));
        }
    }
    return ACible.Rang;
}

// ---------------------------------------------------------------- the users chooser

TContenuSelecUtilisateurs::TContenuSelecUtilisateurs(IGestionBaseUtilisateurs* AGestionBase, const std::vector<uint32_t>& AUtilisateurs,
                                                     uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe)
    : inherited(AGestionBase && AGestionBase->GetBaseXi() ? AGestionBase->GetBaseXi()->XiUtilisateur() : nullptr, nullptr,
                QList<uint32_t>(AUtilisateurs.begin(), AUtilisateurs.end()), {}),
      FGestionBase(AGestionBase), FNumeroServeurDonnees(ANumeroServeurDonnees), FNumeroGroupe(ANumeroGroupe), FCandidats(AUtilisateurs)
{
}

TBaseXiUTI* TContenuSelecUtilisateurs::Base() const
{
    return FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
}

QString TContenuSelecUtilisateurs::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    if (AColonne == 0) return LoadResString(SAUColLoginCourt);
    if (AColonne == 1) return LoadResString(SAUColNom);
    return {};
}

void TContenuSelecUtilisateurs::GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne)
{
    ATexte.clear();
    TBaseXiUTI* b = Base();
    // A user deleted while the chooser is open shows blank cells.
    if (!b || !b->XiUtilisateur()->ArticleExiste(ANumero)) return;
    if (AColonne == 0) ATexte = AULoginEnClair(b, ANumero);
    else if (AColonne == 1) ATexte = b->XiUtilisateur()->GetIdentite(ANumero, AUFormatIdentite);
}

// Ticks the users who already belong to this profile on this server. A candidate from another
// profile, or from none, starts unticked, so ticking it is what requests the assignment.
TypeEtatCoche TContenuSelecUtilisateurs::GetEtatCocheInitial(TListeSelec*, int32_t ALigne)
{
    uint32_t n = 0;
    TBaseXiUTI* b = Base();
    if (b && LigneEnNumero(ALigne, n) && b->XiAffectationUtilisateur()->GetNumeroGroupe(n, FNumeroServeurDonnees) == FNumeroGroupe)
        return TypeEtatCoche::cEtatCoche;
    return TypeEtatCoche::cEtatDecoche;
}

void TContenuSelecUtilisateurs::Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2)
{
    // Stored before the base sort, because GetNumerosTries chooses its keys from it.
    FColonneTri = AColonne1;
    inherited::Trier(AListe, AColonne1, AColonne2);
}

// Sorts a copy, so FCandidats keeps the order it was received in. Without a base the candidates
// come back in that order.
void TContenuSelecUtilisateurs::GetNumerosTries(TArray<uint32_t>& ANumeros)
{
    TBaseXiUTI* b = Base();
    std::vector<uint32_t> v = FCandidats;
    if (b) {
        struct TCle
        {
            QString A, B;
        };
        // Keys are built once per candidate: the comparison runs many more times than there are
        // users, and each key costs a record read or a login conversion.
        QHash<uint32_t, TCle> cles;
        for (const uint32_t n : v) {
            TypeUtilisateur u;
            b->XiUtilisateur()->TryGetArticle(n, u);
            cles.insert(n, FColonneTri == 1 ? TCle{u.Nom, u.Prenom} : TCle{AULoginEnClair(b, n), {}});
        }
        std::stable_sort(v.begin(), v.end(), [&cles](uint32_t A, uint32_t B) {
            // Every number in v has been given a key above, so these lookups never insert. An
            // insertion during the sort could move the table and invalidate the reference held in
            // a.
            const TCle& a = cles[A];
            const TCle& c = cles[B];
            // The second key only settles ties: Durand Anne comes before Durand Paul. In the login
            // column it is empty on both sides, so equal logins compare as equal and the stable
            // sort keeps their order.
            const int32_t r = ComparerChainesUtilisateur(a.A, c.A);
            return r != 0 ? r < 0 : ComparerChainesUtilisateur(a.B, c.B) < 0;
        });
    }
    ANumeros.SetLength(int32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i) ANumeros[int32_t(i)] = v[i];
}

// Turns line ranks into user numbers in the order given, leaving out ranks with no user and users
// already met.
QList<uint32_t> TContenuSelecUtilisateurs::Utilisateurs(const TypeLignesSelec& ALignes)
{
    QList<uint32_t> r;
    for (const int32_t l : ALignes) {
        uint32_t n = 0;
        if (LigneEnNumero(l, n) && !r.contains(n)) r << n;
    }
    return r;
}

bool TContenuSelecUtilisateurs::MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees)
{
    // Both lists are turned into user numbers before the base class handles the selection, so they
    // don't depend on what it does to the lines.
    const QList<uint32_t> ajoutes = Utilisateurs(AAjoutees);
    const QList<uint32_t> retires = Utilisateurs(ARetirees);
    const bool r = inherited::MemoriserSelection(AListe, AAjoutees, ARetirees);
    TBaseXiUTI* b = Base();
    if (!b) return false;
    // In the client application nothing is sent unless VerifierControleurActif succeeds. When no
    // application information is available, the test is skipped and the calls go ahead.
    if (const RefPtr<IInformationApplication> info = FGestionBase->GetInformationApplication())
        if (info->GetGenre() == TypeGenreApplicationVelloria::GAV_Client && !VerifierControleurActif()) return false;
    try {
        const RefPtr<IServiceAffectationUtilisateur> service = b->ServiceAffectationUtilisateur();
        // assignments first: a user moved in and another out never leaves the profile empty between
        if (!ajoutes.isEmpty()) service->AffecterTableauUtilisateursAuGroupe(FNumeroServeurDonnees, TTableauNumeros(ajoutes), FNumeroGroupe);
        // A separate call from the assignments: if it throws, those have already been sent and
        // this method doesn't undo them.
        if (!retires.isEmpty()) service->RetirerTableauUtilisateursDuGroupe(FNumeroServeurDonnees, TTableauNumeros(retires), FNumeroGroupe);
    } catch (const std::exception& E) {
        MessageInformation(TexteException(E), LoadResString(SAUAffectationImpossible));
        return false;
    }
    // The base class's answer is passed on only once the service calls have gone through; an
    // exception, a missing base or a failed controller check gives false.
    return r;
}

// Returns true only when the dialog was validated; no base, no candidate and cancellation all give
// false. The assignments themselves are sent by the content's MemoriserSelection, not here.
bool ChoisirUtilisateursDuProfil(IGestionBaseUtilisateurs* AGestionBase, uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe)
{
    TBaseXiUTI* b = AGestionBase ? AGestionBase->GetBaseXi() : nullptr;
    if (!b) return false;
    const std::vector<uint32_t> candidats = b->RequetesUtilisateur()->UtilisateursAffectablesAuGroupe(ANumeroServeurDonnees, ANumeroGroupe);
    if (candidats.empty()) {
        MessageInformation(LoadResString(b->XiGroupeUtilisateurs()->EstGroupeAdministrateur(ANumeroGroupe) ? SAUPasDAdministrateur
                                                                                                           : SAUPasDUtilisateur),
                           LoadResString(SAUAffectationImpossible));
        return false;
    }
    // Declared before the dialog and so destroyed after it: the dialog receives a bare pointer to
    // this content and must never outlive it.
    std::unique_ptr<TContenuSelecUtilisateurs, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecUtilisateurs>(AGestionBase, candidats, ANumeroServeurDonnees, ANumeroGroupe));
    std::unique_ptr<TVWSelec> dialogue(TVWSelec::CreateSurControle(LoadResString(SAUUtilisateurs), nullptr));
    TListeSelec* liste = dialogue->Liste();
    // Columns 0 and 1 are the ones the content has titles and texts for; a further column would
    // stay blank until GetTexteTitre and GetTexteCelluleNumero know it.
    liste->DefinirColonnes({0, 1}, {100, 150}, {}, {});
    liste->DefinirLignesTitre({1.0});
    liste->DefinirTri(0, 1, -1, 0);
    using OS = TypeOptionSelec;
    using OL = TypeOptionListeSelec;
    const int32_t r = dialogue->Executer(contenu.get(), {OS::cSelecModale, OS::cSelecResterSurPerteFocus, OS::cSelecResizeable},
                                         {OL::cSelecAvecMultiSelection, OL::cSelecAvecCheck, OL::cSelecToujoursValidable});
    dialogue.reset();
    return r == TVWSelec::cResultatValide;
}
