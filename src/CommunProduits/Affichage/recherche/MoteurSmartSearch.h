#pragma once
// The ranking of the smart search, apart from the widgets: the normalised form of a text (upper
// case by the user's locale, diacritics removed), the words of a typed text, and the two passes
// that give each matching source string a rank, a kind of match and the characters it matched.
#include "core/TypeInfo.h"
#include "core/containers/TypeListe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QPair>
#include <cstdint>
#include <vector>

class TObject;

VW_ENUM(TMatchType, uint8_t, mtPerfect, mtMediumPos, mtLow);
VW_ENUM(TypeSearchDepth, uint8_t, sdExactContains, sdPosDependant, sdPosIndependant, sdCustom);

struct TResultInfo
{
    TObject* FObject = nullptr;
    QString FString;
    int32_t FMatchLevel = 0;   // higher is better
    TMatchType FMatchType = TMatchType::mtLow;
    // One element per character of the normalised source string: 1 where it matched.
    TypeListe<int32_t> FWordMask;
};

// Descending level, then the strings by CompareText.
bool ResultatAvant(const TResultInfo& A, const TResultInfo& B);
using TSearchResults = QList<TResultInfo>;

// Ordinal comparison where the ASCII letters a to z count as their capitals.
int32_t CompareText(const QString& A, const QString& B);
// Upper case by the user's locale, then diacritics removed.
QString NormaliserSmartSearch(const QString& ATexte);
// The marked characters of a normalised text as (first, last) positions in its source: each
// source letter that gave a marked character is taken whole, so a letter whose normalised form
// is longer ("ß", "ﬁ") or shorter (a letter followed by its combining accent) keeps its place.
QList<QPair<int32_t, int32_t>> PlagesDansSource(const QString& ASource, const std::vector<bool>& AMarques);
// The words of a text as a space-delimited list reads them: runs of spaces and control
// characters separate, double quotes group.
QStringList MotsDelimites(const QString& ATexte);

// The normalised copy of the searched strings, one form per string. A plain ASCII string is kept
// as it is (shared, not copied) and read with its small letters as capitals: its normalised
// form, with no second string made for each of a million lines.
class TCopieNormalisee
{
public:
    void clear()
    {
        FTextes.clear();
        FEnCapitales.clear();
    }
    bool isEmpty() const { return FTextes.isEmpty(); }
    qsizetype size() const { return FTextes.size(); }
    void reserve(qsizetype ANombre)
    {
        FTextes.reserve(ANombre);
        FEnCapitales.reserve(size_t(ANombre));
    }
    // The form of ASource appended.
    void append(const QString& ASource);
    // The text kept for position AIndex, and whether its small letters a to z read as capitals.
    const QString& Texte(qsizetype AIndex) const { return FTextes[AIndex]; }
    bool EnCapitales(qsizetype AIndex) const { return FEnCapitales[size_t(AIndex)]; }
    // The normalised form itself.
    QString Forme(qsizetype AIndex) const;
    bool operator==(const QStringList& AFormes) const;

private:
    QStringList FTextes;
    std::vector<bool> FEnCapitales;
};

// The searched strings, their objects and their normalised copy.
struct TSourcesSmartSearch
{
    QStringList Textes;
    QList<TObject*> Objets;
    TCopieNormalisee Normalisees;

    // Normalised again when empty or of another count than the strings.
    void PreparerNormalisees();
};

// Both passes for the trimmed text AT (not empty), sorted; the second only when the first gave
// fewer than AMaxResults and the depth is not sdExactContains.
void ChercherResultats(TSourcesSmartSearch& ASources, const QString& AT, TypeSearchDepth ADepth, int32_t AMaxResults,
                       TSearchResults& AResultats);
