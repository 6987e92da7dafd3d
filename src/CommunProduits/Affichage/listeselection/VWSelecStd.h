#pragma once
// Ready-made contents for lists known in advance, and one ready-made choice dialog.
//
// TContenuSelecEnum shows the values of an enumeration (a text, an optional hint, an optional
// picture or icon-font glyph each); TContenuSelecStrings shows the strings of a string list.
// Both are simple contents: attached with a line count (SetContenuSimple, SetContenuStrings),
// never filled by the list, never edited, and they never change once built.
//
//     TRect position;   // empty the first time; the next dialog opens where this one stood
//     const int32_t i = TSaisieStd::SaisirEnumerationAvecRetourPosition(
//         QStringLiteral("Choix"), {QStringLiteral("Lundi"), QStringLiteral("Mardi")}, {}, {}, {}, -1, -1,
//         {TypeOptionSelec::cSelecModale}, {}, position, nullptr);
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TGraphic;

class TContenuSelecEnum : public TContenuSelecSimple
{
    VW_CLASS(TContenuSelecEnum, TContenuSelecSimple)
public:
    // Hints, pictures and glyphs may be shorter than the texts: the missing ones are absent. The
    // pictures are not owned and must outlive the content.
    TContenuSelecEnum(const QStringList& ALibelles, const QStringList& AHints, const QList<TGraphic*>& AGraphiques,
                      const QList<TypeInfoChar>& ACaracteres, const QString& ATitre);

    // The width the single column needs: the widest text line (CR LF separates lines) with its
    // value's picture, plus a margin and the list's width outside its columns.
    int32_t GetLargeurIdeale(TListeSelec* AListe);
    int32_t NbValeurs() const { return int32_t(FLibelles.size()); }
    // Some value has neither a picture nor a glyph: every picture and glyph goes to the right.
    bool ImagesADroite() const { return FImagesADroite; }

    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override;
    TypeInfoChar GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    QString GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, bool& AForce) override;
    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes) override;

private:
    bool EstValeur(int32_t ALigne) const { return ALigne >= 0 && ALigne < FLibelles.size(); }
    TAlignment AlignementImages() const;

    QStringList         FLibelles;
    QStringList         FHints;
    QList<TGraphic*>    FGraphiques;   // not owned
    QList<TypeInfoChar> FCaracteres;
    QString             FTitre;
    bool                FImagesADroite = false;
};

class TContenuSelecStrings : public TContenuSelecSimple
{
    VW_CLASS(TContenuSelecStrings, TContenuSelecSimple)
public:
    // The list is not owned and must outlive the content; nil shows no string.
    TContenuSelecStrings(const QStringList* AStrings, const QString& ATitre);

    int32_t NbStrings() const { return FStrings ? int32_t(FStrings->size()) : 0; }

    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes) override;

private:
    const QStringList* FStrings = nullptr;   // not owned
    QString            FTitre;
};

// Ready-made input dialogs.
class TSaisieStd
{
public:
    TSaisieStd() = delete;

    // Asks for one value of an enumeration in a selection dialog anchored on ARectProtege (empty:
    // no anchor) and answers its index, or AAnnulation when cancelled or when nothing was chosen.
    // ADefaut is the value chosen at the start (negative: none). AControleParallele, when given,
    // is lent to the dialog above the list. Once the dialog has closed, ARectProtege is the anchor
    // that opens the next dialog where this one stood. An exception leaves ARectProtege as it was.
    static int32_t SaisirEnumerationAvecRetourPosition(const QString& ATitre, const QStringList& ALabels,
                                                       const QStringList& AHints, const QList<TGraphic*>& AGraphics,
                                                       const QList<TypeInfoChar>& AOrnaFonts, int32_t ADefaut,
                                                       int32_t AAnnulation, TypeOptionsSelec AOptionsFiche,
                                                       TypeOptionsListeSelec AOptionsListe, TRect& ARectProtege,
                                                       QWidget* AControleParallele);
};
