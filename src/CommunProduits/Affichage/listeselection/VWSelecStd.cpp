/*
 * Answers a selection list's questions about texts, pictures, hints and check boxes from arrays
 * and a string list given in advance, and runs a complete one-value choice on top of them. Both
 * contents are indexed by line, and a line outside the data gets an empty answer. The choice
 * builds an enumeration content, opens a dialog by the caller's rectangle, measures the content
 * with that dialog's own list and runs it. The dialog's last position then becomes the caller's
 * next anchor, unless the dialog was freed during the run.
 */
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/FichePrincipale.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {

// The whole-set answers of the general check box, shared by both contents.
bool LignesCocheGenerale(int32_t ANombre, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    // AEtat is the state before the click, so the answer is the opposite: checked gives no line,
    // unchecked or mixed gives them all (ANombre 4 gives 0, 1, 2, 3). Any other state leaves
    // ALignes as received.
    switch (AEtat) {
    case TypeEtatCoche::cEtatCoche: ALignes.clear(); break;
    case TypeEtatCoche::cEtatDecoche:
    case TypeEtatCoche::cEtatMixte:
        ALignes.clear();
        for (int32_t i = 0; i < ANombre; ++i) ALignes.append(i);
        break;
    default: break;
    }
    return true;
}

// The top-left of the monitor that shows the main form (else the dialog, else the primary one).
QPoint CoinMoniteurPrincipal(QWidget* ADialogue)
{
    // Each fallback applies only while no screen has been found; without any screen the corner is
    // (0, 0).
    QScreen* ecran = nullptr;
    if (QWidget* principale = FichePrincipale()) ecran = principale->screen();
    if (!ecran && ADialogue) ecran = ADialogue->screen();
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->geometry().topLeft() : QPoint();
}

// The dialog belongs to the foreground form, which may free it under the run: it is freed here
// only while it exists, also when an exception leaves the run.
struct TDialogueTemporaire
{
    // QPointer turns null when the dialog is destroyed elsewhere, and deleting null does nothing,
    // so the dialog is not freed twice.
    QPointer<TVWSelec> Dialogue;
    ~TDialogueTemporaire() { delete Dialogue.data(); }
};

}   // namespace

// ---------------------------------------------------------------- TContenuSelecEnum

TContenuSelecEnum::TContenuSelecEnum(const QStringList& ALibelles, const QStringList& AHints,
                                     const QList<TGraphic*>& AGraphiques, const QList<TypeInfoChar>& ACaracteres,
                                     const QString& ATitre)
    : FLibelles(ALibelles), FHints(AHints), FGraphiques(AGraphiques), FCaracteres(ACaracteres), FTitre(ATitre)
{
    // One value with neither picture nor glyph decides for the whole column, so the loop stops
    // there. With three values, two pictures and no glyphs, value 2 sends everything to the right.
    for (int32_t i = 0; i < FLibelles.size() && !FImagesADroite; ++i) {
        const bool image = i < FGraphiques.size() && FGraphiques[i];
        const bool glyphe = i < FCaracteres.size() && FCaracteres[i].FCodeChar != 0;
        FImagesADroite = !image && !glyphe;
    }
}

int32_t TContenuSelecEnum::GetLargeurIdeale(TListeSelec* AListe)
{
    int32_t largeur = 0;
    for (int32_t i = 0; i < FLibelles.size(); ++i) {
        const TGraphic* image = i < FGraphiques.size() ? FGraphiques[i] : nullptr;
        const int32_t largeurImage = image ? image->Width() + ScaleSelonDPI(10) : 0;
        // Measured as one string, a text of several lines would come out too wide. The picture's
        // width counts for each line of its own value only.
        for (const QString& ligne : FLibelles[i].split(QStringLiteral("\r\n")))
            largeur = std::max(largeur, AListe->LargeurTexte(ligne) + largeurImage);
    }
    // A widest line of 200 beside a picture of 24, with a scaled 10 of 10, gives 234, then 244
    // plus the list's width outside its columns. Without values only the margin and that width
    // remain.
    return largeur + ScaleSelonDPI(10) + AListe->GetLargeurHorsColonnes();
}

TAlignment TContenuSelecEnum::AlignementImages() const
{
    return FImagesADroite ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

QString TContenuSelecEnum::GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne)
{
    return EstValeur(ALigne) ? FLibelles[ALigne] : QString();
}

TGraphic* TContenuSelecEnum::GetImageCellule(TListeSelec*, int32_t, int32_t ALigne,
                                             TypeOptionsAffichageImageCellule& AOptions)
{
    // The picture array may be shorter than the texts, so its own bound is checked before
    // indexing. AOptions stays untouched when there is no picture.
    if (!EstValeur(ALigne) || ALigne >= FGraphiques.size() || !FGraphiques[ALigne]) return nullptr;
    AOptions.HAlign = AlignementImages();
    return FGraphiques[ALigne];
}

TypeInfoChar TContenuSelecEnum::GetCaractereCellule(TListeSelec*, int32_t, int32_t ALigne,
                                                    TypeOptionsAffichageImageCellule& AOptions)
{
    // Unlike a null picture, a glyph of code 0 inside the array still sets the alignment.
    if (!EstValeur(ALigne) || ALigne >= FCaracteres.size()) return TypeInfoChar::Empty();
    AOptions.HAlign = AlignementImages();
    return FCaracteres[ALigne];
}

QString TContenuSelecEnum::GetTexteTitre(TListeSelec*, int32_t, int32_t) { return FTitre; }

QString TContenuSelecEnum::GetHintCellule(TListeSelec*, int32_t, int32_t ALigne, bool& AForce)
{
    // The bound is that of the hints, not of the values; AForce keeps the caller's value when the
    // line has no hint.
    if (ALigne < 0 || ALigne >= FHints.size()) return {};
    AForce = true;
    return FHints[ALigne];
}

TypeEtatCoche TContenuSelecEnum::GetEtatCocheGenerale(TListeSelec* AListe)
{
    const TypeLignesSelec choisies = AListe->GetLignesChoisies();
    // Tested before the sizes are compared: with no values, 0 == 0 would otherwise answer checked.
    if (choisies.isEmpty()) return TypeEtatCoche::cEtatDecoche;
    if (choisies.size() == FLibelles.size()) return TypeEtatCoche::cEtatCoche;
    // values that cannot be checked do not keep the box mixed
    for (int32_t i = 0; i < FLibelles.size(); ++i)
        if (!choisies.contains(i) && !EstCocheVerrouillee(i)) return TypeEtatCoche::cEtatMixte;
    // With four values, 3 locked and 0, 1, 2 chosen, the box is checked; with only 0 and 1 chosen,
    // value 2 makes it mixed.
    return TypeEtatCoche::cEtatCoche;
}

bool TContenuSelecEnum::GetLignesCocheGenerale(TListeSelec*, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    return LignesCocheGenerale(NbValeurs(), AEtat, ALignes);
}

// ---------------------------------------------------------------- TContenuSelecStrings

TContenuSelecStrings::TContenuSelecStrings(const QStringList* AStrings, const QString& ATitre)
    : FStrings(AStrings), FTitre(ATitre)
{
}

QString TContenuSelecStrings::GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne)
{
    // NbStrings is 0 for a null list, so the pointer is not followed in that case.
    return ALigne >= 0 && ALigne < NbStrings() ? FStrings->at(ALigne) : QString();
}

QString TContenuSelecStrings::GetTexteTitre(TListeSelec*, int32_t, int32_t) { return FTitre; }

TypeEtatCoche TContenuSelecStrings::GetEtatCocheGenerale(TListeSelec* AListe)
{
    const qsizetype n = AListe->GetLignesChoisies().size();
    if (n == 0) return TypeEtatCoche::cEtatDecoche;
    // Only the counts are compared; locked lines get no special treatment here, unlike in the
    // enumeration.
    return n == NbStrings() ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatMixte;
}

bool TContenuSelecStrings::GetLignesCocheGenerale(TListeSelec*, TypeEtatCoche AEtat, TypeLignesSelec& ALignes)
{
    return LignesCocheGenerale(NbStrings(), AEtat, ALignes);
}

// ---------------------------------------------------------------- TSaisieStd

int32_t TSaisieStd::SaisirEnumerationAvecRetourPosition(const QString& ATitre, const QStringList& ALabels,
                                                        const QStringList& AHints, const QList<TGraphic*>& AGraphics,
                                                        const QList<TypeInfoChar>& AOrnaFonts, int32_t ADefaut,
                                                        int32_t AAnnulation, TypeOptionsSelec AOptionsFiche,
                                                        TypeOptionsListeSelec AOptionsListe, TRect& ARectProtege,
                                                        QWidget* AControleParallele)
{
    // 1, 6: the content goes after the dialog that shows it, whatever happens
    const std::unique_ptr<TContenuSelecEnum, FreeObjectDeleter> contenu(
        NewObject<TContenuSelecEnum>(ALabels, AHints, AGraphics, AOrnaFonts, QString()));
    // 2
    TDialogueTemporaire temporaire{TVWSelec::CreateSurRect(ATitre, ARectProtege)};
    // This plain copy does not notice the dialog's destruction; after the run, only the guard
    // tells whether it may still be used. The guard is declared after the content, so it is
    // destroyed first.
    TVWSelec* dialogue = temporaire.Dialogue;
    // 3
    if (AControleParallele) dialogue->SetControleAdditionnel(AControleParallele, TAlign::alTop, true);
    // 4: the content is freed here, never by the dialog; a start beyond the values chooses none
    AOptionsFiche.Exclure(TypeOptionSelec::cSelecDetruireContenu);
    // Only the upper bound is corrected: with three values, 7 becomes -1, while a negative start
    // passes unchanged.
    const int32_t initiale = ADefaut < contenu->NbValeurs() ? ADefaut : -1;
    const int32_t r = dialogue->ChoisirDansContenuSimple(contenu.get(), contenu->NbValeurs(), initiale, AAnnulation,
                                                         AOptionsFiche, AOptionsListe,
                                                         contenu->GetLargeurIdeale(dialogue->Liste()));
    // 5: a dialog its owner freed under the run has no place to give back
    if (temporaire.Dialogue) {
        const QPoint coin = CoinMoniteurPrincipal(dialogue);
        // the frame's corner: the placement by anchor places the frame, not the client area
        const QRect g = dialogue->frameGeometry();
        // The next dialog opens cDecalageAncrage beyond the anchor's bottom-right corner, so that
        // gap is taken off here. A frame at (400, 300) with the monitor's corner at (0, 0) gives
        // {0, 0, 395, 295}, which leads back to (400, 300).
        ARectProtege = TRect{coin.x(), coin.y(), g.x() - TVWSelec::cDecalageAncrage, g.y() - TVWSelec::cDecalageAncrage};
    }
    return r;
}
