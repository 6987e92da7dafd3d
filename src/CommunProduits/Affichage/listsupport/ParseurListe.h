#pragma once
// The typed search of a list: finds the row whose cell in the sort column best matches the
// characters typed. Numbers, times, durations, dates and values with a unit are compared as
// values, other cells as texts by prefix; without an exact match the nearest row in the sort
// order is taken.
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <QList>

VW_ENUM(TypeMethodeParseur, uint8_t, apValeur, apValeurPresque, apValeurTexte, apValeurTextePresque, apStartsWith,
        apOrd, apPire);

struct TMatchParse
{
    TypeMethodeParseur Methode = TypeMethodeParseur::apPire;
    uint8_t            Ponderation = 0;   // 4 exact, prefix or order; 3 nearest greater; 1 fallback
    int32_t            Index = -1;        // the row found; -1 for none
    double             Distance = 0;      // never negative
    int32_t            Profondeur = 0;    // 1-based position of the first differing character
    bool               Avant = true;      // the typed text sorts before the cell
    TypeDrawCell       TypeCell = TypeDrawCell::dwDefault;
};

class TParseurListe
{
public:
    // Only the first characters typed count.
    static constexpr int32_t LongueurMaxSaisie = 20;

    // ACellules: one descriptor per grid row, texts already lower case without accents; their
    // search texts are computed once and kept in them. Rows APremier..ADernier, never past the
    // last cell.
    void ChercherCorrespondance(TMatchParse& AResultat, const QString& ATexte, QList<TypeInfosCell>& ACellules,
                                int32_t APremier, int32_t ADernier, TypeDrawCell AGenreColonne);
    void AjouterCorrespondance(TypeMethodeParseur AMethode, uint8_t APonderation, int32_t ARang, double ADistance,
                               int32_t AProfondeur, bool AAvant);
    // True when the cell text begins with the typed text; otherwise, when approximate, records
    // where and by how much they differ.
    bool ComparerTextes(int32_t ARang, const QString& ATexteCellule, const QString& ATexteSaisi, uint8_t APonderation,
                        bool AApproximatif);

private:
    QList<TMatchParse>    FCandidats;   // at most one per method
    QList<TypeInfosCell>* FCellules = nullptr;
};
