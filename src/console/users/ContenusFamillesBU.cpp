/*
 * Feeds two editable lists, the families and the headings of one family, and carries their
 * additions, renames and deletions to the server. The two table classes copy rows from the user
 * base into display tables; the two content classes sit on those tables, take the operator's input
 * and call the services. After a creation or a deletion the display rows are read from the base
 * again, not built from what was typed. The headings side relies on the family number stored by
 * its Configurer, which is both the filter of a reload and the parent of a new heading. Deletion
 * differs between the two: a family in use can go after a warning, a heading in use is held back.
 */
#include "console/users/ContenusFamillesBU.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "core/text/Comparaisons.h"
#include "database/XiClientServeur.h"
#include "serialisation/Resultat.h"

VW_RESOURCESTRING(STitreLibelleFamille, "Libellé");
VW_RESOURCESTRING(STitreGenresFamille, "Genres");
VW_RESOURCESTRING(STitreRubriques, "Rubriques");
VW_RESOURCESTRING(SDonneeExisteDeja, "Cette donnée existe déjà !");
VW_RESOURCESTRING(SCreationImpossibleFamille, "Création impossible !");
VW_RESOURCESTRING(SModificationImpossibleFamille, "Modification impossible !");
VW_RESOURCESTRING(SSuppressionImpossibleFamille, "Suppression impossible !");
VW_RESOURCESTRING(SConfirmationSuppressionSelectionFamilles, "Confirmez-vous la suppression de la sélection ?");
VW_RESOURCESTRING(SUneFamilleSur, "1 famille sur");
VW_RESOURCESTRING(SEstUtilisee, "est utilisée");
VW_RESOURCESTRING(SConfirmationSuppressionFamilleUtilisee,
                  "Confirmez-vous sa suppression ainsi que celle de toutes les références à ses rubriques ?");
VW_RESOURCESTRING(SFamillesSur, "familles sur");
VW_RESOURCESTRING(SSontUtilises, "sont utilisés");
VW_RESOURCESTRING(SConfirmationSuppressionFamillesUtilisees,
                  "Confirmez-vous leurs suppressions ainsi que celles de toutes les références à leurs rubriques ?");
VW_RESOURCESTRING(SRubriqueSelectionneeUtilisee, "La rubrique sélectionnée est utilisée");
VW_RESOURCESTRING(SRubriquesSelectionneesUtilisees, "Les rubriques sélectionnées sont utilisées");
VW_RESOURCESTRING(SRubriquesUtiliseesSur, "%d rubriques sur %d sont utilisées et ne peuvent pas être supprimées.");
VW_RESOURCESTRING(SConfirmationSuppressionAutresRubriques, "Confirmez vous la suppression des autres rubriques sélectionnées ?");

namespace {

// Longest name the cell editor accepts, for families and headings alike.
constexpr int32_t LongueurMaxNomFamille = 80;

// Every access to the base passes through here, so a missing manager and a manager without a base
// look the same to the callers: a null pointer they test once.
TBaseXiUTI* BaseDe(IGestionBaseUtilisateurs* AGestion)
{
    return AGestion ? AGestion->GetBaseXi() : nullptr;
}

// Uses the shared case-blind comparison and falls back on Qt's when that one reports failure. The
// result is brought down to -1, 0 or 1 whatever the size of the value received.
int32_t ComparerNoms(const QString& A, const QString& B)
{
    int32_t r = 0;
    if (!ComparerChainesSansCasse(A, B, r)) r = A.compare(B, Qt::CaseInsensitive);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Compared and not subtracted: 3000000000 - 1 gives 2999999999, which doesn't fit in an int32_t
// and would come out negative, placing the larger number first.
int32_t ComparerNumeros(uint32_t A, uint32_t B)
{
    return A < B ? -1 : A > B ? 1 : 0;
}

// A refusal of the server (a name already there) or a cancelled call: the message of the
// duplicate; anything else is not ours to explain.
bool EstRefusDonnee(const std::exception& AException)
{
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so any other
    // exception simply yields false.
    return dynamic_cast<const EOperationImpossibleCS*>(&AException) || dynamic_cast<const EResultatAnnulation*>(&AException);
}

// Returns false without showing anything when the exception isn't a refusal, which leaves it to
// the caller. Otherwise the title depends on the mode: the creation title for a new row, the
// modification title for every other mode.
bool TraiterRefusDonnee(int32_t AMode, const std::exception& AException)
{
    if (!EstRefusDonnee(AException)) return false;
    const bool creation = AMode == int32_t(TypeModeEditionSelec::cEditSelecNouveau);
    MessageInformation(LoadResString(SDonneeExisteDeja),
                       LoadResString(creation ? SCreationImpossibleFamille : SModificationImpossibleFamille));
    return true;
}

} // namespace

// Cuts every character up to and including the space at both ends, so tabs and line breaks go too,
// while a non-breaking space (U+00A0) stays. With two spaces, Ab and a tab, debut stops at 2 and
// fin at 4, and mid(2, 2) gives Ab. A text made of blanks brings both bounds together and gives an
// empty string.
QString SansBlancsAuxBoutsBU(const QString& ATexte)
{
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte.at(debut).unicode() <= u' ') ++debut;
    while (fin > debut && ATexte.at(fin - 1).unicode() <= u' ') --fin;
    return ATexte.mid(debut, fin - debut);
}

// Edits a name in the cell and reports whether there is one to keep. ANom is written on success
// alone: a cancelled edit or a blank name returns false and leaves the caller's text as it was.
bool SaisirNomDansCelluleBU(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, int32_t ALongueurMax, QString& ANom)
{
    if (!AListe || !AListe->ListeChoix) return false;
    TVelloriaListe* grille = AListe->ListeChoix->Liste();
    TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
    QString texte = ANom;
    // The column and line received count in the content's terms, while the grid counts in its own,
    // hence the two conversions. The edit works on a copy of the name.
    if (!grille->SaisirDansCellule(AListe->ColonneContenuEnColonneListe(AColonne), AListe->LigneContenuEnLigneListe(ALigne),
                                   ALongueurMax, true, false, &ValiderParEntreeOuTab, fin, texte))
        return false;
    // Trimmed before the empty test, so a name made of spaces is refused like an empty one.
    texte = SansBlancsAuxBoutsBU(texte);
    if (texte.isEmpty()) return false;
    ANom = texte;
    return true;
}

// ---- The families table

TTableAffFamillesBU::TTableAffFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI)
    : inherited(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(), QStringList{QStringLiteral("NumeroFamille")}),
      FGestionBaseUTI(AGestionBaseUTI)
{
}

// Order by name, then by number. Two families whose names differ by case alone tie on the name,
// and the number settles it, 12 before 40, so their order doesn't change from one fill to the
// next.
int32_t TTableAffFamillesBU::ComparerPourTri(const TypeAffFamilleBU& A, const TypeAffFamilleBU& B)
{
    if (const int32_t r = ComparerNoms(A.Nom, B.Nom)) return r;
    return ComparerNumeros(A.NumeroFamille, B.NumeroFamille);
}

QString TTableAffFamillesBU::GetTexteChampStd(uint32_t, const TypeAffFamilleBU& AContenu, int32_t ACol)
{
    switch (ACol) {
    case 0: return AContenu.Nom;
    case 1: return AContenu.StrGenres;
    default: return {};
    }
}

// Fills a field of the row that is still empty and returns true when it now has a text. A field
// already filled is left alone and gives false.
bool TTableAffFamillesBU::Completer(TypeAffFamilleBU& AContenu, int32_t ACol)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    if (ACol == 0 && AContenu.Nom.isEmpty() && base) {
        AContenu.Nom = base->RequetesVisuFamilleBU()->NomFamille(AContenu.NumeroFamille);
        return !AContenu.Nom.isEmpty();
    }
    // AjouterFamille leaves the text of the kinds empty, so it is worked out here from
    // GenresFamilles the first time the column is wanted. It needs no base, unlike the name.
    if (ACol == 1 && AContenu.StrGenres.isEmpty()) {
        AContenu.StrGenres = TexteGenresFamillesBU(AContenu.GenresFamilles);
        return !AContenu.StrGenres.isEmpty();
    }
    return false;
}

void TTableAffFamillesBU::Configurer()
{
    // Emptied before the base is looked up, so losing the base leaves an empty table and not stale
    // rows.
    Xi()->Vider();
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    if (!base) return;
    for (uint32_t n : base->XiFamilleBU()->GetNumerosArticles()) AjouterFamille(n);
}

// Adds the display row of a family the base already holds and returns the row's number in the
// display table, which is not the family's number. 0 means no row was added, for want of a base or
// of the family in it.
uint32_t TTableAffFamillesBU::AjouterFamille(uint32_t ANumeroFamille)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    TypeFamilleBU f{};
    if (!base || !base->XiFamilleBU()->TryGetArticle(ANumeroFamille, f)) return 0;
    TypeAffFamilleBU ligne;
    ligne.NumeroFamille = ANumeroFamille;
    ligne.Nom = f.Nom;
    ligne.GenresFamilles = f.GenresFamilles;
    return Xi()->CreerArticle(ligne);
}

// ---- The headings table

TTableAffSousFamillesBU::TTableAffSousFamillesBU(IGestionBaseUtilisateurs* AGestionBaseUTI)
    : inherited(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                QStringList{QStringLiteral("NumeroSousFamille")}),
      FGestionBaseUTI(AGestionBaseUTI)
{
}

// Same rule as for the families: the name first, the heading's number when names tie.
int32_t TTableAffSousFamillesBU::ComparerPourTri(const TypeAffSousFamilleBU& A, const TypeAffSousFamilleBU& B)
{
    if (const int32_t r = ComparerNoms(A.Nom, B.Nom)) return r;
    return ComparerNumeros(A.NumeroSousFamille, B.NumeroSousFamille);
}

QString TTableAffSousFamillesBU::GetTexteChampStd(uint32_t, const TypeAffSousFamilleBU& AContenu, int32_t ACol)
{
    return ACol == 0 ? AContenu.Nom : QString();
}

bool TTableAffSousFamillesBU::Completer(TypeAffSousFamilleBU& AContenu, int32_t ACol)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    // The name is the one field to complete here; any other column, a name already present or a
    // missing base gives false.
    if (ACol != 0 || !AContenu.Nom.isEmpty() || !base) return false;
    AContenu.Nom = base->RequetesVisuFamilleBU()->NomSousFamille(AContenu.NumeroSousFamille);
    return !AContenu.Nom.isEmpty();
}

void TTableAffSousFamillesBU::Configurer(uint32_t ANumeroFamille)
{
    Xi()->Vider();
    // Stored even when there is no base. CreerArticle gives this number to the server as the new
    // heading's family, and Supprimer passes it back here to reload the same family.
    FNumeroFamille = ANumeroFamille;
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    if (!base) return;
    for (uint32_t n : base->XiSousFamilleBU()->GetSousFamillesDeFamille(ANumeroFamille)) AjouterSousFamille(n);
}

// As for a family, the heading must already be in the base; the result is the display row's
// number, or 0 when nothing was added.
uint32_t TTableAffSousFamillesBU::AjouterSousFamille(uint32_t ANumeroSousFamille)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    TypeSousFamilleBU s{};
    if (!base || !base->XiSousFamilleBU()->TryGetArticle(ANumeroSousFamille, s)) return 0;
    TypeAffSousFamilleBU ligne;
    ligne.NumeroSousFamille = ANumeroSousFamille;
    ligne.Nom = s.Nom;
    return Xi()->CreerArticle(ligne);
}

// ---- The families content

TContenuFamillesBU::TContenuFamillesBU(TTableAffFamillesBU* ATable, IGestionBaseUtilisateurs* AGestionBaseUTI)
    : inherited(ATable), FGestionBaseUTI(AGestionBaseUTI)
{
    // its cells are their texts alone: the copy and the quick search read them without drawing
    FTexteSeul = true;
}

bool TContenuFamillesBU::TraiterException(int32_t AMode, const std::exception& AException)
{
    return TraiterRefusDonnee(AMode, AException);
}

// Turns list lines into family numbers in two steps, line to display row, then row to the family
// it stands for. Lines without a readable row, or whose row has no family number yet, are left
// out, so the result can be shorter than the selection.
QList<uint32_t> TContenuFamillesBU::NumerosFamilles(const TypeLignesSelec& ALignes)
{
    QList<uint32_t> r;
    for (const int32_t l : ALignes) {
        uint32_t n = 0;
        TypeAffFamilleBU ligne;
        if (LigneEnNumero(l, n) && GetXiAff()->LireArticle(n, ligne) && ligne.NumeroFamille != 0) r << ligne.NumeroFamille;
    }
    return r;
}

// Deletes the chosen families, used ones included, once the operator has agreed to a question that
// says how many are in use. Returns false on every path, even after a deletion: the table and the
// list are brought up to date here.
bool TContenuFamillesBU::Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    QString question = LoadResString(SConfirmationSuppressionSelectionFamilles);
    const QList<uint32_t> familles = NumerosFamilles(ALignes);
    if (familles.isEmpty() || !base) return false;
    int32_t utilisees = 0;
    // A family counts as used as soon as one relation refers to it; the number of relations
    // doesn't matter.
    for (uint32_t f : familles)
        if (!base->XiRelationFamilleBU()->GetRelationsDeFamille(f).empty()) ++utilisees;
    const QString n = EntierAvecSeparateurMilliers(familles.size());
    // With 3 families chosen and 1 in use the question begins "1 famille sur 3 est utilisée"; with
    // 2 in use it takes the plural wording. With none in use the plain question set at the start
    // stands.
    if (utilisees == 1)
        question = LoadResString(SUneFamilleSur) + u' ' + n + u' ' + LoadResString(SEstUtilisee) + QStringLiteral("\r\n") +
                   LoadResString(SConfirmationSuppressionFamilleUtilisee);
    else if (utilisees > 1)
        question = EntierAvecSeparateurMilliers(utilisees) + u' ' + LoadResString(SFamillesSur) + u' ' + n + u' ' +
                   LoadResString(SSontUtilises) + QStringLiteral("\r\n") + LoadResString(SConfirmationSuppressionFamillesUtilisees);
    if (MessageConfirmation(question, QString()) == mrYes) {
        try {
            // The option asks the server to go on past a family it can't delete, so part of the
            // selection may remain.
            base->Service<IServiceFamilleBU>()->SupprimerTableau(TTableauNumeros(familles),
                                                                 TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        } catch (const std::exception&) {
            // the rows below show what the server did
        }
    }
    // Runs after a refusal by the operator too, which makes this a plain refresh from the base in
    // that case.
    Table()->Configurer();
    if (AListe) AListe->Actualiser(true);
    return false;
}

bool TContenuFamillesBU::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    // Any selection other than a single line is accepted with an empty message and no look at the
    // base; Supprimer sorts out the lines itself.
    if (ALignes.size() != 1) return true;
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    const QList<uint32_t> f = NumerosFamilles(ALignes);
    // A single line must stand for a family that still exists, otherwise deletion is refused,
    // again with an empty message.
    if (!base || f.isEmpty() || !base->XiFamilleBU()->ArticleExiste(f.first())) return false;
    AMessage = base->RequetesVisuFamilleBU()->NomFamille(f.first());
    return true;
}

QString TContenuFamillesBU::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    switch (AColonne) {
    case 0: return LoadResString(STitreLibelleFamille);
    case 1: return LoadResString(STitreGenresFamille);
    default: return {};
    }
}

// Creates the family on the server, then adds its row. An exception from the service isn't caught
// here; TraiterException is what knows the message for a refused name.
void TContenuFamillesBU::CreerArticle(const TypeAffFamilleBU& AContenu, uint32_t& ANumero)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    if (!base) return;
    uint32_t cree = 0;
    // the families made here are users' families; these screens never change a family's kinds
    base->Service<IServiceFamilleBU>()->Creer(AContenu.Nom, TypeGenresFamillesBU{TypeGenreFamilleBU::GFBU_Utilisateur}, cree);
    // ANumero keeps its incoming value when the server gives no number or when the new family
    // can't be read from the base.
    if (cree == 0) return;
    if (const uint32_t n = Table()->AjouterFamille(cree)) ANumero = n;
}

void TContenuFamillesBU::ValiderSaisieCellule(uint32_t, const TypeAffFamilleBU& AContenu, int32_t AColonne)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    // The name is the one column that can be changed, so an edit of any other column sends
    // nothing.
    if (AColonne == 0 && base) base->Service<IServiceFamilleBU>()->ModifierNom(AContenu.NumeroFamille, AContenu.Nom);
}

// Takes the name into AContenu and stops there; the server is reached in CreerArticle or
// ValiderSaisieCellule. Refused unless the list has the double-click editing option and the column
// is the name's.
bool TContenuFamillesBU::SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec, int32_t AColonne, int32_t& ALigne,
                                       TypeAffFamilleBU& AContenu)
{
    if (!AListe || !AListe->AvecOption(TypeOptionListeSelec::cSelecEditableDoubleClic) || AColonne != 0) return false;
    return SaisirNomDansCelluleBU(AListe, AColonne, ALigne, LongueurMaxNomFamille, AContenu.Nom);
}

// ---- The headings content

TContenuSousFamillesBU::TContenuSousFamillesBU(TTableAffSousFamillesBU* ATable, IGestionBaseUtilisateurs* AGestionBaseUTI)
    : inherited(ATable), FGestionBaseUTI(AGestionBaseUTI)
{
    // its cells are their texts alone: the copy and the quick search read them without drawing
    FTexteSeul = true;
}

bool TContenuSousFamillesBU::TraiterException(int32_t AMode, const std::exception& AException)
{
    return TraiterRefusDonnee(AMode, AException);
}

// Same two steps as NumerosFamilles, from the line to the display row and from the row to the
// heading; unreadable rows and rows without a heading number are dropped.
QList<uint32_t> TContenuSousFamillesBU::NumerosSousFamilles(const TypeLignesSelec& ALignes)
{
    QList<uint32_t> r;
    for (const int32_t l : ALignes) {
        uint32_t n = 0;
        TypeAffSousFamilleBU ligne;
        if (LigneEnNumero(l, n) && GetXiAff()->LireArticle(n, ligne) && ligne.NumeroSousFamille != 0) r << ligne.NumeroSousFamille;
    }
    return r;
}

// Unlike a family, a heading with relations is never sent for deletion. The selection is first
// split, the operator is told of the used ones, and the free ones alone go to the server.
bool TContenuSousFamillesBU::Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    const QList<uint32_t> rubriques = NumerosSousFamilles(ALignes);
    if (rubriques.isEmpty() || !base) return false;
    QList<uint32_t> supprimables;
    for (uint32_t r : rubriques)
        if (base->XiRelationFamilleBU()->GetRelationsDeSousFamille(r).empty()) supprimables << r;
    // Every chosen heading is in use: there is nothing to confirm, and the message is singular or
    // plural according to the number chosen.
    if (supprimables.isEmpty()) {
        MessageInformation(LoadResString(rubriques.size() == 1 ? SRubriqueSelectionneeUtilisee : SRubriquesSelectionneesUtilisees),
                           LoadResString(SSuppressionImpossibleFamille));
        return false;
    }
    QString question = LoadResString(SConfirmationSuppressionSelectionFamilles);
    if (supprimables.size() < rubriques.size()) {
        // With 5 headings chosen and 3 free, 5 - 3 gives 2 and the text reads "2 rubriques sur 5
        // sont utilisées", followed by the question about the others. The order of the two values
        // must match that of the text's markers.
        question = Format(LoadResString(SRubriquesUtiliseesSur),
                          {int32_t(rubriques.size() - supprimables.size()), int32_t(rubriques.size())}) +
                   QStringLiteral("\r\n") + LoadResString(SConfirmationSuppressionAutresRubriques);
    }
    // A refusal leaves at once, without the reload that the families' deletion does in the same
    // case.
    if (MessageConfirmation(question, QString()) != mrYes) return false;
    try {
        base->Service<IServiceSousFamilleBU>()->SupprimerTableau(TTableauNumeros(supprimables),
                                                                 TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    } catch (const std::exception&) {
        // the rows below show what the server did
    }
    // Reloads the family already shown, whose number the table kept from its last Configurer.
    Table()->Configurer(Table()->FNumeroFamille);
    if (AListe) AListe->Actualiser(true);
    return false;
}

// A single line must lead to a heading still in the base, whose name then fills the message; any
// other number of lines passes without a check.
bool TContenuSousFamillesBU::AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage)
{
    AMessage.clear();
    if (ALignes.size() != 1) return true;
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    const QList<uint32_t> r = NumerosSousFamilles(ALignes);
    if (!base || r.isEmpty() || !base->XiSousFamilleBU()->ArticleExiste(r.first())) return false;
    AMessage = base->RequetesVisuFamilleBU()->NomSousFamille(r.first());
    return true;
}

QString TContenuSousFamillesBU::GetTexteTitre(TListeSelec*, int32_t AColonne, int32_t)
{
    return AColonne == 0 ? LoadResString(STitreRubriques) : QString();
}

void TContenuSousFamillesBU::CreerArticle(const TypeAffSousFamilleBU& AContenu, uint32_t& ANumero)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    if (!base) return;
    uint32_t cree = 0;
    // The new heading goes under the family the table was last configured for, so Configurer must
    // have run with the right family before a creation.
    base->Service<IServiceSousFamilleBU>()->Creer(AContenu.Nom, Table()->FNumeroFamille, cree);
    if (cree == 0) return;
    // The row is built from the base, so it shows the name as stored there and not as typed.
    if (const uint32_t n = Table()->AjouterSousFamille(cree)) ANumero = n;
}

void TContenuSousFamillesBU::ValiderSaisieCellule(uint32_t, const TypeAffSousFamilleBU& AContenu, int32_t AColonne)
{
    TBaseXiUTI* base = BaseDe(FGestionBaseUTI.Get());
    // Renames by the heading's own number, not by the display row's number, which this method
    // receives and ignores.
    if (AColonne == 0 && base) base->Service<IServiceSousFamilleBU>()->ModifierNom(AContenu.NumeroSousFamille, AContenu.Nom);
}

bool TContenuSousFamillesBU::SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec, int32_t AColonne, int32_t& ALigne,
                                           TypeAffSousFamilleBU& AContenu)
{
    // The same conditions and the same length limit as for a family's name.
    if (!AListe || !AListe->AvecOption(TypeOptionListeSelec::cSelecEditableDoubleClic) || AColonne != 0) return false;
    return SaisirNomDansCelluleBU(AListe, AColonne, ALigne, LongueurMaxNomFamille, AContenu.Nom);
}
