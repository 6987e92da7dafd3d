/*
 * Fills, sorts and draws a list of user accounts, either flat or grouped under the headings of one
 * user family. The table's Configurer brings the rows into line with the user base; each user row
 * refers to the base's record by number and holds its own copy once edited. Sorting uses byte keys
 * where they can be made and direct comparison elsewhere, and both must give the same order. The
 * content class turns rows into titles, hints, glyphs, edit rights and search keys, and calls back
 * to its owner when the families change. Family texts and deciphered sort keys are cached until
 * the next Configurer, so that call must follow changes to families or their relations.
 */
#include "console/users/TableAffMD_Utilisateurs.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/users/FicheParametresSecuriteMotDePasse.h"
#include "console/users/GestionASParametresAffichage.h"
#include "core/containers/CollationService.h"
#include "core/text/Comparaisons.h"
#include "core/ResourceString.h"
#include "database/base/InterfacesSessionsBase.h"
#include "network/CourrierElectronique.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QScopeGuard>
#include <algorithm>
#include <map>

// Heading text for number 0, the heading that stands for users who are in no heading of the
// grouping family.
VW_RESOURCESTRING(SSansRubrique, "Sans rubrique");
VW_RESOURCESTRING(SFamilles, "Familles");
VW_RESOURCESTRING(SNouveauFamille, "Nouveau");
VW_RESOURCESTRING(SToutesLesFamilles, "Toutes les familles");
VW_RESOURCESTRING(SSuperadministrateur, "Superadministrateur");
VW_RESOURCESTRING(SAdministrateurDeBase, "Administrateur de base");
VW_RESOURCESTRING(SHintStatutStandard,
                  "Utilisateur qui a des droits en consultation et/ou en modification en fonction des droits de son groupe");
VW_RESOURCESTRING(SHintStatutSuperAdmin,
                  "Utilisateur qui a des droits sur le contrôleur notamment celui d'administrer les utilisateurs et toutes les "
                  "bases de données dont il est administrateur.");
VW_RESOURCESTRING(SHintStatutAdminBase,
                  "Utilisateur qui a des droits d'administration sur les bases de données pour lesquelles il appartient au "
                  "groupe « Administration »");

using NA = TypeNiveauAffUtilisateur;
using Col = TypeColonneUtilisateurs;

namespace {

// Columns below this index are the fixed ones of the enumeration; from 25 on, each column shows
// one family, looked up in FNumeroFamilleColonne. Code that handles a column tests this bound
// before it switches on the enumeration.
constexpr int32_t ColonneFamillesDebut = 25;
// red 220, green 0, blue 30
constexpr TColor CouleurErreurEmail = 1966300;

bool EstColonne(int32_t ACol, Col AColonne)
{
    return ACol == Ordinal(AColonne);
}

// Reduces the comparison to -1, 0 or 1, so that results can be tested and combined without regard
// to their size. r starts at 0, so two texts count as equal unless the comparison says otherwise.
int32_t Comparer(const QString& A, const QString& B)
{
    int32_t r = 0;
    ComparerChainesSansCasse(A, B, r);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Compares rather than subtracts, so extreme values cannot overflow and reverse the order.
template <typename V>
int32_t ComparerValeurs(V A, V B)
{
    return A < B ? -1 : (A > B ? 1 : 0);
}

// The enciphered columns and their sensitivity.
bool EstColonneChiffree(int32_t ACol, bool& ASensible)
{
    // ASensible is written for the enciphered columns alone; for the others it keeps the caller's
    // value and must not be read after a false result. The bound in the returns keeps a family
    // column from passing as enciphered, whatever the conversion makes of its index.
    switch (IndiceVersColonneUtilisateurs(ACol)) {
    case Col::ColUtilisateurEmail:
    case Col::ColUtilisateurIndicatifTelFixe:
    case Col::ColUtilisateurTelFixe:
    case Col::ColUtilisateurIndicatifTelPortable:
    case Col::ColUtilisateurTelPortable: ASensible = true; return ACol < ColonneFamillesDebut;
    case Col::ColUtilisateurAdresse1:
    case Col::ColUtilisateurAdresse2:
    case Col::ColUtilisateurAdresse3:
    case Col::ColUtilisateurAdresse4:
    case Col::ColUtilisateurCodePostal: ASensible = false; return ACol < ColonneFamillesDebut;
    default: return false;
    }
}

} // namespace

// ---------------------------------------------------------------- TTableAffUtilisateur

TTableAffUtilisateur::TTableAffUtilisateur(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                           IGestionParamsAffListeUtilisateurs* AGestionParametresAffichage, int32_t ATrierPar)
    : FGestionBaseUtilisateurs(AGestionBaseUtilisateurs), FGestionParametresAffichage(AGestionParametresAffichage)
{
    FNumeroFamilleColonne.clear();
    FRubriquesDeployees.Clear();
    SetColonnesTri({ATrierPar}, false);
    // Finds a heading's row by its number. The level is part of the key because user rows carry
    // the number of their heading too, and would otherwise match.
    FIndexParRubrique = Xi()->CreerIndex(false, {QStringLiteral("FNiveauAff"), QStringLiteral("NumeroRubrique")});
}

TTableAffUtilisateur::~TTableAffUtilisateur() = default;

// Null when the table was given no manager. Callers test it before use, and most then fall back to
// an empty or false result.
TBaseXiUTI* TTableAffUtilisateur::Base() const
{
    return FGestionBaseUtilisateurs ? FGestionBaseUtilisateurs->GetBaseXi() : nullptr;
}

// Three sources in order: the row's own copy if it was edited, the base's record, then an empty
// record for a user that is gone. The result is a reference into one of them, so it must not be
// kept across a change to the row or the base.
const TypeUtilisateur& TTableAffUtilisateur::UtilisateurDe(const TypeAffUtilisateur& AContenu) const
{
    if (AContenu.UtilisateurPropre) return *AContenu.Utilisateur;
    if (TBaseXiUTI* base = Base()) {
        TXiUtilisateur* utilisateurs = base->XiUtilisateur();
        if (utilisateurs->ArticleExiste(AContenu.NumeroUtilisateur))
            return *static_cast<const TypeUtilisateur*>(utilisateurs->ValeursDe(AContenu.NumeroUtilisateur));
    }
    // Static so that the returned reference outlives the call; it is shared by all rows without a
    // user and is const for that reason.
    static const TypeUtilisateur aucun{};
    return aucun;
}

// Copy on first write: the base's record is copied into the row, and later calls return that copy.
// Edits therefore leave the base untouched, and MAJUtilisateur drops the copy at the next refresh.
TypeUtilisateur& TTableAffUtilisateur::UtilisateurAModifier(TypeAffUtilisateur& AContenu) const
{
    if (!AContenu.UtilisateurPropre) {
        // The copy comes before the flag: with the flag already set, UtilisateurDe would return
        // the row's own record, still unfilled, and copy it onto itself.
        AContenu.Utilisateur = UtilisateurDe(AContenu);
        AContenu.UtilisateurPropre = true;
    }
    return *AContenu.Utilisateur;
}

// The fixed family column follows the current family, so its meaning changes when the user picks
// another one; the columns from 25 on keep the family mapped to them. 0 means no family.
uint32_t TTableAffUtilisateur::FamilleDeColonne(int32_t ACol) const
{
    if (EstColonne(ACol, Col::ColUtilisateurFamille)) return FNumFamilleCourante;
    if (ACol >= ColonneFamillesDebut) return FNumeroFamilleColonne.value(ACol, 0);
    return 0;
}

// Brings the rows into line with the base and the grouping: old rows are dropped, settings loaded,
// then one row made or refreshed per user, or per user and heading when grouped. It also starts a
// new fill, which makes the cached keys and family texts stale.
void TTableAffUtilisateur::Configurer(bool AAffichageParCumul, uint32_t ANumeroFamilleCumul, uint32_t ANumeroFamilleCourante)
{
    const bool cumulAvant = FAffichageParCumul;
    const uint32_t familleAvant = FNumFamilleCumul;
    // Rows are tied to the grouping they were made for, since their heading number and parent come
    // from it. The test must precede the assignments below, which overwrite the values it
    // compares.
    if (AAffichageParCumul != FAffichageParCumul || (AAffichageParCumul && ANumeroFamilleCumul != FNumFamilleCumul)) Xi()->Vider();
    FAffichageParCumul = AAffichageParCumul;
    FNumFamilleCumul = ANumeroFamilleCumul;
    FNumFamilleCourante = ANumeroFamilleCourante;
    // every enciphered value is deciphered again once in this fill, every family text made again
    for (TypeClesColonne& c : FClesTri) c = {};
    // TexteFamille compares this number with the one stored in its cache, and SignatureTri mixes
    // it in, so raising it renews the family texts and changes the sort signature.
    ++FRemplissage;
    FPairesCumul.clear();
    FPairesCumulFamille = 0;
    TBaseXiUTI* base = Base();
    for (uint32_t n : Xi()->GetNumerosArticles()) {
        // The row may have gone since the numbers were taken: removing a user row below can also
        // remove its emptied heading.
        if (!Xi()->ArticleExiste(n)) continue;
        const auto* c = static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(n));
        // Drops the rows of users no longer in the base; without a base, all user rows go. Heading
        // rows are left to SupprimerArticleUtilisateur, which removes one with its last child.
        if (c->FNiveauAff == NA::NA_Utilisateur && (!base || !base->XiUtilisateur()->ArticleExiste(c->NumeroUtilisateur)))
            SupprimerArticleUtilisateur(n);
    }
    // The stored settings can override the arguments just assigned, so the grouping is compared
    // again afterwards and the rows cleared if it is not the one asked for.
    ChargerParametresAffichage();
    // the settings may have changed the grouping the rows were made for
    if (Xi()->NbArticles() > 0 && (FAffichageParCumul != cumulAvant || (FAffichageParCumul && FNumFamilleCumul != familleAvant)) &&
        (FAffichageParCumul != AAffichageParCumul || FNumFamilleCumul != ANumeroFamilleCumul))
        Xi()->Vider();
    if (!base) return;
    // an empty table has no row to find again: each row is made, its heading's row kept at hand
    const bool vide = Xi()->NbArticles() == 0;
    // Heading number to article number of its row, used while an empty table is filled to spare an
    // index search per user.
    QHash<uint32_t, uint32_t> lignesRubriques;
    // each user's headings of the grouping family, from one pass over the relations rather than
    // a search per user: by user, then heading, each pair once
    // (kept for this fill's family texts of the same family)
    if (FAffichageParCumul && FNumFamilleCumul != 0) {
        FPairesCumul = RubriquesParUtilisateur(base, FNumFamilleCumul);
        FPairesCumulFamille = FNumFamilleCumul;
    }
    const std::vector<std::pair<uint32_t, uint32_t>>& rubriquesParUtilisateur = FPairesCumul;
    std::vector<uint32_t> r;
    // users come in increasing numbers: a cursor walks the pairs once instead of a search per user
    auto curseur = rubriquesParUtilisateur.begin();
    // With pairs (3,7), (3,9), (8,2) and users 3, 5, 8: user 3 takes headings 7 and 9 and leaves
    // the cursor on (8,2); user 5 finds 8 there, takes nothing and does not move it; user 8 takes
    // 2.
    for (uint32_t u : base->XiUtilisateur()->GetNumerosArticles()) {
        r.clear();
        auto it = curseur;
        // If a user number does not exceed the pair just passed, the cursor is already too far. A
        // binary search then finds the user's first pair, so the result does not depend on the
        // users' order.
        if (it != rubriquesParUtilisateur.begin() && std::prev(it)->first >= u)
            it = std::lower_bound(rubriquesParUtilisateur.begin(), rubriquesParUtilisateur.end(), std::pair<uint32_t, uint32_t>(u, 0));
        else
            while (it != rubriquesParUtilisateur.end() && it->first < u) ++it;
        for (; it != rubriquesParUtilisateur.end() && it->first == u; ++it) r.push_back(it->second);
        curseur = it;
        // A user without a heading still gets one row, under heading 0. In the flat list the pairs
        // are empty, so this gives each user a single row.
        if (r.empty()) r.push_back(0);
        if (vide) {
            for (uint32_t h : r) CreerArticleUtilisateur(u, h, &lignesRubriques);
            continue;
        }
        // Rows whose heading the user has left go first, then the remaining headings are refreshed
        // or added. The loop runs over a list built for the call, so removing rows does not
        // disturb it.
        for (uint32_t n : NumerosArticlesDUtilisateurNumero(u)) {
            const auto* c = static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(n));
            if (std::find(r.begin(), r.end(), c->NumeroRubrique) == r.end()) SupprimerArticleUtilisateur(n);
        }
        for (uint32_t h : r) AjouterArticleUtilisateurNumero(u, h);
    }
}

// Refreshes the row of this user under this heading if there is one, and creates it otherwise. It
// returns the article number in both cases.
uint32_t TTableAffUtilisateur::AjouterArticleUtilisateurNumero(uint32_t ANumeroUtilisateur, uint32_t ANumeroRubrique)
{
    TBaseXiUTI* base = Base();
    TypeAffUtilisateur cle;
    cle.FNiveauAff = NA::NA_Utilisateur;
    cle.NumeroUtilisateur = ANumeroUtilisateur;
    cle.NumeroRubrique = ANumeroRubrique;
    if (const uint32_t n = IndexRef()->Chercher(cle, 0)) {
        // Works on a copy and writes it back through ModifierArticle, so that the table learns of
        // the change instead of having a record altered under its indexes.
        TypeAffUtilisateur c = Xi()->GetContenu(n);
        MAJUtilisateur(c, base);
        // The sort columns are completed before the row is written, so that it is placed by its
        // new values.
        for (int32_t col : ColonnesTri()) Completer(c, col);
        Xi()->ModifierArticle(n, c);
        return n;
    }
    return CreerArticleUtilisateur(ANumeroUtilisateur, ANumeroRubrique, nullptr);
}

// Creates the user's row and, when grouping, first finds or creates its heading's row, whose
// number becomes the parent. ALignesRubriques is an optional shortcut; when it is null or lacks
// the heading, the index is searched instead.
uint32_t TTableAffUtilisateur::CreerArticleUtilisateur(uint32_t ANumeroUtilisateur, uint32_t ANumeroRubrique,
                                                       QHash<uint32_t, uint32_t>* ALignesRubriques)
{
    TBaseXiUTI* base = Base();
    uint32_t parent = 0;
    if (FAffichageParCumul) {
        if (ALignesRubriques) parent = ALignesRubriques->value(ANumeroRubrique, 0);
        if (parent == 0) {
            parent = NumeroArticleDeRubriqueNumero(ANumeroRubrique);
            if (parent == 0) {
                // First user of this heading: its row must exist before the user's, which needs
                // its article number as parent. InitLigneCumul opens it if the heading was open
                // before.
                TypeAffUtilisateur rubrique = Xi()->GetValeursParDefaut();
                InitLigneCumul(rubrique, base, FRubriquesDeployees, ANumeroRubrique);
                // shown as the visibility will find it, so that its computation rewrites nothing
                rubrique.FVisible = true;
                parent = Xi()->CreerEnDeplacant(&rubrique);
            }
            if (ALignesRubriques && parent != 0) ALignesRubriques->insert(ANumeroRubrique, parent);
        }
    }
    // the row is filled where it will stay: tens of thousands of rows are not moved there and
    // their emptied records destroyed (the new article's defaults are the table's)
    void* valeurs = Xi()->PreparerArticle();
    // The guard runs on each way out, an exception included, so a prepared article is not left
    // hanging if MAJUtilisateur or Completer throws. It also runs after CreerEnPlace has taken the
    // row.
    const auto abandon = qScopeGuard([this, valeurs] { Xi()->AbandonnerArticle(valeurs); });
    auto& c = *static_cast<TypeAffUtilisateur*>(valeurs);
    // A row without a parent is visible; otherwise it shows when its heading is open, which is
    // what CalculerVisibiliteArticle would answer for two levels.
    c.FVisible = parent == 0 || static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(parent))->FDeployee;
    c.FNiveauAff = NA::NA_Utilisateur;
    c.FChampParente = parent;
    c.NumeroUtilisateur = ANumeroUtilisateur;
    c.NumeroRubrique = ANumeroRubrique;
    c.Rubriques.Clear();
    c.UtilisateurPropre = false;   // its record still empty: the base's is read
    // Needs the user number set above: it reads the login, state and external identifiers by that
    // number. The sort columns are then completed before the row enters the indexes.
    MAJUtilisateur(c, base);
    for (int32_t col : ColonnesTri()) Completer(c, col);
    return Xi()->CreerEnPlace(valeurs);
}

// Removes a row and, with the last child of a heading, the heading too, so no empty heading stays
// in the list.
void TTableAffUtilisateur::SupprimerArticleUtilisateur(uint32_t ANumeroArticle)
{
    if (!Xi()->ArticleExiste(ANumeroArticle)) return;
    // Read before the removal, since the record is no longer there to be read afterwards.
    const uint32_t parent = static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(ANumeroArticle))->FChampParente;
    Xi()->SupprimerArticle(ANumeroArticle);
    if (parent == 0 || !Xi()->ArticleExiste(parent)) return;
    if (static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(parent))->FNiveauAff != NA::NA_Rubrique) return;
    if (GetListeFils(parent, true).isEmpty()) Xi()->SupprimerArticle(parent);
}

// Article number of the heading's row, or 0 when it has none yet; callers take 0 as the sign to
// create it or to count no children.
uint32_t TTableAffUtilisateur::NumeroArticleDeRubriqueNumero(uint32_t ANumeroRubrique)
{
    TypeAffUtilisateur cle;
    cle.FNiveauAff = NA::NA_Rubrique;
    cle.NumeroRubrique = ANumeroRubrique;
    return FIndexParRubrique->Chercher(cle, 0);
}

// The key carries the user number alone, so all the user's rows match whatever their heading:
// several when grouped, one in the flat list. User 0 gives an empty list without a search.
QList<uint32_t> TTableAffUtilisateur::NumerosArticlesDUtilisateurNumero(uint32_t ANumeroUtilisateur)
{
    TypeAffUtilisateur cle;
    cle.NumeroUtilisateur = ANumeroUtilisateur;
    QList<uint32_t> r;
    if (ANumeroUtilisateur == 0) return r;
    for (uint32_t n : IndexRef()->GetNumeros(cle, 1)) r.append(n);
    return r;
}

// Applies the stored settings over the table's fields, then repairs what the base cannot honour: a
// missing current family, or grouping without families. Without a base nothing changes, as no
// family number could be checked.
void TTableAffUtilisateur::ChargerParametresAffichage()
{
    TBaseXiUTI* base = Base();
    if (!base) return;
    TXiFamilleBU* familles = base->XiFamilleBU();
    const auto existe = [familles](uint32_t ANumero) { return ANumero != 0 && familles->ArticleExiste(ANumero); };
    IGestionParamsAffListeUtilisateurs* p = FGestionParametresAffichage.Get();
    if (p) {
        // A stored family that no longer exists is ignored and the table keeps its present value.
        // The grouping switch below is taken as it is and checked against the list of families
        // afterwards.
        if (const uint32_t f = p->GetNumeroFamilleUtiCourante(); existe(f)) FNumFamilleCourante = f;
        if (const uint32_t f = p->GetNumeroFamilleUtiCumul(); existe(f)) FNumFamilleCumul = f;
        FAffichageParCumul = p->GetFamilleAvecCumul();
    }
    const std::vector<uint32_t> fam = familles->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur);
    // Falls back to the first user family and stores the choice, so the settings stop naming a
    // family that cannot be shown.
    if (!fam.empty() && (FNumFamilleCourante == 0 || !existe(FNumFamilleCourante))) {
        FNumFamilleCourante = fam.front();
        if (p) p->SetNumeroFamilleUtiCourante(FNumFamilleCourante);
    }
    // This fallback is kept in the table alone; unlike the current family, it is not written to
    // the settings.
    if (!fam.empty() && FNumFamilleCumul == 0) FNumFamilleCumul = fam.front();
    // Grouping needs a family to group by. With none left it is switched off here and in the
    // settings, otherwise the next load would switch it on again.
    if (FAffichageParCumul && fam.empty()) {
        FAffichageParCumul = false;
        FNumFamilleCumul = 0;
        if (p) {
            p->SetFamilleAvecCumul(false);
            p->SetNumeroFamilleUtiCumul(0);
        }
    }
}

// Climbs from parent to parent: one closed ancestor hides the row. A parent that no longer exists
// counts as no parent, so the row stays reachable.
bool TTableAffUtilisateur::CalculerVisibiliteArticle(const TypeAffUtilisateur& AContenu)
{
    if (AContenu.FChampParente == 0) return true;
    if (!Xi()->ArticleExiste(AContenu.FChampParente)) return true;
    const auto* parent = static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(AContenu.FChampParente));
    return parent->FDeployee && CalculerVisibiliteArticle(*parent);
}

// Completes the key that finds a user's row again. When grouping, one user can have several rows,
// so the heading of the row shown first is chosen; without any placed row the heading stays 0.
void TTableAffUtilisateur::RemplirContenuRef(TypeAffUtilisateur& AContenu, uint32_t ANumeroVrai)
{
    AContenu.NumeroUtilisateur = ANumeroVrai;
    AContenu.NumeroRubrique = 0;
    if (!FAffichageParCumul) return;
    const QList<uint32_t> lignes = NumerosArticlesDUtilisateurNumero(ANumeroVrai);
    uint32_t meilleur = 0;
    int32_t position = 0;
    // The first pass looks among the visible rows, the second among all, and runs only if the
    // first found nothing. A user whose headings are all closed is therefore still found.
    for (int pass = 0; pass < 2 && meilleur == 0; ++pass) {
        for (uint32_t n : lignes) {
            const int32_t p = pass == 0 ? (IndexTri() ? IndexTri()->PositionDeNumero(n) : 0)
                                        : IndexTriSansVisibilite()->PositionDeNumero(n);
            // Positions start at 1, and 0 means the row is not in that index. With rows at
            // positions 12, 0 and 5, the one at 5 is kept.
            if (p > 0 && (meilleur == 0 || p < position)) {
                meilleur = n;
                position = p;
            }
        }
    }
    if (meilleur) AContenu.NumeroRubrique = static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(meilleur))->NumeroRubrique;
}

// Returns a reference to the stored bytes, not a copy: the comparisons first test whether two
// values share the same array, and so often avoid both comparing and deciphering.
const QByteArray& TTableAffUtilisateur::OctetsChiffres(const TypeAffUtilisateur& AContenu, int32_t ACol) const
{
    const TypeUtilisateur& u = UtilisateurDe(AContenu);
    switch (IndiceVersColonneUtilisateurs(ACol)) {
    case Col::ColUtilisateurEmail: return u.Email.FValeurChiffree;
    case Col::ColUtilisateurIndicatifTelFixe: return u.TelephoneFixe.FIndicatif.FValeurChiffree;
    case Col::ColUtilisateurTelFixe: return u.TelephoneFixe.FNumero.FValeurChiffree;
    case Col::ColUtilisateurIndicatifTelPortable: return u.TelephonePortable.FIndicatif.FValeurChiffree;
    case Col::ColUtilisateurTelPortable: return u.TelephonePortable.FNumero.FValeurChiffree;
    case Col::ColUtilisateurAdresse1: return u.Adresse1.FValeurChiffree;
    case Col::ColUtilisateurAdresse2: return u.Adresse2.FValeurChiffree;
    case Col::ColUtilisateurAdresse3: return u.Adresse3.FValeurChiffree;
    case Col::ColUtilisateurAdresse4: return u.Adresse4.FValeurChiffree;
    case Col::ColUtilisateurCodePostal: return u.CodePostal.FValeurChiffree;
    default: {
        static const QByteArray vide;
        return vide;
    }
    }
}

// Clear text of an enciphered column, empty when there is no base, no cipher provider, no value,
// or when the column is not enciphered. It keeps nothing: the sort goes through CleChiffree, which
// does, while display deciphers again at each call.
QString TTableAffUtilisateur::TexteDechiffre(const TypeAffUtilisateur& AContenu, int32_t ACol) const
{
    TBaseXiUTI* base = Base();
    if (!base) return {};
    IFournisseurChiffreurs* f = base->XiUtilisateur()->GetFournisseurChiffreurs();
    if (!f) return {};
    bool sensible = false;
    if (!EstColonneChiffree(ACol, sensible)) return {};
    try {
        const QByteArray& octets = OctetsChiffres(AContenu, ACol);
        if (octets.isEmpty()) return {};
        // The two wrappers decipher differently, so the sensitivity given by EstColonneChiffree
        // must agree with the one GetContenuRecherche uses to encipher a search text.
        return sensible ? TypeChaineChiffreeSensible::CreateValChiffree(octets).EnClair(f)
                        : TypeChaineChiffree::CreateValChiffree(octets).EnClair(f);
    } catch (const std::exception&) {
        return {};   // a damaged value shows and sorts as empty
    }
}

// Place of a user's key in a column, created when absent. ACol indexes FClesTri directly, so it
// must be one of the enciphered columns.
TTableAffUtilisateur::TypeCleTri& TTableAffUtilisateur::PlaceCleTri(int32_t ACol, uint32_t ANumeroUtilisateur)
{
    TypeClesColonne& cles = FClesTri[size_t(ACol)];
    // user numbers are the table's article numbers: dense, but a damaged one must not size the deque
    constexpr uint32_t PorteeDeque = 1u << 22;
    // Numbers from 4194304 on go to a map, where one stray number costs one entry rather than
    // millions of empty places.
    if (ANumeroUtilisateur >= PorteeDeque) return cles.Autres[ANumeroUtilisateur];
    // Asking for user 10 with 4 places grows the deque to 11. Growth at the end of a deque leaves
    // references to its elements valid, which ComparerChiffres needs while it holds two keys.
    if (ANumeroUtilisateur >= cles.ParNumero.size()) cles.ParNumero.resize(size_t(ANumeroUtilisateur) + 1);
    return cles.ParNumero[ANumeroUtilisateur];
}

// Gives the cached sort key of an enciphered value, deciphering again only if the stored bytes
// differ from those the key was made from. An edited value is thus noticed without being told, at
// the cost of comparing bytes.
const TTableAffUtilisateur::TypeCleTri& TTableAffUtilisateur::CleChiffree(const TypeAffUtilisateur& AContenu, int32_t ACol)
{
    TypeCleTri& c = PlaceCleTri(ACol, AContenu.NumeroUtilisateur);
    const QByteArray& chiffre = OctetsChiffres(AContenu, ACol);
    // the same shared array is the same value, without comparing it
    if (c.Valide && ((chiffre.constData() == c.Chiffre.constData() && chiffre.size() == c.Chiffre.size()) || chiffre == c.Chiffre))
        return c;
    c.Chiffre = chiffre;
    c.Clair = TexteDechiffre(AContenu, ACol);
    ++FNombreDechiffrementsTri;
    // Without a key, AvecCle stays false and the clear text kept above serves the comparison
    // instead, so the value need not be deciphered again.
    c.AvecCle = CleTriUtilisateur(WinLocale::NORM_IGNORECASE, QStringView(c.Clair), FCleTemporaire);
    TypeClesColonne& cles = FClesTri[size_t(ACol)];
    // The old key's bytes stay in the shared string but no longer belong to anyone; they are
    // counted before Longueur is overwritten.
    if (c.Valide) cles.Perdus += c.Longueur;
    // Keys of one column lie end to end in a single string, each known by start and length.
    // Offsets are stored rather than pointers because the string moves as it grows.
    c.Debut = uint32_t(cles.Octets.size());
    c.Longueur = c.AvecCle ? uint32_t(FCleTemporaire.size()) : 0;
    cles.Octets.append(FCleTemporaire.constData(), c.Longueur);
    // Set before the compaction below, which skips keys not marked valid and would otherwise drop
    // the bytes just added.
    c.Valide = true;
    // edits and searches between two fills replace keys: their old bytes are not kept for long
    if (cles.Perdus > 4096 && cles.Perdus * 2 > cles.Octets.size()) CompacterCles(cles);
    return c;
}

// Copies the living keys into a new string and moves their offsets, dropping replaced bytes.
// CleChiffree calls it once more than 4096 bytes, and more than half of the string, are lost: 5001
// of 10000 triggers it, 5000 does not.
void TTableAffUtilisateur::CompacterCles(TypeClesColonne& ACles)
{
    std::string octets;
    // The lost bytes are counted exactly, so this is the final size and the appends do not
    // reallocate.
    octets.reserve(ACles.Octets.size() - ACles.Perdus);
    const auto garder = [&](TypeCleTri& ACle) {
        if (!ACle.Valide) return;
        const auto debut = uint32_t(octets.size());
        octets.append(ACles.Octets, ACle.Debut, ACle.Longueur);
        // Changed after the append, which still reads the key at its old offset.
        ACle.Debut = debut;
    };
    for (TypeCleTri& c : ACles.ParNumero) garder(c);
    for (auto& [numero, c] : ACles.Autres) garder(c);
    ACles.Octets = std::move(octets);
    ACles.Perdus = 0;
}

// Compares two enciphered values by their clear text, deciphering as little as possible. Equal
// bytes settle it at once; different bytes prove nothing about the texts, so the keys decide.
int32_t TTableAffUtilisateur::ComparerChiffres(const TypeAffUtilisateur& A, const TypeAffUtilisateur& B, int32_t ACol)
{
    // the same array (both empty or shared) is the same text
    const QByteArray& chiffreA = OctetsChiffres(A, ACol);
    const QByteArray& chiffreB = OctetsChiffres(B, ACol);
    if ((chiffreA.constData() == chiffreB.constData() && chiffreA.size() == chiffreB.size()) || chiffreA == chiffreB) return 0;
    // references: a key stays in place while the other is made
    const TypeCleTri& a = CleChiffree(A, ACol);
    const TypeCleTri& b = CleChiffree(B, ACol);
    // The bytes are looked up here, after both keys exist: making the second can grow or compact
    // the string and move the first one's bytes. The references to the keys themselves stay good.
    if (a.AvecCle && b.AvecCle) return ComparerValeurs(OctetsCle(ACol, a).compare(OctetsCle(ACol, b)), 0);
    // If either key could not be made, both sides use the clear text, since a key and a text
    // cannot be compared with each other.
    return Comparer(a.Clair, b.Clair);
}

// Reference order of the list, which CleTriLigne must reproduce in bytes; change the two together.
// The level is tested on A alone, so both rows must be of the same level.
int32_t TTableAffUtilisateur::ComparerArticles(const TypeAffUtilisateur& A, const TypeAffUtilisateur& B, int32_t ACol)
{
    if (A.FNiveauAff == NA::NA_Rubrique) {
        // Headings count as equal in the users' columns and are ordered at the final level, -1, so
        // sorting on a column does not shuffle them. There they go by text, with heading 0 last.
        if (ACol != -1) return 0;
        if (A.NumeroRubrique == B.NumeroRubrique) return 0;
        if (A.NumeroRubrique == 0) return 1;
        if (B.NumeroRubrique == 0) return -1;
        return Comparer(A.StrCumul, B.StrCumul);
    }
    int32_t r = 0;
    bool sensible = false;
    if (ACol >= 0 && EstColonneChiffree(ACol, sensible)) r = ComparerChiffres(A, B, ACol);
    else if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) {
        // Users without a text for the family come before those with one, even if that text is
        // empty; CleTriLigne marks the same difference with a leading byte.
        const uint32_t f = FamilleDeColonne(ACol);
        const bool a = A.Rubriques.ContainsKey(f), b = B.Rubriques.ContainsKey(f);
        if (a && b) r = Comparer(A.Rubriques.GetItem(f), B.Rubriques.GetItem(f));
        else if (a != b) r = a ? 1 : -1;
    } else if (ACol >= 0) {
        switch (IndiceVersColonneUtilisateurs(ACol)) {
        case Col::ColUtilisateurDesactive: r = ComparerValeurs(int(A.EstDesactive), int(B.EstDesactive)); break;
        case Col::ColUtilisateurNom: r = Comparer(UtilisateurDe(A).Nom, UtilisateurDe(B).Nom); break;
        case Col::ColUtilisateurPrenom: r = Comparer(UtilisateurDe(A).Prenom, UtilisateurDe(B).Prenom); break;
        case Col::ColUtilisateurCivilite: r = Comparer(UtilisateurDe(A).Civilite, UtilisateurDe(B).Civilite); break;
        case Col::ColUtilisateurStatut: r = ComparerValeurs(A.OrdreFctUtilisateur, B.OrdreFctUtilisateur); break;
        case Col::ColUtilisateurIdentLDAP: r = Comparer(A.IdentifiantLdap, B.IdentifiantLdap); break;
        case Col::ColUtilisateurIdentCAS: r = Comparer(A.IdentifiantCas, B.IdentifiantCas); break;
        case Col::ColUtilisateurIdentWsFed: r = Comparer(A.IdentifiantWsFed, B.IdentifiantWsFed); break;
        case Col::ColUtilisateurIdentSaml: r = Comparer(A.IdentifiantSaml, B.IdentifiantSaml); break;
        case Col::ColUtilisateurVille: r = Comparer(A.StrVille, B.StrVille); break;
        case Col::ColUtilisateurRegion: r = Comparer(A.StrRegion, B.StrRegion); break;
        case Col::ColUtilisateurPays: r = Comparer(A.StrPays, B.StrPays); break;
        default: break;   // login and password: the logins below
        }
    }
    // Equal values are settled by the login. The login and password columns, which set no r above,
    // are ordered by it entirely.
    if (r == 0) r = Comparer(A.LoginUtilisateur, B.LoginUtilisateur);
    return r;
}

// Address of the text a column sorts on, or null where there is none to prepare: headings,
// enciphered columns, state, status, login, password, or a family the row lacks. It points into
// the row or its user record and must not outlive a change to them.
const QString* TTableAffUtilisateur::TexteDeColonne(const TypeAffUtilisateur& AContenu, int32_t ACol) const
{
    if (AContenu.FNiveauAff == NA::NA_Rubrique || ACol < 0) return nullptr;
    bool sensible = false;
    if (EstColonneChiffree(ACol, sensible)) return nullptr;
    if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) {
        const uint32_t f = FamilleDeColonne(ACol);
        return AContenu.Rubriques.Trouver(f);
    }
    switch (IndiceVersColonneUtilisateurs(ACol)) {
    case Col::ColUtilisateurNom: return &UtilisateurDe(AContenu).Nom;
    case Col::ColUtilisateurPrenom: return &UtilisateurDe(AContenu).Prenom;
    case Col::ColUtilisateurCivilite: return &UtilisateurDe(AContenu).Civilite;
    case Col::ColUtilisateurIdentLDAP: return &AContenu.IdentifiantLdap;
    case Col::ColUtilisateurIdentCAS: return &AContenu.IdentifiantCas;
    case Col::ColUtilisateurIdentWsFed: return &AContenu.IdentifiantWsFed;
    case Col::ColUtilisateurIdentSaml: return &AContenu.IdentifiantSaml;
    case Col::ColUtilisateurVille: return &AContenu.StrVille;
    case Col::ColUtilisateurRegion: return &AContenu.StrRegion;
    case Col::ColUtilisateurPays: return &AContenu.StrPays;
    default: return nullptr;
    }
}

// Makes each distinct text's key once for the whole sort, as many rows share names, towns or
// headings. ParPlace leads from a row to its text's key, and with few distinct texts a small rank
// replaces the key.
void TTableAffUtilisateur::PreparerTextesTri(int32_t ACol, std::span<const uint32_t> ANumeros)
{
    // The entry exists even if the column turns out to have no texts; all its places are then -1
    // and CleTri goes on to CleTriLigne.
    TypeTextesTri& t = FTextesTri[ACol];
    const uint32_t base = Xi()->TCustomXi::Base();
    // One place per possible article number, so a row is found by subtraction: with base 0,
    // article 1 has place 0. -1 marks a row without a prepared text.
    t.ParPlace.assign(size_t(Xi()->LimiteNumeros()), -1);
    // each text hashed once per row: its number among the distinct ones, from 1
    QHash<QString, int32_t> numeros;
    QByteArray cle;
    for (const uint32_t n : ANumeros) {
        if (!Xi()->ArticleExiste(n)) continue;
        const QString* texte = TexteDeColonne(*static_cast<const TypeAffUtilisateur*>(Xi()->ValeursDe(n)), ACol);
        if (!texte) continue;
        // A text not seen yet is inserted with 0, so numbers start at 1 here to tell a new text
        // from the first one; ParPlace and Cles count from 0.
        int32_t& numero = numeros[*texte];
        if (numero == 0) {
            cle.truncate(0);
            if (!AjouterCleTriTexte(*texte, cle)) {
                // no key now: the rows make theirs, and find none either
                FTextesTri.erase(ACol);
                // The erase has destroyed the entry t refers to, so nothing may use t after it.
                return;
            }
            t.Cles.push_back(cle);
            numero = int32_t(t.Cles.size());
        }
        t.ParPlace[size_t(n - base - 1)] = numero - 1;
    }
    // a rank is worth its sort of the distinct keys only when they are few
    if (t.Cles.size() * 8 > ANumeros.size()) return;
    // Reached when the distinct keys are at most one eighth of the rows: of 1000 rows, 125 keys
    // get ranks, while 126 keep their full keys. It sorts indexes rather than keys, because
    // ParPlace relies on the order of Cles.
    std::vector<uint32_t> ordre(t.Cles.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = uint32_t(i);
    std::sort(ordre.begin(), ordre.end(), [&t](uint32_t A, uint32_t B) { return t.Cles[A] < t.Cles[B]; });
    // texts of equal keys (the same name in other cases) take the same rank
    t.Rangs.assign(t.Cles.size(), 0);
    // The first in order keeps rank 0 from the assign. Sorted keys a, b, b, c get ranks 0, 1, 1,
    // 2: equal keys must tie so that the login can decide between them.
    uint32_t rang = 0;
    for (size_t i = 1; i < ordre.size(); ++i) {
        if (t.Cles[ordre[i - 1]] != t.Cles[ordre[i]]) ++rang;
        t.Rangs[ordre[i]] = rang;
    }
    // Set last: when the method returns early, CleTri finds it unset and appends the full keys.
    // One column never mixes ranks and keys.
    t.ParRangs = true;
}

// Prepares the sort's shared data, then lets the inherited method make the rows' keys from it. The
// guard clears the data on return, exceptions included, so the pointer to the users and the text
// tables do not outlast the sort.
TComparaisonNumeros TTableAffUtilisateur::PreparerTri(std::span<const uint32_t> ANumeros)
{
    // what is prepared here serves the keys' making only: not kept past this sort
    const auto fin = qScopeGuard([this] {
        FTextesTri.clear();
        FLoginDansColonnes = false;
        FUtilisateursTri = nullptr;
    });
    FTextesTri.clear();
    TBaseXiUTI* base = Base();
    FUtilisateursTri = base ? base->XiUtilisateur() : nullptr;
    // a column that orders ends its users' keys with the login: the final level has nothing
    // left to tell of two users
    FLoginDansColonnes = false;
    // List level 0 is the final one, hence the shift by one: column i has its indicator at i + 1.
    // A column with indicator 0 does not order, and so its key cannot stand in for the final
    // login.
    for (qsizetype i = 0; i < ColonnesTri().size(); ++i)
        if (Xi()->LireIndicateurListe(int32_t(i) + 1) != 0) FLoginDansColonnes = true;
    // A column named twice among the sort columns is prepared once.
    for (const int32_t c : ColonnesTri())
        if (!FTextesTri.contains(c)) PreparerTextesTri(c, ANumeros);
    // Must come last: CleTri, called for the rows, reads the fields filled above, and they are
    // gone once this method returns.
    return inherited::PreparerTri(ANumeros);
}

// Appends the prepared key or rank when this row has one, and otherwise builds the key by
// CleTriLigne. Both ways end with the login and must order rows alike, since rows of one column
// can take different ways.
bool TTableAffUtilisateur::CleTri(uint32_t ANumero, const TypeAffUtilisateur& AContenu, int32_t ACol, QByteArray& ACle)
{
    // a text column prepared for this sort: its text's key or rank, then the login
    if (const auto it = FTextesTri.find(ACol); it != FTextesTri.end()) {
        const TypeTextesTri& t = it->second;
        const size_t place = size_t(ANumero - Xi()->TCustomXi::Base() - 1);
        // Headings and rows without a text have -1 and go on to CleTriLigne; the size test covers
        // article numbers beyond the prepared table.
        if (place < t.ParPlace.size() && t.ParPlace[place] >= 0) {
            const auto texte = size_t(t.ParPlace[place]);
            ACle.truncate(0);
            // Same mark as in CleTriLigne: rows without the family go through there and get a zero
            // byte, which puts them before these.
            if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) ACle.append('\1');
            if (t.ParRangs) AjouterCleTriEntier(int32_t(t.Rangs[texte]), ACle);
            else ACle.append(t.Cles[texte]);
            return AjouterCleLogin(AContenu, ACle);
        }
    }
    return CleTriLigne(AContenu, ACol, ACle);
}

// Appends the login, the tie-breaker of the users' keys. The key held by the base is taken if it
// answers for this user and this very text; a search row, whose login is what was typed, can fall
// through to the local cache.
bool TTableAffUtilisateur::AjouterCleLogin(const TypeAffUtilisateur& AContenu, QByteArray& ACle)
{
    // a fill's row holds the base's clear login text itself, whose key the base keeps
    if (FUtilisateursTri) {
        if (const QByteArray* cle = FUtilisateursTri->CleTriLoginEnClair(AContenu.NumeroUtilisateur, AContenu.LoginUtilisateur,
                                                                         WinLocale::NORM_IGNORECASE)) {
            ACle.append(*cle);
            return true;
        }
    }
    return FCleLogin.Ajouter(AContenu.LoginUtilisateur, ACle);
}

// Builds a row's key at one sort level so that comparing bytes gives the order of
// ComparerArticles. False means no key could be made. True with an empty key means the row ties
// with its like at this level.
bool TTableAffUtilisateur::CleTriLigne(const TypeAffUtilisateur& AContenu, int32_t ACol, QByteArray& ACle)
{
    // the keys of ComparerArticles, part by part: the column's value, then the login
    ACle.truncate(0);
    if (AContenu.FNiveauAff == NA::NA_Rubrique) {
        // An empty key makes headings equal in the users' columns, as the 0 of ComparerArticles
        // does.
        if (ACol != -1) return true;
        // "Sans rubrique" after every heading
        if (AContenu.NumeroRubrique == 0) {
            ACle.append('\1');
            return true;
        }
        ACle.append('\0');
        return AjouterCleTriTexte(AContenu.StrCumul, ACle);
    }
    // When an ordering column has already put the login at the end of its key, repeating it at the
    // final level would lengthen the key without separating two users.
    if (ACol == -1 && FLoginDansColonnes) return true;
    bool sensible = false;
    if (ACol >= 0 && EstColonneChiffree(ACol, sensible)) {
        const TypeCleTri& c = CleChiffree(AContenu, ACol);
        // The value was deciphered but has no key, so the caller must fall back on comparing.
        if (!c.AvecCle) return false;
        if (c.Longueur == 0) ACle.append('\0');
        else ACle.append(FClesTri[size_t(ACol)].Octets.data() + c.Debut, qsizetype(c.Longueur));
    } else if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) {
        // a user without the family before those with it
        const uint32_t f = FamilleDeColonne(ACol);
        if (!AContenu.Rubriques.ContainsKey(f)) ACle.append('\0');
        else {
            ACle.append('\1');
            if (!AjouterCleTriTexte(AContenu.Rubriques.GetItem(f), ACle)) return false;
        }
    } else if (ACol >= 0) {
        // The login and password columns add nothing here and are ordered by the login appended at
        // the end. One text without a key spoils the whole key, hence the early false below.
        bool ok = true;
        switch (IndiceVersColonneUtilisateurs(ACol)) {
        case Col::ColUtilisateurDesactive: AjouterCleTriEntier(int32_t(AContenu.EstDesactive), ACle); break;
        case Col::ColUtilisateurNom: ok = AjouterCleTriTexte(UtilisateurDe(AContenu).Nom, ACle); break;
        case Col::ColUtilisateurPrenom: ok = AjouterCleTriTexte(UtilisateurDe(AContenu).Prenom, ACle); break;
        case Col::ColUtilisateurCivilite: ok = AjouterCleTriTexte(UtilisateurDe(AContenu).Civilite, ACle); break;
        case Col::ColUtilisateurStatut: AjouterCleTriEntier(AContenu.OrdreFctUtilisateur, ACle); break;
        case Col::ColUtilisateurIdentLDAP: ok = AjouterCleTriTexte(AContenu.IdentifiantLdap, ACle); break;
        case Col::ColUtilisateurIdentCAS: ok = AjouterCleTriTexte(AContenu.IdentifiantCas, ACle); break;
        case Col::ColUtilisateurIdentWsFed: ok = AjouterCleTriTexte(AContenu.IdentifiantWsFed, ACle); break;
        case Col::ColUtilisateurIdentSaml: ok = AjouterCleTriTexte(AContenu.IdentifiantSaml, ACle); break;
        case Col::ColUtilisateurVille: ok = AjouterCleTriTexte(AContenu.StrVille, ACle); break;
        case Col::ColUtilisateurRegion: ok = AjouterCleTriTexte(AContenu.StrRegion, ACle); break;
        case Col::ColUtilisateurPays: ok = AjouterCleTriTexte(AContenu.StrPays, ACle); break;
        default: break;
        }
        if (!ok) return false;
    }
    return AjouterCleLogin(AContenu, ACle);
}

// Text shown in a cell; a heading shows its own in whatever column is asked. State and status give
// an empty text, as GetCaractereCelluleArticle draws them as glyphs.
QString TTableAffUtilisateur::GetTexteChampStd(uint32_t, const TypeAffUtilisateur& AContenu, int32_t ACol)
{
    if (AContenu.FNiveauAff == NA::NA_Rubrique) return AContenu.StrCumul;
    bool sensible = false;
    if (ACol >= 0 && EstColonneChiffree(ACol, sensible)) return TexteDechiffre(AContenu, ACol);
    if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) {
        const uint32_t f = FamilleDeColonne(ACol);
        return AContenu.Rubriques.ContainsKey(f) ? AContenu.Rubriques.GetItem(f) : QString();
    }
    if (ACol < 0) return {};
    switch (IndiceVersColonneUtilisateurs(ACol)) {
    case Col::ColUtilisateurIdentifiantConnexion: return AContenu.LoginUtilisateur;
    case Col::ColUtilisateurNom: return UtilisateurDe(AContenu).Nom;
    case Col::ColUtilisateurPrenom: return UtilisateurDe(AContenu).Prenom;
    case Col::ColUtilisateurCivilite: return UtilisateurDe(AContenu).Civilite;
    case Col::ColUtilisateurMotDePasse: return AContenu.StrMotDePasseVisu;
    case Col::ColUtilisateurIdentLDAP: return AContenu.IdentifiantLdap;
    case Col::ColUtilisateurIdentCAS: return AContenu.IdentifiantCas;
    case Col::ColUtilisateurIdentWsFed: return AContenu.IdentifiantWsFed;
    case Col::ColUtilisateurIdentSaml: return AContenu.IdentifiantSaml;
    case Col::ColUtilisateurVille: return AContenu.StrVille;
    case Col::ColUtilisateurRegion: return AContenu.StrRegion;
    case Col::ColUtilisateurPays: return AContenu.StrPays;
    default: return {};
    }
}

// Fills the values of a column that are not read when the row is made, and returns true if the
// user row changed and is worth writing back. Without a base nothing can be completed.
bool TTableAffUtilisateur::Completer(TypeAffUtilisateur& AContenu, int32_t ACol)
{
    TBaseXiUTI* base = Base();
    if (!base) return false;
    if (AContenu.FNiveauAff == NA::NA_Rubrique) {
        const QString nom = AContenu.NumeroRubrique == 0 ? LoadResString(SSansRubrique)
                                                         : base->RequetesVisuFamilleBU()->NomSousFamille(AContenu.NumeroRubrique);
        const uint32_t n = NumeroArticleDeRubriqueNumero(AContenu.NumeroRubrique);
        // Counts the heading's child rows, so a heading named Nord with 12 users reads "Nord
        // (12)". The result is false although the text changed, because this is used on copies of
        // the heading.
        const qsizetype fils = n ? GetListeFils(n, true).size() : 0;
        AContenu.StrCumul = nom + QStringLiteral(" (") + QString::number(fils) + u')';
        return false;
    }
    const uint32_t u = AContenu.NumeroUtilisateur;
    if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) {
        // A column beyond the fixed ones that has no family yet must leave the row alone;
        // otherwise an empty text would be stored under family 0.
        if (ACol >= ColonneFamillesDebut && !FNumeroFamilleColonne.contains(ACol)) return false;
        const uint32_t f = FamilleDeColonne(ACol);
        const QString t = f == 0 ? QString() : TexteFamille(base, f, u);
        // An unchanged text reports no change, which spares rewriting the row each time it is
        // asked.
        if (AContenu.Rubriques.ContainsKey(f) && AContenu.Rubriques.GetItem(f) == t) return false;
        AContenu.Rubriques.AddOrSetValue(f, t);
        return true;
    }
    if (ACol < 0) return false;
    switch (IndiceVersColonneUtilisateurs(ACol)) {
    case Col::ColUtilisateurNom:
    case Col::ColUtilisateurPrenom:
    case Col::ColUtilisateurCivilite:
        if (!AContenu.StrNomPrenom.isEmpty()) return false;
        AContenu.StrNomPrenom = base->XiUtilisateur()->GetIdentite(u, 5);
        return !AContenu.StrNomPrenom.isEmpty();
    case Col::ColUtilisateurStatut: {
        // 0 means not computed yet. The ranks 1, 2 and 3 sort superadministrators first, then base
        // administrators, then the rest; a user with both functions ranks 1.
        if (AContenu.OrdreFctUtilisateur != 0) return false;
        const TypeFonctionsUtilisateur& f = UtilisateurDe(AContenu).FonctionsUtilisateur;
        AContenu.OrdreFctUtilisateur = f.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur) ? 1
                                       : f.Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel) ? 2
                                                                                                    : 3;
        return true;
    }
    case Col::ColUtilisateurMotDePasse:
        if (!AContenu.StrMotDePasseVisu.isEmpty()) return false;
        AContenu.StrMotDePasseVisu = UtilisateurDe(AContenu).SecretAuthentification.StrMotDePasseVisu(false);
        return !AContenu.StrMotDePasseVisu.isEmpty();
    case Col::ColUtilisateurVille:
    case Col::ColUtilisateurRegion:
    case Col::ColUtilisateurPays: {
        TRequetesVisuUtilisateur* q = base->RequetesVisuUtilisateur();
        QString* champ = EstColonne(ACol, Col::ColUtilisateurVille)    ? &AContenu.StrVille
                         : EstColonne(ACol, Col::ColUtilisateurRegion) ? &AContenu.StrRegion
                                                                       : &AContenu.StrPays;
        const QString t = EstColonne(ACol, Col::ColUtilisateurVille)    ? q->GetVille(u)
                          : EstColonne(ACol, Col::ColUtilisateurRegion) ? q->GetRegion(u)
                                                                        : q->GetPays(u);
        // The place is read again at each call but reported only if it differs, so a refresh with
        // the same data rewrites no row.
        if (*champ == t) return false;
        *champ = t;
        return true;
    }
    default: return false;
    }
}

bool TTableAffUtilisateur::EstComplete(const TypeAffUtilisateur& AContenu, int32_t ACol)
{
    // a heading row's completion (its count in its text) is only ever read from a copy, never
    // written back: nothing to ask; the family columns as Completer decides them; the others
    // are asked the usual way
    if (AContenu.FNiveauAff == NA::NA_Rubrique) return true;
    // False sends the caller to Completer, which decides for the remaining columns.
    if (ACol < ColonneFamillesDebut && !EstColonne(ACol, Col::ColUtilisateurFamille)) return false;
    TBaseXiUTI* base = Base();
    // Completer would do nothing in these cases, so the row counts as complete; answering false
    // would have it asked again for no result.
    if (!base || (ACol >= ColonneFamillesDebut && !FNumeroFamilleColonne.contains(ACol))) return true;
    const uint32_t f = FamilleDeColonne(ACol);
    // Must apply the same test as Completer: the text is stored and still the current one.
    // Otherwise a row would be completed endlessly or keep an old text.
    return AContenu.Rubriques.ContainsKey(f) && AContenu.Rubriques.GetItem(f) == (f == 0 ? QString() : TexteFamille(base, f, AContenu.NumeroUtilisateur));
}

// Text naming a user's headings in a family. The first call for a family in a fill builds the
// texts of all users, later ones look theirs up. The reference points into the cache and holds
// until that family is rebuilt.
const QString& TTableAffUtilisateur::TexteFamille(TBaseXiUTI* ABase, uint32_t AFamille, uint32_t ANumeroUtilisateur)
{
    TypeTextesFamille& textes = FTextesFamilles[AFamille];
    if (textes.Remplissage != FRemplissage) {
        // a sort and a draw ask each row again: one pass over the relations rather than a search per user
        textes.Remplissage = FRemplissage;
        textes.ParUtilisateur.clear();
        textes.Autres.clear();
        textes.Textes.clear();
        auto* requetes = ABase->RequetesVisuFamilleBU();
        // Text for an empty set of headings, given to users who have no relation in this family.
        textes.Aucune = requetes->NomsSousFamilles({});
        // the grouping family's pairs were read by this fill's Configurer
        std::vector<std::pair<uint32_t, uint32_t>> lues;
        // Family 0, the mark for no pairs read, does not reach this point: the callers give an
        // empty text for it themselves.
        if (AFamille != FPairesCumulFamille) lues = RubriquesParUtilisateur(ABase, AFamille);
        const std::vector<std::pair<uint32_t, uint32_t>>& paires = AFamille == FPairesCumulFamille ? FPairesCumul : lues;
        // many users share their headings: each set's names are joined once; most users are in
        // one heading of a family, whose text is found by the heading alone
        std::map<std::vector<uint32_t>, int32_t> parEnsemble;
        std::unordered_map<uint32_t, int32_t> parRubrique;
        std::vector<uint32_t> ensemble;
        // the set's text in either map, its names joined at its first user
        const auto texteDe = [&](auto& AParCle, const auto& ACle) {
            // The map holds the position the new text will have, so it must be taken before the
            // text is pushed. The names are joined only when the set is new.
            const auto [it, nouveau] = AParCle.try_emplace(ACle, int32_t(textes.Textes.size()));
            if (nouveau) textes.Textes.push_back(requetes->NomsSousFamilles(ensemble));
            return it->second;
        };
        // Relies on pairs sorted by user, then heading: a user's pairs are adjacent, and the same
        // set always gives the same vector. With user 4 in 7, 5 in 7 and 6 in 7 and 9, two texts
        // are made and users 4 and 5 share the first.
        for (size_t i = 0; i < paires.size();) {
            const uint32_t u = paires[i].first;
            ensemble.clear();
            for (; i < paires.size() && paires[i].first == u; ++i) ensemble.push_back(paires[i].second);
            const int32_t texte = ensemble.size() == 1 ? texteDe(parRubrique, ensemble.front()) : texteDe(parEnsemble, ensemble);
            // Numbers below the bound index a vector directly, where -1 means no heading; larger
            // ones go to a map so that a stray number cannot inflate the vector.
            if (u < PorteeParNumero) {
                if (u >= textes.ParUtilisateur.size()) textes.ParUtilisateur.resize(size_t(u) + 1, -1);
                textes.ParUtilisateur[u] = texte;
            } else {
                textes.Autres[u] = texte;
            }
        }
    }
    // Stays -1 for a user found in neither place, which leads to the text for no heading.
    int32_t i = -1;
    if (ANumeroUtilisateur < textes.ParUtilisateur.size()) i = textes.ParUtilisateur[ANumeroUtilisateur];
    else if (const auto it = textes.Autres.find(ANumeroUtilisateur); it != textes.Autres.end()) i = it->second;
    return i >= 0 ? textes.Textes[size_t(i)] : textes.Aucune;
}

// Pairs of user and heading for one family, sorted and without duplicates; Configurer and
// TexteFamille both depend on that order. Relations (2,5), (1,7), (2,5) give (1,7), (2,5).
std::vector<std::pair<uint32_t, uint32_t>> TTableAffUtilisateur::RubriquesParUtilisateur(TBaseXiUTI* ABase, uint32_t AFamille)
{
    std::vector<std::pair<uint32_t, uint32_t>> r;
    TXiRelationFamilleBU* relations = ABase->XiRelationFamilleBU();
    r.reserve(size_t(relations->NbArticles()));
    for (const uint32_t n : relations->Numeros()) {
        const TypeRelationFamilleBU& rel = relations->Valeurs(n);
        // The kind is tested as well because relations are shared with other kinds of elements,
        // whose numbers could equal a user's.
        if (rel.NumeroFamille == AFamille && rel.GenreElement == TypeGenreFamilleBU::GFBU_Utilisateur)
            r.emplace_back(rel.NumeroElement, rel.NumeroSousFamille);
    }
    // relations are mostly made user after user: already in order, no sort
    if (!std::is_sorted(r.begin(), r.end())) std::sort(r.begin(), r.end());
    // std::unique removes neighbours alone, so the sort must come first. A duplicate would repeat
    // a name in the joined text.
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// Tells which columns sort on values that Completer fills. A column whose order starts to depend
// on Completer must be added here.
bool TTableAffUtilisateur::TriLitCompletion(int32_t ACol)
{
    // the others sort on the user's record and the login, which the row holds from the start
    if (ACol >= ColonneFamillesDebut || EstColonne(ACol, Col::ColUtilisateurFamille)) return true;
    switch (IndiceVersColonneUtilisateurs(ACol)) {
    case Col::ColUtilisateurStatut:
    case Col::ColUtilisateurVille:
    case Col::ColUtilisateurRegion:
    case Col::ColUtilisateurPays: return true;
    default: return false;
    }
}

bool TTableAffUtilisateur::SignatureTri(uint64_t& ASignature)
{
    // besides the rows, the order reads which family each family column shows; a fill makes
    // every text and key again
    uint64_t s = FRemplissage * 0x9E3779B97F4A7C15ull ^ FNumFamilleCourante;
    // The products are added, so the order in which the map is walked does not matter, and
    // unsigned overflow simply wraps. Column 25 showing family 3 enters as 25 in the high half and
    // 3 in the low half, so two columns exchanging families change the sum.
    for (auto it = FNumeroFamilleColonne.constBegin(); it != FNumeroFamilleColonne.constEnd(); ++it)
        s += (uint64_t(uint32_t(it.key())) << 32 | it.value()) * 0xC2B2AE3D27D4EB4Full;
    ASignature = s;
    return true;
}

void TTableAffUtilisateur::FormatCumulStd(uint32_t ANumeroArticle, const TypeAffUtilisateur& AContenu,
                                          TypeOptionsAffichageCumul& AOptions)
{
    if (AContenu.FNiveauAff == NA::NA_Rubrique) AOptions.InitCumulLigne(EstDeploye(ANumeroArticle), false, 1, 2);
}

// Open headings are remembered by heading number, not by row: when the table is emptied and filled
// again, InitLigneCumul opens the same ones.
void TTableAffUtilisateur::SurDeploiementArticle(uint32_t, const TypeAffUtilisateur& AContenu, bool ADeploye)
{
    if (AContenu.FNiveauAff != NA::NA_Rubrique) return;
    if (ADeploye) FRubriquesDeployees.Add(AContenu.NumeroRubrique);
    else FRubriquesDeployees.Remove(AContenu.NumeroRubrique);
}

// Copies into the row what is kept beside the user record: clear login, connection state,
// supervisor flag and external identifiers. A user no longer in the base leaves the row as it was.
void TTableAffUtilisateur::MAJUtilisateur(TypeAffUtilisateur& AContenu, TBaseXiUTI* ABase)
{
    if (!ABase) return;
    TXiUtilisateur* utilisateurs = ABase->XiUtilisateur();
    const uint32_t u = AContenu.NumeroUtilisateur;
    if (!utilisateurs->ArticleExiste(u)) return;
    // the row reads the base's record in place: an edited row's own copy goes
    const TypeUtilisateur& utilisateur = *static_cast<const TypeUtilisateur*>(utilisateurs->ValeursDe(u));
    if (AContenu.UtilisateurPropre) {
        AContenu.Utilisateur.Vider();
        AContenu.UtilisateurPropre = false;
    }
    // unscrambled by the base once while the login stays the same, not at each refresh
    AContenu.LoginUtilisateur = utilisateurs->LoginEnClair(u);
    AContenu.EstDesactive = TXiUtilisateur::EstConnexionInterdite(utilisateur);
    AContenu.EstSuperviseur = utilisateurs->EstSPR(u);
    // Cleared before the early return below, so a row does not keep an identifier that has since
    // been deleted.
    AContenu.IdentifiantCas.clear();
    AContenu.IdentifiantLdap.clear();
    AContenu.IdentifiantWsFed.clear();
    AContenu.IdentifiantSaml.clear();
    TXiIdSourceIdentifiant* ids = ABase->XiIdSourceIdentifiant();
    // a base without external identifiers (the usual one) asks nothing for each user
    if (ids->NbArticles() == 0) return;
    const std::pair<TypeSrcIdentifiant, QString*> sources[] = {
        {TypeSrcIdentifiant::SI_Cas, &AContenu.IdentifiantCas},
        {TypeSrcIdentifiant::SI_LDap, &AContenu.IdentifiantLdap},
        {TypeSrcIdentifiant::SI_WsFed, &AContenu.IdentifiantWsFed},
        {TypeSrcIdentifiant::SI_Saml, &AContenu.IdentifiantSaml},
    };
    for (const auto& [source, champ] : sources) {
        const uint32_t n = ids->TrouverParUtilisateurEtSource(u, source);
        if (n == 0) continue;
        // One unreadable identifier is left empty and the loop goes on to the next source, instead
        // of stopping the fill.
        try {
            *champ = static_cast<const TypeIdSourceIdentifiant*>(ids->ValeursDe(n))->Identifiant.EnClair();
        } catch (const std::exception&) {
            champ->clear();
        }
    }
}

// Sets up a heading row; heading 0, or a missing base, gives the "Sans rubrique" text. The text
// has no count yet, as the children do not exist at this point; Completer adds it.
void TTableAffUtilisateur::InitLigneCumul(TypeAffUtilisateur& AContenu, TBaseXiUTI* ABase,
                                          const TypeEnsemble<uint32_t>& ARubriquesDeployees, uint32_t ANumeroRubrique)
{
    AContenu.FNiveauAff = NA::NA_Rubrique;
    AContenu.NumeroRubrique = ANumeroRubrique;
    AContenu.FDeployee = ARubriquesDeployees.Contains(ANumeroRubrique);
    AContenu.StrCumul = ANumeroRubrique == 0 || !ABase ? LoadResString(SSansRubrique)
                                                       : ABase->RequetesVisuFamilleBU()->NomSousFamille(ANumeroRubrique);
}

// ---------------------------------------------------------------- TContenuAffUtilisateur

TContenuAffUtilisateur::TContenuAffUtilisateur(TTableAffUtilisateur* ATable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                               IInformationApplication* AInformationApplication, uint32_t ANumeroServeurDonnees,
                                               std::function<void()> ASurChangementFamilles)
    : inherited(ATable), FGestionBaseUtilisateurs(AGestionBaseUtilisateurs), FInformationApplication(AInformationApplication),
      FNumeroServeurDonneesDuModifiant(ANumeroServeurDonnees), FSurChangementFamilles(std::move(ASurChangementFamilles))
{
    try {
        FImageMdpPersonnalise = GetImageCache(QStringLiteral("IconeMdpPersonnalise"));
    } catch (const std::exception&) {
        FImageMdpPersonnalise = nullptr;   // a process without the image cache draws no picture
    }
    // Created without a parent, so this object owns it and the destructor deletes it.
    FMenuFamilles = new TVWPopupMenu(nullptr);
    // The default rule asks the base's rights. It is held in a replaceable member, and the callers
    // treat an empty one as a refusal.
    PeutGererMotDePasse = [this](const TypeAffUtilisateur& A) { return PeutGererMotDePasseDe(A.NumeroUtilisateur); };
    // Loads the current family and grouping at once, so they are known before the first fill.
    ATable->ChargerParametresAffichage();
}

// FMenuTitreFamilles is not deleted here: it was created with the list as its parent.
TContenuAffUtilisateur::~TContenuAffUtilisateur()
{
    delete FMenuFamilles;
    FMenuFamilles = nullptr;
}

// An unknown operator is not a superadministrator, so the checks built on this refuse by default.
bool TContenuAffUtilisateur::OperateurEstSuperAdministrateur()
{
    TQuiUTI* uti = Operateur();
    return uti && uti->EstSuperAdministrateur();
}

// The supplied function has priority and, when set, the session is not asked even if it returns
// null. Otherwise the operator comes from the current session, and a missing link or an exception
// on the way gives null.
TQuiUTI* TContenuAffUtilisateur::Operateur()
{
    TQui* qui = nullptr;
    if (FournisseurOperateur) qui = FournisseurOperateur();
    else if (TBaseXiUTI* base = Table()->Base()) {
        try {
            if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
                if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                    if (const auto session = accesseur->GetSessionCourante()) qui = session->GetQui();
        } catch (const std::exception&) {
            qui = nullptr;
        }
    }
    // Gives null for a null operator as well as for one that is not a user of this base type.
    return dynamic_cast<TQuiUTI*>(qui);
}

// Looks for a rights service in the base's extensions, then in the current session. If one is
// found its answer is final; without one, the operator must be a superadministrator.
bool TContenuAffUtilisateur::PeutGererMotDePasseDe(uint32_t ANumeroUtilisateur)
{
    RefPtr<IDroitGestionSecuriteUTI> droit;
    TBaseXiUTI* base = Table()->Base();
    if (base && base->Extensions()) base->Extensions()->TryGet(droit);
    // The session is skipped when an operator is supplied from outside, as its rights would be
    // those of someone else.
    if (!droit && !FournisseurOperateur && base) {
        try {
            if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
                if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                    droit = ExtensionSession<IDroitGestionSecuriteUTI>(accesseur->GetSessionCourante().Get());
        } catch (const std::exception&) {
            droit = nullptr;
        }
    }
    if (droit) return droit->PeutModifierMotDePasseUtilisateur(ANumeroUtilisateur, FNumeroServeurDonneesDuModifiant);
    return OperateurEstSuperAdministrateur();
}

QString TContenuAffUtilisateur::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    TBaseXiUTI* base = Table()->Base();
    // The family column is titled with the family it shows now, or "Familles" while there is none.
    if (EstColonne(AColonne, Col::ColUtilisateurFamille)) {
        const uint32_t f = Table()->FNumFamilleCourante;
        return f != 0 && base ? base->RequetesVisuFamilleBU()->NomFamille(f) : LoadResString(SFamilles);
    }
    if (AColonne >= 0 && AColonne < ColonneFamillesDebut) return TitreLongColonneUtilisateurs(IndiceVersColonneUtilisateurs(AColonne));
    const uint32_t f = Table()->FamilleDeColonne(AColonne);
    if (f == 0 || !base) return {};
    // A family named Service gives "Service (Familles)", which tells it from a fixed column of the
    // same name.
    return base->RequetesVisuFamilleBU()->NomFamille(f) + QStringLiteral(" (") + LoadResString(SFamilles) + u')';
}

// As the full title, but with short names for the fixed columns and without the "(Familles)"
// suffix.
QString TContenuAffUtilisateur::GetSousTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau)
{
    if (EstColonne(AColonne, Col::ColUtilisateurFamille)) return GetTexteTitre(AListe, AColonne, ANiveau);
    if (AColonne >= 0 && AColonne < ColonneFamillesDebut) return TitreCourtColonneUtilisateurs(IndiceVersColonneUtilisateurs(AColonne));
    TBaseXiUTI* base = Table()->Base();
    const uint32_t f = Table()->FamilleDeColonne(AColonne);
    return f != 0 && base ? base->RequetesVisuFamilleBU()->NomFamille(f) : QString();
}

QString TContenuAffUtilisateur::GetHintTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    if (AColonne >= 0 && AColonne < ColonneFamillesDebut) return AideColonneUtilisateurs(IndiceVersColonneUtilisateurs(AColonne));
    return {};
}

TypeInfoChar TContenuAffUtilisateur::GetCaractereTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau)
{
    if (EstColonne(AColonne, Col::ColUtilisateurDesactive))
        return TypeInfoChar::CreateBasic(C_icon_rond, CouleurVerte(false), TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    return inherited::GetCaractereTitre(AListe, AColonne, ANiveau);
}

// Adds the buttons of the title cell: a family choice on the fixed family column, password rules
// on the password column, and the family editor on all family columns.
bool TContenuAffUtilisateur::GetOptionsAffichageTitre(TListeSelec* AListe, int32_t ANiveau, int32_t AColonne,
                                                      TypeOptionsAffichageTitre& AOptions)
{
    inherited::GetOptionsAffichageTitre(AListe, ANiveau, AColonne, AOptions);
    // The button actions run later and hold this weak pointer, which turns null if the list has
    // been destroyed meanwhile.
    const QPointer<TListeSelec> liste(AListe);
    if (EstColonne(AColonne, Col::ColUtilisateurFamille)) {
        // Created once and kept, since titles are asked for again at each display; the list owns
        // it.
        if (!FMenuTitreFamilles && AListe) FMenuTitreFamilles = new TVWPopupMenu(AListe);
        AOptions.FTitreColBtnCle = LoadResString(SToutesLesFamilles);
        AOptions.AjouterBoutonPopup(FMenuTitreFamilles, QString(), [this, liste](TDrawControl* ABouton) {
            if (!liste) return;
            QPoint p = liste->mapToGlobal(QPoint(0, 0));
            // Opens just below the button when it is a widget, otherwise at the list's top left
            // corner.
            if (auto* w = dynamic_cast<QWidget*>(ABouton)) p = w->mapToGlobal(QPoint(-1, w->height() + 1));
            ChoisirDansPopUpFamille(liste, p);
        });
    }
    if (EstColonne(AColonne, Col::ColUtilisateurMotDePasse)) {
        // the rules every password of the network must meet; the list shows them afterwards
        AOptions.AjouterBoutonParametres(QString(), [this, liste](TDrawControl*) {
            AfficherReglesSecuriteMotsDePasse(FGestionBaseUtilisateurs.Get(), FInformationApplication.Get());
            if (liste) liste->Actualiser(true);
        });
    }
    if (EstColonne(AColonne, Col::ColUtilisateurFamille) || AColonne >= ColonneFamillesDebut) {
        AOptions.AjouterBoutonParametres(QString(), [this](TDrawControl*) {
            // The owner is told only if an editor is set and returns true, so cancelling does not
            // cause a refill.
            if (EditerFamillesBU && EditerFamillesBU(FGestionBaseUtilisateurs.Get()) && FSurChangementFamilles) FSurChangementFamilles();
        });
    }
    return true;
}

// A line that leads to no row, and a heading, are read-only. The password column also needs the
// right over that particular user, so it can be open on one line and closed on the next.
bool TContenuAffUtilisateur::EstLectureSeule(TListeSelec*, int32_t AColonne, int32_t ALigne)
{
    uint32_t n = 0;
    if (!LigneEnNumero(ALigne, n) || !GetXiAff()->ArticleExiste(n)) return true;
    const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
    if (c->FNiveauAff == NA::NA_Rubrique) return true;
    return EstColonne(AColonne, Col::ColUtilisateurMotDePasse) && !(PeutGererMotDePasse && PeutGererMotDePasse(*c));
}

void TContenuAffUtilisateur::GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero,
                                                   const TypeAffUtilisateur& AContenu, int32_t AColonne, int32_t ALigne, bool& AForce)
{
    inherited::GetHintCelluleArticle(ATexte, AListe, ANumero, AContenu, AColonne, ALigne, AForce);
    if (EstColonne(AColonne, Col::ColUtilisateurStatut)) {
        const TypeFonctionsUtilisateur& f = Table()->UtilisateurDe(AContenu).FonctionsUtilisateur;
        // The standard text is the default and stays for heading rows; user rows with an
        // administration function replace it, the superadministrator's taking precedence.
        ATexte = LoadResString(SHintStatutStandard);
        if (AContenu.FNiveauAff == NA::NA_Utilisateur) {
            if (f.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur)) ATexte = LoadResString(SHintStatutSuperAdmin);
            else if (f.Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel)) ATexte = LoadResString(SHintStatutAdminBase);
        }
    } else if (EstColonne(AColonne, Col::ColUtilisateurMotDePasse) && AContenu.FNiveauAff == NA::NA_Utilisateur &&
               PeutGererMotDePasse && PeutGererMotDePasse(AContenu)) {
        // The password hint is given only to those who may manage that password; others keep the
        // inherited hint.
        ATexte = Table()->UtilisateurDe(AContenu).SecretAuthentification.StrHintMotDePasse(false);
        AForce = true;
    }
}

TGraphic* TContenuAffUtilisateur::GetImageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffUtilisateur& AContenu,
                                                         int32_t AColonne, int32_t ALigne, TypeOptionsAffichageImageCellule& AOptions)
{
    if (EstColonne(AColonne, Col::ColUtilisateurMotDePasse) && AContenu.FNiveauAff == NA::NA_Utilisateur) {
        const TypeSecretAuthentification& s = Table()->UtilisateurDe(AContenu).SecretAuthentification;
        // All conditions must hold: an image was loaded, and the password is personalised,
        // temporary and not empty. Otherwise the inherited image is used.
        if (FImageMdpPersonnalise && s.EstUnMotDePassePersonnalise() && s.EstUnMotDePasseTemporaire() && s.EstUnMotDePasseNonVide()) {
            AOptions.HAlign = TAlignment::taRightJustify;
            return FImageMdpPersonnalise;
        }
    }
    return inherited::GetImageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
}

void TContenuAffUtilisateur::GetCaractereCelluleArticle(TypeInfoChar& AInfoChar, TListeSelec* AListe, uint32_t ANumero,
                                                        const TypeAffUtilisateur& AContenu, int32_t AColonne, int32_t ALigne,
                                                        TypeOptionsAffichageImageCellule& AOptions)
{
    inherited::GetCaractereCelluleArticle(AInfoChar, AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    const TypeUtilisateur& u = Table()->UtilisateurDe(AContenu);
    if (EstColonne(AColonne, Col::ColUtilisateurDesactive)) {
        const bool interdite = TXiUtilisateur::EstConnexionInterdite(u);
        // The colour gives the state: green when the user may connect, the plain text colour when
        // connection is forbidden.
        AInfoChar = TypeInfoChar::CreateBasic(C_icon_rond, interdite ? CouleurTexte(false) : CouleurVerte(false),
                                              TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    } else if (EstColonne(AColonne, Col::ColUtilisateurStatut)) {
        const TypeFonctionsUtilisateur& f = u.FonctionsUtilisateur;
        // Superadministrator is tested first, as in Completer, so the icon agrees with the sort
        // rank.
        const TypeCodeChar code = f.Contient(TypeFonctionUtilisateur::FU_SuperAdministrateur) ? C_icon_administrateur_md
                                  : f.Contient(TypeFonctionUtilisateur::FU_AdminBasePotentiel) ? C_icon_administrateur_base
                                                                                              : C_icon_uniF2C0;
        AInfoChar = TypeInfoChar::CreateBasic(code, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    } else if (EstColonne(AColonne, Col::ColUtilisateurMotDePasse)) {
        const TypeModeGestionDoubleAuthentification mode = u.GestionDoubleAuthentification.Mode;
        const uint16_t glyphe = GlypheModeDoubleAuthentification(mode);
        // A mode without a glyph empties the cell's character and leaves the hint and alignment as
        // they were.
        if (glyphe == 0) {
            AInfoChar = TypeInfoChar::Empty();
            return;
        }
        AInfoChar = TypeInfoChar::CreateBasic(glyphe, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
        TexteModeGestionDoubleAuthentification(mode, AOptions.Hint);
        AOptions.HAlign = TAlignment::taRightJustify;
    }
}

bool TContenuAffUtilisateur::GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffUtilisateur& AContenu,
                                                               int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& AOptions)
{
    const bool r = inherited::GetOptionsAffichageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    if (AContenu.FNiveauAff == NA::NA_Rubrique) {
        AOptions.InitCumul(1, false);
        return r;
    }
    // Columns 1 to 5 of a supervisor's row, and the status column of any user, can be edited by a
    // superadministrator alone. The operator is looked up for those cells only, others skipping
    // the search through the session.
    const bool super = (AContenu.EstSuperviseur && AColonne >= 1 && AColonne <= 5) || EstColonne(AColonne, Col::ColUtilisateurStatut)
                           ? OperateurEstSuperAdministrateur()
                           : true;
    if (!super) AOptions.EstEditable = false;
    if (EstColonne(AColonne, Col::ColUtilisateurIdentLDAP)) AOptions.EstEditable = false;
    if (EstColonne(AColonne, Col::ColUtilisateurEmail)) {
        AOptions.FontColor = 0;
        const QString email = Table()->GetTexteChampStd(ANumero, AContenu, AColonne);
        // An empty address is not an error; only a filled one that is badly formed turns red. The
        // text is deciphered for this test each time the cell's options are asked.
        if (!email.isEmpty() && !TOutilsAdresseMail::SontCorrectementFormees(email)) AOptions.FontColor = CouleurErreurEmail;
    }
    return r;
}

// Builds a model row for a search in the sorted list: the typed text goes into the very field that
// the column's sort reads. A new sortable column therefore needs a case here as well as in
// ComparerArticles and CleTriLigne.
TypeAffUtilisateur TContenuAffUtilisateur::GetContenuRecherche(TListeSelec*, const QString& ATexte, int32_t AColonneTri)
{
    TypeAffUtilisateur c = GetXiAff()->GetValeursParDefaut();
    c.FNiveauAff = NA::NA_Utilisateur;
    c.Rubriques.Clear();
    TBaseXiUTI* base = Table()->Base();
    TXiUtilisateur* utilisateurs = base ? base->XiUtilisateur() : nullptr;
    // Enciphered columns are read through their bytes, so the typed text must be enciphered before
    // it can be compared. On failure the value is empty and sorts as an empty text.
    const auto chiffrer = [&](bool ASensible) {
        QByteArray r;
        if (!utilisateurs) return r;
        try {
            r = ASensible ? utilisateurs->ChiffrerChaineSensible(ATexte).FValeurChiffree : utilisateurs->ChiffrerChaine(ATexte).FValeurChiffree;
        } catch (const std::exception&) {
            r.clear();
        }
        return r;
    };
    TypeUtilisateur& u = *c.Utilisateur;
    // Tested before the switch, since these columns sort on the family texts; without a family the
    // model row stays empty.
    if (AColonneTri >= ColonneFamillesDebut || EstColonne(AColonneTri, Col::ColUtilisateurFamille)) {
        if (const uint32_t f = Table()->FamilleDeColonne(AColonneTri)) c.Rubriques.AddOrSetValue(f, ATexte);
        return c;
    }
    if (AColonneTri < 0) return c;
    switch (IndiceVersColonneUtilisateurs(AColonneTri)) {
    case Col::ColUtilisateurIdentifiantConnexion:
    // The password column is ordered by login, so text typed there searches the logins.
    case Col::ColUtilisateurMotDePasse: c.LoginUtilisateur = ATexte; break;
    case Col::ColUtilisateurNom: u.Nom = ATexte; break;
    case Col::ColUtilisateurPrenom: u.Prenom = ATexte; break;
    case Col::ColUtilisateurCivilite: u.Civilite = ATexte; break;
    case Col::ColUtilisateurStatut:
        // The start of a status name is enough, in either case: "sup" gives 1, "adm" gives 2.
        // Anything else, an empty text included, gives 3, the rank of standard users.
        c.OrdreFctUtilisateur = !ATexte.isEmpty() && LoadResString(SSuperadministrateur).startsWith(ATexte, Qt::CaseInsensitive) ? 1
                                : !ATexte.isEmpty() && LoadResString(SAdministrateurDeBase).startsWith(ATexte, Qt::CaseInsensitive) ? 2
                                                                                                                                      : 3;
        break;
    case Col::ColUtilisateurEmail: u.Email.FValeurChiffree = chiffrer(true); break;
    case Col::ColUtilisateurIndicatifTelFixe: u.TelephoneFixe.FIndicatif.FValeurChiffree = chiffrer(true); break;
    case Col::ColUtilisateurTelFixe: u.TelephoneFixe.FNumero.FValeurChiffree = chiffrer(true); break;
    case Col::ColUtilisateurIndicatifTelPortable: u.TelephonePortable.FIndicatif.FValeurChiffree = chiffrer(true); break;
    case Col::ColUtilisateurTelPortable: u.TelephonePortable.FNumero.FValeurChiffree = chiffrer(true); break;
    case Col::ColUtilisateurIdentLDAP: c.IdentifiantLdap = ATexte; break;
    case Col::ColUtilisateurIdentCAS: c.IdentifiantCas = ATexte; break;
    case Col::ColUtilisateurIdentWsFed: c.IdentifiantWsFed = ATexte; break;
    case Col::ColUtilisateurIdentSaml: c.IdentifiantSaml = ATexte; break;
    case Col::ColUtilisateurAdresse1: u.Adresse1.FValeurChiffree = chiffrer(false); break;
    case Col::ColUtilisateurAdresse2: u.Adresse2.FValeurChiffree = chiffrer(false); break;
    case Col::ColUtilisateurAdresse3: u.Adresse3.FValeurChiffree = chiffrer(false); break;
    case Col::ColUtilisateurAdresse4: u.Adresse4.FValeurChiffree = chiffrer(false); break;
    case Col::ColUtilisateurCodePostal: u.CodePostal.FValeurChiffree = chiffrer(false); break;
    case Col::ColUtilisateurVille: c.StrVille = ATexte; break;
    case Col::ColUtilisateurRegion: c.StrRegion = ATexte; break;
    case Col::ColUtilisateurPays: c.StrPays = ATexte; break;
    default: break;
    }
    return c;
}

// Rebuilt each time it opens, so families added or renamed since then appear. Without a base it
// offers only the entry that opens the family editor.
void TContenuAffUtilisateur::RemplirMenuFamilles()
{
    FMenuFamilles->clear();
    FMenuFamilles->addAction(LoadResString(SNouveauFamille), [this] {
        if (EditerFamillesBU && EditerFamillesBU(FGestionBaseUtilisateurs.Get()) && FSurChangementFamilles) FSurChangementFamilles();
    });
    TBaseXiUTI* base = Table()->Base();
    if (!base) return;
    for (uint32_t f : base->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur)) {
        // f is captured by value, as the action runs long after the loop has ended.
        QAction* a = FMenuFamilles->addAction(base->RequetesVisuFamilleBU()->NomFamille(f), [this, f] {
            Table()->FNumFamilleCourante = f;
            // The choice must be stored before the owner is told: a refill loads the settings and
            // would otherwise bring back the previous family.
            if (IGestionParamsAffListeUtilisateurs* p = Table()->ParametresAffichage()) p->SetNumeroFamilleUtiCourante(f);
            if (FSurChangementFamilles) FSurChangementFamilles();
        });
        a->setData(f);
    }
}

void TContenuAffUtilisateur::ChoisirDansPopUpFamille(TListeSelec*, QPoint APoint)
{
    RemplirMenuFamilles();
    FMenuFamilles->Popup(APoint.x(), APoint.y());
}

// Opens the headings of the selected users so that their rows become visible. It does nothing for
// a list with check boxes or without grouping.
void TContenuAffUtilisateur::DeployerRubriquesChoisies(TListeSelec* AListe)
{
    if (!AListe || AListe->EstListeAvecCoche() || !Table()->FAffichageParCumul) return;
    bool traite = false;
    for (int32_t l : AListe->GetLignesSelectionnees()) {
        uint32_t n = 0;
        if (!LigneEnNumero(l, n) || !GetXiAff()->ArticleExiste(n)) continue;
        const auto* c = static_cast<const TypeAffUtilisateur*>(GetXiAff()->ValeursDe(n));
        // Selected headings are skipped, as are rows without an existing parent: there is nothing
        // to open for them.
        if (c->FNiveauAff != NA::NA_Utilisateur || c->FChampParente == 0 || !GetXiAff()->ArticleExiste(c->FChampParente)) continue;
        TypeAffUtilisateur parent = GetXiAff()->GetContenu(c->FChampParente);
        // Set before the test below, so the list is refreshed even if the headings concerned were
        // already open.
        traite = true;
        // Several selected users can share a heading: the first opens it, the others find it open.
        if (parent.FDeployee) continue;
        parent.FDeployee = true;
        // Remembered by number as well, so that the heading is still open after the table has been
        // emptied and filled again.
        Table()->FRubriquesDeployees.Add(parent.NumeroRubrique);
        GetXiAff()->ModifierArticle(c->FChampParente, parent);
    }
    if (traite) AListe->Actualiser(true);
}
