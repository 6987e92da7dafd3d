/*
 * Fills a check list with one section of rights for a set of profiles, and writes each click to
 * those profiles at once. A row's state merges the profiles: checked when every existing one holds
 * the right, unchecked when none does, mixed otherwise. DefinirProfils and Afficher choose what is
 * shown, RemplirLignes builds the rows, and MettreAJourColonnes sends clicks through Appliquer and
 * AppliquerDroit before refreshing the list. TLecturesRetenues brackets fills and clicks, so that
 * rights already read are reused and the counters behind the states follow the writes.
 */
#include "console/users/ContenuAutorisationUtilisateur.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/AffectationUtilisateur.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "core/ResourceString.h"

#include <QCursor>
#include <QScopeGuard>

VW_RESOURCESTRING(SHintEnseignantsNonConsultables,
                  "Vous ne pouvez autoriser ce droit sans autoriser la consultation des enseignants dans la catégorie Enseignants");
VW_RESOURCESTRING(SHintMonoposte, "Ce droit ne s'applique pas sur Meridal Monoposte");
VW_RESOURCESTRING(SHintSecretariat, "Cette autorisation est aussi valable pour une connexion à l'Espace Secrétariat");
VW_RESOURCESTRING(SHintSallesDansCours,
                  "Un utilisateur ayant accès à une salle pourra toujours l'affecter à un cours dont l'accès n'est pas limité");
VW_RESOURCESTRING(SHintCreerCours, "Pour créer les cours placés à partir de la grille, il faut les droits de créer et de modifier les cours");
VW_RESOURCESTRING(SEchecEcritureDroits, "Les autorisations du profil \"%1\" n'ont pas pu être enregistrées.");

namespace {

using CAU = TypeCliquabilite;
using EAU = TypeEtatCoche;
using UAU = TypeUtilisateurCategorie;

// Booleans the rules below name.
constexpr int32_t AUChampConsulterEnseignants = 4;
constexpr int32_t AUChampConsulterFinancements = 103;
// Cleared in the same write when the consultation of teachers is withdrawn; see the end of
// AppliquerDroit.
constexpr int32_t AUChampsDependantsEnseignants[] = {8, 65, 93};

constexpr int32_t AUSectionGroupesTravail = 0;
constexpr int32_t AUSectionAdministration = 1;
constexpr int32_t AUSectionCommunication = 14;
constexpr int32_t AUSectionHoraireConsult = 6;
// A section number is read together with a category, since SectionDroitsAdmin takes both; this one
// and the one above are used under TUC_Consult.
constexpr int32_t AUSectionEnseignantsConsult = 2;

constexpr int32_t AUSectionCours = 8;

// The rows that also hold for a connection to the secretariat space, by section.
struct TypeDroitsSecretariat
{
    int32_t Section;
    // Positions of rows within the section, the same numbers the list lines carry in NumeroRef.
    std::initializer_list<int32_t> Valeurs;
};
// Used for every category other than TUC_Consult. As the values are positions, a right inserted in
// the middle of a section means renumbering that section's entry here.
const TypeDroitsSecretariat AUSecretariatAdminModif[] = {
    {0, {0, 1, 2, 3, 4, 5, 6}}, {4, {2}}, {5, {2}}, {7, {2}}, {8, {1, 2, 3, 4, 5, 7, 10, 11, 13}}, {9, {18}}, {10, {16}},
    {11, {1, 2, 3, 4, 5, 6, 8, 9}}, {13, {0, 1, 3}}, {14, {15, 16}}};
const TypeDroitsSecretariat AUSecretariatConsult[] = {{0, {0, 1, 2, 3, 4, 5, 6}}, {6, {15}}, {7, {0, 1}}, {9, {5}}};

// The first entry found for the section decides, so a section must keep all its rows in one entry.
// A section without an entry gives false.
template <size_t N>
bool AUDans(const TypeDroitsSecretariat (&ATable)[N], int32_t ASection, int32_t AValeur)
{
    for (const TypeDroitsSecretariat& t : ATable)
        if (t.Section == ASection) return std::find(t.Valeurs.begin(), t.Valeurs.end(), AValeur) != t.Valeurs.end();
    return false;
}

// A Boolean set or cleared through its member (one without a member is never stored).
void AUFixer(TypeEnsembleDroits& ADroits, int32_t AChamp, bool AValeur)
{
    const int32_t m = MembreDuDroit(AChamp);
    if (m < 0) return;
    if (AValeur) ADroits.Inclure(m);
    else ADroits.Exclure(m);
}

bool AUNomVaut(const TypeLigneDroitAdmin& L, const char* ANom)
{
    return std::string_view(L.Libelle.Nom) == ANom;
}

} // namespace

TContenuAutorisationUtilisateur::TContenuAutorisationUtilisateur(IInformationApplication* AInformation, bool ASuperAdministrateur)
    : FInformation(AInformation), FSuperAdministrateur(ASuperAdministrateur)
{
    // -1 means not counted yet; 0 is a real count, that of a right no profile holds.
    FCompteurs.fill(-1);
}

// Resets only the counters that were filled, as listed in FMembresComptes. The number of existing
// profiles and the lock go with them, because they too were worked out for the same profiles.
void TContenuAutorisationUtilisateur::OublierComptes()
{
    for (int32_t m : FMembresComptes) FCompteurs[size_t(m)] = -1;
    FMembresComptes.clear();
    FCompte = -1;
    FProfilVerrouille = -1;
}

void TContenuAutorisationUtilisateur::DefinirProfils(IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits,
                                                     std::span<const uint32_t> AProfils, bool ASuperAdministrateur)
{
    FBase = ABase;
    FDroits = ADroits;
    FProfils.assign(AProfils.begin(), AProfils.end());
    // FLus, FLusValides and FExistants are indexed by rank in this sorted list, so a new list
    // makes their contents meaningless.
    std::sort(FProfils.begin(), FProfils.end());
    if (FRetenir) {
        // changed during a fill or a click: what was retained was for the former profiles
        FLus.resize(FProfils.size());
        // Clearing the flags is enough: Lire fetches a set again when its flag is 0, whatever FLus
        // still holds.
        FLusValides.assign(FProfils.size(), 0);
        FExistants.assign(FProfils.size(), -1);
        OublierComptes();
    }
    FSuperAdministrateur = ASuperAdministrateur;
}

void TContenuAutorisationUtilisateur::DefinirImages(TGraphic* AInformation, TGraphic* AAttention, TGraphic* ASecretariat)
{
    FImageInformation = AInformation;
    FImageAttention = AAttention;
    FImageSecretariat = ASecretariat;
}

TContenuAutorisationUtilisateur::TypePictogrammes TContenuAutorisationUtilisateur::PictogrammesDe(int32_t AValeur) const
{
    TypePictogrammes p;
    const int32_t section = Section();
    if (FCategorie == UAU::TUC_Consult) {
        p.Secretariat = AUDans(AUSecretariatConsult, section, AValeur);
    } else {
        p.Secretariat = AUDans(AUSecretariatAdminModif, section, AValeur);
        // Row 1 of section 8 is also in the secretariat table, so it gets two pictures, attention
        // and secretariat; row 6 is not, and gets the information picture alone.
        p.Information = section == AUSectionCours && AValeur == 6;
        p.Attention = section == AUSectionCours && AValeur == 1;
    }
    return p;
}

// Draws the row's pictures after its caption and records each rectangle with its hint in
// FZonesImages, where HintImage looks them up.
void TContenuAutorisationUtilisateur::DessinerCelluleArticle(TListeSelec* AListe, uint32_t, const TypeContenuLigne& AContenu, int32_t AColonne,
                                                             int32_t ALigne, const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                                             const TRect& ARect)
{
    // Emptied before the early returns, so that a line redrawn without pictures keeps no old zone
    // that would still answer with a hint.
    std::vector<TZoneImage>& zones = FZonesImages[ALigne];
    zones.clear();
    if (!ACanvas || AColonne != 0 || !AListe || !AListe->ListeChoix || !AListe->ListeChoix->Liste()) return;
    const TDessinCellules& d = AListe->ListeChoix->Liste()->Dessin();
    const TypePictogrammes p = PictogrammesDe(int32_t(AContenu.NumeroRef));
    if (!p.Secretariat && !p.Information && !p.Attention) return;
    // after the caption as the cell drew it (its padding, its font); a caption that fills the cell
    // was drawn short of the room the display options kept on its right for the pictures, never
    // over the check box and indentation on its left
    const TFontStyles avant = ACanvas->Font.Style;
    ACanvas->Font.Style = AOptions.FontStyles;
    // With a cell from 40 to 200, a padding of 4 and a text measured at 100, the pictures start at
    // 144. A text of 300 is capped at 200, and they then use the margin beyond the right edge.
    int32_t x = std::max(ARect.Left, std::min(ARect.Left + d.GetCellPadding()
                                                  + ACanvas->TextWidth(GetTexteChampLigne(0, AContenu, 0) + QStringLiteral("_")),
                                              ARect.Right));
    ACanvas->Font.Style = avant;
    const int32_t droite = ARect.Right + AOptions.MargeDroite;
    // The square fits the cell's height less 2, up to the scaled 16 and never under 1. Where the
    // scaled value is 16, a cell 20 high gives 16 and one 14 high gives 12.
    const int32_t cote = std::max(std::min<int32_t>(ARect.Bottom - ARect.Top - 2, d.ValeurZoomeeDPI(16)), 1);
    const auto dessiner = [&](TGraphic* AImage, const TResourceString& AHint) {
        // A picture that is not set or would pass the right limit is skipped without moving x, so
        // it leaves neither a gap nor a hint zone.
        if (!AImage || x + cote > droite) return;
        const int32_t haut = ARect.Top + (ARect.Bottom - ARect.Top - cote) / 2;
        const TRect zone{x, haut, x + cote, haut + cote};
        ACanvas->StretchDraw(zone, *AImage);
        // Keeping only the address works because the resource strings are declared at namespace
        // scope and outlive the zones of a drawing.
        zones.push_back({zone, &AHint});
        x += cote + d.GetCellPadding();
    };
    if (p.Attention) dessiner(FImageAttention, SHintCreerCours);
    if (p.Information) dessiner(FImageInformation, SHintSallesDansCours);
    if (p.Secretariat) dessiner(FImageSecretariat, SHintSecretariat);
}

// Counts the pictures that are both wanted and set, at full size even if a low cell will shrink
// them. Two pictures with a scaled side of 16 and a padding of 4 reserve 2 * 20 = 40.
int32_t TContenuAutorisationUtilisateur::LargeurPictogrammes(TListeSelec* AListe, int32_t AValeur) const
{
    if (!AListe || !AListe->ListeChoix || !AListe->ListeChoix->Liste()) return 0;
    const TDessinCellules& d = AListe->ListeChoix->Liste()->Dessin();
    const TypePictogrammes p = PictogrammesDe(AValeur);
    const int32_t n = (p.Attention && FImageAttention ? 1 : 0) + (p.Information && FImageInformation ? 1 : 0)
                      + (p.Secretariat && FImageSecretariat ? 1 : 0);
    return n * (d.ValeurZoomeeDPI(16) + d.GetCellPadding());
}

// APoint must be in the list widget's coordinates, those the zones were drawn in. Right and bottom
// edges are excluded: a zone from 144 to 160 answers at 144 but not at 160.
QString TContenuAutorisationUtilisateur::HintImage(int32_t ALigne, QPoint APoint) const
{
    const auto it = FZonesImages.find(ALigne);
    if (it == FZonesImages.end()) return {};
    for (const TZoneImage& z : it->second)
        if (APoint.x() >= z.Zone.Left && APoint.x() < z.Zone.Right && APoint.y() >= z.Zone.Top && APoint.y() < z.Zone.Bottom)
            return LoadResString(*z.Hint);
    return {};
}

// Consultation has its own section field, while the other categories share one, so showing a
// section of one kind leaves the number held for the other untouched.
void TContenuAutorisationUtilisateur::Afficher(TypeUtilisateurCategorie ACategorie, int32_t ASection)
{
    FCategorie = ACategorie;
    if (ACategorie == UAU::TUC_Consult) FSectionConsult = ASection;
    else FSectionAdminModif = ASection;
}

int32_t TContenuAutorisationUtilisateur::Section() const
{
    return FCategorie == UAU::TUC_Consult ? FSectionConsult : FSectionAdminModif;
}

const TypeSectionDroitsAdmin* TContenuAutorisationUtilisateur::SectionCourante() const
{
    return SectionDroitsAdmin(FCategorie, Section());
}

const TypeLigneDroitAdmin* TContenuAutorisationUtilisateur::LigneDe(int32_t AValeur) const
{
    const TypeSectionDroitsAdmin* s = SectionCourante();
    // The negative test has to come before the conversion to size_t, where -1 would become a huge
    // index. Callers take null as a row without a right.
    return s && AValeur >= 0 && size_t(AValeur) < s->Lignes.size() ? &s->Lignes[size_t(AValeur)] : nullptr;
}

TXiGroupeUtilisateurs* TContenuAutorisationUtilisateur::Groupes() const
{
    TBaseXiUTI* b = FBase ? FBase->GetBaseXi() : nullptr;
    return b ? b->XiGroupeUtilisateurs() : nullptr;
}

bool TContenuAutorisationUtilisateur::ProfilExiste(uint32_t ANumero) const
{
    TXiGroupeUtilisateurs* g = Groupes();
    return g && g->ArticleExiste(ANumero);
}

// Scopes can nest: only the outermost sizes and empties the stores, while an inner one, such as
// Appliquer's within MettreAJourColonnes, finds Avant true and goes on with what was already read.
TContenuAutorisationUtilisateur::TLecturesRetenues::TLecturesRetenues(TContenuAutorisationUtilisateur* AContenu)
    : Contenu(AContenu), Avant(AContenu->FRetenir)
{
    if (!Avant) {
        const size_t n = Contenu->FProfils.size();
        Contenu->FLus.resize(n);
        Contenu->FLusValides.assign(n, 0);
        Contenu->FExistants.assign(n, -1);
    }
    Contenu->FRetenir = true;
}

TContenuAutorisationUtilisateur::TLecturesRetenues::~TLecturesRetenues()
{
    // Puts back the former flag rather than false, so the end of an inner scope does not stop the
    // retention of the outer one. The counters last as long as the outermost scope.
    Contenu->FRetenir = Avant;
    if (!Avant) Contenu->OublierComptes();
}

bool TContenuAutorisationUtilisateur::RangExiste(size_t ARang)
{
    if (!FRetenir) return ProfilExiste(FProfils[ARang]);
    // Three values: -1 not asked yet, 0 missing, 1 present.
    int8_t& e = FExistants[ARang];
    if (e < 0) e = ProfilExiste(FProfils[ARang]) ? 1 : 0;
    return e != 0;
}

const TypeEnsembleDroits& TContenuAutorisationUtilisateur::Lire(size_t ARang)
{
    // Outside a retention scope the returned reference points to the single FLu, which the next
    // call overwrites, so it must be used before another rank is read.
    if (!FRetenir) {
        FLu = FDroits->GetEnsembleDroitsGroupe(FProfils[ARang]);
        return FLu;
    }
    if (!FLusValides[ARang]) {
        FLus[ARang] = FDroits->GetEnsembleDroitsGroupe(FProfils[ARang]);
        FLusValides[ARang] = 1;
    }
    return FLus[ARang];
}

// The state is read through ChampEtat(), whereas AppliquerDroit writes Champ and Champ2. A row
// without a field, or the lack of a rights service, reads as unchecked.
TypeEtatCoche TContenuAutorisationUtilisateur::EtatDroit(int32_t AValeur)
{
    const TypeLigneDroitAdmin* l = LigneDe(AValeur);
    if (!l || l->Champ < 0 || !FDroits) return EAU::cEtatDecoche;
    return EtatMembre(MembreDuDroit(l->ChampEtat()));
}

TypeEtatCoche TContenuAutorisationUtilisateur::EtatMembre(int32_t AMembre)
{
    if (AMembre < 0 || size_t(AMembre) >= FCompteurs.size() || !FDroits) return EAU::cEtatDecoche;
    const size_t n = FProfils.size();
    if (FRetenir) {
        if (FCompte < 0) {
            FCompte = 0;
            for (size_t i = 0; i < n; ++i) FCompte += RangExiste(i) ? 1 : 0;
        }
        // The count is kept per member so that Appliquer can adjust it after a write instead of
        // going through every profile again.
        int32_t& c = FCompteurs[size_t(AMembre)];
        if (c < 0) {
            int32_t k = 0;
            for (size_t i = 0; i < n; ++i)
                if (RangExiste(i) && Lire(i).Contient(AMembre)) ++k;
            c = k;
            FMembresComptes.push_back(AMembre);
        }
        // With three existing profiles, 0 is unchecked, 3 is checked, 1 or 2 is mixed. Zero is
        // tested first so that, when no profile exists and both numbers are 0, the result is
        // unchecked.
        return c == 0 ? EAU::cEtatDecoche : c == FCompte ? EAU::cEtatCoche : EAU::cEtatMixte;
    }
    bool compte = false;
    bool premier = false;
    // Same result without the counters: the first existing profile sets the value to match, and
    // the first one that differs ends the search as mixed.
    for (size_t i = 0; i < n; ++i) {
        if (!RangExiste(i)) continue;
        const bool a = Lire(i).Contient(AMembre);
        if (!compte) {
            compte = true;
            premier = a;
        } else if (a != premier) return EAU::cEtatMixte;
    }
    return compte && premier ? EAU::cEtatCoche : EAU::cEtatDecoche;
}

// EtatDroit works on the displayed category and section, so both are switched to row 0 of the
// teachers' consultation section and then put back. A mixed state counts as not consultable.
bool TContenuAutorisationUtilisateur::EnseignantsConsultables()
{
    const UAU categorie = FCategorie;
    const int32_t section = FSectionConsult;
    FCategorie = UAU::TUC_Consult;
    FSectionConsult = AUSectionEnseignantsConsult;
    const bool r = EtatDroit(0) == EAU::cEtatCoche;
    FCategorie = categorie;
    FSectionConsult = section;
    return r;
}

// A masked row is left out of the list but keeps its number, since rows are numbered by position
// in the section. Without an information object nothing is masked.
bool TContenuAutorisationUtilisateur::EstLigneMasquee(int32_t AValeur)
{
    if (FCategorie == UAU::TUC_Consult || Section() != AUSectionCommunication) return false;
    const TypeLigneDroitAdmin* l = LigneDe(AValeur);
    return l && AUNomVaut(*l, "TUAMCom_EnvoiMaileva") && FInformation
           && FInformation->GetPaysDistribution() != TypePaysDistribution::FRANCE;
}

TypeCliquabiliteLigne TContenuAutorisationUtilisateur::CliquabiliteDroit(int32_t AValeur)
{
    TypeCliquabiliteLigne r;
    const TypeLigneDroitAdmin* l = LigneDe(AValeur);
    if (!l) return r;
    if (!FProfils.empty()) {
        // the same for every row: asked once per fill or click while retained
        int8_t verrouille = FRetenir ? FProfilVerrouille : int8_t(-1);
        if (verrouille < 0) {
            const uint32_t p = FProfils.front();
            TXiGroupeUtilisateurs* g = Groupes();
            TBaseXiUTI* b = FBase ? FBase->GetBaseXi() : nullptr;
            const bool admin = g && g->ArticleExiste(p) && g->EstGroupeAdministrateur(p);
            const bool affecte = b && !b->XiAffectationUtilisateur()->EstGroupeNonAffecte(p);
            // Locked for an administrators' group whoever is asking, and for an assigned profile
            // unless the user is the super-administrator.
            verrouille = admin || (!FSuperAdministrateur && affecte) ? 1 : 0;
            if (FRetenir) FProfilVerrouille = verrouille;
        }
        if (verrouille) {
            // only the super-administrator gives or takes an administrator's password right
            const bool motDePasse = FCategorie == UAU::TUC_Admin && Section() == AUSectionAdministration && AUNomVaut(*l, "TUAAAdm_Mdp");
            if (!(motDePasse && FSuperAdministrateur)) r = {CAU::cSelectionImposee};
        }
    }
    if (FCategorie == UAU::TUC_Consult && Section() == AUSectionHoraireConsult
        && (AUNomVaut(*l, "TUACHor_DH_Ens") || AUNomVaut(*l, "TUACHor_CH_Ens") || AUNomVaut(*l, "TUACHor_RC_Ens"))
        && !EnseignantsConsultables())
        r = {CAU::cSelectionImposee};
    // Tested last, so cNonSelectionnable replaces an imposed selection set above; the hint and the
    // font colour both look for that value.
    if (Section() == AUSectionAdministration && (AUNomVaut(*l, "TUAAAdm_ConsultAutreBase") || AUNomVaut(*l, "TUAMAdm_ConsultAutreBase"))
        && FInformation && FInformation->GetGenre() == TypeGenreApplicationVelloria::GAV_Monoposte)
        r = {CAU::cNonSelectionnable};
    return r;
}

void TContenuAutorisationUtilisateur::RemplirLignes()
{
    // The zones are keyed by list line, and the lines are about to change.
    FZonesImages.clear();
    const TypeSectionDroitsAdmin* s = SectionCourante();
    // Lets RafraichirLigne notice that the lines on screen were built for another section.
    FSectionRemplie = s;
    if (!s) return;
    // One scope for the whole fill: with 5 profiles and 30 rows, the rights are read 5 times
    // instead of up to 150 for the states alone.
    const TLecturesRetenues retenues(this);
    TTableAffBalaise* t = GetTableAff();
    // Links each sub-right to the last right added before it, through ComplementRef, which
    // Appliquer reads as the parent. If row 3 is a right and rows 4 and 5 are sub-rights, both
    // carry 3.
    uint32_t droitCourant = 0;
    for (int32_t v = 0; v < int32_t(s->Lignes.size()); ++v) {
        if (EstLigneMasquee(v)) continue;
        switch (s->Lignes[size_t(v)].Genre()) {
        case TypeGenreLigneDroitAdmin::GLDA_Titre:
            t->AjouterLigne(GenreTitre, uint32_t(v), 0, 0, {CAU::cNonSelectionnable, CAU::cCategorie, CAU::cDeployee, CAU::cCumulableSiCheck},
                            EAU::cEtatDecoche, TypeSelectionLigne::cSelectionInitiale);
            break;
        case TypeGenreLigneDroitAdmin::GLDA_Droit:
            t->AjouterLigne(GenreDroit, uint32_t(v), 0, 1, CliquabiliteDroit(v), EtatDroit(v), TypeSelectionLigne::cSelectionInitiale);
            droitCourant = uint32_t(v);
            break;
        case TypeGenreLigneDroitAdmin::GLDA_SousDroit:
            t->AjouterLigne(GenreSousDroit, uint32_t(v), droitCourant, 2, CliquabiliteDroit(v), EtatDroit(v),
                            TypeSelectionLigne::cSelectionInitiale);
            break;
        }
    }
}

bool TContenuAutorisationUtilisateur::RafraichirLigne(const TypeContenuLigne& ALigne, TypeCliquabiliteLigne& ACliquabilite,
                                                      TypeEtatCoche& ACheckInitiale, TypeSelectionLigne& ASelection)
{
    // as RemplirLignes adds them; a heading's state is its own
    if (ALigne.GenreLigne != GenreDroit && ALigne.GenreLigne != GenreSousDroit) return ALigne.GenreLigne == GenreTitre;
    const int32_t v = int32_t(ALigne.NumeroRef);
    // NumeroRef is only a position, so after a change of section it would point to a different
    // right; the line is refused rather than given that right's state.
    if (SectionCourante() != FSectionRemplie || !LigneDe(v) || EstLigneMasquee(v)) return false;
    ACliquabilite = CliquabiliteDroit(v);
    ACheckInitiale = EtatDroit(v);
    ASelection = TypeSelectionLigne::cSelectionInitiale;
    return true;
}

QString TContenuAutorisationUtilisateur::GetTexteChampLigne(uint32_t, const TypeContenuLigne& AContenu, int32_t)
{
    const TypeLigneDroitAdmin* l = LigneDe(int32_t(AContenu.NumeroRef));
    return l ? l->Texte() : QString();
}

QString TContenuAutorisationUtilisateur::GetTexteTitre(TListeSelec*, int32_t, int32_t)
{
    const TypeSectionDroitsAdmin* s = SectionCourante();
    return s ? LoadResString(s->Titre) : QString();
}

void TContenuAutorisationUtilisateur::GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero,
                                                            const TypeContenuLigne& AContenu, int32_t AColonne, int32_t ALigne,
                                                            bool& AForce)
{
    inherited::GetHintCelluleArticle(ATexte, AListe, ANumero, AContenu, AColonne, ALigne, AForce);
    if (AListe && AListe->ListeChoix && AListe->ListeChoix->Liste()) {
        // A picture under the cursor wins over the row's own hint, hence the return below. The
        // global position is converted to the list's coordinates to match the zones.
        const QString image = HintImage(ALigne, AListe->ListeChoix->Liste()->mapFromGlobal(QCursor::pos()));
        if (!image.isEmpty()) {
            ATexte = image;
            AForce = true;
            return;
        }
    }
    if (AContenu.GenreLigne == GenreTitre) return;
    const TypeLigneDroitAdmin* l = LigneDe(int32_t(AContenu.NumeroRef));
    if (!l) return;
    // Same test as in CliquabiliteDroit; the two must change together, or a row would be locked
    // without its explanation.
    if (FCategorie == UAU::TUC_Consult && Section() == AUSectionHoraireConsult
        && (AUNomVaut(*l, "TUACHor_DH_Ens") || AUNomVaut(*l, "TUACHor_CH_Ens") || AUNomVaut(*l, "TUACHor_RC_Ens"))
        && !EnseignantsConsultables()) {
        ATexte = LoadResString(SHintEnseignantsNonConsultables);
        AForce = true;
    } else if (AContenu.Cliquabilite.Contient(CAU::cNonSelectionnable)) {
        ATexte = LoadResString(SHintMonoposte);
        AForce = true;
    }
}

bool TContenuAutorisationUtilisateur::GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero,
                                                                        const TypeContenuLigne& AContenu, int32_t AColonne,
                                                                        int32_t ALigne, TypeOptionsAffichageCellule& AOptions)
{
    inherited::GetOptionsAffichageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    // the caption gives way to its pictures when they would not fit after it
    const int32_t pictogrammes = AColonne == 0 ? LargeurPictogrammes(AListe, int32_t(AContenu.NumeroRef)) : 0;
    if (AContenu.GenreLigne == GenreTitre) {
        AOptions.InitCumul(1, false);
        AOptions.MargeDroite += pictogrammes;
        return true;
    }
    AOptions.MargeDroite += pictogrammes;
    // Same depth as the levels given in RemplirLignes: 1 for a right, 2 for a sub-right.
    AOptions.Indentation = AContenu.GenreLigne == GenreDroit ? 1 : 2;
    // A row whose selection is merely imposed keeps its colour.
    if (CliquabiliteDroit(int32_t(AContenu.NumeroRef)).Contient(CAU::cNonSelectionnable)) AOptions.FontColor = 8421504;
    return true;
}

bool TContenuAutorisationUtilisateur::MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&)
{
    // every click is written at once: nothing is left to validate
    return true;
}

// Works out a row's rules once, by name and section, so that Appliquer does not compare names
// again for each profile. A null Ligne in the result means there is nothing to apply.
TContenuAutorisationUtilisateur::TypeReglesLigne TContenuAutorisationUtilisateur::ReglesDe(int32_t AValeur) const
{
    TypeReglesLigne r;
    r.Ligne = LigneDe(AValeur);
    if (!r.Ligne || r.Ligne->Champ < 0) {
        r.Ligne = nullptr;
        return r;
    }
    const TypeLigneDroitAdmin& l = *r.Ligne;
    r.DernierGroupeTravail = Section() == AUSectionGroupesTravail;
    r.SelonEnseignants = AUNomVaut(l, "TUACHor_DH_Ens") || AUNomVaut(l, "TUACHor_CH_Ens") || AUNomVaut(l, "TUACHor_RC_Ens");
    r.AvecFinancements = AUNomVaut(l, "TUAMEtu_Fin_Editer") || AUNomVaut(l, "TUAAEtu_Fin_Editer");
    r.ConsultationEnseignants = AUNomVaut(l, "TUACRes_Ens_Consult");
    r.MembreEtat = MembreDuDroit(l.ChampEtat());
    return r;
}

void TContenuAutorisationUtilisateur::AppliquerDroit(TypeEnsembleDroits& ADroits, int32_t AValeur, bool AValeurDroit)
{
    AppliquerDroit(ADroits, AValeur, ReglesDe(AValeur), AValeurDroit);
}

// Changes only the set it is given; the caller writes it. The current state, though, is the one
// shared by all profiles, which moves as Appliquer goes from one profile to the next.
void TContenuAutorisationUtilisateur::AppliquerDroit(TypeEnsembleDroits& ADroits, int32_t AValeur, const TypeReglesLigne& ARegles,
                                                     bool AValeurDroit)
{
    const TypeLigneDroitAdmin* l = ARegles.Ligne;
    if (!l) return;
    // Stops only when the profiles already agree on the wanted value. Granting a right that three
    // profiles lack takes the count through 1 and 2, both mixed, so the second and third profiles
    // are still handled.
    if (EtatMembre(ARegles.MembreEtat) == (AValeurDroit ? EAU::cEtatCoche : EAU::cEtatDecoche)) return;
    if (ARegles.DernierGroupeTravail && !AValeurDroit) {
        // every profile keeps access to at least one working group
        bool autre = false;
        // Only a fully checked row counts as another group: a mixed one is missing from at least
        // one profile. If there is none, the withdrawal is dropped and the set stays as it was.
        for (int32_t v = 0; v < int32_t(SectionCourante()->Lignes.size()) && !autre; ++v)
            autre = v != AValeur && EtatDroit(v) == EAU::cEtatCoche;
        if (!autre) return;
    }
    // Looks at this profile's own set, not the shared state, so one click may be applied to some
    // profiles and ignored for others. It holds for granting and withdrawing alike.
    if (ARegles.SelonEnseignants && !ADroits.Contient(MembreDuDroit(AUChampConsulterEnseignants))) return;
    AUFixer(ADroits, l->Champ, AValeurDroit);
    if (l->Champ2 >= 0) AUFixer(ADroits, l->Champ2, AValeurDroit);
    if (ARegles.AvecFinancements && AValeurDroit) AUFixer(ADroits, AUChampConsulterFinancements, true);
    // One way only: granting the consultation again does not bring the dependent rights back. The
    // financing rule above runs the other way, on granting alone.
    if (ARegles.ConsultationEnseignants && !AValeurDroit)
        for (int32_t c : AUChampsDependantsEnseignants) AUFixer(ADroits, c, false);
}

// Returns false when at least one profile's write was refused, its name being added to AEchecs
// while the other profiles are still handled. An unknown line, a heading or a missing service
// counts as success.
bool TContenuAutorisationUtilisateur::Appliquer(int32_t ALigne, bool AValeurDroit, QStringList& AEchecs)
{
    TypeContenuLigne c;
    if (!TryGetContenuLigne(ALigne, c) || c.GenreLigne == GenreTitre || !FDroits) return true;
    const int32_t valeur = int32_t(c.NumeroRef);
    const TypeReglesLigne regles = ReglesDe(valeur);
    // the sub-rights below a right, by their values in the section, with their rules
    std::vector<std::pair<int32_t, TypeReglesLigne>> sousDroits;
    // Withdrawing a right takes its sub-rights along; granting it leaves them alone. They are the
    // rows that directly follow it: for right 3 with sub-rights 4 and 5, the loop stops at row 6.
    if (c.GenreLigne == GenreDroit && !AValeurDroit) {
        const auto lignes = SectionCourante()->Lignes;
        for (int32_t v = valeur + 1; v < int32_t(lignes.size()) && lignes[size_t(v)].Genre() == TypeGenreLigneDroitAdmin::GLDA_SousDroit; ++v)
            sousDroits.emplace_back(v, ReglesDe(v));
    }
    const int32_t parent = int32_t(c.ComplementRef);
    // Filled only when a sub-right is granted, since its right may have to be granted too;
    // otherwise Ligne is null and the step in the loop is skipped.
    const TypeReglesLigne reglesParent = c.GenreLigne == GenreSousDroit && AValeurDroit ? ReglesDe(parent) : TypeReglesLigne{};
    bool ok = true;
    // Needed even if an outer scope exists or not: the loop below indexes FLus directly, and only
    // a retention scope sizes it.
    const TLecturesRetenues retenues(this);
    for (size_t i = 0; i < FProfils.size(); ++i) {
        if (!RangExiste(i)) continue;
        const uint32_t p = FProfils[i];
        // A copy, because the rules alter it while FLus[i] must keep the former rights for the
        // comparison after the write.
        TypeEnsembleDroits r = Lire(i);
        AppliquerDroit(r, valeur, regles, AValeurDroit);
        for (const auto& [v, rv] : sousDroits)
            if (EtatMembre(rv.MembreEtat) != EAU::cEtatDecoche) AppliquerDroit(r, v, rv, false);
        if (reglesParent.Ligne && EtatMembre(reglesParent.MembreEtat) == EAU::cEtatDecoche) AppliquerDroit(r, parent, reglesParent, true);
        if (!FDroits->SetEnsembleDroitsGroupe(p, r)) {
            ok = false;
            AEchecs << Groupes()->GetArticle(p).Nom;
        }
        // read back once: the next profiles' shared states count what it now holds
        const TypeEnsembleDroits relu = FDroits->GetEnsembleDroitsGroupe(p);
        const TypeEnsembleDroits& avant = FLus[i];
        // Each counter moves by the difference for this profile: +1 for a member gained, -1 for
        // one lost, 0 otherwise. As relu comes from the service, a refused write is counted as
        // what was really kept.
        if (!(relu == avant))
            for (int32_t m : FMembresComptes) FCompteurs[size_t(m)] += int32_t(relu.Contient(m)) - int32_t(avant.Contient(m));
        // Must come after the counters, because avant refers to this same slot.
        FLus[i] = relu;
    }
    return ok;
}

bool TContenuAutorisationUtilisateur::MettreAJourColonnes(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees)
{
    if (AAjoutees.isEmpty() && ARetirees.isEmpty()) return false;
    const TypeLignesSelec ajoutees = AAjoutees, retirees = ARetirees;
    // the click and the refill share what was read: each write's profile is read back into it
    const TLecturesRetenues retenues(this);
    QStringList echecs;
    {
        // the click's writes, one a profile, go through one look-up of the groups' service
        const RefPtr<IGestionDroitsFonctionnelsAdmin> droits = FDroits;
        // The matching release is in the scope guard, so it runs even if a write throws. The local
        // RefPtr keeps the same service for both calls.
        if (droits) droits->RetenirServices(true);
        const auto liberer = qScopeGuard([&droits] {
            if (droits) droits->RetenirServices(false);
        });
        for (int32_t l : ajoutees) Appliquer(l, true, echecs);
        for (int32_t l : retirees) Appliquer(l, false, echecs);
    }
    // The clicks are already written, so both lists go back empty.
    AAjoutees.clear();
    ARetirees.clear();
    // said before the refill shows the rights as they stayed
    echecs.removeDuplicates();
    // A profile refused on several lines is named once, the duplicates having just been removed.
    // SignalerEchec, when set, takes the place of the message box.
    for (const QString& nom : echecs) {
        const QString texte = LoadResString(SEchecEcritureDroits).arg(nom);
        if (SignalerEchec) SignalerEchec(texte);
        else MessageInformationSansTitre(texte);
    }
    // Still inside the retention scope, so the states shown come from the rights read back after
    // the writes.
    ActualiserEnPlace(AListe);
    return false;
}
